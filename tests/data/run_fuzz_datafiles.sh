#!/usr/bin/env bash
# Runs the datafile fuzzer over its seeds and the kept regression inputs, then
# for RUNS inputs in all, and prints how many it ran and how long it took.
#
#   run_fuzz_datafiles.sh FUZZER SEEDS REGRESSIONS RUNS [libFuzzer options...]
#
# New inputs that widen the coverage go into a scratch corpus that is thrown
# away; an input that crashes is written to the current directory as crash-*
# (keep it in REGRESSIONS once the fault is mended).
set -euo pipefail
fuzzer=$1 seeds=$2 regressions=$3 runs=$4
shift 4
corpus=$(mktemp -d "${WETPAINT_TEST_TMP:-${TMPDIR:-/tmp}}/fuzz-datafiles-corpus.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
start=$(date +%s.%N)
# Leaks are looked for once, when the fuzzer ends (LeakSanitizer finds every
# block that no longer has an owner, whichever input lost it): looking after
# each input makes the run ten times slower.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    "$fuzzer" -runs="$runs" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -seed="${FUZZ_SEED:-1}" \
    -detect_leaks=0 \
    -print_final_stats=1 -artifact_prefix="$PWD/" "$@" "$corpus" "$seeds" "$regressions"
end=$(date +%s.%N)
echo "datafile fuzzer: $runs inputs in $(awk "BEGIN { printf \"%.1f\", $end - $start }") s, no finding"

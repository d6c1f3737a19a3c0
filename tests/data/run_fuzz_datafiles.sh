#!/usr/bin/env bash
# Runs the datafile fuzzer over its seeds and the kept regression inputs, then
# on for RUNS inputs in all, and prints how many it ran, how long it took and
# what it found. With FUZZ_JOBS=N (N above 1) the inputs are shared out among
# N fuzzers running side by side.
#
#   run_fuzz_datafiles.sh FUZZER SEEDS REGRESSIONS RUNS [libFuzzer options...]
#
# New inputs that widen the coverage go into a scratch corpus that is thrown
# away; an input that crashes is written to the current directory as crash-*
# (keep it in REGRESSIONS once the fault is mended). Exits non-zero on any
# finding.
set -uo pipefail
fuzzer=$1 seeds=$2 regressions=$3 runs=$4
shift 4
jobs=${FUZZ_JOBS:-1}
scratch=$(mktemp -d "${WETPAINT_TEST_TMP:-${TMPDIR:-/tmp}}/fuzz-datafiles.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus"
# Leaks are looked for once, when a fuzzer ends (LeakSanitizer then finds every
# block that has lost its owner, whichever input lost it): looking after each
# input makes the run ten times slower.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
options=(-max_len=8192 -timeout=30 -rss_limit_mb=2048 -detect_leaks=0 -print_final_stats=1
         -artifact_prefix="$PWD/")
start=$(date +%s.%N)
if [ "$jobs" -gt 1 ]; then
    # The inputs go out in rounds of at most 20 000 to a fresh fuzzer each: the
    # library's own state grows a little with every start of the sound, and a
    # fuzzer that has loaded the sound a hundred thousand times is slow. Each
    # round logs to fuzz-N.log in the directory it starts in.
    # Every round is handed the same options: a seed given here would send
    # them all down the same mutations, so each takes one of its own (the
    # seeds are in the logs) unless FUZZ_SEED names one.
    rounds=$(((runs + 19999) / 20000))
    rounds=$(((rounds + jobs - 1) / jobs * jobs))
    seed=()
    [ -n "${FUZZ_SEED:-}" ] && seed=(-seed="$FUZZ_SEED")
    (cd "$scratch" && "$fuzzer" "${options[@]}" -runs=$(((runs + rounds - 1) / rounds)) \
        -jobs="$rounds" -workers="$jobs" "${seed[@]}" "$@" \
        corpus "$seeds" "$regressions" >"$scratch/parent.log" 2>&1)
    status=$?
    cat "$scratch"/fuzz-*.log >"$scratch/all.log" 2>/dev/null
    for log in "$scratch"/fuzz-*.log; do
        grep -q "^Done [0-9]* runs" "$log" || status=1
    done
else
    "$fuzzer" "${options[@]}" -runs="$runs" -seed="${FUZZ_SEED:-1}" "$@" \
        "$scratch/corpus" "$seeds" "$regressions" 2>&1 | tee "$scratch/all.log"
    status=${PIPESTATUS[0]}
fi
end=$(date +%s.%N)
ran=$(awk '/stat::number_of_executed_units/ { n += $2 } END { print n + 0 }' "$scratch/all.log")
seconds=$(awk "BEGIN { printf \"%.0f\", $end - $start }")
if grep -qE "ERROR: (Address|Undefined|Leak)Sanitizer|runtime error|fuzz_datafiles: |libFuzzer: (timeout|out-of-memory|deadly)|Test unit written" \
        "$scratch/all.log" || [ "$status" -ne 0 ]; then
    [ "$jobs" -gt 1 ] && grep -E -A40 "ERROR|runtime error|fuzz_datafiles: |libFuzzer: (timeout|out-of|deadly)" "$scratch/all.log" | head -n 120
    echo "datafile fuzzer: $ran inputs in $seconds s, a finding (status $status; the input is in $PWD)"
    exit 1
fi
echo "datafile fuzzer: $ran inputs in $seconds s, no finding"

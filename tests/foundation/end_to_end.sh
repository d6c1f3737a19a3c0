#!/usr/bin/env bash
# Runs the real game in a window of the test X server and walks it with real
# held keys (xdotool) through every screen from a first start: the language
# menu (English), the intro skipped, the options changed (parallax off, both
# volumes down to 0), a normal game started and left, the high-score table,
# and the exit; then checks what cfg.dat holds, byte for byte. Screenshots of
# the screens on the way are left in build/screenshots/.
# Usage: end_to_end.sh path/to/wetpaint build-dir
set -uo pipefail
game=$1
build=$2
fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

[ -n "${DISPLAY:-}" ] || fail "needs the X server of scripts/test"
work=$(mktemp -d "${WETPAINT_TEST_TMP:-/tmp}/e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The game runs from the directory that holds its datafiles and writes cfg.dat there.
for f in abc enemigos obj imgt msc snd; do ln -s "$build/$f.dat" "$work/"; done
cd "$work"
export SND_CAPTURE="$work/capture.wav"
shots="$build/screenshots"
mkdir -p "$shots"

# Without any display the game cannot start: the message and status 1.
env -u DISPLAY "$game" >"$work/nodisplay.out" 2>"$work/nodisplay.err" </dev/null
status=$?
[ "$status" -eq 1 ] || fail "without a display the game ended with status $status, not 1"
grep -q "Could not set any video mode" "$work/nodisplay.err" || fail "no video message on stderr"

"$game" >"$work/game.out" 2>"$work/game.err" &
pid=$!

# The game's picture: a mapped 640 x 480 window (in full screen, the child of a
# window that covers the whole X screen).
area=
for _ in $(seq 100); do
    area=$(xwininfo -root -tree 2>/dev/null | grep -Eo '640x480\+[0-9]+\+[0-9]+' | head -n1)
    [ -n "$area" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before opening its window"
    sleep 0.1
done
[ -n "$area" ] || fail "no 640 x 480 game window appeared"
xdotool search --class allegro >/dev/null || fail "no window of the game's class"

# The game shows 50 frames a second; each wait below is the screen's own count
# of frames with some room to spare. Keys go through the X server's test
# extension as if typed: a tap is held for three frames, long enough for a poll
# to see it and shorter than any walk of the cursor creature.
wait_frames() { sleep "$(awk "BEGIN { print $1 / 50 }")"; }
tap() { xdotool keydown "$1" sleep 0.06 keyup "$1"; }
hold() { xdotool keydown "$1" sleep "$2" keyup "$1"; }
shot() {
    xwd -root -silent | convert xwd:- -crop "$area" +repage "$shots/end_to_end_$1.png" ||
        fail "no screenshot of $1"
    [ "$(convert "$shots/end_to_end_$1.png" -format %k info:)" -gt 1 ] || fail "the $1 screenshot is one flat colour"
}
alive() { kill -0 "$pid" 2>/dev/null || fail "the game ended during $1"; }

# The one-second pause, the language menu's fade-in and the creature's walk.
wait_frames 140
shot language
tap Down; wait_frames 10      # to the English choice
alive "the language menu"
# A button held from here chooses English and skips the intro (the creature's
# run-off, the fade-out and 263 frames of intro): let go before the main menu's
# creature stands, 408 frames on.
hold space 7.5
wait_frames 60
alive "the intro"
shot main_menu

tap Down; wait_frames 10; tap Down; wait_frames 10
tap space; wait_frames 210    # options: run-off, fade-out, fade-in, walk-in
alive "the way to the options"
tap Right; wait_frames 35     # parallax row, right side
tap space; wait_frames 10     # parallax off
tap Left; wait_frames 35
tap Down; wait_frames 20      # effects row, left side
hold space 2.6; wait_frames 10  # down to 0
tap Down; wait_frames 20      # music row, left side
hold space 2.6; wait_frames 10
tap Down; wait_frames 15      # the leave row
shot options
tap space; wait_frames 190    # back to the main menu
alive "the options"

tap space; wait_frames 200    # a normal game, and back
alive "the game"

tap Down; wait_frames 10; tap Down; wait_frames 10; tap Down; wait_frames 10
tap space; wait_frames 210    # the high-score table
shot high_scores
tap space; wait_frames 180    # back to the main menu
alive "the high-score table"

tap Up; wait_frames 35        # round from the first item to exit
tap space

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after exit was chosen"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status"

# English, parallax off, both records 0, both volumes 0, the default table.
expected="01 00 00 00 00 00"
for row in "kov 25000" "tup 20000" "lem 15000" "baf 10000" "wun 5000"; do
    set -- $row
    name=$(printf '%s' "$1" | od -An -tx1)
    score=$(printf '%08x' "$2" | sed -E 's/(..)(..)(..)(..)/\4 \3 \2 \1/')
    expected="$expected $name 00 00 00 $score"
done
actual=$(od -An -tx1 -v cfg.dat 2>/dev/null | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
expected=$(echo $expected)
[ "$actual" = "$expected" ] || fail "cfg.dat holds
  $actual
not
  $expected"
echo "end-to-end walk passed"

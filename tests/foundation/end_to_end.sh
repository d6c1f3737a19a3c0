#!/usr/bin/env bash
# Runs the real game in a window of the test X server, drives it with real key
# presses through xdotool, takes a screenshot and walks it to the exit.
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

# Keys go through the X server's test extension, as if typed; they are held long
# enough for several polls to see them.
hold() { # key seconds
    xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.6
}

sleep 1.5 # the one-second pause, then the language question
xwd -root -silent | convert xwd:- -crop "$area" +repage "$work/shot.png" || fail "no screenshot"
colours=$(convert "$work/shot.png" -format %k info:)
[ "$colours" -gt 1 ] || fail "the screenshot is one flat colour"
mkdir -p "$build/screenshots" && cp "$work/shot.png" "$build/screenshots/end_to_end.png"

hold Right 0.3  # language: English
hold space 0.3  # intro
hold Escape 0.3 # main menu: exit

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after exit was chosen"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status"
[ "$(stat -c %s cfg.dat 2>/dev/null)" = 56 ] || fail "the language choice did not write a 56-byte cfg.dat"
[ "$(od -An -tu1 -N1 cfg.dat | tr -d ' ')" = 1 ] || fail "cfg.dat does not hold English"
echo "end-to-end walk passed"

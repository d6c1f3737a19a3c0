#!/usr/bin/env bash
# Runs the real game in a window of the test X server and walks it with real
# held keys (xdotool) through every screen from a first start: the language
# menu (English), the intro skipped, the options changed (parallax off, both
# volumes down to 0), a normal game started (its stage banner compared at its
# large rectangle), paused, resumed, paused again and left from the pause menu,
# the high-score table, and the exit; then checks what cfg.dat holds, byte for
# byte. Screenshots of the screens on the way are left in build/screenshots/.
# Usage: end_to_end.sh path/to/wetpaint build-dir path/to/screen_references
set -uo pipefail
game=$1
build=$2
references=$3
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
# What some screens must show, drawn with the game's font on the mask colour,
# which is made transparent here.
refs="$work/refs"
mkdir -p "$refs"
"$references" "$build" "$refs" || fail "no reference pictures"
for r in banner_large banner_label pause_line; do
    convert "$refs/$r.bmp" -transparent '#ff00ff' "$refs/$r.png" || fail "no $r reference"
done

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
# Whether the screen shows every glyph pixel of a reference at (x, y): the
# reference laid over that part of a screenshot changes (almost) nothing.
shows() { # reference x y
    xwd -root -silent | convert xwd:- -crop "$area" +repage "$work/now.png" || return 1
    local size differ
    size=$(identify -format %wx%h "$refs/$1.png")
    convert "$work/now.png" -crop "${size}+$2+$3" +repage "$work/crop.png" &&
        convert "$work/crop.png" "$refs/$1.png" -composite "$work/merged.png" || return 1
    differ=$(compare -metric AE -fuzz 8% "$work/merged.png" "$work/crop.png" null: 2>&1 | awk '{ print int($1) }')
    [ "${differ:-99999}" -le 50 ]
}
# The same, tried every fifth of a second for up to `tries` times.
shows_soon() { # tries reference x y
    local n=$1
    shift
    for _ in $(seq "$n"); do
        shows "$@" && return 0
        sleep 0.2
    done
    return 1
}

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

shows banner_large 64 180 && fail "the main menu passes for the stage banner"
tap space                     # a normal game, from the first stage
shows_soon 25 banner_large 64 180 || fail "no stage banner in its large rectangle"
cp "$work/now.png" "$shots/end_to_end_banner.png"
wait_frames 130               # held for 50 frames, then it shrinks into the corner in 50
alive "the stage banner"
shows banner_label 16 6 || fail "no stage label in the corner after the banner"
cp "$work/now.png" "$shots/end_to_end_play.png"
tap Escape                    # pause
shows_soon 10 pause_line 144 130 || fail "no pause menu"
cp "$work/now.png" "$shots/end_to_end_pause.png"
shows banner_label 16 6 && fail "the game is not dimmed under the pause menu"
tap space; wait_frames 90     # back to the game: run-off and fade-out
# A loaded machine can run those frames late: a few seconds more are allowed.
shows_soon 25 banner_label 16 6 || fail "the game did not come back from the pause menu"
shows pause_line 144 130 && fail "the pause menu stayed"
tap Escape; wait_frames 45    # pause again
tap Down; wait_frames 10
tap space; wait_frames 170    # leave the game, back to the main menu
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

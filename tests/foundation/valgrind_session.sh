#!/usr/bin/env bash
# A whole session of the real game under valgrind's memory checker: a first
# start with no cfg.dat, the language menu (English), the intro skipped, a
# normal game played and lost (the painter walks left from his start into the
# gap beside it until no life is left), the game-over screen, the high-score
# table, the options (both volumes turned down a little), and the exit. Passes
# when the game ends with status 0 and valgrind has found no invalid read or
# write, no use of an undefined value and no lost memory, apart from what the
# suppressions file names as the libraries' own.
#
# Under valgrind the game runs many times slower than its 50 frames a second,
# and at no steady pace, so the walk waits for what the screen shows (texts in
# the game's font, the menus' cursor creature standing at a row) and never
# counts frames. It runs on an X server of its own, so that its keys reach no
# other test's window, and records its sound to a file of its own.
# Valgrind's report is left in build/valgrind_session.log.
# Usage: valgrind_session.sh wetpaint build-dir screen_references screen_match suppressions
set -uo pipefail
game=$(realpath "$1")
build=$(realpath "$2")
references=$(realpath "$3")
matcher=$(realpath "$4")
suppressions=$(realpath "$5")

work=$(mktemp -d "${WETPAINT_TEST_TMP:-/tmp}/valgrind-session.XXXXXX")
pid= xvfb_pid= keys_down=()
cleanup() {
    for k in "${keys_down[@]}"; do xdotool keyup "$k" 2>/dev/null; done
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/shot.bmp" ] && convert "$work/shot.bmp" "$shots/valgrind_session_failed.png" 2>/dev/null &&
        echo "(the screen then: $shots/valgrind_session_failed.png)" >&2
    [ -f "$build/valgrind_session.log" ] && tail -n 40 "$build/valgrind_session.log" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 3>"$work/display" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "no X server of its own: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display" | tr -d '[:space:]')"

# The game runs from the directory that holds its datafiles and writes cfg.dat there.
run="$work/run"
mkdir -p "$run"
for f in abc enemigos obj imgt msc snd; do ln -s "$build/$f.dat" "$run/"; done
export SND_CAPTURE="$work/capture.wav"
shots="$build/screenshots"
mkdir -p "$shots"
refs="$work/refs"
mkdir -p "$refs"
"$references" "$build" "$refs" || fail "no reference pictures"

# The game's main loop waits for the timer thread by spinning: valgrind's fair
# scheduling lets that thread run while the main one spins.
cd "$run"
valgrind --tool=memcheck --fair-sched=yes --error-exitcode=9 --leak-check=full \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
    --num-callers=30 --suppressions="$suppressions" --log-file="$build/valgrind_session.log" \
    "$game" >"$work/game.out" 2>"$work/game.err" &
pid=$!

# The game's picture: a 640 x 480 window (in full screen, the child of one that
# covers the whole X screen). Where it lies is asked again for every
# screenshot: a full-screen window is first mapped at (0, 0), then moved.
area=
find_area() {
    area=$(xwininfo -root -tree 2>/dev/null | grep -E ' 640x480\+' | head -n1 |
        grep -Eo '\+[0-9]+\+[0-9]+ *$' | tr -d ' ')
    [ -n "$area" ] && area="640x480$area"
}
for _ in $(seq 600); do
    find_area && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before opening its window"
    sleep 0.1
done
[ -n "$area" ] || fail "no 640 x 480 game window appeared"

alive() { kill -0 "$pid" 2>/dev/null || fail "the game ended during $1"; }
snap() { find_area && xwd -root -silent | convert xwd:- -crop "$area" +repage "bmp3:$work/shot.bmp"; }
# Does the screen show the reference at (x, y), give or take `radius` pixels?
shows() { # reference x y [radius]
    snap && "$matcher" "$work/shot.bmp" "$refs/$1.bmp" "$2" "$3" "${4:-0}"
}
# Waits, up to `seconds`, for the screen to show it.
wait_for() { # seconds what reference x y [radius]
    local seconds=$1 what=$2
    shift 2
    local end=$((SECONDS + seconds))
    echo "$SECONDS s: waiting for $what"
    until shows "$@"; do
        alive "$what"
        [ "$SECONDS" -lt "$end" ] || fail "no $what after $seconds s"
        sleep 0.2
    done
}
# The cursor creature stands at (x, y): either frame, facing either way, with
# its wobble.
cursor_at() { # x y
    snap || return 1
    local r
    for r in cursor_0 cursor_1 cursor_0_flipped cursor_1_flipped; do
        "$matcher" "$work/shot.bmp" "$refs/$r.bmp" "$1" "$2" 4 && return 0
    done
    return 1
}
# It stands there once it is seen there on two looks in a row: on the first it
# may still be walking its last pixels in, and a tap then would be lost.
wait_cursor() { # seconds what x y
    local end=$((SECONDS + $1)) seen=0
    echo "$SECONDS s: waiting for the cursor at ($3, $4) in $2"
    while [ "$seen" -lt 2 ]; do
        if cursor_at "$3" "$4"; then seen=$((seen + 1)); else seen=0; fi
        [ "$seen" -ge 2 ] && break
        alive "$2"
        [ "$SECONDS" -lt "$end" ] || fail "the cursor creature did not stand at ($3, $4) in $2 after $1 s"
        sleep 0.2
    done
}
# A tap shorter than one walk of the cursor creature (five frames of the
# fifty a second), so that it moves it once; when slow frames let it fall
# between two polls it is tried again.
tap() { xdotool keydown "$1" sleep 0.03 keyup "$1"; }
step() { # key what from-x from-y to-x to-y
    local try
    echo "$SECONDS s: $1 in $2, from ($3, $4) to ($5, $6)"
    for try in 1 2 3 4 5; do
        tap "$1"
        local end=$((SECONDS + 10))
        while [ "$SECONDS" -lt "$end" ]; do
            cursor_at "$5" "$6" && return 0
            sleep 0.2
        done
        # Still where it stood (a critter passing over it can hide it once)?
        cursor_at "$3" "$4" || { sleep 1; cursor_at "$3" "$4"; } ||
            fail "the cursor creature went astray in $2"
        echo "$SECONDS s: the tap of $1 was not seen; again"
    done
    fail "the cursor creature did not move in $2"
}
# Chooses where the cursor creature stands: it runs off, and is gone from
# there on two looks in a row (a critter passing over it can hide it once).
choose() { # what x y
    local try
    echo "$SECONDS s: choosing in $1 at ($2, $3)"
    for try in 1 2 3 4 5; do
        tap space
        local end=$((SECONDS + 10)) gone=0
        while [ "$SECONDS" -lt "$end" ]; do
            if cursor_at "$2" "$3"; then gone=0; else gone=$((gone + 1)); fi
            [ "$gone" -ge 2 ] && return 0
            sleep 0.2
        done
        echo "$SECONDS s: the tap of space was not seen; again"
    done
    fail "the cursor creature stayed at ($2, $3) in $1"
}
# Holds the button half a second at a time, with the cursor creature on the
# left of a volume's row, until the volume's number (three digits from x 272 in
# the row at y) shows a change: one frame seen held is one step down.
turn_down() { # what y
    local try crop="96x32+272+$2"
    echo "$SECONDS s: turning down $1"
    snap && convert "$work/shot.bmp" -crop "$crop" +repage "$work/before.bmp" ||
        fail "no screenshot of $1"
    for try in 1 2 3 4 5; do
        xdotool keydown space sleep 0.5 keyup space
        local end=$((SECONDS + 5))
        while [ "$SECONDS" -lt "$end" ]; do
            snap && convert "$work/shot.bmp" -crop "$crop" +repage "$work/after.bmp" &&
                ! compare -metric AE "$work/before.bmp" "$work/after.bmp" null: 2>/dev/null &&
                return 0
            sleep 0.2
        done
        echo "$SECONDS s: $1 did not change; again"
    done
    fail "$1 did not change"
}
press() { keys_down+=("$1"); xdotool keydown "$1"; }
release() { xdotool keyup "$1"; keys_down=("${keys_down[@]/$1}"); }
save_shot() { convert "$work/shot.bmp" "$shots/valgrind_session_$1.png" || fail "no screenshot of $1"; }

# The language menu after the one-second pause; English is the second choice.
wait_for 300 "language menu" language_question 16 210
wait_cursor 120 "the language menu" 96 290
save_shot language
step Down "the language menu" 96 290 96 350
# The button held chooses English and skips the intro; it is let go as the main
# menu fades in, before its cursor creature can stand.
press space
wait_for 300 "main menu" menu_first_item 90 120
release space
wait_cursor 120 "the main menu" 42 110
save_shot main_menu

# A normal game, lost: left of the painter's start lies a gap.
choose "the main menu" 42 110
wait_for 300 "stage label" banner_label 16 6
save_shot play
press Left
wait_for 600 "game-over screen" game_over_g 48 181 4
release Left
save_shot game_over
for _ in 1 2 3 4 5; do
    tap space
    sleep 2
    shows game_over_g 48 181 4 || break
done

# The high-score table, and back.
wait_cursor 300 "the main menu after the game" 42 110
step Down "the main menu" 42 110 42 170
step Down "the main menu" 42 170 42 230
step Down "the main menu" 42 230 42 290
choose "the main menu" 42 290
wait_for 300 "high-score table" back 258 420
wait_cursor 120 "the high-score table" 210 410
save_shot high_scores
choose "the high-score table" 210 410

# The options: each volume down a little, then back.
wait_cursor 300 "the main menu after the table" 42 110
step Down "the main menu" 42 110 42 170
step Down "the main menu" 42 170 42 230
choose "the main menu" 42 230
wait_for 300 "options" options_effects 136 220
wait_cursor 120 "the options" 160 156
step Down "the options" 160 156 160 264
turn_down "the effects volume" 274
step Down "the options" 160 264 160 372
turn_down "the music volume" 382
save_shot options
step Down "the options" 160 372 160 426
choose "the options" 160 426

# Round from the first item to exit, and out.
wait_cursor 300 "the main menu after the options" 42 110
step Up "the main menu" 42 110 42 410
choose "the main menu" 42 410

end=$((SECONDS + 300))
while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || fail "the game did not end after exit was chosen"
    sleep 0.2
done
wait "$pid"
status=$?
pid=
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost" "$build/valgrind_session.log"
[ "$status" -eq 0 ] || fail "the game under valgrind ended with status $status (9: valgrind found errors)"
grep -q "ERROR SUMMARY: 0 errors" "$build/valgrind_session.log" || fail "valgrind found errors"

# English, the records 0, both volumes turned down from 100 but not to 0.
read -r lang parallax normal easy effects music < <(od -An -tu1 -N6 cfg.dat)
[ "$lang" = 1 ] && [ "$normal" = 0 ] && [ "$easy" = 0 ] || fail "cfg.dat starts $lang $parallax $normal $easy"
[ "$effects" -gt 0 ] && [ "$effects" -lt 100 ] && [ "$music" -gt 0 ] && [ "$music" -lt 100 ] ||
    fail "the volumes in cfg.dat are $effects and $music"
echo "valgrind session passed"

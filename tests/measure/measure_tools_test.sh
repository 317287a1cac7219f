#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the stopwatch of scripts/measure.sh (x-measure) as the script does and
# checks what it reports: on a copy of the game set up by measure-setup (its
# settings and its measuring level), a real click on the intro's Play button
# opens the game screen, whose pixels change while it is played with keys;
# the bare SDL2 window's frames arrive; a program that shows no window and a
# bad command line are refused with their exit codes.
#
#   measure_tools_test.sh BIN_FOLDER GAME_FOLDER
#
# It runs on an X server of its own (Xvfb, on a free display), as
# measure.sh does: the clicks and keys it sends must reach no other test's
# windows, and no other test's windows may be taken for the game's.
set -eu
BIN=$1
GAME=$2
WORK=$(mktemp -d)
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; rm -rf "$WORK"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
# value KEY FILE: the value of a "KEY VALUE" line.
value() {
    awk -v k="$1" '$1 == k && NF == 2 { print $2 }' "$2"
}
positive() {
    awk -v v="$1" 'BEGIN { exit !(v + 0 > 0) }'
}

command -v Xvfb >/dev/null 2>&1 || fail "Xvfb is not installed (scripts/install-deps.sh test)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB_PID=$!
waited=0
while [ ! -s "$WORK/display" ]; do
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start"
    waited=$((waited + 1))
    [ "$waited" -lt 300 ] || fail "Xvfb gave no display"
    sleep 0.1
done
DISPLAY=:$(cat "$WORK/display")
export DISPLAY
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"

cp -r "$GAME" "$WORK/game"
"$BIN/measure-setup" "$WORK/game" --speed 5 --music off --scale 1
printf '[Display]\nFill=false\nWindowScale=1\n' >"$WORK/expected.ini"
cmp "$WORK/expected.ini" "$WORK/game/Display.ini" || fail "the display settings are not the ones asked for"
[ "$(wc -c <"$WORK/game/Vaskel.opt")" -eq 76 ] || fail "the options file is not one record"

# The game: started, Play clicked, played with keys for a second.
"$BIN/x-measure" --click 0.107,0.657 --settle 300 --play 1 --keys -- "$WORK/game/vaskel" >"$WORK/game.out" ||
    fail "x-measure could not measure the game"
cat "$WORK/game.out"
positive "$(value shown_cpu_ms "$WORK/game.out")" || fail "no processor time until the intro was shown"
positive "$(value click_cpu_ms "$WORK/game.out")" || fail "the click on Play did not bring up the game screen"
positive "$(value updates_per_s "$WORK/game.out")" || fail "the game screen did not change while played"
positive "$(value peak_kb "$WORK/game.out")" || fail "no peak memory"
grep -q '^thread_cpu_s QXcbEventQueue ' "$WORK/game.out" || fail "the game's threads are not listed"

# The yardstick: its frames reach the X server.
"$BIN/x-measure" --play 1 -- "$BIN/bare-sdl-window" --interval 20 >"$WORK/sdl.out" ||
    fail "x-measure could not measure the bare SDL2 window"
positive "$(value updates_per_s "$WORK/sdl.out")" || fail "the bare SDL2 window showed no frames"
positive "$(value cpu_s "$WORK/sdl.out")" || fail "no processor time of the bare SDL2 window"

# A program without a window, and a command line without a program.
status=0
"$BIN/x-measure" -- true 2>"$WORK/none.err" || status=$?
[ "$status" -eq 1 ] || fail "a program without a window gave exit code $status, not 1"
grep -q "showed no window" "$WORK/none.err" || fail "no message for a program without a window"
status=0
"$BIN/x-measure" --play 1 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "a command line without a program gave exit code $status, not 2"
echo "the measuring programs work"

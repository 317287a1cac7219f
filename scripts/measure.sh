#!/bin/sh
# SPDX-License-Identifier: MIT
# Measures the game, the real program (a copy of build/game), against two
# yardsticks under Xvfb, and prints the figures of the speed goals as ratios
# with their spread (min, median, max over the pairs of runs):
#
#   scripts/measure.sh [SECONDS] [PAIRS] [STARTS]
#
# (defaults: 10 seconds of play, 3 pairs, 7 starts)
#
# The yardsticks are a bare SDL2 window that streams a 640 x 480 frame as a
# texture every tick (build/shell/bare-sdl-window, at 1x and at 2x size) and
# a bare Qt window that repaints a 640 x 480 16-bit picture every tick
# (build/shell/bare-window). Every run is taken by build/shell/x-measure,
# which starts the program, sees its pixels reach the X server, clicks and
# types as a player would and reads the processor time of all the program's
# threads from /proc. The game and its yardstick run in turn (A B A B ...),
# so that both see the same machine; a figure is the ratio of the two runs
# of a pair. Only processor time and memory are reported: on a shared
# machine the wall clock says more about the neighbours than the game.
#
# The game is played at speed 5 (a tick every 20 ms, the yardsticks' rate)
# with keys, F2 for a new game and an arrow key every half second, on a
# level of the measurements' own that measure-setup puts in the copy's
# default set: five guards chase a hero they can never reach, falling
# through trap doors and climbing back, so that the game stays in play for
# the whole run; its "updates per second" show it. Start-up
# is the processor time from the program's start until the intro's pixels
# reach the X server; the click on Play is a real click, until the game
# screen's pixels arrive. The runner's figure is live play on Pellin's
# five-guard levels through their shipped solutions: the runner's own output
# shows every tick in play, and runner_bench times the same play. Sound goes
# to SDL's disk driver (into /dev/null), which mixes in real time as a sound
# card would. With MEASURE_SOLVER=1 the solver's benchmark of Pellin (several
# minutes) runs too.
set -eu

SECONDS_OF_PLAY=${1:-10}
PAIRS=${2:-3}
STARTS=${3:-7}
for number in "$SECONDS_OF_PLAY" "$PAIRS" "$STARTS"; do
    case $number in
        '' | *[!0-9]* | 0)
            echo "Usage: scripts/measure.sh [SECONDS] [PAIRS] [STARTS], each a whole number above 0" >&2
            exit 2
            ;;
    esac
done
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build"
SHELL_BIN="$BUILD/shell"

launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASKEL_BUILD_TESTS=ON $launcher >/dev/null
targets="vaskel x-measure bare-sdl-window bare-window measure-setup vaskel-runner runner_bench frame_bench"
[ "${MEASURE_SOLVER:-0}" = 1 ] && targets="$targets solver_bench"
# shellcheck disable=SC2086
cmake --build "$BUILD" -j2 --target $targets >/dev/null

WORK=$(mktemp -d)
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; rm -rf "$WORK"' EXIT
trap 'exit 1' INT TERM
# A copy of the game that keeps its files beside the program, as a player's
# portable copy does.
cp -r "$BUILD/game" "$WORK/game"
GAME="$WORK/game"
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"

# One X server for all runs, on a free display, large enough for 2x.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB_PID=$!
while [ ! -s "$WORK/display" ]; do sleep 0.1; done
DISPLAY=:$(cat "$WORK/display")
export DISPLAY
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

# Every figure of every run, "NAME PAIR KEY VALUE", kept in the build
# folder for a closer look.
RESULTS="$BUILD/measure-results.txt"
: >"$RESULTS"
# The intro's Play button, as fractions of the intro's width and height.
PLAY_BUTTON=0.107,0.657

# measure NAME X-MEASURE-ARGUMENTS... -- PROGRAM...: one run, its figures
# appended to the results as "NAME PAIR KEY VALUE".
measure() {
    name=$1
    shift
    if ! out=$("$SHELL_BIN/x-measure" "$@" 2>"$WORK/errors"); then
        echo "$name, pair $pair: the run failed:" >&2
        cat "$WORK/errors" >&2
        exit 1
    fi
    echo "$out" | awk -v n="$name" -v p="$pair" 'NF == 2 { print n, p, $1, $2 }
        $1 == "thread_cpu_s" { t[$2] += $3 } END { for (k in t) print n, p, "thread:" k, t[k] }' >>"$RESULTS"
    printf '  %-12s %s\n' "$name" "$(echo "$out" | awk 'NF == 2' | tr '\n' ' ')"
}

# game SPEED MUSIC SCALE: the options the copy of the game starts with.
game() {
    "$SHELL_BIN/measure-setup" "$GAME" --speed "$1" --music "$2" --scale "$3"
}

# spread KEY A [B]: "min / median / max" over the pairs of A's KEY, or of the
# ratios A / B of each pair.
spread() {
    awk -v k="$1" -v a="$2" -v b="${3:-}" '
        $3 == k && $1 == a { x[$2] = $4 }
        $3 == k && $1 == b { y[$2] = $4 }
        END { for (p in x) if (b == "") print x[p]; else if (y[p] > 0) print x[p] / y[p] }' "$RESULTS" |
        sort -g | awk '{ v[NR] = $1 }
        END {
            if (NR == 0) { print "-"; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            f = v[NR] >= 1000 ? "%.0f" : v[NR] >= 10 ? "%.1f" : v[NR] >= 1 ? "%.2f" : "%.3f"
            printf f " / " f " / " f "\n", v[1], m, v[NR] }'
}

echo "Play, $PAIRS pairs of $SECONDS_OF_PLAY s (processor seconds; peak memory in kB):"
pair=1
while [ "$pair" -le "$PAIRS" ]; do
    measure sdl --play "$SECONDS_OF_PLAY" -- "$SHELL_BIN/bare-sdl-window" --interval 20 --scale 1
    game 5 off 1
    measure game --click "$PLAY_BUTTON" --play "$SECONDS_OF_PLAY" --keys -- "$GAME/vaskel"
    game 5 on 1
    measure game_music --click "$PLAY_BUTTON" --play "$SECONDS_OF_PLAY" --keys -- "$GAME/vaskel"
    measure sdl_2x --play "$SECONDS_OF_PLAY" -- "$SHELL_BIN/bare-sdl-window" --interval 20 --scale 2
    game 5 off 2
    measure game_2x --click "$PLAY_BUTTON" --play "$SECONDS_OF_PLAY" --keys -- "$GAME/vaskel"
    measure qt --play "$SECONDS_OF_PLAY" -- "$SHELL_BIN/bare-window" --seconds 100000 --interval 20
    pair=$((pair + 1))
done

echo "Start-up, $STARTS pairs (processor ms until the first pixels):"
game 5 off 1
# One start of each not counted: the files are then in the page cache.
pair=0
measure start_qt -- "$SHELL_BIN/bare-window" --seconds 100000 >/dev/null
measure start_game -- "$GAME/vaskel" >/dev/null
pair=1
while [ "$pair" -le "$STARTS" ]; do
    measure start_qt -- "$SHELL_BIN/bare-window" --seconds 100000
    measure start_game -- "$GAME/vaskel"
    pair=$((pair + 1))
done
awk '$2 != 0' "$RESULTS" >"$WORK/counted" && cat "$WORK/counted" >"$RESULTS"

# The runner: Pellin's five-guard levels played through their shipped
# solutions. Its output must show every tick from the first of play to the
# win in play (Playing or digging), and the win.
echo "Runner, live play on Pellin's five-guard levels (the runner's output checked):"
LIVE_LEVELS="017 018 019 020 021"
# The five runs in a shell of their own, whose "times" then gives the
# processor time of the runner alone.
(
    for number in $LIVE_LEVELS; do
        solution="$ROOT/levels/Pellin/$number.solution"
        seed=$(sed -n 's/^# seed \([0-9]*\)$/\1/p' "$solution")
        won=$(sed -n 's/.*won in tick \([0-9]*\).*/\1/p' "$solution")
        "$BUILD/tools/runner/vaskel-runner" --data "$GAME" --set Pellin --level "${number#0}" --seed "${seed:-1}" \
            --ticks "$won" --script "$solution" >"$WORK/runner.$number"
    done
    times
) >"$WORK/runner.times"
runner_ticks=0
for number in $LIVE_LEVELS; do
    awk -v level="$number" '
        { status = $0; sub(/.*"Status":/, "", status); sub(/,.*/, "", status) }
        /"Guards":\[/ { guards = gsub(/"State"/, "&") - 1 }
        status == 3 || status == 4 || status == 5 { playing = 1 }
        playing && /LevelComplete/ { won = 1 }
        playing && !won && status != 3 && status != 4 && status != 5 { off++ }
        playing { live++ }
        END {
            printf "  Pellin %s: %d guards, %d ticks of play, %d not in play, %s\n", level, guards, live, off,
                won ? "won" : "NOT WON"
            if (!won || off > 0 || guards != 5) exit 1
        }' "$WORK/runner.$number" || { echo "The runner's play is not live play on five guards" >&2; exit 1; }
    runner_ticks=$((runner_ticks + $(wc -l <"$WORK/runner.$number") - 1))
done
# "times" prints the children's user and system time on its second line.
runner_cpu=$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } print t }' \
    "$WORK/runner.times")
"$BUILD/tools/runner/runner_bench" --benchmark_filter='BM_LivePlay' --benchmark_min_time=0.5 \
    --benchmark_repetitions="$PAIRS" >"$WORK/runner_bench" 2>/dev/null
# ticks per second of each repetition with the JSON lines (/1) and without (/0)
awk '/^BM_LivePlay\/[01]\/process_time / && !/_mean|_median|_stddev|_cv/ {
        for (i = 1; i <= NF; i++) if ($i ~ /^items_per_second=/) {
            v = $i; sub(/items_per_second=/, "", v); sub(/\/s$/, "", v)
            m = 1; if (v ~ /k$/) m = 1e3; if (v ~ /M$/) m = 1e6; if (v ~ /G$/) m = 1e9
            sub(/[kMG]$/, "", v); n[$1]++
            print ($1 ~ /\/1\// ? "runner_lines" : "runner_ticks"), n[$1], "ticks_per_s", v * m / 1e6 }
            if ($0 ~ /in_play=/) { p = $0; sub(/.*in_play=/, "", p); sub(/ .*/, "", p); if (p + 0 < 1) bad = 1 } }
     END { if (bad) print "runner_bench: ticks not in play" > "/dev/stderr" }' "$WORK/runner_bench" >>"$RESULTS"

# Composing a frame after a tick of play against copying a frame, in
# processor time of the whole process.
QT_QPA_PLATFORM=offscreen "$SHELL_BIN/frame_bench" --benchmark_filter='BM_ComposeFrame|BM_MemcpyFrame' \
    --benchmark_min_time=0.5 --benchmark_repetitions="$PAIRS" >"$WORK/frame_bench" 2>/dev/null
awk '/^BM_(ComposeFrame|MemcpyFrame)\/process_time / && !/_mean|_median|_stddev|_cv/ {
        n[$1]++; print ($1 ~ /Compose/ ? "compose" : "memcpy"), n[$1], "cpu_ns", $4 }' "$WORK/frame_bench" >>"$RESULTS"

solver_cpu="see tools/solver/bench (MEASURE_SOLVER=1)"
solver_peak="see tools/solver/bench (MEASURE_SOLVER=1)"
if [ "${MEASURE_SOLVER:-0}" = 1 ]; then
    echo "Solver: Pellin with its guards (solver_bench; the peak memory read every second)..."
    "$BUILD/tools/solver/solver_bench" --benchmark_filter='BM_ProveSetWithGuards/5/' >"$WORK/solver" 2>&1 &
    solver_pid=$!
    peak=0
    while kill -0 "$solver_pid" 2>/dev/null; do
        now=$(awk '/^VmHWM:/ { print $2 }' "/proc/$solver_pid/status" 2>/dev/null || echo 0)
        [ "${now:-0}" -gt "$peak" ] && peak=$now
        sleep 1
    done
    wait "$solver_pid"
    solver_cpu="$(awk '/BM_ProveSetWithGuards\/5/ { print $4, $5 }' "$WORK/solver") CPU"
    solver_peak="$((peak / 1024)) MB"
fi

echo
echo "Figures (min / median / max over the pairs; processor time of all threads):"
printf '| %-58s | %-26s | %s\n' "Figure" "min / median / max" "Goal |"
printf '|%s|%s|%s\n' "------------------------------------------------------------" \
    "----------------------------" "------|"
row() { printf '| %-58s | %-26s | %s |\n' "$1" "$2" "$3"; }
row "Game at speed 5, music off, vs bare SDL2" "$(spread cpu_s game sdl)" "<= 0.5"
row "Game at speed 5, music on, vs bare SDL2" "$(spread cpu_s game_music sdl)" "<= 0.8"
row "Game at 2x scale, vs bare SDL2 at 2x" "$(spread cpu_s game_2x sdl_2x)" "<= 0.6"
row "Start to intro shown, vs bare Qt window" "$(spread shown_cpu_ms start_game start_qt)" "<= 1.0"
row "Peak memory with music on, vs bare Qt" "$(spread peak_kb game_music qt)" "<= 1.5"
row "Peak memory with music off, vs bare Qt" "$(spread peak_kb game qt)" "<= 1.4"
row "Runner, live play, five guards (M ticks/s, JSON lines)" "$(spread ticks_per_s runner_lines)" ">= 5"
row "Solver, Pellin proven with its guards" "$solver_cpu" "<= 60 s"
row "Solver, peak memory (Pellin)" "$solver_peak" "<= 200 MB"
echo
echo "Details (min / median / max):"
echo "  Processor seconds of play: game $(spread cpu_s game), with music $(spread cpu_s game_music)," \
    "at 2x $(spread cpu_s game_2x); bare SDL2 $(spread cpu_s sdl), at 2x $(spread cpu_s sdl_2x)," \
    "bare Qt $(spread cpu_s qt)"
echo "  Bare SDL2 vs bare Qt window: $(spread cpu_s sdl qt)"
echo "  Updates per second (50 ticks a second): game $(spread updates_per_s game)," \
    "with music $(spread updates_per_s game_music), at 2x $(spread updates_per_s game_2x)"
echo "  Start to intro shown, processor ms: game $(spread shown_cpu_ms start_game)," \
    "bare Qt $(spread shown_cpu_ms start_qt)"
echo "  Click on Play to the game screen's first pixels, processor ms: $(spread click_cpu_ms game)" \
    "(music off), $(spread click_cpu_ms game_music) (music on), $(spread click_cpu_ms game_2x) (2x)"
echo "  Peak memory, kB: game $(spread peak_kb game), with music $(spread peak_kb game_music)," \
    "at 2x $(spread peak_kb game_2x); bare Qt $(spread peak_kb qt), bare SDL2 $(spread peak_kb sdl)"
echo "  Runner, live play without the JSON lines, M ticks/s: $(spread ticks_per_s runner_ticks)"
echo "  The runner program on the five levels: $runner_ticks ticks (the wipes at the starts included) in" \
    "$runner_cpu s of processor time, its five starts and JSON lines included"
echo "  Composing a frame after a tick of play, in copies of a frame: $(spread cpu_ns compose memcpy)"
# threads NAME: the processor seconds of each thread (those of one name
# added up) over the whole run, start included, as min / median / max.
threads() {
    awk -v n="$1" '$1 == n && $3 ~ /^thread:/ { print $3 }' "$RESULTS" | sort -u | while read -r key; do
        printf '%s %s; ' "${key#thread:}" "$(spread "$key" "$1")"
    done
}
echo "  Where the game's processor seconds go, by thread, whole runs:"
echo "    music off: $(threads game)"
echo "    music on:  $(threads game_music)"

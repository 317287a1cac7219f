#!/bin/sh
# SPDX-License-Identifier: MIT
# Measures the game beside a bare Qt window that repaints a 640 x 480 16-bit
# picture every tick (shell/measure/bare_window.cpp), under Xvfb, the runs
# taken in turn so that both see the same machine:
#
#   scripts/measure.sh [SECONDS] [ROUNDS] [STARTS]
#
# (defaults: 30 seconds, 3 rounds, 11 starts)
#
# Each round runs the bare window at 20 and 40 ms and the game (through
# build/shell/vaskel-probe: intro screen, Play, a game driven by keys) at
# speed 5 with the music off and on and at speed 3 with the music off. The
# start-up times vary much more from run to run than the processor time, so
# they are taken from STARTS more pairs of short runs, the game and the bare
# window in turn. It prints every run, then the medians: processor time of
# the play as a ratio to the bare window of the same interval, the time from
# the start of the program to the intro screen, from the click on Play to the
# game screen's first frame, and the peak memory. Then the headless runner's ticks per
# second with a 10,000-line script, and the Google Benchmark figures of
# presenting a frame and of the runner's tick. Sound goes to SDL's disk
# driver (into /dev/null), which mixes in real time as a sound card would.
set -eu

SECONDS_OF_PLAY=${1:-30}
ROUNDS=${2:-3}
STARTS=${3:-11}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build"

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASKEL_BUILD_TESTS=ON >/dev/null
cmake --build "$BUILD" -j2 --target vaskel vaskel-probe bare-window vaskel-runner frame_bench runner_bench >/dev/null

WORK=$(mktemp -d)
trap 'kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT INT TERM
cp -r "$BUILD/game/Level Maps" "$WORK/Level Maps"
[ -d "$BUILD/game/Music" ] && cp -r "$BUILD/game/Music" "$WORK/Music"

# One X server for all runs, on a free display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB_PID=$!
while [ ! -s "$WORK/display" ]; do sleep 0.1; done
DISPLAY=:$(cat "$WORK/display")
export DISPLAY
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

RESULTS="$WORK/results"
: >"$RESULTS"

# run NAME COMMAND...: one run, its figures appended to the results as
# "NAME ROUND KEY VALUE".
run() {
    name=$1
    shift
    out=$("$@" --launched "$(date +%s%N)")
    echo "$out" | while read -r key value; do
        echo "$name $round $key $value" >>"$RESULTS"
    done
    printf '%-14s round %s: %s\n' "$name" "$round" "$(echo "$out" | tr '\n' ' ')"
}

round=1
while [ "$round" -le "$ROUNDS" ]; do
    run bare20 "$BUILD/shell/bare-window" --seconds "$SECONDS_OF_PLAY" --interval 20
    run game5 "$BUILD/shell/vaskel-probe" --folder "$WORK" --seconds "$SECONDS_OF_PLAY" --speed 5 --music off
    run game5music "$BUILD/shell/vaskel-probe" --folder "$WORK" --seconds "$SECONDS_OF_PLAY" --speed 5 --music on
    run bare40 "$BUILD/shell/bare-window" --seconds "$SECONDS_OF_PLAY" --interval 40
    run game3 "$BUILD/shell/vaskel-probe" --folder "$WORK" --seconds "$SECONDS_OF_PLAY" --speed 3 --music off
    round=$((round + 1))
done

# Short runs for the start-up times.
round=1
while [ "$round" -le "$STARTS" ]; do
    run start_bare "$BUILD/shell/bare-window" --seconds 0.2 --interval 20 >/dev/null
    run start_game "$BUILD/shell/vaskel-probe" --folder "$WORK" --seconds 0.2 --speed 5 --music off >/dev/null
    round=$((round + 1))
done

# median NAME KEY: the median over the rounds of one figure.
median() {
    awk -v n="$1" -v k="$2" '$1 == n && $3 == k { print $4 }' "$RESULTS" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# ratio A B KEY: the median of the ratios A / B of each round.
ratio() {
    awk -v a="$1" -v b="$2" -v k="$3" '$3 == k && $1 == a { x[$2] = $4 } $3 == k && $1 == b { y[$2] = $4 }
        END { for (r in x) if (y[r] > 0) print x[r] / y[r] }' "$RESULTS" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) printf "%.2f\n", v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo
echo "Medians over $ROUNDS rounds of $SECONDS_OF_PLAY s (game / bare window, ratios of paired runs):"
printf '  CPU, speed 5, music off: %s s / %s s, ratio %s\n' "$(median game5 cpu_s)" "$(median bare20 cpu_s)" "$(ratio game5 bare20 cpu_s)"
printf '  CPU, speed 5, music on:  %s s / %s s, ratio %s\n' "$(median game5music cpu_s)" "$(median bare20 cpu_s)" "$(ratio game5music bare20 cpu_s)"
printf '  CPU, speed 3, music off: %s s / %s s, ratio %s\n' "$(median game3 cpu_s)" "$(median bare40 cpu_s)" "$(ratio game3 bare40 cpu_s)"
printf '  Start to intro shown (%s starts): %s ms / %s ms, ratio %s\n' "$STARTS" "$(median start_game shown_ms)" \
    "$(median start_bare shown_ms)" "$(ratio start_game start_bare shown_ms)"
printf '  Click on Play to first frame: %s ms (%s starts, music off), %s ms (music on)\n' \
    "$(median start_game play_ms)" "$STARTS" "$(median game5music play_ms)"
printf '  Peak memory, music off:  %s kB / %s kB, ratio %s\n' "$(median game5 peak_kb)" "$(median bare20 peak_kb)" "$(ratio game5 bare20 peak_kb)"
printf '  Peak memory, music on:   %s kB\n' "$(median game5music peak_kb)"

# The runner: a long replay with a 10,000-line script, its lines to /dev/null.
echo
awk 'BEGIN { split("cmdMoveLeft cmdDigRight cmdMoveRight cmdMoveUp cmdDigLeft cmdMoveDown", m, " ");
             for (i = 0; i < 10000; i++) print 65 + i * 100, m[i % 6 + 1] }' >"$WORK/long.script"
TICKS=1000000
for script in none long; do
    arguments=""
    [ "$script" = long ] && arguments="--script $WORK/long.script"
    # The runner in a shell of its own, whose "times" gives the processor
    # time of its child: on a busy machine the wall clock counts the waits.
    # shellcheck disable=SC2086
    sh -c 'start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        times >"$0.times"
        echo $((end - start)) $(tail -n 1 "$0.times")' "$WORK/runner" \
        "$BUILD/tools/runner/vaskel-runner" --data "$WORK" --set Vaskel --level 1 --ticks $TICKS $arguments |
        awk -v t=$TICKS -v s="$script" '{
        cpu = 0
        for (i = 2; i <= 3; i++) { split($i, p, "m"); cpu += p[1] * 60 + p[2] }
        printf "  Runner, %s script: %.0f ticks per second of processor time, %.0f per second of wall clock\n",
            (s == "long" ? "10,000-line" : "no"), (cpu > 0 ? t / cpu : 0), t / ($1 / 1e9) }'
done

echo
"$BUILD/shell/frame_bench" --benchmark_min_time=0.5
"$BUILD/tools/runner/runner_bench" --benchmark_min_time=0.5

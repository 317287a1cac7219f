#!/bin/sh
# SPDX-License-Identifier: MIT
# Fuzzes every reader of the game's files and the rules, then soaks the rules.
#
#   scripts/fuzz.sh SECONDS [SOAK_SECONDS]
#
# Builds the fuzz targets and the soak program with clang, libFuzzer and the
# address and undefined behaviour sanitizers into build-fuzz/ (nothing of the
# windows), runs each target for SECONDS on a copy of its seed corpus
# (tests/fuzz/corpus/<target>), then vaskel-soak for SOAK_SECONDS (60 by
# default; 0 skips it). Prints the executions of each target and the ticks of
# the soak. Inputs that break a target are left in build-fuzz/findings/.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:?usage: scripts/fuzz.sh SECONDS [SOAK_SECONDS]}"
soak_seconds="${2:-60}"

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz.sh: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
    exit 2
fi
launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVASKEL_FUZZ=ON $launcher >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target vaskel_fuzz

failed=0
mkdir -p build-fuzz/findings
for target in mapset options savedgames highscores leveltext script play midi firststart; do
    corpus="build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    cp -n tests/fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
    log="build-fuzz/findings/$target.log"
    if "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -artifact_prefix="build-fuzz/findings/$target-" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
        result="nothing found"
    else
        result="FOUND A FAULT (see $log)"
        failed=1
        tail -n 30 "$log" >&2
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "fuzz_$target: ${runs:-?} executions in ${seconds} s, $result"
done

if [ "$soak_seconds" != 0 ]; then
    if ! build-fuzz/tools/soak/vaskel-soak --seconds "$soak_seconds"; then
        failed=1
    fi
fi
exit $failed

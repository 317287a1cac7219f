#!/bin/sh
# SPDX-License-Identifier: MIT
# Configures the game alone, as ./scripts/play.sh and a packager do
# (-DVASKEL_BUILD_TESTS=OFF), into a temporary folder with GoogleTest and
# Google Benchmark made impossible to find: the configuring must succeed,
# the build must know the game, and no test, benchmark or link to the two
# libraries may be left in it.
# Usage: game_alone_test.sh <source folder>
set -eu
SOURCE="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake -S "$SOURCE" -B "$WORK/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASKEL_BUILD_TESTS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    >"$WORK/configure.log" 2>&1 || { cat "$WORK/configure.log" >&2; fail "the game alone does not configure"; }
cmake --build "$WORK/build" --target help >"$WORK/targets" || fail "no list of targets"
for target in vaskel level_maps vaskel_music; do
    grep -q "^\.\.\. $target\$" "$WORK/targets" || fail "no target $target"
done
if grep -E '^\.\.\. .*(_tests|_bench)$' "$WORK/targets"; then
    fail "tests or benchmarks are built with VASKEL_BUILD_TESTS=OFF"
fi
(cd "$WORK/build" && ctest -N) >"$WORK/tests" || fail "ctest -N"
grep -q '^Total Tests: 0$' "$WORK/tests" || { cat "$WORK/tests" >&2; fail "tests registered with VASKEL_BUILD_TESTS=OFF"; }
if grep -rl -e 'libgtest' -e 'libbenchmark' "$WORK/build" --include=link.txt; then
    fail "something links GoogleTest or Google Benchmark"
fi
echo "the game configures alone"

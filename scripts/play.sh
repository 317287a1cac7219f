#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs what the game needs to build and run (not what its tests need),
# builds the game alone into build/ and starts it on its built-in levels.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh build run
# ccache, where it is installed, makes rebuilds of unchanged files instant.
launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
# The tests and benchmarks are left out: their packages may not be there.
# scripts/build.sh (and so scripts/test.sh) turns them on again.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASKEL_BUILD_TESTS=OFF $launcher >/dev/null
cmake --build build -j"$(nproc)" --target vaskel
if [ ! -x build/game/vaskel ]; then
    echo "The windowed game is not built yet." >&2
    exit 1
fi
exec build/game/vaskel

#!/bin/sh
# SPDX-License-Identifier: MIT
# Configures and builds the game, its tools, tests and benchmarks into build/.
set -eu
cd "$(dirname "$0")/.."
# ccache, where it is installed, makes rebuilds of unchanged files instant.
launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASKEL_BUILD_TESTS=ON $launcher >/dev/null
cmake --build build -j"$(nproc)"

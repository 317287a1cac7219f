#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs what the game needs, builds everything and runs every test.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
cd build
# Windows of the tests open on Qt's offscreen platform; the few tests that need
# a real X server get one from xvfb-run. Sound goes nowhere.
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 "$@"
cd ..
# A short fuzzing of every reader and of the rules, then a short soak of the
# rules, both under the address and undefined behaviour sanitizers.
if command -v clang++ >/dev/null 2>&1; then
    ./scripts/fuzz.sh 20 60
else
    echo "test.sh: clang++ is missing; the fuzz smoke and the soak are skipped" >&2
fi

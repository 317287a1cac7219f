#!/bin/sh
# SPDX-License-Identifier: MIT
# Takes pictures of every window of the game at 1x and at 2x and saves them
# in docs/windows/ (intro-1x.png, extras-2x.png…). The game opens its real
# windows one by one over a game in play, on Qt's offscreen platform, and
# saves each as it is drawn; the run works on a scratch copy of the game
# folder and leaves nothing behind.
# Usage: scripts/window-pictures.sh [build folder]   (default: build)
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
if [ ! -x "$BUILD/game/vaskel" ]; then
    echo "The windowed game is not built in $BUILD (run scripts/build.sh)." >&2
    exit 1
fi
OUT="$(pwd)/docs/windows"
mkdir -p "$OUT"
RUN="$(mktemp -d)"
trap 'rm -rf "$RUN"' EXIT
cp -r "$BUILD/game/." "$RUN/"
rm -f "$RUN/Vaskel.opt" "$RUN/Display.ini" "$RUN/Keys.ini"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy VASKEL_WINDOW_PICTURES="$OUT" "$RUN/vaskel"
echo "Saved the pictures in $OUT"

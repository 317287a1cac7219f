#!/bin/sh
# SPDX-License-Identifier: MIT
# Takes a picture of the game screen in play and saves it as docs/screenshot.png,
# and one of the level designer as docs/designer.png.
# The game starts a windowed game on its own under a virtual X display, plays
# a fixed number of ticks with a few scripted keys and saves its window.
# Usage: scripts/screenshot.sh [build folder]   (default: build)
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
if [ ! -x "$BUILD/game/vaskel" ]; then
    echo "The windowed game is not built in $BUILD (run scripts/build.sh)." >&2
    exit 1
fi
mkdir -p docs
OUT="$(pwd)/docs/screenshot.png"
# A scratch copy of the game folder, so the run leaves no options file behind.
RUN="$(mktemp -d)"
trap 'rm -rf "$RUN"' EXIT
cp -r "$BUILD/game/." "$RUN/"
rm -f "$RUN/Vaskel.opt"
SDL_AUDIODRIVER=dummy VASKEL_SCREENSHOT="$OUT" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$RUN/vaskel"
echo "Saved $OUT"
DESIGNER="$(pwd)/docs/designer.png"
SDL_AUDIODRIVER=dummy VASKEL_SCREENSHOT_DESIGNER="$DESIGNER" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$RUN/vaskel"
echo "Saved $DESIGNER"

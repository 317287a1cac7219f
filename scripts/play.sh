#!/bin/sh
# Installs what the game needs, builds it and starts it on its built-in levels.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
if [ ! -x build/game/vaskel ]; then
    echo "The windowed game is not built yet." >&2
    exit 1
fi
exec build/game/vaskel

#!/bin/sh
# Installs every Debian package that building, running and testing the game needs.
# Safe to run again: packages that are already there are left alone.
set -eu

PACKAGES="
build-essential
cmake
pkg-config
qt6-base-dev
qt6-base-dev-tools
libgl-dev
libsdl2-dev
libsdl2-mixer-dev
libfluidsynth-dev
libxcb1-dev
libx11-dev
libxtst-dev
timgm6mb-soundfont
fonts-liberation
libgtest-dev
libgmock-dev
libbenchmark-dev
xvfb
xauth
clang
libclang-rt-14-dev
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $missing

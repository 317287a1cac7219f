#!/bin/sh
# Installs every Debian package that building, running and testing the game needs.
# Safe to run again: packages that are already there are left alone.
set -eu

# The list is scripts/packages.txt, which the game's Debian package reads too.
PACKAGES=$(sed -e 's/#.*//' "$(dirname "$0")/packages.txt" | awk 'NF { print $1 }')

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

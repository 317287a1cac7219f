#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running and testing the game
# need, from scripts/packages.txt (which the game's Debian package reads too).
#
#   scripts/install-deps.sh [ROLE...]
#
# With roles (build, run, test) only the packages of those roles; without,
# all of them. Safe to run again: packages that are already there are left
# alone. As root it runs apt-get itself, as any other user through sudo; a
# user without sudo is told the one command to run as root, and nothing is
# installed.
set -eu

LIST="$(dirname "$0")/packages.txt"
ROLES="${*:-build run test}"

# The first name of each line whose role was asked for.
PACKAGES=$(sed -e 's/#.*//' "$LIST" | awk -v roles=" $ROLES " \
    'NF >= 2 && index(roles, " " $2 " ") { split($1, choice, "|"); print choice[1] }')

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
    if ! command -v sudo >/dev/null 2>&1; then
        {
            echo "install-deps.sh: these Debian packages are missing:$missing"
            echo "They can only be installed as root, and sudo is not installed. Install them as root:"
            echo
            echo "    su -c 'apt-get update && apt-get install -y --no-install-recommends$missing'"
            echo
            echo "then run this command again."
        } >&2
        exit 1
    fi
    SUDO="sudo"
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $missing

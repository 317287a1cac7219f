#!/bin/bash
# SPDX-License-Identifier: MIT
# Reads the README's "Playing" section and fails, naming what is missing,
# when it no longer tells the player what the game screen refuses and how
# to get past it: the window manager's close is refused while a game runs,
# and the game is to be ended first.
set -u
readme="$1"
playing=$(awk '/^## Playing/{on=1; next} /^## /{on=0} on' "$readme" | tr '\n' ' ' | tr -s ' ')
if [ -z "$playing" ]; then
    echo "the README has no Playing section"
    exit 1
fi
failed=0
while IFS='|' read -r what pattern; do
    if ! grep -qiE "$pattern" <<<"$playing"; then
        echo "the Playing section does not say: $what"
        failed=1
    fi
done <<'LIST'
the window manager's close is refused during a game|window manager's close[^.]*refused
the game is ended first|end the game first
PAUSED shows on the panel|panel says PAUSED
LIST
exit $failed

#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes levels <first> to <last> of a built-in set: each level is generated,
# handed to the solver, and generated again with the next attempt number
# until the solver wins it with the guards in play; then its guard-free proof
# is written too. The attempt that was kept is written down in
# tools/levelgen/attempts.txt, so the levels can be made again.
#
#   tools/levelgen/make-set.sh <build folder> <set> <first> <last>
set -eu
build=$1
set=$2
first=$3
last=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
record="$root/tools/levelgen/attempts.txt"
touch "$record"
n=$first
while [ "$n" -le "$last" ]; do
    attempt=0
    while :; do
        "$build/tools/levelgen/levelgen" "$root/levels" "$set" "$n" "$n" --attempt "$attempt"
        if "$build/tools/solver/solver" "$root/levels" "$set" "$n" "$n" --budget 150000 &&
            "$build/tools/solver/solver" "$root/levels" "$set" "$n" "$n" --budget 150000 --no-guards; then
            break
        fi
        attempt=$((attempt + 1))
        if [ "$attempt" -gt 40 ]; then
            echo "make-set: no winnable layout for $set $n" >&2
            exit 1
        fi
    done
    grep -v "^$set $n " "$record" > "$record.new" || true
    echo "$set $n $attempt" >> "$record.new"
    sort -k1,1 -k2,2n "$record.new" > "$record"
    rm -f "$record.new"
    n=$((n + 1))
done

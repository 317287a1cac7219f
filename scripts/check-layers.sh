#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Keeps the windows of the program built one way, from the bottom up:
#
#   the platform-free core (global, engine, data, session, dialogs/core,
#   authoring/core), the solver (tools/solver) and the resources (assets)
#   ui          the window toolkit every window uses
#   dialogs     the dialogs
#   authoring   the level authoring windows
#   shell       the game screen, the intro, the Extras menu and the program
#
# A file of ui, dialogs, authoring or shell may include its own folder and the
# folders below it, never one above it nor another command-line tool. A file
# of the core or of the solver may include no Qt folder at all. The core
# folders go one way too, lowest first: global, engine (the rules), data (the
# files), session, authoring/core; and the rules include no Qt, no file
# access and no tool. The tools
# other than the solver, the tests and the benchmarks of bench/ may include
# anything. The CMake files of the Qt folders link no target of a folder
# above them and gather no sources from outside themselves.
#
#   scripts/check-layers.sh [SOURCE_FOLDER]
#
# Prints every include that goes the wrong way and exits with 1 when there is
# one, with 0 when there is none.
set -u

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || { echo "check-layers: no folder $root" >&2; exit 2; }

# The height of a path: 0 the core below everything, 1 to 4 the Qt folders,
# 9 the tools but the solver, the tests, the benchmarks and the packaging
# above everything; -1 a path outside the tree's folders. Any other folder of
# the tree counts as core, so that a new folder of the core needs no change
# here. (The same rule is written once more in awk below, for the includes.)
height() {
    case "$1" in
        dialogs/core/* | authoring/core/* | tools/solver/*) echo 0 ;;
        ui/*) echo 1 ;;
        dialogs/*) echo 2 ;;
        authoring/*) echo 3 ;;
        shell/*) echo 4 ;;
        tools/* | tests/* | bench/* | packaging/* | scripts/*) echo 9 ;;
        *)
            if [ -d "${1%%/*}" ]; then echo 0; else echo -1; fi
            ;;
    esac
}

folder_name() {
    case "$1" in
        0) echo "the core" ;;
        1) echo "ui" ;;
        2) echo "dialogs" ;;
        3) echo "authoring" ;;
        4) echo "shell" ;;
    esac
}

problems=0
report() {
    echo "$1"
    problems=$((problems + 1))
}

# The folders at the top of the source tree, for the includes that name one.
top_folders=$(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' -printf '%f ')

# The folders whose files are judged: every folder of the tree but the free
# ones and the build folders (those with a CMakeCache.txt), and the solver.
judged=()
for folder in $top_folders; do
    case "$folder" in
        tools | tests | bench | packaging | scripts | docs | levels | build*) continue ;;
    esac
    [ -f "$folder/CMakeCache.txt" ] && continue
    judged+=("$folder")
done
[ -d tools/solver ] && judged+=(tools/solver)

# Every include of the folders that have a place in the order, as
# "file:line:text", judged in one pass.
include_report=$(
    find "${judged[@]}" \
        -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 2>/dev/null |
        sort -z |
        xargs -0 -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null |
        awk -v tops="$top_folders" '
            function height(path, first) {
                if (path ~ /^(dialogs|authoring)\/core\// || path ~ /^tools\/solver\//) return 0
                if (path ~ /^ui\//) return 1
                if (path ~ /^dialogs\//) return 2
                if (path ~ /^authoring\//) return 3
                if (path ~ /^shell\//) return 4
                if (path ~ /^(tools|tests|bench|packaging|scripts)\//) return 9
                first = path
                sub(/\/.*/, "", first)
                return (path ~ /\// && (first in top)) ? 0 : -1
            }
            function name(h) {
                return h == 0 ? "the core" : h == 1 ? "ui" : h == 2 ? "dialogs" : h == 3 ? "authoring" : "shell"
            }
            BEGIN {
                n = split(tops, list, " ")
                for (i = 1; i <= n; ++i) top[list[i]] = 1
            }
            {
                # file:line:text; the included path is between the quotes.
                file = $0; sub(/:.*/, "", file)
                rest = substr($0, length(file) + 2)
                number = rest; sub(/:.*/, "", number)
                included = rest; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
                where = file ":" number ": "
                if (included ~ /\.\.\//) {
                    print where "includes \"" included "\" by a relative path; name it from the source folder"
                    next
                }
                own = height(file)
                theirs = height(included)
                if (theirs < 0) next
                if (own == 0) {
                    if (theirs >= 1 && theirs <= 4)
                        print where "the core includes the Qt folder " name(theirs) ": " included
                } else if (theirs > own) {
                    if (theirs == 9)
                        print where name(own) " includes " included ", which is no folder below it"
                    else
                        print where name(own) " includes " included " of " name(theirs) ", a folder above it"
                }
            }'
)
if [ -n "$include_report" ]; then
    while IFS= read -r line; do
        report "$line"
    done <<< "$include_report"
fi

# The targets of the Qt folders, by height; each folder's CMake files name
# none of a higher one.
targets=(vaskel_core vaskel_ui vaskel_dialogs vaskel_authoring_windows vaskel_shell)
for cmake_file in $(find "${judged[@]}" -name CMakeLists.txt 2>/dev/null | sort); do
    own=$(height "$cmake_file")
    code=$(sed -e 's/#.*//' "$cmake_file")
    for higher in 1 2 3 4; do
        [ "$higher" -gt "$own" ] || continue
        if printf '%s\n' "$code" | grep -qw -- "${targets[$higher]}"; then
            report "$cmake_file: $(folder_name "$own") names ${targets[$higher]}, the target of $(folder_name "$higher") above it"
        fi
    done
    if [ "$own" -ge 1 ] && printf '%s\n' "$code" | grep -iE 'file[[:space:]]*\([[:space:]]*GLOB' | grep -qE 'CMAKE_SOURCE_DIR|\.\./'; then
        report "$cmake_file: gathers sources from outside its own folder"
    fi
done

# The core folders in their order: each includes its own folder and those
# before it only.
core_order=(global engine data session tools/solver authoring/core)
for i in "${!core_order[@]}"; do
    own=${core_order[$i]}
    [ -d "$own" ] || continue
    for j in "${!core_order[@]}"; do
        [ "$j" -gt "$i" ] || continue
        higher=${core_order[$j]}
        while IFS= read -r hit; do
            [ -n "$hit" ] && report "$hit: $own includes $higher, a core folder above it"
        done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$higher/" "$own" \
                     --include='*.h' --include='*.cpp' 2>/dev/null | sed -E 's/^([^:]*:[0-9]+):.*/\1/')
    done
done
# The rules: no Qt, no file access, no tool.
if [ -d engine ]; then
    while IFS= read -r hit; do
        [ -n "$hit" ] && report "$hit: the rules include what they must not (Qt, file access or a tool)"
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<Q|<fstream>|<filesystem>|<cstdio>|<stdio\.h>|<fcntl\.h>|<unistd\.h>|"tools/)' \
                 engine --include='*.h' --include='*.cpp' 2>/dev/null | sed -E 's/^([^:]*:[0-9]+):.*/\1/')
fi

if [ "$problems" -gt 0 ]; then
    echo "check-layers: $problems include(s) or link(s) go the wrong way" >&2
    exit 1
fi
exit 0

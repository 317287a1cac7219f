#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layering check itself: small source trees, each with one file that
# includes one path (or one CMake file that links one target), and whether
# scripts/check-layers.sh must let it pass or stop it.
#
#   tests/layers/check_layers_test.sh CHECK_SCRIPT
set -u
check="${1:?usage: check_layers_test.sh CHECK_SCRIPT}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
case_number=0

# expect pass|fail FILE LINE [FILE LINE]...: a tree with the usual top
# folders and each FILE holding its LINE; the check must pass it or fail it
# (and name the first FILE when it fails it).
expect() {
    local wanted="$1" file="$2" line="$3"
    case_number=$((case_number + 1))
    local tree="$work/tree$case_number"
    mkdir -p "$tree"
    local folder
    for folder in global engine data session dialogs/core authoring/core tools/solver tools/levelpack \
            tools/runner assets ui dialogs authoring shell tests/shell bench; do
        mkdir -p "$tree/$folder"
    done
    shift
    while [ "$#" -ge 2 ]; do
        mkdir -p "$tree/$(dirname "$1")"
        printf '// A file of the case.\n%s\n' "$2" > "$tree/$1"
        shift 2
    done
    local output status
    output=$("$check" "$tree" 2>&1)
    status=$?
    local got=pass
    if [ "$status" -eq 1 ]; then
        got=fail
    elif [ "$status" -ne 0 ]; then
        got="error $status"
    fi
    if [ "$got" != "$wanted" ]; then
        echo "case $case_number: $file with '$line': expected $wanted, got $got"
        [ -n "$output" ] && printf '    %s\n' "$output"
        failures=$((failures + 1))
    elif [ "$wanted" = fail ] && ! printf '%s\n' "$output" | grep -q "^$file"; then
        echo "case $case_number: $file with '$line': failed without naming the file"
        printf '    %s\n' "$output"
        failures=$((failures + 1))
    fi
}

# Each Qt folder may include itself and what is below it...
expect pass ui/VaskelWindow.cpp '#include "ui/VaskelWindow.h"'
expect pass ui/VaskelCore.h '#include "session/VaskelRequests.h"'
expect pass ui/VaskelCore.h '#include "dialogs/core/VaskelKeys.h"'
expect pass dialogs/VaskelHelp.cpp '#include "ui/VaskelWindow.h"'
expect pass dialogs/VaskelHelp.cpp '#include "dialogs/VaskelNotice.h"'
expect pass authoring/VaskelDesigner.cpp '#include "dialogs/VaskelQuestion.h"'
expect pass authoring/VaskelDesigner.cpp '#include "tools/solver/VaskelSolver.h"'
expect pass authoring/VaskelOrganizer.cpp '#include "authoring/core/VaskelLevelPages.h"'
expect pass authoring/bench/level_pages_bench.cpp '#include "authoring/VaskelLevelPageView.h"'
expect pass shell/VaskelExtras.cpp '#include "authoring/VaskelDesigner.h"'
expect pass shell/measure/probe.cpp '#include "shell/measure/MeasureClock.h"'
# ...but nothing above it, however the line is spaced.
expect fail ui/VaskelWindow.cpp '#include "dialogs/VaskelQuestion.h"'
expect fail ui/VaskelKeyMap.h '#include "shell/VaskelGameScreen.h"'
expect fail dialogs/VaskelCredits.cpp '#include "authoring/VaskelDesigner.h"'
expect fail dialogs/VaskelSaveGame.cpp '  #  include   "shell/VaskelGameScreen.h"'
expect fail authoring/VaskelDesigner.cpp '#include "shell/VaskelGameScreen.h"'
expect fail authoring/bench/level_pages_bench.cpp '#include "shell/VaskelDraw.h"'
# A Qt folder uses no tool but the solver, and names no path around the order.
expect fail authoring/VaskelDesigner.cpp '#include "tools/levelpack/VaskelLevelSet.h"'
expect fail shell/VaskelGameScreen.cpp '#include "tests/shell/ShellTestSupport.h"'
expect fail dialogs/VaskelHelp.cpp '#include "../shell/VaskelGameScreen.h"'
# The core includes no Qt folder; among its own folders it is left alone.
expect fail engine/VaskelFrame.cpp '#include "ui/VaskelCore.h"'
expect fail dialogs/core/VaskelKeys.cpp '#include "dialogs/VaskelDefineKeys.h"'
expect fail authoring/core/VaskelValidate.h '#include "authoring/VaskelDesigner.h"'
expect fail tools/solver/VaskelSolver.cpp '#include "ui/VaskelCore.h"'
expect pass data/VaskelMapSet.cpp '#include "engine/Vaskel.h"'
expect pass tools/solver/solver.cpp '#include "tools/levelpack/VaskelLevelSet.h"'
# ...and the core folders go one way among themselves; the rules touch no file.
expect pass session/VaskelFrame.cpp '#include "engine/VaskelHero.h"'
expect pass data/VaskelOptions.cpp '#include "engine/VaskelKeys.h"'
expect pass authoring/core/VaskelValidate.cpp '#include "data/VaskelMapSet.h"'
expect fail engine/VaskelGameFlow.cpp '#include "data/VaskelSavedGames.h"'
expect fail engine/VaskelHero.cpp '#include "session/VaskelFrame.h"'
expect fail data/VaskelMapSet.cpp '#include "session/VaskelRequests.h"'
expect fail global/VaskelGlobal.h '#include "engine/VaskelLevel.h"'
expect fail session/VaskelFrame.cpp '#include "authoring/core/VaskelValidate.h"'
expect pass authoring/core/VaskelWinHint.cpp '#include "tools/solver/VaskelSolver.h"'
expect fail tools/solver/VaskelSolver.cpp '#include "authoring/core/VaskelLevelDesign.h"'
expect fail session/VaskelScript.cpp '#include "tools/solver/VaskelSolver.h"'
expect fail engine/VaskelLevel.cpp '#include <fstream>'
expect fail engine/VaskelLevel.h '#include <QImage>'
expect fail engine/VaskelScript.cpp '#include "tools/solver/VaskelSolver.h"'
expect pass engine/VaskelEvents.h '#include <string>'

# A folder of the core that is not named anywhere yet is core all the same.
expect pass dialogs/VaskelDefineKeys.cpp '#include "keys/VaskelKeys.h"'
expect fail keys/VaskelKeys.cpp '#include "dialogs/VaskelDefineKeys.h"'
# A build folder in the tree (moc output included) is not judged.
expect pass build/shell/vaskel_shell_autogen/moc_VaskelGameScreen.cpp '#include "../../../shell/VaskelGameScreen.h"'
expect pass out/shell_autogen/moc_VaskelGameScreen.cpp '#include "../../shell/VaskelGameScreen.h"' out/CMakeCache.txt '# a cache'
expect fail out/shell_autogen/moc_VaskelGameScreen.cpp '#include "../../shell/VaskelGameScreen.h"'
# The tools, the tests and the benchmarks may include anything.
expect pass tools/runner/VaskelRunner.cpp '#include "shell/VaskelGameScreen.h"'
expect pass tests/shell/designer_test.cpp '#include "shell/VaskelGameScreen.h"'
# Includes that name no folder of the tree, and system headers, are not judged.
expect pass dialogs/VaskelHelp.cpp '#include "gtest/gtest.h"'
expect pass dialogs/VaskelHelp.cpp '#include <shell/VaskelGameScreen.h>'
# The CMake files: no link to a target above, no sources gathered from outside.
expect pass dialogs/CMakeLists.txt 'target_link_libraries(vaskel_dialogs PUBLIC vaskel_ui)'
expect fail ui/CMakeLists.txt 'target_link_libraries(vaskel_ui PUBLIC vaskel_dialogs)'
expect fail authoring/CMakeLists.txt 'target_link_libraries(vaskel_authoring_windows PUBLIC vaskel_shell)'
expect fail data/CMakeLists.txt 'target_link_libraries(vaskel_core PUBLIC vaskel_ui)'
expect pass shell/CMakeLists.txt '# vaskel_shell is linked into the program; vaskel_authoring_windows below'
expect fail dialogs/CMakeLists.txt 'file(GLOB SOURCES "${CMAKE_SOURCE_DIR}/authoring/*.cpp")'

if [ "$failures" -gt 0 ]; then
    echo "$failures of $case_number cases went wrong"
    exit 1
fi
echo "$case_number cases"

// SPDX-License-Identifier: MIT
// Finds and writes the solutions of the levels of a built-in map set.
//
//   solver <levels folder> <set> [first [last]] [--budget N] [--seeds K]
//          [--no-guards] [--no-dig] [--explain]
//
// For each level NNN.txt of levels/<set>/ it searches a win with the guards in
// play, under the seeds 1 to K in turn (3 unless told), checks the script by
// replaying it the way the runner does, and writes it as NNN.solution, its
// first line naming the seed ("# seed 2"). With --no-guards it searches the
// guard-free proof and writes NNN.noguards.solution instead. With --no-dig it
// only tells whether the level can be won without digging (guards taken out)
// and writes nothing; a level won that way does not need digging.
// Levels it cannot win are named at the end; the exit status is 1 when there
// is any. --explain draws, for a level it cannot win, the cells the hero
// reached and lists the chests he never got to.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "data/VaskelMapSet.h"
#include "tools/levelpack/VaskelLevelReplay.h"
#include "tools/levelpack/VaskelLevelSet.h"
#include "tools/solver/VaskelSolver.h"

using namespace vaskel;

int main(int argc, char** argv) {
    std::vector<std::string> args;
    SolverLimits limits;
    limits.Guards = true;
    int seeds = 3;
    bool onlyAskDigging = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--budget" && i + 1 < argc) {
            limits.MaxExpansions = std::atoi(argv[++i]);
        } else if (arg == "--seeds" && i + 1 < argc) {
            seeds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--no-guards") {
            limits.Guards = false;
        } else if (arg == "--no-dig") {
            onlyAskDigging = true;
            limits.Guards = false;
            limits.Digging = false;
        } else if (arg == "--explain") {
            limits.Explain = true;
        } else {
            args.push_back(arg);
        }
    }
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: solver <levels folder> <set> [first [last]] [--budget N] [--seeds K]\n"
                     "              [--no-guards] [--no-dig] [--explain]\n");
        return 2;
    }
    const std::filesystem::path setFolder = std::filesystem::path(args[0]) / args[1];
    const std::string set = args[1];

    std::vector<LevelSource> levels;
    std::string error;
    if (!LoadLevelSources(setFolder, levels, error)) {
        std::fprintf(stderr, "solver: %s\n", error.c_str());
        return 2;
    }
    const int first = args.size() > 2 ? std::atoi(args[2].c_str()) : 1;
    const int last = args.size() > 3 ? std::atoi(args[3].c_str()) : static_cast<int>(levels.size());

    std::vector<LevelRecord> records;
    for (const LevelSource& level : levels) {
        LevelRecord record;
        record.Grid = level.Grid;
        records.push_back(record);
    }
    ScratchProgramFolder scratch;
    WriteMapSetFile(MapSetPath(scratch.Path(), set), records);

    std::vector<int> unsolved;
    for (const LevelSource& level : levels) {
        if (level.Number < first || level.Number > last) {
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        SolverResult result;
        bool proven = false;
        int expansions = 0;
        const int tries = limits.Guards ? seeds : 1;
        for (int seed = 1; seed <= tries && !proven; ++seed) {
            limits.Seed = static_cast<uint32_t>(seed);
            result = SolveLevel(scratch.Path(), set, level.Number, limits);
            expansions += result.Expansions;
            if (result.Solved) {
                ReplaySetup setup;
                setup.Guards = limits.Guards;
                setup.Seed = limits.Seed;
                const ReplayOutcome outcome = ReplayLevel(scratch.Path(), set, level.Number, result.Script, 3000, setup);
                proven = outcome.Won && !outcome.Died;
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s %03d: %s, %d decisions searched, %.1f s\n", set.c_str(), level.Number,
                    !result.Solved ? "NOT SOLVED"
                    : proven       ? ("won in tick " + std::to_string(result.Ticks) +
                                (limits.Guards ? " under seed " + std::to_string(limits.Seed) : std::string()))
                                   .c_str()
                                   : "FOUND BUT DOES NOT REPLAY",
                    expansions, seconds);
        std::fflush(stdout);
        if (!proven) {
            unsolved.push_back(level.Number);
            continue;
        }
        if (onlyAskDigging) {
            continue;
        }
        std::vector<std::string> heading;
        if (limits.Guards) {
            heading.push_back("seed " + std::to_string(limits.Seed));
        }
        heading.push_back(set + " " + LevelFileStem(level.Number) + ": won in tick " + std::to_string(result.Ticks) +
                          (limits.Guards ? " with the guards in play" : " with the guards taken out"));
        std::ofstream out(limits.Guards ? level.SolutionPath : level.UnguardedSolutionPath,
                          std::ios::binary | std::ios::trunc);
        out << FormatSolution(heading, result.Script);
    }
    if (!unsolved.empty()) {
        std::printf("%s:", onlyAskDigging ? "not won without digging" : "unsolved");
        for (const int n : unsolved) {
            std::printf(" %d", n);
        }
        std::printf("\n");
        return 1;
    }
    return 0;
}

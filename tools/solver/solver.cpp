// Finds and writes the solution of every level of a built-in map set.
//
//   solver <levels folder> <set> [first [last]] [--budget N] [--explain]
//
// For each level NNN.txt of levels/<set>/ it searches a win with the guards
// taken out, checks the script by replaying it the way the runner does, and
// writes it as NNN.solution. Levels it cannot win are named at the end; the
// exit status is 1 when there is any. --explain draws, for a level it cannot
// win, the cells the hero reached and lists the chests he never got to.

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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--budget" && i + 1 < argc) {
            limits.MaxExpansions = std::atoi(argv[++i]);
        } else if (arg == "--explain") {
            limits.Explain = true;
        } else {
            args.push_back(arg);
        }
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: solver <levels folder> <set> [first [last]] [--budget N] [--explain]\n");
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
        const SolverResult result = SolveLevel(scratch.Path(), set, level.Number, limits);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bool proven = false;
        if (result.Solved) {
            proven = ReplayLevel(scratch.Path(), set, level.Number, result.Script).Won;
        }
        std::printf("%s %03d: %s, %d decisions searched, %.1f s\n", set.c_str(), level.Number,
                    !result.Solved ? "NOT SOLVED"
                    : proven       ? ("won in tick " + std::to_string(result.Ticks)).c_str()
                                   : "FOUND BUT DOES NOT REPLAY",
                    result.Expansions, seconds);
        std::fflush(stdout);
        if (!proven) {
            unsolved.push_back(level.Number);
            continue;
        }
        const std::string heading = set + " " + LevelFileStem(level.Number) + ": won in tick " +
                                    std::to_string(result.Ticks) + " with the guards taken out";
        std::ofstream out(level.SolutionPath, std::ios::binary | std::ios::trunc);
        out << FormatSolution(heading, result.Script);
    }
    if (!unsolved.empty()) {
        std::printf("unsolved:");
        for (const int n : unsolved) {
            std::printf(" %d", n);
        }
        std::printf("\n");
        return 1;
    }
    return 0;
}

// SPDX-License-Identifier: MIT
// Finds and writes the solutions of the levels of a built-in map set.
//
//   solver <levels folder> <set> [first [last]] [--budget N] [--seeds K]
//          [-j N] [--no-guards] [--no-dig] [--explain]
//
// For each level NNN.txt of levels/<set>/ it searches a win with the guards in
// play, under the seeds 1 to K (3 unless told; the cheap search under each
// seed before a dear one under any), checks the script by replaying it the
// way the runner does, and writes it as NNN.solution, its first line naming
// the seed ("# seed 2"). With --no-guards it searches the guard-free proof
// and writes NNN.noguards.solution instead. With --no-dig it only tells
// whether the level can be won without digging (guards taken out) and writes
// nothing; a level won that way does not need digging.
// The levels are searched in memory; -j N searches N of them at once, each in
// a thread of its own, and the report keeps the order of the levels.
// Levels it cannot win are named at the end; the exit status is 1 when there
// is any. --explain draws, for a level it cannot win, the cells the hero
// reached and lists the chests he never got to. The last line gives the CPU
// time of the whole run, every thread counted, and the most memory it held.

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/VaskelFileIO.h"
#include "data/VaskelMapSet.h"
#include "tools/levelpack/VaskelLevelReplay.h"
#include "tools/levelpack/VaskelLevelSet.h"
#include "tools/solver/VaskelSolver.h"

using namespace vaskel;

namespace {

// What became of one level.
struct LevelOutcome {
    SolverResult Result;
    bool Proven = false;
    double CpuSeconds = 0;  // of the thread that searched it
};

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The CPU time of the whole process so far, every thread counted.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The most memory the process held at once, in MB (VmHWM), or -1 where the
// system does not tell.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    SolverLimits limits;
    limits.Guards = true;
    int seeds = 3;
    int threads = 1;
    bool onlyAskDigging = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--budget" && i + 1 < argc) {
            limits.MaxExpansions = std::atoi(argv[++i]);
        } else if (arg == "--seeds" && i + 1 < argc) {
            seeds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "-j" && i + 1 < argc) {
            threads = std::clamp(std::atoi(argv[++i]), 1, 64);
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
                     "              [-j N] [--no-guards] [--no-dig] [--explain]\n");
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
    std::vector<size_t> todo;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].Number >= first && levels[i].Number <= last) {
            todo.push_back(i);
        }
    }
    std::vector<uint32_t> seedList;
    for (int seed = 1; seed <= (limits.Guards ? seeds : 1); ++seed) {
        seedList.push_back(static_cast<uint32_t>(seed));
    }

    // The levels are searched in memory; a win found is checked by replaying
    // it as the runner does, from a set file of each thread's own.
    std::vector<LevelOutcome> outcomes(levels.size());
    std::vector<std::atomic<bool>> done(levels.size());
    std::atomic<size_t> nextLevel{0};
    const auto work = [&]() {
        ScratchProgramFolder scratch;
        WriteMapSetFile(MapSetPath(scratch.Path(), set), records);
        for (size_t k = nextLevel++; k < todo.size(); k = nextLevel++) {
            const size_t i = todo[k];
            const LevelSource& level = levels[i];
            LevelOutcome& outcome = outcomes[i];
            const double start = ThreadCpuSeconds();
            const auto replays = [&](const SolverResult& found) {
                ReplaySetup setup;
                setup.Guards = limits.Guards;
                setup.Seed = found.Seed;
                const ReplayOutcome replay = ReplayLevel(scratch.Path(), set, level.Number, found.Script, 3000, setup);
                return replay.Won && !replay.Died;
            };
            outcome.Result = SolveLevelUnderSeeds(records[i], level.Number, limits, seedList, replays);
            outcome.Proven = outcome.Result.Solved;
            outcome.CpuSeconds = ThreadCpuSeconds() - start;
            done[i] = true;
            done[i].notify_all();
        }
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < std::min<int>(threads, static_cast<int>(todo.size())); ++t) {
        workers.emplace_back(work);
    }
    std::thread mine(work);

    std::vector<int> unsolved;
    for (const size_t i : todo) {
        done[i].wait(false);
        const LevelSource& level = levels[i];
        const LevelOutcome& outcome = outcomes[i];
        const SolverResult& result = outcome.Result;
        std::printf("%s %03d: %s, %d decisions searched, %.1f s CPU\n", set.c_str(), level.Number,
                    outcome.Proven ? ("won in tick " + std::to_string(result.Ticks) +
                                      (limits.Guards ? " under seed " + std::to_string(result.Seed) : std::string()))
                                         .c_str()
                                   : "NOT SOLVED",
                    result.Expansions, outcome.CpuSeconds);
        std::fflush(stdout);
        if (!outcome.Proven) {
            unsolved.push_back(level.Number);
            continue;
        }
        if (onlyAskDigging) {
            continue;
        }
        std::vector<std::string> heading;
        if (limits.Guards) {
            heading.push_back("seed " + std::to_string(result.Seed));
        }
        heading.push_back(set + " " + LevelFileStem(level.Number) + ": won in tick " + std::to_string(result.Ticks) +
                          (limits.Guards ? " with the guards in play" : " with the guards taken out"));
        const std::string text = FormatSolution(heading, result.Script);
        try {
            ReplaceFile(limits.Guards ? level.SolutionPath : level.UnguardedSolutionPath,
                        reinterpret_cast<const uint8_t*>(text.data()), text.size());
        } catch (const FileError& failure) {
            std::fprintf(stderr, "solver: %s\n", failure.what());
            unsolved.push_back(level.Number);
        }
    }
    mine.join();
    for (std::thread& worker : workers) {
        worker.join();
    }
    int status = 0;
    if (!unsolved.empty()) {
        std::printf("%s:", onlyAskDigging ? "not won without digging" : "unsolved");
        for (const int n : unsolved) {
            std::printf(" %d", n);
        }
        std::printf("\n");
        status = 1;
    }
    std::printf("%s: %zu levels, %.1f s CPU (all threads), peak memory %.0f MB\n", set.c_str(), todo.size(),
                ProcessCpuSeconds(), PeakMegabytes());
    return status;
}

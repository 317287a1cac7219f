// SPDX-License-Identifier: MIT
// What the solver costs: proving a built-in set with its guards in play, level
// by level under the seed its shipped solution names (--benchmark_filter=Set),
// a fixed group of levels from every set under the seeds 1 to 3 as the tool
// tries them (=FixedGroup), and one small level
// alone (the test run of the benchmark). The time is the CPU time of the
// whole process, every thread counted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/VaskelMapSet.h"
#include "tools/levelpack/VaskelLevelSet.h"
#include "tools/solver/VaskelSolver.h"

namespace {

using namespace vaskel;

const std::filesystem::path LevelsDir = VASKEL_LEVELS_DIR;
const std::filesystem::path GameDir = VASKEL_GAME_DIR;
const char* const Sets[] = {"Vaskel", "Orvane", "Tillbeck", "Quessar", "Marrowby", "Pellin", "Dunmere"};

struct SetToProve {
    std::vector<int> Levels;
    std::vector<uint32_t> Seeds;
};

SetToProve LevelsWithSeeds(const std::string& set, int first, int last) {
    SetToProve prove;
    std::vector<LevelSource> sources;
    std::string error;
    LoadLevelSources(LevelsDir / set, sources, error);
    for (const LevelSource& source : sources) {
        std::string text;
        uint32_t seed = 1;
        if (source.Number < first || source.Number > last || !ReadTextFile(source.SolutionPath, text) ||
            !ParseSolutionSeed(text, seed)) {
            continue;
        }
        prove.Levels.push_back(source.Number);
        prove.Seeds.push_back(seed);
    }
    return prove;
}

void Prove(benchmark::State& state, const std::string& set, int first, int last) {
    const SetToProve prove = LevelsWithSeeds(set, first, last);
    std::vector<LevelRecord> levels;
    for (const int number : prove.Levels) {
        LevelRecord level;
        LoadLevel(GameDir, set, number, level);
        levels.push_back(level);
    }
    int solved = 0;
    long long expansions = 0;
    for (auto _ : state) {
        solved = 0;
        expansions = 0;
        for (size_t i = 0; i < prove.Levels.size(); ++i) {
            SolverLimits limits;
            limits.Guards = true;
            limits.Seed = prove.Seeds[i];
            const SolverResult result = SolveLevel(levels[i], prove.Levels[i], limits);
            solved += result.Solved ? 1 : 0;
            expansions += result.Expansions;
        }
    }
    state.counters["levels"] = static_cast<double>(prove.Levels.size());
    state.counters["solved"] = solved;
    state.counters["decisions"] = static_cast<double>(expansions);
}

// A whole set, by its index in Sets.
void BM_ProveSetWithGuards(benchmark::State& state) {
    const std::string set = Sets[state.range(0)];
    state.SetLabel(set);
    Prove(state, set, 1, 1000);
}
BENCHMARK(BM_ProveSetWithGuards)->DenseRange(0, 6)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kSecond);

// A fixed group of levels with guards, one from each set (two from Pellin),
// each proven as the solver tool proves it: under the seeds 1 to 3, the
// brief tries of every seed before the long ones. Most are won under a seed
// other than the first, which is where the order of the tries counts.
void BM_ProveFixedGroupWithGuards(benchmark::State& state) {
    struct Pick {
        const char* Set;
        int Level;
    };
    static constexpr Pick group[] = {{"Vaskel", 46},  {"Orvane", 15}, {"Tillbeck", 13}, {"Quessar", 10},
                                     {"Marrowby", 17}, {"Pellin", 7},  {"Pellin", 20},   {"Dunmere", 3}};
    std::vector<LevelRecord> levels;
    std::vector<int> numbers;
    for (const Pick& pick : group) {
        LevelRecord level;
        if (!LoadLevel(GameDir, pick.Set, pick.Level, level)) {
            state.SkipWithError((std::string("no level ") + pick.Set + " " + std::to_string(pick.Level)).c_str());
            return;
        }
        levels.push_back(level);
        numbers.push_back(pick.Level);
    }
    int solved = 0;
    long long expansions = 0;
    for (auto _ : state) {
        solved = 0;
        expansions = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            SolverLimits limits;
            limits.Guards = true;
            const SolverResult result = SolveLevelUnderSeeds(levels[i], numbers[i], limits, {1, 2, 3});
            solved += result.Solved ? 1 : 0;
            expansions += result.Expansions;
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["solved"] = solved;
    state.counters["decisions"] = static_cast<double>(expansions);
}
BENCHMARK(BM_ProveFixedGroupWithGuards)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kSecond);

// Vaskel 001: found in a few hundred decisions.
void BM_ProveOneLevelWithGuards(benchmark::State& state) { Prove(state, "Vaskel", 1, 1); }
BENCHMARK(BM_ProveOneLevelWithGuards)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

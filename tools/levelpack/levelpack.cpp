// SPDX-License-Identifier: MIT
// Packs the level texts of one built-in map set into the set's .lms file.
//
//   levelpack <set folder> <output .lms>
//
// Every level must keep the rules of a stored level (one hero, at most five
// guards, a ladder in the two top rows, at least one chest); a level that does
// not stops the build. Each level's solution (NNN.solution beside its text) is
// played with the guards in play, under the seed its first line names, as the
// runner plays it; a level it wins without losing a life is marked tested OK
// (solve count 1), any other level is left untested and named on the way.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/core/VaskelValidate.h"
#include "data/VaskelMapSet.h"
#include "session/VaskelScript.h"
#include "tools/levelpack/VaskelLevelReplay.h"
#include "tools/levelpack/VaskelLevelSet.h"

using namespace vaskel;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: levelpack <set folder> <output .lms>\n");
        return 2;
    }
    const std::filesystem::path setFolder = argv[1];
    const std::filesystem::path output = argv[2];

    std::vector<LevelSource> levels;
    std::string error;
    if (!LoadLevelSources(setFolder, levels, error)) {
        std::fprintf(stderr, "levelpack: %s\n", error.c_str());
        return 1;
    }
    if (levels.empty()) {
        std::fprintf(stderr, "levelpack: %s holds no levels\n", setFolder.string().c_str());
        return 1;
    }

    std::vector<LevelRecord> records;
    int failures = 0;
    for (const LevelSource& level : levels) {
        const LevelTileCounts counts = CountLevelTiles(level.Grid);
        if (!LevelSavesSilently(counts)) {
            for (const std::string& line : ValidationReportLines(counts)) {
                std::fprintf(stderr, "levelpack: %s: %s\n", level.TextPath.string().c_str(), line.c_str());
            }
            ++failures;
            continue;
        }
        LevelRecord record;
        record.SolveCount = 0;
        record.Grid = level.Grid;
        records.push_back(record);
    }
    if (failures > 0) {
        return 1;
    }

    try {
        const std::string set = output.stem().string();
        ScratchProgramFolder scratch;
        WriteMapSetFile(MapSetPath(scratch.Path(), set), records);
        for (const LevelSource& level : levels) {
            std::string text;
            std::vector<ScriptCommand> script;
            ScriptError scriptError;
            if (!ReadTextFile(level.SolutionPath, text)) {
                std::fprintf(stderr, "levelpack: %s: no solution, left untested\n",
                             level.TextPath.string().c_str());
                continue;
            }
            ReplaySetup setup;
            setup.Guards = true;
            if (!ParseSolutionSeed(text, setup.Seed)) {
                std::fprintf(stderr, "levelpack: %s: no \"# seed N\" line on top, left untested\n",
                             level.SolutionPath.string().c_str());
                continue;
            }
            if (!ParseScript(text, script, &scriptError)) {
                std::fprintf(stderr, "levelpack: %s: %s\n", level.SolutionPath.string().c_str(),
                             scriptError.Message.c_str());
                continue;
            }
            const ReplayOutcome outcome = ReplayLevel(scratch.Path(), set, level.Number, script, 3000, setup);
            if (outcome.Won && !outcome.Died) {
                records[static_cast<size_t>(level.Number - 1)].SolveCount = 1;
            } else {
                std::fprintf(stderr, "levelpack: %s: the solution does not win the level with the guards, left untested\n",
                             level.SolutionPath.string().c_str());
            }
        }
        std::filesystem::create_directories(output.parent_path());
        WriteMapSetFile(output, records);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelpack: %s\n", e.what());
        return 1;
    }
    const auto tested = std::count_if(records.begin(), records.end(),
                                      [](const LevelRecord& r) { return r.SolveCount == 1; });
    std::printf("levelpack: %s: %zu levels, %td tested OK\n", output.filename().string().c_str(), records.size(),
                tested);
    return 0;
}

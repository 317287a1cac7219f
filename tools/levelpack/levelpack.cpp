// Packs the level texts of one built-in map set into the set's .lms file.
//
//   levelpack <set folder> <output .lms>
//
// Every level must keep the rules of a stored level (one hero, at most five
// guards, a ladder in the two top rows, at least one chest); a level that does
// not stops the build.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/core/VaskelValidate.h"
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
        std::filesystem::create_directories(output.parent_path());
        WriteMapSetFile(output, records);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelpack: %s\n", e.what());
        return 1;
    }
    std::printf("levelpack: %s: %zu levels\n", output.filename().string().c_str(), records.size());
    return 0;
}

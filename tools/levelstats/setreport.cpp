// SPDX-License-Identifier: MIT
// Prints the figures of a built-in map set, for reviewing it while it is made:
//
//   setreport <levels folder> <set>           one line a level, then the set
//   setreport <levels folder> <set> --table   the set's table for levels/README.md
//   setreport <levels folder> <set> <level>   the level drawn, stranding cells marked
//
// A level's line tells guards walled in (by the map, and by the shipped
// route: a guard who sets foot in fewer than three cells), chests a guard can
// lock away, storey template, mirror image, guards, chests, and how the
// level plays: the shipped route's length in ticks, the ticks a guard spends
// beside the hero on it, the guards it catches in holes, the share of 20
// seeds under which it still wins, the combined difficulty, and of 10 seeds
// those under which the guard-free proof loses with the guards in play. Then
// its stranding places. The set's line gives its largest similarity, mirror
// images, commonest storey template and the rank correlation of route length
// with level number; last come the levels from the fourth on whose guard-free
// proof still wins with the guards in play under more than half of the seeds.
//
// In the drawing, 'u' marks a stranding cell with no way up, 'c' one where a
// chest is left behind.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/VaskelMapSet.h"
#include "tools/levelpack/VaskelLevelReplay.h"
#include "tools/levelpack/VaskelLevelSet.h"
#include "tools/levelstats/VaskelLevelStats.h"

using namespace vaskel;

namespace {

const char* const TileLetters = ".#=H-Th$GP";

void DrawStranding(const LevelGrid& grid) {
    std::vector<std::string> rows;
    for (const LevelRow& row : grid) {
        std::string line;
        for (const uint8_t tile : row) {
            line += tile < 10 ? TileLetters[tile] : '?';
        }
        rows.push_back(line);
    }
    for (const StrandingCell& cell : StrandingCells(grid)) {
        rows[static_cast<size_t>(cell.Cell.Row)][static_cast<size_t>(cell.Cell.Col)] = cell.NoWayUp ? 'u' : 'c';
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        std::printf("%2zu %s\n", r, rows[r].c_str());
    }
}

bool ReadScript(const std::filesystem::path& path, std::vector<ScriptCommand>& script, uint32_t* seed) {
    std::string text;
    if (!ReadTextFile(path, text) || !ParseScript(text, script)) {
        return false;
    }
    return seed == nullptr || ParseSolutionSeed(text, *seed);
}

int Count(const LevelGrid& grid, uint8_t tile) {
    int count = 0;
    for (const auto& row : grid) {
        count += static_cast<int>(std::count(row.begin(), row.end(), tile));
    }
    return count;
}

std::string StrandingText(const LevelGrid& grid) {
    std::string text;
    for (const StrandingArea& area : StrandingAreas(StrandingCells(grid))) {
        char line[160];
        if (area.NoWayUp) {
            std::snprintf(line, sizeof line, "row %d col %d, %d cells: no way up", area.First.Row, area.First.Col,
                          area.Cells);
        } else {
            std::snprintf(line, sizeof line, "row %d col %d, %d cells: the chest at row %d col %d is left behind",
                          area.First.Row, area.First.Col, area.Cells, area.ChestOutOfReach.Row,
                          area.ChestOutOfReach.Col);
        }
        text += (text.empty() ? "" : "; ") + std::string(line);
    }
    return text.empty() ? "none" : text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: setreport <levels folder> <set> [--table | level]\n");
        return 2;
    }
    const std::string set = argv[2];
    std::vector<LevelSource> levels;
    std::string error;
    if (!LoadLevelSources(std::filesystem::path(argv[1]) / set, levels, error)) {
        std::fprintf(stderr, "setreport: %s\n", error.c_str());
        return 2;
    }
    const bool table = argc == 4 && std::strcmp(argv[3], "--table") == 0;
    if (argc == 4 && !table) {
        const int number = std::atoi(argv[3]);
        for (const LevelSource& level : levels) {
            if (level.Number == number) {
                DrawStranding(level.Grid);
            }
        }
        return 0;
    }

    std::vector<LevelRecord> records;
    for (const LevelSource& level : levels) {
        LevelRecord record;
        record.Grid = level.Grid;
        records.push_back(record);
    }
    ScratchProgramFolder scratch;
    WriteMapSetFile(MapSetPath(scratch.Path(), set), records);

    if (table) {
        std::printf("| Level | Guards | Chests | Difficulty | Seeds won | Stranding places |\n");
        std::printf("|---|---|---|---|---|---|\n");
    }
    std::vector<LevelGrid> grids;
    std::vector<double> ticks;
    std::vector<int> guardsDoNotMatter;
    for (const LevelSource& level : levels) {
        grids.push_back(level.Grid);
        std::vector<ScriptCommand> shipped;
        std::vector<ScriptCommand> guardFree;
        uint32_t seed = 1;
        const bool hasRoute = ReadScript(level.SolutionPath, shipped, &seed);
        ReadScript(level.UnguardedSolutionPath, guardFree, nullptr);
        LevelDifficulty difficulty;
        RoutePlay play;
        if (hasRoute) {
            difficulty = MeasureDifficulty(scratch.Path(), set, level.Number, shipped, seed, guardFree);
            play = PlayRoute(scratch.Path(), set, level.Number, shipped, true, seed);
        }
        ticks.push_back(difficulty.Ticks);
        if (level.Number >= 4 && difficulty.GuardFreeTried > 0 && difficulty.GuardFreeLost * 2 < difficulty.GuardFreeTried) {
            guardsDoNotMatter.push_back(level.Number);
        }
        const int guards = Count(level.Grid, TileGuard);
        const int chests = Count(level.Grid, TileTreasure);
        if (table) {
            std::printf("| %03d | %d | %d | %.1f | %d/%d | %s |\n", level.Number, guards, chests,
                        difficulty.Combined(), difficulty.SeedsWon, difficulty.SeedsTried,
                        StrandingText(level.Grid).c_str());
            continue;
        }
        const int walledByRoute = static_cast<int>(std::count_if(
            play.GuardCells.begin(), play.GuardCells.end(), [](int cells) { return cells < LeastCellsOfAFreeGuard; }));
        std::printf("%03d: walled-in guards %zu (by the route %d), chests to lock away %zu, storeys %04x%s, "
                    "%d guards, %d chests, route %d ticks, %d beside a guard, %d caught, won under %d of %d seeds, "
                    "difficulty %.1f, guard-free proof lost under %d of %d seeds\n",
                    level.Number, WalledInGuards(level.Grid).size(), walledByRoute,
                    ChestsThatCanBeLockedAway(level.Grid).size(), StoreyTemplate(level.Grid),
                    IsMirrorSymmetric(level.Grid) ? ", MIRRORED" : "", guards, chests, difficulty.Ticks,
                    difficulty.CloseTicks, difficulty.GuardsTrapped, difficulty.SeedsWon, difficulty.SeedsTried,
                    difficulty.Combined(), difficulty.GuardFreeLost, difficulty.GuardFreeTried);
        if (!WinWithinReachFromStart(level.Grid)) {
            std::printf("     the stranding check cannot judge it: no win within reach from the start\n");
        }
        for (const StrandingArea& area : StrandingAreas(StrandingCells(level.Grid))) {
            std::printf("     stranding: row %d col %d (%d cells), %d moves from the start, ", area.First.Row,
                        area.First.Col, area.Cells, area.FewestMoves);
            if (area.NoWayUp) {
                std::printf("no way up\n");
            } else {
                std::printf("chest at row %d col %d out of reach\n", area.ChestOutOfReach.Row,
                            area.ChestOutOfReach.Col);
            }
        }
    }
    if (table) {
        return 0;
    }
    const SetFigures figures = MeasureSet(grids);
    std::printf("largest similarity %.2f (%d and %d); %d mirrored; commonest storey template %04x in %d levels; "
                "rank correlation %.2f\n",
                figures.LargestSimilarity, figures.LargestSimilarityFirst, figures.LargestSimilaritySecond,
                figures.MirrorSymmetric, figures.CommonestTemplate, figures.CommonestTemplateCount,
                RankCorrelation(ticks));
    std::printf("guards do not matter (guard-free proof wins under more than half of the seeds):");
    for (const int n : guardsDoNotMatter) {
        std::printf(" %03d", n);
    }
    std::printf("\n");
    return 0;
}

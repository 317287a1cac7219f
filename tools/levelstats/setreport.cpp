// SPDX-License-Identifier: MIT
// Prints the figures of a built-in map set, for reviewing it while it is made:
//
//   setreport <levels folder> <set> [level]
//
// One line a level (guards walled in, chests a guard can lock away, storey
// template, mirror image, guards, chests, guarded solution length), then the
// set's largest similarity, mirror images, commonest storey template and the
// rank correlation of solution length with level number. The lengths come
// from the "won in tick N" comment the solver writes into each solution.
// Given a level number, it draws that level instead, its stranding cells
// marked: 'u' where there is no way up, 'c' where a chest is left behind.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/levelpack/VaskelLevelSet.h"
#include "tools/levelstats/VaskelLevelStats.h"

using namespace vaskel;

namespace {

int SolutionTicks(const LevelSource& level) {
    std::string text;
    if (!ReadTextFile(level.SolutionPath, text)) {
        return 0;
    }
    const size_t at = text.find("won in tick ");
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 12);
}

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: setreport <levels folder> <set> [level]\n");
        return 2;
    }
    std::vector<LevelSource> levels;
    std::string error;
    if (!LoadLevelSources(std::filesystem::path(argv[1]) / argv[2], levels, error)) {
        std::fprintf(stderr, "setreport: %s\n", error.c_str());
        return 2;
    }
    if (argc == 4) {
        const int number = std::atoi(argv[3]);
        for (const LevelSource& level : levels) {
            if (level.Number == number) {
                DrawStranding(level.Grid);
            }
        }
        return 0;
    }
    std::vector<LevelGrid> grids;
    std::vector<double> ticks;
    for (const LevelSource& level : levels) {
        grids.push_back(level.Grid);
        int guards = 0;
        int chests = 0;
        for (const auto& row : level.Grid) {
            for (const uint8_t tile : row) {
                guards += tile == TileGuard;
                chests += tile == TileTreasure;
            }
        }
        const int length = SolutionTicks(level);
        ticks.push_back(length);
        std::printf("%03d: walled-in guards %zu, chests to lock away %zu, storeys %04x%s, %d guards, %d chests, "
                    "solution %d ticks\n",
                    level.Number, WalledInGuards(level.Grid).size(), ChestsThatCanBeLockedAway(level.Grid).size(),
                    StoreyTemplate(level.Grid), IsMirrorSymmetric(level.Grid) ? ", MIRRORED" : "", guards, chests,
                    length);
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
    const SetFigures figures = MeasureSet(grids);
    std::printf("largest similarity %.2f (%d and %d); %d mirrored; commonest storey template %04x in %d levels; "
                "rank correlation %.2f\n",
                figures.LargestSimilarity, figures.LargestSimilarityFirst, figures.LargestSimilaritySecond,
                figures.MirrorSymmetric, figures.CommonestTemplate, figures.CommonestTemplateCount,
                RankCorrelation(ticks));
    return 0;
}

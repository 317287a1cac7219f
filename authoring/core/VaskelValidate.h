// SPDX-License-Identifier: MIT
// The checks a level must pass before the designer saves it: exactly one hero,
// at most five guards, a ladder (or hidden ladder) in the two top rows, no
// cell of an unknown kind (a damaged file can hold codes above the hero's),
// and, as a warning only, some treasure and some guard. Where a check fails
// on cells that are there (two heroes, six guards, unknown cells), the report
// says where they are.
//
// This is the counting and the decision; the report window that shows the
// findings to the designer lives with the windowed program.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

// A cell of the map: (row, column), from 0.
using LevelCell = std::pair<int, int>;

// The counts the decision rests on, and where the heroes, the guards and the
// unknown cells are.
struct LevelTileCounts {
    int32_t HeroTiles = 0;
    int32_t GuardTiles = 0;
    int32_t TopLadderTiles = 0;  // ladders plus hidden ladders in rows 0 and 1
    int32_t TreasureTiles = 0;
    int32_t UnknownTiles = 0;    // codes above the hero's
    std::vector<LevelCell> HeroCells;
    std::vector<LevelCell> GuardCells;
    std::vector<LevelCell> UnknownCells;
};

// The number of cells holding the tile code in rows 0 to rows - 1, all 28
// columns. rows is clamped to 0..16.
int32_t CountTiles(const LevelGrid& grid, uint8_t tile, int rows);

// The four counts of a level.
LevelTileCounts CountLevelTiles(const LevelGrid& grid);

// Whether a level with these counts may be saved: one hero, no more than five
// guards, at least one ladder in the two top rows, no unknown cell. Missing
// guards or treasure do not stop the save.
bool LevelCountsValid(const LevelTileCounts& counts);

// Whether the level is saved without showing the report: valid and with treasure.
bool LevelSavesSilently(const LevelTileCounts& counts);

// The lines of the report for these counts, in the order the designer shows
// them: errors, each followed by where the cells are when it is about cells
// that are there ("   2 found, at (column,row): (4,2) (10,7)", counted from
// 1), then warnings, then (when there was an error) a line holding a single
// blank and the closing line. Empty for a level that saves silently
// apart from the missing-guard warning, which is only listed together with
// another finding.
std::vector<std::string> ValidationReportLines(const LevelTileCounts& counts);

}  // namespace vaskel

// The checks a level must pass before the designer saves it: exactly one hero,
// at most five guards, a ladder (or hidden ladder) in the two top rows, and,
// as a warning only, some treasure and some guard.
//
// This is the counting and the decision; the report window that shows the
// findings to the designer lives with the windowed program.
#pragma once

#include <string>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

// The four counts the decision rests on.
struct LevelTileCounts {
    int32_t HeroTiles = 0;
    int32_t GuardTiles = 0;
    int32_t TopLadderTiles = 0;  // ladders plus hidden ladders in rows 0 and 1
    int32_t TreasureTiles = 0;
};

// The number of cells holding the tile code in rows 0 to rows - 1, all 28
// columns. rows is clamped to 0..16.
int32_t CountTiles(const LevelGrid& grid, uint8_t tile, int rows);

// The four counts of a level.
LevelTileCounts CountLevelTiles(const LevelGrid& grid);

// Whether a level with these counts may be saved: one hero, no more than five
// guards, at least one ladder in the two top rows. Missing guards or treasure
// do not stop the save.
bool LevelCountsValid(const LevelTileCounts& counts);

// Whether the level is saved without showing the report: valid and with treasure.
bool LevelSavesSilently(const LevelTileCounts& counts);

// The lines of the report for these counts, in the order the designer shows
// them: errors, then warnings, then (when there was an error) a line holding a
// single blank and the closing line. Empty for a level that saves silently
// apart from the missing-guard warning, which is only listed together with
// another finding.
std::vector<std::string> ValidationReportLines(const LevelTileCounts& counts);

}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "authoring/core/VaskelValidate.h"

#include <algorithm>

namespace vaskel {

int32_t CountTiles(const LevelGrid& grid, uint8_t tile, int rows) {
    // The clamp keeps grid[r] inside the map: rows of 20 is taken as 16, and -1 visits no row and
    // gives 0.
    const int last = std::clamp(rows, 0, LevelRows);
    int32_t count = 0;
    for (int r = 0; r < last; ++r) {
        count += static_cast<int32_t>(std::count(grid[r].begin(), grid[r].end(), tile));
    }
    return count;
}

LevelTileCounts CountLevelTiles(const LevelGrid& grid) {
    LevelTileCounts counts;
    counts.HeroTiles = CountTiles(grid, TileHero, LevelRows);
    counts.GuardTiles = CountTiles(grid, TileGuard, LevelRows);
    // Both kinds of ladder add up over rows 0 and 1, so one column with a ladder in each of them
    // counts as 2.
    counts.TopLadderTiles = CountTiles(grid, TileLadder, 2) + CountTiles(grid, TileHiddenLadder, 2);
    counts.TreasureTiles = CountTiles(grid, TileTreasure, LevelRows);
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            // Cells are visited row by row from the top, which gives the lists their order. The
            // last test relies on TileHero being the highest known code: a new kind with a higher
            // code would be counted as unknown and block the save.
            const uint8_t tile = grid[r][c];
            if (tile == TileHero) {
                counts.HeroCells.emplace_back(r, c);
            } else if (tile == TileGuard) {
                counts.GuardCells.emplace_back(r, c);
            } else if (tile > TileHero) {
                counts.UnknownCells.emplace_back(r, c);
            }
        }
    }
    counts.UnknownTiles = static_cast<int32_t>(counts.UnknownCells.size());
    return counts;
}

bool LevelCountsValid(const LevelTileCounts& counts) {
    return counts.HeroTiles == 1 && counts.GuardTiles >= 0 && counts.GuardTiles <= MaxGuards &&
           counts.TopLadderTiles >= 1 && counts.UnknownTiles == 0;
}

namespace {

// "   2 found, at (column,row): (4,2) (10,7)", the cells counted from 1; the
// first twelve are named.
std::string WhereLine(const std::vector<LevelCell>& cells) {
    constexpr size_t Named = 12;
    std::string line = "   " + std::to_string(cells.size()) + " found, at (column,row):";
    // The pair holds the row first, so it is swapped and 1 is added: the cell (1,3) is printed as
    // (4,2). With 14 cells the line says 14 found, names twelve and ends in " ...".
    for (size_t i = 0; i < cells.size() && i < Named; ++i) {
        line += " (" + std::to_string(cells[i].second + 1) + "," + std::to_string(cells[i].first + 1) + ")";
    }
    if (cells.size() > Named) {
        line += " ...";
    }
    return line;
}

}  // namespace

bool LevelSavesSilently(const LevelTileCounts& counts) {
    return LevelCountsValid(counts) && counts.TreasureTiles > 0;
}

// RefusalOf in VaskelSetSharing.cpp reads these lines back: it needs the "ERROR: " prefix, and the
// line of cells directly after its error.
std::vector<std::string> ValidationReportLines(const LevelTileCounts& counts) {
    std::vector<std::string> lines;
    if (LevelSavesSilently(counts)) {
        return lines;
    }
    bool error = false;
    if (counts.HeroTiles != 1) {
        lines.emplace_back("ERROR: There must be ONE and ONLY ONE Vaskel.");
        // With no hero on the map there is no cell to name, so the error stands alone.
        if (!counts.HeroCells.empty()) {
            lines.push_back(WhereLine(counts.HeroCells));
        }
        error = true;
    }
    if (counts.GuardTiles > MaxGuards) {
        lines.emplace_back("ERROR: There must be no more than FIVE guards.");
        if (!counts.GuardCells.empty()) {
            lines.push_back(WhereLine(counts.GuardCells));
        }
        error = true;
    }
    if (counts.TopLadderTiles < 1) {
        lines.emplace_back("ERROR: There must be at least ONE ladder leading to the top row.");
        error = true;
    }
    if (counts.UnknownTiles > 0) {
        lines.emplace_back("ERROR: Cells of an unknown kind (shown as ?) must be painted over.");
        lines.push_back(WhereLine(counts.UnknownCells));
        error = true;
    }
    // A level without errors gets this far only when it has no treasure, so the warning about
    // guards never stands alone.
    if (counts.GuardTiles == 0) {
        lines.emplace_back("Warning: You haven't placed any guards.");
    }
    if (counts.TreasureTiles == 0) {
        lines.emplace_back("Warning: There should be at least one treasure chest.");
    }
    if (error) {
        lines.emplace_back(" ");
        lines.emplace_back("ERRORS PREVENT THE LEVEL MAP FROM BEING SAVED!");
    }
    return lines;
}

}  // namespace vaskel

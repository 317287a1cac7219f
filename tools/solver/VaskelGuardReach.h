// SPDX-License-Identifier: MIT
// Where the guards can get to, worked out once for a level from its tiles and
// kept for a whole search: the least number of cells a guard needs from any
// cell to any other, taken generously. The solver asks it whether a hole dug
// as a trap can catch anyone before it closes; where no guard can come in
// time, digging it is a waste the search skips.
//
// Generously means: every floor that can be dug may be an open hole a guard
// falls into and climbs out of, a hidden ladder is already there, a chest is
// already taken, and a falling guard may drift sideways (he may land on
// another's head). Only solid floor and trap doors stop him from the side,
// and only ladders and holes take him up. A guard cannot get anywhere in
// fewer cells than this says.
#pragma once

#include <cstdint>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

class GuardReach {
public:
    static constexpr int16_t Never = INT16_MAX;

    explicit GuardReach(const LevelGrid& grid);

    // The least number of cells a guard needs from one cell to another (row
    // times 28 plus column), Never when he cannot get there at all.
    int Distance(int fromCell, int toCell) const {
        return distance[static_cast<size_t>(fromCell) * LevelCells + static_cast<size_t>(toCell)];
    }
    // The same for a guard who comes back after he was killed, from the row
    // he reappears on.
    int DistanceFromRespawn(int toCell) const { return fromRespawn[static_cast<size_t>(toCell)]; }

    // Whether a guard in play, from where he is now, could come to a hole dug
    // at (row, col), or to the cell above it, in at most `cells` cells:
    // by default before the hole closes.
    bool GuardCanComeInTime(const GameState& g, int row, int col, int cells = CellsWhileHoleOpen()) const;

    // The cells a guard covers at most while a hole is dug, stands open and
    // fills. A guard takes nine ticks a cell; six are counted, and a cell more
    // for one who is between two cells.
    static int CellsWhileHoleOpen();

private:
    std::vector<int16_t> distance;  // [from * LevelCells + to]
    std::vector<int16_t> fromRespawn;
};

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// Which treasure chests of a level the hero cannot reach at all, with the
// guards taken out: the cells the designer's hint marks when a level cannot
// be won.
//
// The walk is more generous than the game, so that a chest it cannot reach
// is out of reach in play for certain: the hero may walk onto any cell that
// is not floor, climbs every ladder (a hidden one too, as if it had come),
// hangs on every rope, lets go of a rope or a ladder anywhere, falls through
// empty cells and trap doors, stands on the bottom row, and may dig the
// diggable floor below either side of him whenever the cell beside him is
// open, landing in the hole. A chest it reaches may still be out of reach in
// play; the hint only marks the chests that are out of reach for certain.
#pragma once

#include <vector>

#include "authoring/core/VaskelValidate.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

// Every cell the hero may get to from his start, by the generous walk; true
// at [row][column]. A level without one hero reaches nothing.
using ReachMap = std::array<std::array<bool, LevelCols>, LevelRows>;
ReachMap ReachableCells(const LevelGrid& grid);

// The chests no walk from the hero's start gets to, row by row.
std::vector<LevelCell> UnreachableChests(const LevelGrid& grid);

}  // namespace vaskel

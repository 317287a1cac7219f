// SPDX-License-Identifier: MIT
// Where a guard standing on a cell wants to go to get at the hero.
#pragma once

#include "global/VaskelGlobal.h"

namespace vaskel {

// Column marks of the way searches: 99 means not reachable.
constexpr int NoReach = 99;
using ColumnReachArray = std::array<int, LevelCols>;

// The direction guard number guard wants; may set the guard to FigureState::Stand.
Direction ChooseGuardDirection(GameState& g, int guard);

bool LadderDownToHero(const GameState& g, int row, int col, Direction& dir);
bool FindWayDown(const GameState& g, int row, int col, Direction& dir, bool noRecurse);
bool FindWayUp(const GameState& g, int row, int col, Direction& dir, bool noRecurse);
bool HeroOnLadderBelow(const GameState& g, int row, int col);
int DescentDepth(const GameState& g, int row, int col);
int AscentHeight(const GameState& g, int row, int col);
bool GapInRow(const GameState& g, int row, int c1, int c2);

}  // namespace vaskel

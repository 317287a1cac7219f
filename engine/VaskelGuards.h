// SPDX-License-Identifier: MIT
// The guards: chasing the hero, trapped in holes, carrying chests, dying and reappearing.
#pragma once

#include "engine/VaskelLevel.h"

namespace vaskel {

constexpr int GuardHoleTicks = 70;
constexpr int GuardRespawnTicks = 23;

void UpdateGuards(GameState& g);
// One tick of guard number guard (0 to GuardCount - 1).
void UpdateGuard(GameState& g, int guard);
// At the guard's cell: may it move in the wanted direction, and in which state.
bool ResolveGuardMove(GameState& g, int guard, Direction& wanted, FigureState& newState);
// Would one cell in that direction bring the guard onto another guard.
bool GuardBlocked(const GameState& g, int guard, Direction direction);
void KillGuard(GameState& g, int guard);
// Where a dead guard reappears; makes one random draw when a cell is found.
CellPoint RespawnCell(GameState& g);
// Index of the guard's picture for its state and step phase.
int GuardFrame(const GameState& g, int guard);

}  // namespace vaskel

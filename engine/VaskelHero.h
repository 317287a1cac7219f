// SPDX-License-Identifier: MIT
// The hero: moving cell by cell from the pending command, digging, and his pictures.
#pragma once

#include "global/VaskelGlobal.h"

namespace vaskel {

// The way a command moves the hero: Direction::None for a dig, the stop and no command.
Direction MoveOfCommand(HeroCommand command);
// One tick of the hero.
void UpdateHero(GameState& g);
// At the hero's cell: may he move in the wanted direction, and in which state.
// May replace the wanted direction.
bool ResolveHeroMove(GameState& g, Direction& wanted, FigureState& newState);
bool CanDigLeft(const GameState& g, int row, int col);
bool CanDigRight(const GameState& g, int row, int col);
void StartDigLeft(GameState& g, int row, int col);
void StartDigRight(GameState& g, int row, int col);
// Sets every guard in play running: the hero has made his first move.
void WakeGuards(GameState& g);
// Index of the hero's picture for his state and step phase.
int HeroFrame(const GameState& g);

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// Chests, the hidden ladders, the hero caught, and the level won. The rules
// end play and report HeroCaught or LevelWon, and report a chest taken or a
// guard trapped or buried; lives, points, the solve count and the next level
// are the session's (session/VaskelGameFlow).
#pragma once

#include "global/VaskelGlobal.h"

namespace vaskel {

void TreasureCollected(GameState& g);
void RevealHiddenLadders(GameState& g);
void CheckGuardCollisions(GameState& g);
bool GuardTouchesHero(const GameState& g, int guard);
// The hero is caught: the effect, the holes gone, the wipe-out begun
// (from where the last wipe-in left it), HeroCaught reported.
void CatchHero(GameState& g);
// The hero leaves the level at the top: the wipe-out begun, LevelWon reported.
void WinLevel(GameState& g);

}  // namespace vaskel

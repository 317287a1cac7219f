// SPDX-License-Identifier: MIT
// One tick of the game: the wipe, the level change, the rules in their fixed
// order, and the counters the panel shows. It draws nothing; what changed is
// in the game's events, and the screen draws the world after the tick.
#pragma once

#include "global/VaskelGlobal.h"

namespace vaskel {

constexpr int WipeStep = 10;
constexpr int WipeFull = 640;

void RunFrameTick(GameState& g);

// The parts of the tick, public for tests.
void ChangeLevel(GameState& g);           // end of a wipe-out
void UpdateHeroBlink(GameState& g);       // the hero's visibility of this tick
void CountPendingScore(GameState& g);     // one step of ScorePending into Score
void AdvanceGameOver(GameState& g);       // the game-over picture's counters

// The State overlay's text for a status.
const char* StatusOverlayText(GameStatus status);

}  // namespace vaskel

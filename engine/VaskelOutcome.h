// Chests, the hidden ladders, the hero caught, and the level won.
#pragma once

#include "global/VaskelGlobal.h"

namespace vaskel {

constexpr int PointsTreasure = 250;
constexpr int PointsGuardTrapped = 75;
constexpr int PointsGuardKilled = 75;
constexpr int PointsLevelWon = 1500;

void TreasureCollected(GameState& g);
void RevealHiddenLadders(GameState& g);
void CheckGuardCollisions(GameState& g);
bool GuardTouchesHero(const GameState& g, int guard);
void KillHero(GameState& g);
void CompleteLevel(GameState& g);

}  // namespace vaskel

// Starting a game, stepping to its first level, and ending it.
#pragma once

#include "global/VaskelGlobal.h"

namespace vaskel {

constexpr int StartingLives = 5;

// The game record of a freshly opened game screen.
void InitGameScreen(GameState& g);
void NewGame(GameState& g);
void PlayDesignerLevel(GameState& g);
void ResumeGame(GameState& g);
void NextLevel(GameState& g);
void EndGame(GameState& g);

}  // namespace vaskel

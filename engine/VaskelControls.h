// The game commands of the keyboard, the pause and the game speed.
#pragma once

#include "global/VaskelGlobal.h"

namespace vaskel {

// Ticks per second of the game speeds 1 to 5.
constexpr int SpeedTable[6] = {0, 10, 15, 25, 35, 50};

// What one game command does in the current status (the screen has already
// turned the key into the command).
void HandleGameCommand(GameState& g, GameCommand n);
// The pause of the on-screen pause button and the Extras button.
void TogglePause(GameState& g, bool withSound);
// Steps the game speed by -1, 0 or +1 and sets the frame interval.
void ChangeSpeed(GameState& g, int step);
// Milliseconds between ticks at the current game speed (taken as 1 to 5).
int FrameInterval(const GameState& g);

}  // namespace vaskel

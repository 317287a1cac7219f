// SPDX-License-Identifier: MIT
// The game commands of the keyboard, the pause, the game speed and the sound
// and music switches.
#pragma once

#include "global/VaskelGlobal.h"

namespace vaskel {

// Ticks per second of the game speeds 1 to 5.
constexpr int SpeedTable[6] = {0, 10, 15, 25, 35, 50};

// What one game command does in the current status (the screen has already
// turned the key into the command).
void HandleGameCommand(GameState& g, GameCommand n);
// The game has one pause. Whatever pauses it (the pause key, the pause
// button, the high score key, the Extras menu) remembers the status it
// paused in StatusBeforePause, once; whatever ends it (the key or the button)
// returns to exactly that status. A pause over a pause changes nothing.

// The on-screen pause button: pauses a game from its wipe-in to its wipe-out,
// or ends the pause. Refused (with sound: "IllegalAction") without a game or
// while designing.
void TogglePause(GameState& g, bool withSound);
// Pauses the game unless it is paused already.
void BeginPause(GameState& g);
// Ends the pause, if the game is paused.
void EndPause(GameState& g);
// Pauses a game in progress while a window (the high score table, the Extras
// menu) is open over it. Returns whether this call paused it: false over a
// paused game or when there is no game to pause.
bool PauseForWindow(GameState& g);
// After that window has closed: ends the pause the window made, if any and if
// the game is still paused; a game paused before stays paused.
void EndWindowPause(GameState& g, bool pausedForWindow);
// The sound effects and the music on or off: one click is heard, the
// options are kept, the music starts or stops.
void ToggleSound(GameState& g);
void ToggleMusic(GameState& g);
// Steps the game speed by -1, 0 or +1 and sets the frame interval.
void ChangeSpeed(GameState& g, int step);
// Milliseconds between ticks at the current game speed (taken as 1 to 5).
int FrameInterval(const GameState& g);

}  // namespace vaskel

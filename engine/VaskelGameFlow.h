// Starting a game, stepping to its first level, and ending it. Levels come
// from the game's MapSetSource; an eligible game that ends reports
// HighScoreEarned for the screen to enter in the table.
#pragma once

#include <string>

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

enum class PlayLevelLoad {
    Loaded,       // CurrentLevel holds the level
    Unreadable,   // no such record, or the file cannot be read
    NotPlayable,  // the record has no hero or more than one
};

// Loads the record of the game's level (LevelNumber - LevelOffset) into
// CurrentLevel for play. A level that cannot be read, or that has not exactly
// one hero, leaves CurrentLevel as it was; for the latter problem receives the
// message that says so.
PlayLevelLoad LoadLevelForPlay(GameState& g, std::string& problem);

}  // namespace vaskel

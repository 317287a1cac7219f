// SPDX-License-Identifier: MIT
// Starting a game, stepping to its first level, and ending it. Levels come
// from the game's MapSetSource; an eligible game that ends reports
// HighScoreEarned for the screen to enter in the table.
#pragma once

#include <string>

#include "global/VaskelGlobal.h"

namespace vaskel {

constexpr int StartingLives = 5;

// The points of play: each reported chest, trapped or buried guard, and a
// level won.
constexpr int PointsTreasure = 250;
constexpr int PointsGuardTrapped = 75;
constexpr int PointsGuardKilled = 75;
constexpr int PointsLevelWon = 1500;

// The points an event of the rules earns (0 for most).
int PointsFor(GameEventKind kind);

// The points still being counted up go into the score at once: at the start
// of a level and at the end of a game.
void CountUpScore(GameState& g);

// The game record of a freshly opened game screen.
void InitGameScreen(GameState& g);
void NewGame(GameState& g);
void PlayDesignerLevel(GameState& g);
void ResumeGame(GameState& g);
void NextLevel(GameState& g);
void EndGame(GameState& g);

// A life lost: the game ends with the last one, otherwise the same level is
// played again once the wipe-out has closed.
void LoseLife(GameState& g);
// A level won, after the rules ended it: the stored level read again and its
// solve count raised, the points and a life, the effect.
void ScoreWonLevel(GameState& g);
// The hero caught, or the level won, outside the frame tick (a key, a test):
// the rules' part and the session's at once.
void KillHero(GameState& g);
void CompleteLevel(GameState& g);
// Answers what the rules reported since event number `first`: within the
// tick, before the panel counts on.
void AnswerPlay(GameState& g, size_t first);

// Whether a saved game can be resumed: at least one life, a level number of
// at least 1 and a score that is not negative. Others come only from a
// damaged or edited file; they are listed but never played.
bool IsResumable(const SavedGameRecord& game);

enum class PlayLevelLoad {
    Loaded,       // CurrentLevel holds the level
    Unreadable,   // no such record, or the file cannot be read
    NotPlayable,  // the record has no hero or more than one
};

// Steps LevelNumber on by one; past the last level of the set, the set
// starts again (LevelOffset) while the number goes on.
void AdvanceLevelNumber(GameState& g);

// Loads the game's level for play. A level that cannot be played is
// reported; with skipUnplayable the next level is tried, each level of the
// set once at most. The result of the last try.
PlayLevelLoad LoadPlayableLevel(GameState& g, bool skipUnplayable);

// Loads the record of the game's level (LevelNumber - LevelOffset) into
// CurrentLevel for play. A level that cannot be read, or that has not exactly
// one hero, leaves CurrentLevel as it was; for the latter problem receives the
// message that says so.
PlayLevelLoad LoadLevelForPlay(GameState& g, std::string& problem);

}  // namespace vaskel

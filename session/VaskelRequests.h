// SPDX-License-Identifier: MIT
// Where the program's levels come from, and what it does for the requests of
// the rules that keep something: the options, a level's solve count and the
// high score table. The game screen and the headless screen both carry them
// out through these, so that a test of one is a test of the other. Each throws FileError, with the text
// the player is shown, when the file cannot be written.
#pragma once

#include <string>

#include "global/VaskelGlobal.h"

namespace vaskel {

// The map sets of the game's folder (GameState::ProgramFolder, read each
// time, so that a test may set the folder after attaching).
class ProgramFolderMapSets : public MapSetSource {
public:
    explicit ProgramFolderMapSets(const GameState& g) : g(g) {}
    int32_t LevelCount(const std::string& mapSetName) override;
    bool LoadLevel(const std::string& mapSetName, int32_t n, LevelRecord& level) override;

private:
    const GameState& g;
};

// OptionsChanged: the options file is written with g.Options.
void KeepOptions(GameState& g, const GameEvent& event);

// LevelSolved: the level is read again from its map set and written back
// with its solve count one higher (AddSolve), so that whatever else changed
// the set meanwhile stays. A set that cannot be read or written gives
// "Cannot find file: <set>.lms" with the reason after it.
void KeepSolvedLevel(GameState& g, const GameEvent& event);

// HighScoreEarned: the game's place in the table of its map set (kept at
// once, named "Unknown"); 0 when it earns none.
int EnterHighScore(GameState& g, const GameEvent& event);

// The name the player gave for place (1 to 10) is written into the table,
// at the place the entry has on disk now (see NameHighScoreEntry).
void NameHighScore(GameState& g, int place, const std::string& name);

}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "session/VaskelRequests.h"

#include "data/VaskelHighScores.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelOptions.h"

namespace vaskel {

int32_t ProgramFolderMapSets::LevelCount(const std::string& mapSetName) {
    return vaskel::LevelCount(g.ProgramFolder, mapSetName);
}

bool ProgramFolderMapSets::LoadLevel(const std::string& mapSetName, int32_t n, LevelRecord& level) {
    return vaskel::LoadLevel(g.ProgramFolder, mapSetName, n, level);
}


void KeepOptions(GameState& g, const GameEvent&) { SaveOptions(g); }

void KeepSolvedLevel(GameState& g, const GameEvent& event) { AddSolve(g.ProgramFolder, event.Text, event.Number); }

int EnterHighScore(GameState& g, const GameEvent&) { return InsertHighScore(g); }

void NameHighScore(GameState& g, int place, const std::string& name) {
    if (place < 1 || place > HighScorePlaces) {
        return;
    }
    // The entry as it was stored when the game ended; the table is read
    // again, so that what another copy stored meanwhile stays.
    const HighScoreEntry stored = g.HighScores[static_cast<size_t>(place) - 1];
    NameHighScoreEntry(g, stored, name);
}

}  // namespace vaskel

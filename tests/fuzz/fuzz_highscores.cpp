// SPDX-License-Identifier: MIT
// A high score file of any bytes: the table reads, a game ends into it, and
// what is stored reads back the same.
#include <cstring>

#include "data/VaskelHighScores.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vaskel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 2048) {
        return 0;
    }
    GameState g;
    g.ProgramFolder = fuzz::Folder();
    g.Game.MapSetName = "Fuzz";
    const std::filesystem::path file = HighScoresPath(g);
    fuzz::WriteFile(file, data, size);
    LoadHighScores(g);
    const HighScoreTableBytes asRead = EncodeHighScoreTable(g.HighScores);
    if (size < HighScoreTableSize) {
        fuzz::Check(fuzz::ReadFile(file) == std::vector<uint8_t>(HighScoreTableSize, 0), "emptied table");
    }

    // Read, write, read again.
    SaveHighScores(g);
    GameState again;
    again.ProgramFolder = g.ProgramFolder;
    again.Game.MapSetName = "Fuzz";
    LoadHighScores(again);
    fuzz::Check(EncodeHighScoreTable(again.HighScores) == asRead, "table read again");

    // A game ends with numbers from the input: the table stays a table.
    int32_t numbers[3] = {};
    std::memcpy(numbers, data, std::min(size, sizeof(numbers)));
    again.Game.LevelNumber = numbers[0];
    again.Game.Score = numbers[1];
    again.Game.ScorePending = numbers[2] < 0 ? 0 : numbers[2];
    const int place = InsertHighScore(again, 46000.25);
    fuzz::Check(place >= 0 && place <= HighScorePlaces, "place");
    GameState stored;
    stored.ProgramFolder = g.ProgramFolder;
    stored.Game.MapSetName = "Fuzz";
    LoadHighScores(stored);
    fuzz::Check(EncodeHighScoreTable(stored.HighScores) == EncodeHighScoreTable(again.HighScores), "stored place");
    return 0;
}

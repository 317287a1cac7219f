#include "data/VaskelHighScores.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "data/VaskelBytes.h"
#include "data/VaskelDate.h"
#include "data/VaskelFileIO.h"
#include "data/VaskelMapSet.h"

namespace vaskel {

namespace {

constexpr size_t NameOffset = 0;
constexpr size_t ScoreOffset = 24;
constexpr size_t LevelOffset = 28;
constexpr size_t DateOffset = 32;

}  // namespace

HighScoreTableBytes EncodeHighScoreTable(const HighScoreTable& table) {
    HighScoreTableBytes bytes{};
    for (int i = 0; i < HighScorePlaces; ++i) {
        uint8_t* entry = &bytes[HighScoreEntrySize * i];
        PutShortString(entry + NameOffset, table[i].Name);
        PutInt32(entry + ScoreOffset, table[i].Score);
        PutInt32(entry + LevelOffset, table[i].Level);
        PutDouble(entry + DateOffset, table[i].Date);
    }
    return bytes;
}

HighScoreTable DecodeHighScoreTable(const HighScoreTableBytes& bytes) {
    HighScoreTable table{};
    for (int i = 0; i < HighScorePlaces; ++i) {
        const uint8_t* entry = &bytes[HighScoreEntrySize * i];
        table[i].Name = GetShortString(entry + NameOffset);
        table[i].Score = GetInt32(entry + ScoreOffset);
        table[i].Level = GetInt32(entry + LevelOffset);
        table[i].Date = GetDouble(entry + DateOffset);
    }
    return table;
}

std::filesystem::path HighScoresPath(const std::filesystem::path& folder, const std::string& mapSetName) {
    if (!IsPlainMapSetName(mapSetName)) {
        return std::filesystem::path();
    }
    std::filesystem::path file = folder / "High Scores" / "";
    file += mapSetName + ".ten";
    return file;
}

std::filesystem::path HighScoresPath(const GameState& g) {
    return HighScoresPath(g.ProgramFolder, g.Game.MapSetName);
}

void LoadHighScores(GameState& g) {
    const std::filesystem::path file = HighScoresPath(g);
    if (file.empty()) {
        g.HighScores = HighScoreTable{};
        return;
    }
    std::vector<uint8_t> bytes;
    if (ReadFileStart(file, HighScoreTableSize, bytes) && bytes.size() == HighScoreTableSize) {
        HighScoreTableBytes record{};
        std::copy(bytes.begin(), bytes.end(), record.begin());
        g.HighScores = DecodeHighScoreTable(record);
        return;
    }
    ResetHighScores(g);
}

void SaveHighScores(const GameState& g) {
    const std::filesystem::path file = HighScoresPath(g);
    if (file.empty()) {
        throw FileError(RefusedMapSetNameText(g.Game.MapSetName));
    }
    std::error_code ec;
    std::filesystem::create_directory(g.ProgramFolder / "High Scores", ec);
    const HighScoreTableBytes bytes = EncodeHighScoreTable(g.HighScores);
    ReplaceFile(file, bytes.data(), bytes.size());
}

void ResetHighScores(GameState& g) {
    for (HighScoreEntry& entry : g.HighScores) {
        entry.Name.clear();
        entry.Score = 0;
        entry.Level = 0;
        entry.Date = 0.0;
    }
    SaveHighScores(g);
}

int InsertHighScore(GameState& g, double now) {
    LoadHighScores(g);
    g.Game.Score = SaturatingAdd(g.Game.Score, g.Game.ScorePending);
    g.Game.ScorePending = 0;

    for (int i = 0; i < HighScorePlaces; ++i) {
        const HighScoreEntry& place = g.HighScores[i];
        if (g.Game.LevelNumber > place.Level ||
            (g.Game.LevelNumber == place.Level && g.Game.Score > place.Score)) {
            std::move_backward(g.HighScores.begin() + i, g.HighScores.end() - 1, g.HighScores.end());
            HighScoreEntry& entry = g.HighScores[i];
            entry.Name = "Unknown";
            entry.Score = g.Game.Score;
            entry.Level = g.Game.LevelNumber;
            entry.Date = now;
            SaveHighScores(g);
            return i + 1;
        }
    }
    return 0;
}

int InsertHighScore(GameState& g) {
    return InsertHighScore(g, CurrentDateTime());
}

}  // namespace vaskel

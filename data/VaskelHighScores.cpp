// SPDX-License-Identifier: MIT
#include "data/VaskelHighScores.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

#include "data/VaskelBytes.h"
#include "data/VaskelDate.h"
#include "data/VaskelFileIO.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelStoreLock.h"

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

namespace {

// Reads a whole table; false for a missing, short or unreadable file.
bool ReadTable(const std::filesystem::path& file, HighScoreTable& table) {
    std::vector<uint8_t> bytes;
    if (!ReadFileStart(file, HighScoreTableSize, bytes) || bytes.size() != HighScoreTableSize) {
        return false;
    }
    HighScoreTableBytes record{};
    std::copy(bytes.begin(), bytes.end(), record.begin());
    table = DecodeHighScoreTable(record);
    return true;
}

// Writes the table; the caller holds the file's lock.
void WriteTable(const std::filesystem::path& file, const HighScoreTable& table) {
    const HighScoreTableBytes bytes = EncodeHighScoreTable(table);
    ReplaceFile(file, bytes.data(), bytes.size());
}

// The table of the file as it is now, empty when there is none yet.
HighScoreTable StoredTable(const std::filesystem::path& file, bool& whole) {
    HighScoreTable table{};
    whole = ReadTable(file, table);
    if (!whole) {
        table = HighScoreTable{};
    }
    return table;
}

// Gives the entry the first place it beats (strictly: an equal game already
// there stays above it), moving the places below down by one. Returns the
// place, 1 to 10, or 0 when it beats none.
int PlaceEntry(HighScoreTable& table, const HighScoreEntry& entry) {
    // A game that scored nothing earns no place, however empty the table.
    if (entry.Score <= 0) {
        return 0;
    }
    for (int i = 0; i < HighScorePlaces; ++i) {
        const HighScoreEntry& place = table[i];
        if (entry.Level > place.Level || (entry.Level == place.Level && entry.Score > place.Score)) {
            std::move_backward(table.begin() + i, table.end() - 1, table.end());
            table[i] = entry;
            return i + 1;
        }
    }
    return 0;
}

// Takes the lock of the table, making the "High Scores" folder (which holds
// the lock) when it is missing.
std::unique_ptr<StoreLock> LockTable(const GameState& g, const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directory(g.ProgramFolder / "High Scores", ec);
    return std::make_unique<StoreLock>(file);
}

bool SameEntry(const HighScoreEntry& a, const HighScoreEntry& b) {
    return a.Name == b.Name && a.Score == b.Score && a.Level == b.Level && a.Date == b.Date;
}

}  // namespace

void LoadHighScores(GameState& g) {
    const std::filesystem::path file = HighScoresPath(g);
    if (file.empty()) {
        g.HighScores = HighScoreTable{};
        return;
    }
    if (ReadTable(file, g.HighScores)) {
        return;
    }
    // Read again under the lock: another copy may be writing the first table.
    const auto lock = LockTable(g, file);
    bool whole = false;
    g.HighScores = StoredTable(file, whole);
    if (!whole) {
        WriteTable(file, g.HighScores);
    }
}

void SaveHighScores(const GameState& g) {
    const std::filesystem::path file = HighScoresPath(g);
    if (file.empty()) {
        throw FileError(RefusedMapSetNameText(g.Game.MapSetName));
    }
    const auto lock = LockTable(g, file);
    WriteTable(file, g.HighScores);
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
    g.Game.Score = SaturatingAdd(g.Game.Score, g.Game.ScorePending);
    g.Game.ScorePending = 0;
    HighScoreEntry entry;
    entry.Name = "Unknown";
    entry.Score = g.Game.Score;
    entry.Level = g.Game.LevelNumber;
    entry.Date = now;
    const std::filesystem::path file = HighScoresPath(g);
    if (file.empty()) {
        // A set without a file name keeps no table.
        g.HighScores = HighScoreTable{};
        if (PlaceEntry(g.HighScores, entry) != 0) {
            throw FileError(RefusedMapSetNameText(g.Game.MapSetName));
        }
        return 0;
    }
    // The table as the other copies left it, with this game merged in.
    const auto lock = LockTable(g, file);
    bool whole = false;
    g.HighScores = StoredTable(file, whole);
    const int place = PlaceEntry(g.HighScores, entry);
    if (place != 0 || !whole) {
        WriteTable(file, g.HighScores);
    }
    return place;
}

int NameHighScoreEntry(GameState& g, const HighScoreEntry& entry, const std::string& name) {
    const std::filesystem::path file = HighScoresPath(g);
    if (file.empty()) {
        throw FileError(RefusedMapSetNameText(g.Game.MapSetName));
    }
    HighScoreEntry named = entry;
    named.Name = ShortString(name);
    const auto lock = LockTable(g, file);
    bool whole = false;
    g.HighScores = StoredTable(file, whole);
    int place = 0;
    for (int i = 0; i < HighScorePlaces; ++i) {
        if (SameEntry(g.HighScores[i], entry)) {
            g.HighScores[i] = named;
            place = i + 1;
            break;
        }
    }
    if (place == 0) {
        // The entry is not there (the table was reset or replaced meanwhile):
        // it goes back in by its score, as when the game ended.
        place = PlaceEntry(g.HighScores, named);
    }
    if (place != 0 || !whole) {
        WriteTable(file, g.HighScores);
    }
    return place;
}

int InsertHighScore(GameState& g) {
    return InsertHighScore(g, CurrentDateTime());
}

}  // namespace vaskel

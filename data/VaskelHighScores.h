// SPDX-License-Identifier: MIT
// High score tables: "High Scores/<map set>.ten" beside the program, one
// 400-byte record holding the ten places of one map set, place 1 first.
//
// Place i (from 1) starts at byte 40 (i - 1) (little-endian):
//   0   21  Name: length byte (0 to 20), then 20 bytes of room
//   21  3   reserved, written as zeros
//   24  4   Score       28  4  Level (0: the place is empty)
//   32  8   Date, a double: days since 30 December 1899
// Higher level first; on the same level, the higher score first.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "global/VaskelGlobal.h"

namespace vaskel {

constexpr size_t HighScoreEntrySize = 40;
constexpr size_t HighScoreTableSize = HighScoreEntrySize * HighScorePlaces;
using HighScoreTableBytes = std::array<uint8_t, HighScoreTableSize>;

HighScoreTableBytes EncodeHighScoreTable(const HighScoreTable& table);
HighScoreTable DecodeHighScoreTable(const HighScoreTableBytes& bytes);

// <folder>/High Scores/<map set>.ten. For a name that is no plain file name
// (see IsPlainMapSetName) the path is empty: such a set has no table on disk.
std::filesystem::path HighScoresPath(const std::filesystem::path& folder, const std::string& mapSetName);
// The table of the game's current map set.
std::filesystem::path HighScoresPath(const GameState& g);

// Reads the table of the current map set into g.HighScores. A missing, short
// or unreadable file is replaced by an empty table, which is written at once
// (FileError when it cannot be); a set without a file name gets an empty
// table and nothing is written.
void LoadHighScores(GameState& g);

// Replaces the file with g.HighScores, making the "High Scores" folder when it
// is missing. Throws FileError on failure; the old file then stays as it was.
// This is the whole table as this copy has it: for an entry of one game, see
// InsertHighScore and NameHighScoreEntry, which keep the other copies' entries.
void SaveHighScores(const GameState& g);

// Empties all ten places and saves.
void ResetHighScores(GameState& g);

// Called when an eligible game ends: adds the pending score to the score,
// reads the table as it is on disk now (under its lock, so that the entries
// another copy of the game stored meanwhile stay) and gives the game the
// first place it beats (strictly: an equal game already there stays above
// it), named "Unknown" and dated now. Saves, leaves the table in
// g.HighScores and returns the place, 1 to 10; returns 0 and writes nothing
// more when the game earns no place.
int InsertHighScore(GameState& g, double now);
// The same, dated with the local date and time.
int InsertHighScore(GameState& g);

// Gives the entry stored by InsertHighScore the player's name: the table is
// read again under its lock and the entry renamed where it stands now, so
// that whatever another copy stored while the player typed stays. An entry
// that is no longer there is placed again by its score. Leaves the table in
// g.HighScores and returns the entry's place, or 0 when it earns none now.
int NameHighScoreEntry(GameState& g, const HighScoreEntry& entry, const std::string& name);

}  // namespace vaskel

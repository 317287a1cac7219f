// SPDX-License-Identifier: MIT
// The saved games file "SavedGames.gam" beside the program: one 60-byte
// record per saved game, no header, in the order of the sorted list it was
// last written from.
//
// Record layout (little-endian):
//   0   21  SaveName: length byte (0 to 20), then 20 bytes of room
//   21  21  MapSetName: the same
//   42  2   reserved, written as zeros
//   44  4   Score        48  4  LevelOffset
//   52  4   LevelNumber  56  4  Lives
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

constexpr size_t SavedGameRecordSize = 60;
using SavedGameRecordBytes = std::array<uint8_t, SavedGameRecordSize>;

// The saved games in memory, kept sorted by SaveName without regard to case.
using SavedGameList = std::vector<SavedGameRecord>;

SavedGameRecordBytes EncodeSavedGameRecord(const SavedGameRecord& game);
SavedGameRecord DecodeSavedGameRecord(const SavedGameRecordBytes& bytes);

// Whether a saved game can be resumed is a rule of the game: IsResumable in
// session/VaskelGameFlow.h.

// <folder>/SavedGames.gam
std::filesystem::path SavedGamesPath(const std::filesystem::path& folder);

// Compares two names with the letters A to Z taken as a to z: below zero,
// zero or above zero as a sorts before, with or after b.
int CompareNamesNoCase(const std::string& a, const std::string& b);

// Puts the game into its sorted place in the list (after any equal name) and
// returns its index.
size_t InsertSavedGame(SavedGameList& list, const SavedGameRecord& game);

// The index of the game saved under name, without regard to case, or -1.
int FindSavedGame(const SavedGameList& list, const std::string& name);

// The most saved games the file may hold: more than any player keeps, far
// less than memory. A larger file is refused, never read in part.
constexpr size_t MaxSavedGames = 100000;

// The message for a saved games file of more than MaxSavedGames records.
std::string TooManySavedGamesText(const std::filesystem::path& folder);

// Adds every whole record of the file to the list, each in its sorted place
// (after any equal name, in file order), sorting once. A missing or
// unreadable file adds nothing; a damaged one adds the records read before
// the damage. Returns an empty text, or for a file of more than
// MaxSavedGames records TooManySavedGamesText, adding nothing.
std::string LoadSavedGames(const std::filesystem::path& folder, SavedGameList& list);

// Replaces the file with one record per list entry, in list order. Throws
// FileError on failure; the old file then stays as it was. The caller holds
// the file's lock (StoreSavedGame and DropSavedGame do).
void WriteSavedGames(const std::filesystem::path& folder, const SavedGameList& list);

// Saves one game: under the file's lock the saved games are read again, the
// game put into its place by name and the file written, so that the games
// another copy saved meanwhile stay. Returns false, writing nothing, when a
// game of that name (without regard to case) is kept already. Either way the
// list becomes the saved games as they are now. Throws FileError when the
// file cannot be written or holds too many games.
bool StoreSavedGame(const std::filesystem::path& folder, const SavedGameRecord& game, SavedGameList& list);

// Takes one game out of the file the same way: the game equal to this one in
// every field, wherever it stands now. Returns false when it is no longer
// there (nothing is written). The list becomes the saved games as they are now.
bool DropSavedGame(const std::filesystem::path& folder, const SavedGameRecord& game, SavedGameList& list);

// A map set was renamed: under the file's lock every saved game of the set
// named from is made a game of the set named to, so that it can still be
// resumed. Returns how many changed (the file is written only when some
// did). Throws FileError when the file cannot be written or holds too many
// games; it then stays as it was.
int RenameMapSetOfSavedGames(const std::filesystem::path& folder, const std::string& from, const std::string& to);

}  // namespace vaskel

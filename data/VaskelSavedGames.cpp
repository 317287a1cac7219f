// SPDX-License-Identifier: MIT
#include "data/VaskelSavedGames.h"

#include <algorithm>
#include <utility>

#include "data/VaskelBytes.h"
#include "data/VaskelFileIO.h"
#include "data/VaskelStoreLock.h"

namespace vaskel {

namespace {

// Keeps the saved games as fixed-size records in one file, sorted by name without regard to case.
// Storing, dropping and renaming follow one path: take the file's lock, read the list afresh
// through StoredGames, change that copy and write the whole file again. The caller's list is thus
// replaced by what the disk holds, including games another copy of the program has added. Where a
// step throws, the caller's list stays as it was.
constexpr size_t SaveNameOffset = 0;
constexpr size_t MapSetNameOffset = 21;
constexpr size_t ScoreOffset = 44;
constexpr size_t LevelOffsetOffset = 48;
constexpr size_t LevelNumberOffset = 52;
constexpr size_t LivesOffset = 56;

constexpr size_t MaxSavedGamesFileSize = SavedGameRecordSize * MaxSavedGames;

// Folds the ASCII letters alone: 'Q' (81) becomes 81 - 65 + 97 = 113. Bytes above 127 pass
// unchanged, and the unsigned type sorts them after ASCII.
unsigned char FoldCase(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

SavedGameRecordBytes EncodeSavedGameRecord(const SavedGameRecord& game) {
    // Starts out zeroed, so bytes that no field fills are written as zeros.
    SavedGameRecordBytes bytes{};
    PutShortString(&bytes[SaveNameOffset], game.SaveName);
    PutShortString(&bytes[MapSetNameOffset], game.MapSetName);
    PutInt32(&bytes[ScoreOffset], game.Score);
    PutInt32(&bytes[LevelOffsetOffset], game.LevelOffset);
    PutInt32(&bytes[LevelNumberOffset], game.LevelNumber);
    PutInt32(&bytes[LivesOffset], game.Lives);
    return bytes;
}

SavedGameRecord DecodeSavedGameRecord(const SavedGameRecordBytes& bytes) {
    SavedGameRecord game;
    game.SaveName = GetShortString(&bytes[SaveNameOffset]);
    game.MapSetName = GetShortString(&bytes[MapSetNameOffset]);
    game.Score = GetInt32(&bytes[ScoreOffset]);
    game.LevelOffset = GetInt32(&bytes[LevelOffsetOffset]);
    game.LevelNumber = GetInt32(&bytes[LevelNumberOffset]);
    game.Lives = GetInt32(&bytes[LivesOffset]);
    return game;
}

std::filesystem::path SavedGamesPath(const std::filesystem::path& folder) {
    return folder / "SavedGames.gam";
}

int CompareNamesNoCase(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char ca = FoldCase(a[i]);
        const unsigned char cb = FoldCase(b[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    // Where one name begins the other, the shorter sorts first: "Cave" comes before "cave 2".
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

// The one order used by both the sort and the binary search, which have to agree.
bool NameSortsBefore(const SavedGameRecord& a, const SavedGameRecord& b) {
    return CompareNamesNoCase(a.SaveName, b.SaveName) < 0;
}

size_t InsertSavedGame(SavedGameList& list, const SavedGameRecord& game) {
    // The binary search needs a list already sorted by NameSortsBefore. upper_bound puts the new
    // game after those of an equal name, and the index returned is where it landed.
    const auto place = std::upper_bound(list.begin(), list.end(), game, NameSortsBefore);
    return static_cast<size_t>(list.insert(place, game) - list.begin());
}

// Walks the list from the start, so it needs no sorted order and gives the first match. "CAVE"
// finds "cave".
int FindSavedGame(const SavedGameList& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (CompareNamesNoCase(list[i].SaveName, name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string TooManySavedGamesText(const std::filesystem::path& folder) {
    return "Cannot read file \"" + SavedGamesPath(folder).string() + "\": it holds more than " +
           std::to_string(MaxSavedGames) + " saved games";
}

std::string LoadSavedGames(const std::filesystem::path& folder, SavedGameList& list) {
    std::vector<uint8_t> bytes;
    // A read error keeps the bytes read before it; only whole records count.
    ReadFileStart(SavedGamesPath(folder), MaxSavedGamesFileSize + 1, bytes);
    if (bytes.size() > MaxSavedGamesFileSize) {
        return TooManySavedGamesText(folder);
    }
    // Appended in file order and sorted once: a stable sort puts each record
    // where inserting them one by one would (after any equal name), without
    // moving the list once per record.
    const size_t before = list.size();
    list.reserve(before + bytes.size() / SavedGameRecordSize);
    SavedGameRecordBytes record{};
    // A partial record at the end is left out: two and a half records give two games.
    for (size_t at = 0; at + SavedGameRecordSize <= bytes.size(); at += SavedGameRecordSize) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), SavedGameRecordSize, record.begin());
        list.push_back(DecodeSavedGameRecord(record));
    }
    if (list.size() > before) {
        // Games that were in the list before the call are sorted along with the new ones.
        std::stable_sort(list.begin(), list.end(), NameSortsBefore);
    }
    return std::string();
}

// Replaces the whole file with this list, so games missing from it are lost. The callers here hold
// the lock and pass a list read under it.
void WriteSavedGames(const std::filesystem::path& folder, const SavedGameList& list) {
    std::vector<uint8_t> bytes;
    bytes.reserve(list.size() * SavedGameRecordSize);
    for (const SavedGameRecord& game : list) {
        const SavedGameRecordBytes record = EncodeSavedGameRecord(game);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    ReplaceFile(SavedGamesPath(folder), bytes.data(), bytes.size());
}

namespace {

// Names are compared byte for byte, unlike in FindSavedGame, so a game that was stored again with
// another score is not mistaken for the old one.
bool SameGame(const SavedGameRecord& a, const SavedGameRecord& b) {
    return a.SaveName == b.SaveName && a.MapSetName == b.MapSetName && a.Score == b.Score &&
           a.LevelOffset == b.LevelOffset && a.LevelNumber == b.LevelNumber && a.Lives == b.Lives;
}

// The saved games as they are on disk now; the caller holds the file's lock.
// A file of more games than are read is refused rather than written shorter.
SavedGameList StoredGames(const std::filesystem::path& folder) {
    SavedGameList stored;
    const std::string refused = LoadSavedGames(folder, stored);
    if (!refused.empty()) {
        // Going on with the empty list would let the next write wipe out the games in the file.
        throw FileError(refused);
    }
    return stored;
}

}  // namespace

bool StoreSavedGame(const std::filesystem::path& folder, const SavedGameRecord& game, SavedGameList& list) {
    StoreLock lock(SavedGamesPath(folder));
    SavedGameList stored = StoredGames(folder);
    if (FindSavedGame(stored, game.SaveName) >= 0) {
        // The caller gets the current list even on refusal, so it can find the game that already
        // has the name.
        list = std::move(stored);
        return false;
    }
    InsertSavedGame(stored, game);
    // Checked after the insertion, so exactly MaxSavedGames still passes. One more throws before
    // anything is written, as LoadSavedGames would refuse such a file.
    if (stored.size() > MaxSavedGames) {
        throw FileError(TooManySavedGamesText(folder));
    }
    WriteSavedGames(folder, stored);
    // Handed over after the write, so a write that throws leaves the caller's list unchanged.
    list = std::move(stored);
    return true;
}

bool DropSavedGame(const std::filesystem::path& folder, const SavedGameRecord& game, SavedGameList& list) {
    StoreLock lock(SavedGamesPath(folder));
    SavedGameList stored = StoredGames(folder);
    // Looks for the record itself, not its index, as the positions on disk may have shifted since
    // the caller read its list. Of several identical records the first is erased.
    const auto found = std::find_if(stored.begin(), stored.end(),
                                    [&game](const SavedGameRecord& kept) { return SameGame(kept, game); });
    if (found == stored.end()) {
        list = std::move(stored);
        return false;
    }
    stored.erase(found);
    WriteSavedGames(folder, stored);
    list = std::move(stored);
    return true;
}

int RenameMapSetOfSavedGames(const std::filesystem::path& folder, const std::string& from, const std::string& to) {
    StoreLock lock(SavedGamesPath(folder));
    SavedGameList stored = StoredGames(folder);
    int changed = 0;
    for (SavedGameRecord& game : stored) {
        // The match is exact, case included. The list is sorted by SaveName, so changing the map
        // set's name cannot disturb the order.
        if (game.MapSetName == from) {
            game.MapSetName = to;
            ++changed;
        }
    }
    // With no match the file is left untouched.
    if (changed > 0) {
        WriteSavedGames(folder, stored);
    }
    return changed;
}

}  // namespace vaskel

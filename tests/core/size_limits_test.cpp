// SPDX-License-Identifier: MIT
// The stored files at their size limits. A saved games file of the most
// saved games the game keeps loads whole and in order, sorted once, the same
// order as saving them one by one gives; a larger one is refused with a
// message naming it, and nothing is saved into it (saving would cut it
// short). A map set of a gigabyte is refused by the organizer without being
// read, and its Done leaves it alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "authoring/core/VaskelLevelPages.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelSavedGames.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

using test::TempFolder;

SavedGameRecord Game(const std::string& name, int32_t score) {
    SavedGameRecord game;
    game.SaveName = name;
    game.MapSetName = "Caves";
    game.Score = score;
    game.LevelNumber = 3;
    game.Lives = 2;
    return game;
}

// Writes the games to the file in the order given, not sorted.
void WriteInOrder(const TempFolder& folder, const std::vector<SavedGameRecord>& games) {
    std::vector<uint8_t> bytes;
    for (const SavedGameRecord& game : games) {
        const SavedGameRecordBytes record = EncodeSavedGameRecord(game);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    test::WriteBytes(SavedGamesPath(folder.Path()), bytes);
}

TEST(SavedGamesLimits, LoadingSortsAsSavingOneByOneDoes) {
    // Names equal but for capitals keep the file's order among themselves,
    // after the games already in the list.
    std::vector<SavedGameRecord> games;
    const char* names[] = {"delta", "Alpha", "ALPHA", "charlie", "alpha", "Bravo", "delta", "b", "", "Z"};
    int32_t score = 0;
    for (const char* name : names) {
        games.push_back(Game(name, ++score));
    }
    TempFolder folder;
    WriteInOrder(folder, games);
    SavedGameList expected;
    InsertSavedGame(expected, Game("alpha", 100));
    SavedGameList loaded = expected;
    for (const SavedGameRecord& game : games) {
        InsertSavedGame(expected, game);
    }
    EXPECT_EQ(LoadSavedGames(folder.Path(), loaded), "");
    ASSERT_EQ(loaded.size(), expected.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].SaveName, expected[i].SaveName) << i;
        EXPECT_EQ(loaded[i].Score, expected[i].Score) << i;
    }
}

TEST(SavedGamesLimits, TheMostGamesLoadAndOneMoreIsRefusedByName) {
    TempFolder folder;
    std::vector<SavedGameRecord> games;
    games.reserve(MaxSavedGames + 1);
    // Last name first: a loader that inserts each record at its place moves
    // the whole list every time.
    for (size_t i = 0; i < MaxSavedGames; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "g%06zu", MaxSavedGames - 1 - i);
        games.push_back(Game(name, static_cast<int32_t>(i)));
    }
    WriteInOrder(folder, games);
    SavedGameList list;
    EXPECT_EQ(LoadSavedGames(folder.Path(), list), "");
    ASSERT_EQ(list.size(), MaxSavedGames);
    EXPECT_EQ(list.front().SaveName, "g000000");
    EXPECT_EQ(list.back().SaveName, "g099999");
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const SavedGameRecord& a, const SavedGameRecord& b) {
        return CompareNamesNoCase(a.SaveName, b.SaveName) < 0;
    }));

    games.push_back(Game("one more", 0));
    WriteInOrder(folder, games);
    const std::vector<uint8_t> before = test::ReadBytes(SavedGamesPath(folder.Path()));
    SavedGameList refused;
    const std::string message = LoadSavedGames(folder.Path(), refused);
    EXPECT_NE(message.find("\"" + SavedGamesPath(folder.Path()).string() + "\""), std::string::npos) << message;
    EXPECT_TRUE(refused.empty());
    SavedGameList now;
    try {
        StoreSavedGame(folder.Path(), Game("new", 1), now);
        ADD_FAILURE() << "a game was saved into a file too large to read";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
    EXPECT_EQ(test::ReadBytes(SavedGamesPath(folder.Path())), before);
}

TEST(SizeLimits, AGigabyteMapSetIsRefusedByTheOrganizerAndLeftAlone) {
    TempFolder folder;
    const std::filesystem::path file = MapSetPath(folder.Path(), "Huge");
    test::WriteBytes(file, {});
    // A sparse file: a gigabyte to every reader, no room on the disk.
    ASSERT_EQ(::truncate(file.c_str(), off_t{1} << 30), 0);
    std::string refused;
    const std::vector<LevelRecord> levels = LoadAllLevels(folder.Path(), "Huge", &refused);
    EXPECT_TRUE(levels.empty());
    EXPECT_NE(refused.find("\"" + file.string() + "\""), std::string::npos) << refused;
    EXPECT_NE(refused.find("10000 levels"), std::string::npos) << refused;

    // The organizer's Done on what it could show writes nothing over it.
    LevelPages pages;
    pages.Levels = {LevelRecord{}};
    pages.SelectedLevel = 1;
    pages.DeleteSelectedLevel();
    EXPECT_EQ(WriteAllLevels(folder.Path(), "Huge", pages), refused);
    EXPECT_EQ(std::filesystem::file_size(file), uintmax_t{1} << 30);

    // A set of exactly the most levels is read whole.
    ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(MaxMapSetBytes)), 0);
    refused.clear();
    EXPECT_EQ(LoadAllLevels(folder.Path(), "Huge", &refused).size(), MaxMapSetLevels);
    EXPECT_EQ(refused, "");
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "data/VaskelSavedGames.h"
#include "tests/core/FailingDisk.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

using test::Int32At;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Checks the saved games file, which holds 60-byte records, and the list in memory, which is
// sorted and searched by name without regard to case. Game and FileOf build records and raw file
// contents, and Names reduces a list to its order. A list goes to disk through WriteSavedGames and
// comes back through LoadSavedGames, which sorts it, takes whole records and gives an empty list
// when there is no file. Taking a game out means erasing it from the list and writing the list
// again.
SavedGameRecord Game(const std::string& name, int32_t score = 0) {
    SavedGameRecord game;
    game.SaveName = name;
    game.MapSetName = "Vaskel";
    game.Score = score;
    // Offset, level number and lives all differ, so fields that are swapped in the round trip show
    // up.
    game.LevelOffset = 10;
    game.LevelNumber = 12;
    game.Lives = 4;
    return game;
}

std::vector<std::string> Names(const SavedGameList& list) {
    std::vector<std::string> names;
    for (const SavedGameRecord& game : list) {
        names.push_back(game.SaveName);
    }
    return names;
}

// Keeps the order of its argument, unlike InsertSavedGame, so a test can make an unsorted file.
std::vector<uint8_t> FileOf(const std::vector<SavedGameRecord>& games) {
    std::vector<uint8_t> bytes;
    for (const SavedGameRecord& game : games) {
        const SavedGameRecordBytes record = EncodeSavedGameRecord(game);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

TEST(SavedGames, RecordFieldsStandAtTheirOffsets) {
    SavedGameRecord game;
    game.SaveName = "Ann";
    game.MapSetName = "Caves";
    game.Score = 750;
    game.LevelOffset = -20;
    game.LevelNumber = 7;
    game.Lives = 3;
    const SavedGameRecordBytes bytes = EncodeSavedGameRecord(game);
    // Copied into a vector because Int32At is used on one here and parts of it are compared as
    // strings and vectors.
    const std::vector<uint8_t> v(bytes.begin(), bytes.end());
    // Each name has a length byte and room for 20 more, so the first fills bytes 0 to 20 and the
    // second bytes 21 to 41.
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(std::string(v.begin() + 1, v.begin() + 4), "Ann");
    EXPECT_EQ(v[4], 0);
    EXPECT_EQ(v[21], 5);
    EXPECT_EQ(std::string(v.begin() + 22, v.begin() + 27), "Caves");
    // Two filler bytes follow the names and bring the first number to byte 44. Four numbers of
    // four bytes then end the record at 60.
    EXPECT_EQ(v[42], 0);
    EXPECT_EQ(v[43], 0);
    // 750 is 0x02EE, stored low byte first as EE 02 00 00.
    EXPECT_EQ(std::vector<uint8_t>(v.begin() + 44, v.begin() + 48), (std::vector<uint8_t>{0xEE, 0x02, 0, 0}));
    EXPECT_EQ(Int32At(v, 48), -20);
    EXPECT_EQ(std::vector<uint8_t>(v.begin() + 52, v.begin() + 56), (std::vector<uint8_t>{7, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(v.begin() + 56, v.begin() + 60), (std::vector<uint8_t>{3, 0, 0, 0}));

    const SavedGameRecord back = DecodeSavedGameRecord(bytes);
    EXPECT_EQ(back.SaveName, "Ann");
    EXPECT_EQ(back.MapSetName, "Caves");
    EXPECT_EQ(back.Score, 750);
    EXPECT_EQ(back.LevelOffset, -20);
    EXPECT_EQ(back.LevelNumber, 7);
    EXPECT_EQ(back.Lives, 3);
}

TEST(SavedGames, NamesHoldTwentyBytesAtMost) {
    SavedGameRecord game = Game("A name that is far too long for the room");
    const SavedGameRecordBytes bytes = EncodeSavedGameRecord(game);
    // The name is cut to its first 20 bytes, which ends it after the first letter of "too".
    EXPECT_EQ(bytes[0], 20);
    EXPECT_EQ(DecodeSavedGameRecord(bytes).SaveName, "A name that is far t");

    // A damaged length byte reads as a full room, never past it.
    SavedGameRecordBytes damaged = bytes;
    // Both lengths are greater than the room of 20. Taken as they are, they would lead the decoder
    // past the end of the 60-byte record.
    damaged[0] = 200;
    damaged[21] = 255;
    const SavedGameRecord back = DecodeSavedGameRecord(damaged);
    EXPECT_EQ(back.SaveName, "A name that is far t");
    // The set name was short, so the rest of its room is filler. That is why the length is
    // compared here and not the text.
    EXPECT_EQ(back.MapSetName.size(), 20u);
}

TEST(SavedGames, ListIsSortedWithoutRegardToCase) {
    TempFolder folder;
    SavedGameList list;
    InsertSavedGame(list, Game("delta"));
    InsertSavedGame(list, Game("Alpha"));
    InsertSavedGame(list, Game("charlie"));
    InsertSavedGame(list, Game("Bravo"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "Bravo", "charlie", "delta"}));

    WriteSavedGames(folder.Path(), list);
    const std::vector<uint8_t> bytes = ReadBytes(SavedGamesPath(folder.Path()));
    ASSERT_EQ(bytes.size(), 4 * SavedGameRecordSize);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 6), "Alpha");
    // The third record begins at byte 2 * 60 = 120 with its length byte, and the text follows at
    // 121.
    EXPECT_EQ(std::string(bytes.begin() + 121, bytes.begin() + 128), "charlie");

    // The result is an index into the sorted list, where "charlie" is third. A name that is merely
    // the beginning of another does not match and gives -1.
    EXPECT_EQ(FindSavedGame(list, "CHARLIE"), 2);
    EXPECT_EQ(FindSavedGame(list, "charli"), -1);
}

TEST(SavedGames, FileInAnyOrderIsListedSorted) {
    TempFolder folder;
    WriteBytes(SavedGamesPath(folder.Path()), FileOf({Game("zed", 1), Game("Mid", 2), Game("alf", 3)}));
    SavedGameList list;
    LoadSavedGames(folder.Path(), list);
    // Plain byte order would put "Mid" first, since capital letters come before small ones in
    // ASCII.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"alf", "Mid", "zed"}));
    // The scores show that whole records were moved, not just their names: "alf" was last in the
    // file with 3.
    EXPECT_EQ(list[0].Score, 3);
    EXPECT_EQ(list[2].Score, 1);
}

TEST(SavedGames, SaveResumeRoundTrip) {
    TempFolder folder;
    SavedGameList list;
    LoadSavedGames(folder.Path(), list);  // no file yet
    EXPECT_TRUE(list.empty());

    InsertSavedGame(list, Game("Only", 750));
    WriteSavedGames(folder.Path(), list);
    EXPECT_EQ(std::filesystem::file_size(SavedGamesPath(folder.Path())), 60u);

    // A second list, so that what is checked below can come only from the file.
    SavedGameList again;
    LoadSavedGames(folder.Path(), again);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].SaveName, "Only");
    EXPECT_EQ(again[0].MapSetName, "Vaskel");
    EXPECT_EQ(again[0].Score, 750);
    EXPECT_EQ(again[0].LevelOffset, 10);
    EXPECT_EQ(again[0].LevelNumber, 12);
    EXPECT_EQ(again[0].Lives, 4);

    // Resuming the only game leaves an empty file, not a missing one.
    again.erase(again.begin());
    WriteSavedGames(folder.Path(), again);
    // Stops the test if the file is gone, because file_size throws for a missing file.
    ASSERT_TRUE(std::filesystem::exists(SavedGamesPath(folder.Path())));
    EXPECT_EQ(std::filesystem::file_size(SavedGamesPath(folder.Path())), 0u);
}

TEST(SavedGames, DamagedFilesGiveTheWholeRecordsTheyHold) {
    const std::vector<uint8_t> two = FileOf({Game("one"), Game("two")});
    std::vector<uint8_t> twoAndTail = two;
    // 130 bytes are two records and 10 bytes over, and those 10 must be ignored.
    twoAndTail.resize(130, 0x41);
    std::vector<uint8_t> almostOne = two;
    // One byte short of a single record, so nothing in it counts as a game.
    almostOne.resize(59);
    struct Case {
        const char* name;
        int kind;  // 0 missing, 1 file, 2 folder
        std::vector<uint8_t> bytes;
        size_t games;
    };
    const Case cases[] = {
        {"missing", 0, {}, 0},
        {"empty", 1, {}, 0},
        {"59 bytes", 1, almostOne, 0},
        {"130 bytes", 1, twoAndTail, 2},
        {"a folder", 2, {}, 0},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.kind == 1) {
            WriteBytes(SavedGamesPath(folder.Path()), c.bytes);
        } else if (c.kind == 2) {
            std::filesystem::create_directories(SavedGamesPath(folder.Path()));
        }
        SavedGameList list;
        // Has to return normally even when a folder stands at the path, as an exception would fail
        // the test.
        LoadSavedGames(folder.Path(), list);
        EXPECT_EQ(list.size(), c.games) << c.name;
        // Limited to the cases that began with a real file. The 130 bytes become 120 and the 59
        // become 0.
        if (c.kind == 1) {
            // The next write keeps whole records only.
            WriteSavedGames(folder.Path(), list);
            EXPECT_EQ(ReadBytes(SavedGamesPath(folder.Path())).size(), c.games * SavedGameRecordSize) << c.name;
        }
    }
}

TEST(SavedGames, AFailedWriteIsAFileErrorAndKeepsTheOldFile) {
    TempFolder folder;
    const std::vector<uint8_t> before = FileOf({Game("one"), Game("two")});
    WriteBytes(SavedGamesPath(folder.Path()), before);
    // A full disk: no byte of the new file can be written.
    const test::ChildOutcome outcome = test::RunInChild({.FileSizeLimit = 0}, [&folder](std::string& text) {
        try {
            WriteSavedGames(folder.Path(), {Game("three")});
        } catch (const FileError& e) {
            text = e.what();
            // Exit code 0 is the error that must come, and 1 below is a write that returned as if
            // it had worked.
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Text;
    // The quote at the end shows that the message has the file name as the last part of a quoted
    // path.
    EXPECT_NE(outcome.Text.find("SavedGames.gam\""), std::string::npos) << outcome.Text;
    EXPECT_EQ(ReadBytes(SavedGamesPath(folder.Path())), before);
}

}  // namespace
}  // namespace vaskel

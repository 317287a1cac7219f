// SPDX-License-Identifier: MIT
// Whole map sets: the text a set is shared as (written and read back to the
// same bytes, damaged texts refused with the level named), export and
// import through files, an import that finds the name taken, renaming and
// removing a set, levels put into another set at a place, and the
// organizer's choice of several levels moved, deleted and inserted at once.
#include <gtest/gtest.h>

#include "authoring/core/VaskelLevelPages.h"
#include "authoring/core/VaskelSetSharing.h"
#include "data/VaskelHighScores.h"
#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelMapSetText.h"
#include "data/VaskelSavedGames.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Parses the drawn rows into a fresh record; the reserved bytes keep their default, which lets the
// text tests expect headings without a reserved part. A parse failure is only recorded, not fatal,
// because gtest's ASSERT macros cannot be used in a function that returns a value.
LevelRecord LevelOf(const char* text, int32_t solveCount = 0) {
    LevelRecord level;
    std::string error;
    EXPECT_TRUE(ParseLevelText(text, level.Grid, &error)) << error;
    level.SolveCount = solveCount;
    return level;
}

// A small level the designer would save: a hero, a chest, a ladder to the top.
const char* const GoodLevel =
    "H...........................\n"
    "H...........................\n"
    "H.....$.....................\n"
    "H.P.........G...............\n"
    "############################\n";

// Parses without complaint but breaks the rule of one hero. The two P stand at indexes 3 and 10 of
// row 1, which messages counting from 1 report as (4,2) and (11,2).
const char* const TwoHeroes =
    "H...........................\n"
    "H..P......P.................\n"
    "############################\n";

// A level that knows its number: Reserved[0] holds it.
LevelRecord NumberedLevel(int number) {
    // The solve count cycles through 0, 1 and 2, so neighbouring levels differ in that field too
    // and a mix-up of counts shows in a byte comparison.
    LevelRecord level = LevelOf(GoodLevel, number % 3);
    // One byte holds the number, so numbers above 255 would wrap and Order could no longer tell
    // the levels apart.
    level.Reserved[0] = static_cast<uint8_t>(number);
    // Row 10 lies below the five drawn rows, so the extra floor cell harms neither the hero nor
    // the ladder, and the level still passes the import's checks. Level 13, for example, gets its
    // cell at column 13.
    level.Grid[10][number % LevelCols] = TileSolidFloor;
    return level;
}

// Records are joined with no header or separator, the same layout WriteSet puts on disk, so the
// result can be compared directly with a set file's bytes. No levels give no bytes.
std::vector<uint8_t> BytesOf(const std::vector<LevelRecord>& levels) {
    std::vector<uint8_t> bytes;
    for (const LevelRecord& level : levels) {
        const LevelRecordBytes record = EncodeLevelRecord(level);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

void WriteSet(const TempFolder& folder, const std::string& name, const std::vector<LevelRecord>& levels) {
    WriteBytes(MapSetPath(folder.Path(), name), BytesOf(levels));
}

// Reads back the marks NumberedLevel left. It means something only for levels made there whose
// Reserved[0] has not been overwritten since.
std::vector<int> Order(const std::vector<LevelRecord>& levels) {
    std::vector<int> order;
    for (const LevelRecord& level : levels) {
        order.push_back(level.Reserved[0]);
    }
    return order;
}

// Numbering starts at 1 to match the level numbers used by the organizer and by inserts: the level
// marked n sits at index n - 1.
std::vector<LevelRecord> NumberedLevels(int count) {
    std::vector<LevelRecord> levels;
    for (int n = 1; n <= count; ++n) {
        levels.push_back(NumberedLevel(n));
    }
    return levels;
}

// The cases cover a set with no levels, a name with non-ASCII bytes, an entirely blank level and
// one with two heroes. The last shows that the text form itself does not enforce the playing
// rules.
TEST(MapSetText, WrittenAndReadBackGivesTheSameRecords) {
    LevelRecord every;  // every tile there is, in one row
    // Relies on TileHero being the highest tile value; a tile added after it would not be covered
    // until this bound is moved.
    for (uint8_t tile = 0; tile <= TileHero; ++tile) {
        every.Grid[3][tile] = tile;
    }
    LevelRecord odd = LevelOf(GoodLevel, INT32_MAX);
    // Neighbouring bytes get different values, so a reserved byte that is dropped, swapped or cut
    // to seven bits on the way through the text is noticed.
    for (size_t i = 0; i < odd.Reserved.size(); ++i) {
        odd.Reserved[i] = static_cast<uint8_t>(0xF0 + i);
    }
    const struct Case {
        const char* name;
        std::vector<LevelRecord> levels;
    } cases[] = {
        {"Empty", {}},
        {"Caverns", {LevelOf(GoodLevel, 1), every, LevelOf("", 0)}},
        {"Odd bytes", {odd, LevelOf(TwoHeroes, 7)}},
        {"H\xC3\xB6hle", NumberedLevels(14)},
    };
    for (const Case& c : cases) {
        std::string text;
        std::string error;
        ASSERT_TRUE(FormatMapSetText(c.name, c.levels, text, &error)) << error;
        std::string name;
        std::vector<LevelRecord> back;
        ASSERT_TRUE(ParseMapSetText(text, name, back, &error)) << c.name << ": " << error;
        EXPECT_EQ(name, c.name);
        // Comparing encoded records checks tiles, solve count and reserved bytes in one go.
        EXPECT_EQ(BytesOf(back), BytesOf(c.levels)) << c.name;
    }
}

TEST(MapSetText, LooksLikeTheLevelFoldersText) {
    std::string text;
    ASSERT_TRUE(FormatMapSetText("Mine", {LevelOf(GoodLevel, 1)}, text));
    // Pins the headings: a three-digit level number, then the solve count, and no reserved part
    // when those bytes were never set. The rows come from FormatLevelText itself, so a change to
    // the tile characters would pass unnoticed here.
    const std::string expected = std::string("Vaskel map set: Mine\nLevel 001, solve count 1\n") +
                                 FormatLevelText(LevelOf(GoodLevel).Grid);
    EXPECT_EQ(text, expected);
}

TEST(MapSetText, ReadsShortRowsBlankLinesAndWindowsLineEnds) {
    const std::string text =
        "Vaskel map set: Mine\r\n"
        "\r\n"
        "Level 1\r\n"
        "H\r\n"
        "H.P$\r\n"
        "====\r\n"
        "\r\n"
        "Level 002, solve count 3\n"
        "H..P\n";
    std::string name;
    std::vector<LevelRecord> levels;
    std::string error;
    ASSERT_TRUE(ParseMapSetText(text, name, levels, &error)) << error;
    ASSERT_EQ(levels.size(), 2u);
    // The short rows must be filled out just as ParseLevelText fills them, and the carriage
    // returns must not count as cells. The blank line before the first level is skipped, so its
    // rows still start at the top.
    EXPECT_EQ(levels[0].Grid, LevelOf("H\nH.P$\n====\n").Grid);
    // A heading without a solve count means 0. The number may also be written without leading
    // zeros, as in this level's heading.
    EXPECT_EQ(levels[0].SolveCount, 0);
    EXPECT_EQ(levels[1].SolveCount, 3);
    EXPECT_EQ(levels[1].Grid[0][3], TileHero);
}

// Each case pairs a text with a piece of the message it must give. Only that piece is searched
// for, so the rest of the wording may change. Level numbers must run from 1 without gaps or
// repeats, and the first level that breaks this is the one named.
TEST(MapSetText, DamagedTextsAreRefusedWithTheLevelNamed) {
    const std::string head = "Vaskel map set: Mine\n";
    const struct Case {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "first line"},
        {"Map set: Mine\nLevel 001\n", "first line"},
        {head + "H..P\n", "Line 2 should start level 001"},
        {head + "Level 002\nH\n", "names level 2 where level 001"},
        {head + "Level 001\nH\nLevel 001\nH\n", "names level 1 where level 002"},
        {head + "Level 001\nH\nLevel 002\nH..x\n", "Level 002: row 0, column 3: 'x' is no tile"},
        {head + "Level 001\n" + std::string(29, '.') + "\n", "Level 001: row 0 is longer than 28 cells"},
        {head + "Level 001\n" + std::string(17 * 29, '\n').replace(0, 1, "H"), ""},  // blank rows past 16 are fine
        {head + "Level 001, solve count -1\n", "Level 001 (line 2): its solve count"},
        {head + "Level 001, solve count 99999999999\n", "its solve count"},
        {head + "Level 001, reserved 00ff\n", "reserved bytes"},
        {head + "Level 001, solve count 1, stars 5\n", "not understood"},
        {head + "Level one\n", "has no level number"},
    };
    for (const Case& c : cases) {
        std::string name;
        std::vector<LevelRecord> levels;
        std::string error;
        const bool read = ParseMapSetText(c.text, name, levels, &error);
        // A case with nothing to say must be read successfully instead. It has an H followed by
        // far more line ends than a level has rows, so surplus blank rows are tolerated while
        // surplus cells in a row are not.
        if (std::string(c.says).empty()) {
            EXPECT_TRUE(read) << c.text << ": " << error;
            continue;
        }
        EXPECT_FALSE(read) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << "said: " << error;
        // Holds even when an earlier level was fine: in the case with the unknown 'x', level 001
        // is good, yet the caller gets no levels at all rather than the first part of a set.
        EXPECT_TRUE(levels.empty());
    }
}

TEST(MapSetText, ALevelWithAnUnknownCellIsNotWritten) {
    std::vector<LevelRecord> levels = {LevelOf(GoodLevel), LevelOf(GoodLevel)};
    // The bad cell is in the second level, so the writer meets it after a level it could write;
    // the output must still stay as it was.
    levels[1].Grid[4][6] = 12;
    std::string text = "untouched";
    std::string error;
    EXPECT_FALSE(FormatMapSetText("Mine", levels, text, &error));
    EXPECT_EQ(text, "untouched");
    EXPECT_NE(error.find("Level 002"), std::string::npos) << error;
    // This message counts column and row from 1, so Grid[4][6] is reported as (7,5). The reader's
    // messages about rows and columns count from 0.
    EXPECT_NE(error.find("(7,5)"), std::string::npos) << error;
}

TEST(SetSharing, ExportThenImportGivesByteIdenticalLevels) {
    TempFolder folder;
    std::vector<LevelRecord> levels = NumberedLevels(13);
    // Makes all reserved bytes of the fifth level nonzero, so they have to travel through the
    // text. This also overwrites its number, which is why the test compares bytes and does not use
    // Order.
    levels[4].Reserved.fill(0xAB);
    WriteSet(folder, "Caves", levels);
    const std::filesystem::path file = folder.Path() / "caves.txt";
    // The sharing functions that return a string report success as an empty one and failure as a
    // message, so the tests compare with "" throughout.
    ASSERT_EQ(ExportMapSet(folder.Path(), "Caves", file), "");

    SharedSet set;
    ASSERT_EQ(ReadSharedSet(file, set), "");
    EXPECT_EQ(set.Name, "Caves");
    EXPECT_TRUE(set.Refusals.empty());
    std::string message;
    // The target name is an argument of its own and differs from set.Name here. The false means
    // that an existing set must not be replaced.
    ASSERT_EQ(ImportSharedSet(folder.Path(), "Caves Again", set, false, &message), ImportOutcome::Imported)
        << message;
    EXPECT_EQ(ReadBytes(MapSetPath(folder.Path(), "Caves Again")), BytesOf(levels));
    // Neither the export nor the import under another name may touch the set that was shared.
    EXPECT_EQ(ReadBytes(MapSetPath(folder.Path(), "Caves")), BytesOf(levels));
}

TEST(SetSharing, AnEmptySetTravelsToo) {
    TempFolder folder;
    WriteSet(folder, "Blank", {});
    const std::filesystem::path file = folder.Path() / "blank.txt";
    ASSERT_EQ(ExportMapSet(folder.Path(), "Blank", file), "");
    SharedSet set;
    ASSERT_EQ(ReadSharedSet(file, set), "");
    ASSERT_EQ(ImportSharedSet(folder.Path(), "Blank2", set, false, nullptr), ImportOutcome::Imported);
    // A set without levels is a file of zero bytes, not an absent file, so its existence is
    // checked apart from its contents.
    EXPECT_TRUE(std::filesystem::exists(MapSetPath(folder.Path(), "Blank2")));
    EXPECT_TRUE(ReadBytes(MapSetPath(folder.Path(), "Blank2")).empty());
}

TEST(SetSharing, ExportOfAMissingSetOrToAMissingFolderSaysWhy) {
    TempFolder folder;
    WriteSet(folder, "Caves", NumberedLevels(2));
    EXPECT_NE(ExportMapSet(folder.Path(), "Nowhere", folder.Path() / "x.txt").find("No such file"), std::string::npos);
    // A failed export must not leave an empty or partial file at the target.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.txt"));
    // The export does not create the target's folder; a missing one is reported like a missing
    // set.
    EXPECT_NE(ExportMapSet(folder.Path(), "Caves", folder.Path() / "missing" / "x.txt").find("No such file"),
              std::string::npos);
}

TEST(SetSharing, RefusedLevelsAreNamedWithTheirReasonAndNothingIsImported) {
    TempFolder folder;
    const std::string text = "Vaskel map set: Bad\nLevel 001\n" + std::string(GoodLevel) + "Level 002\n" + TwoHeroes +
                             "Level 003\n" + "...P\n";
    WriteBytes(folder.Path() / "bad.txt", std::vector<uint8_t>(text.begin(), text.end()));
    SharedSet set;
    // Reading succeeds because the text is well formed. Levels that break the playing rules are
    // collected in Refusals, so the caller can show them all at once instead of stopping at the
    // first.
    ASSERT_EQ(ReadSharedSet(folder.Path() / "bad.txt", set), "");
    // Level 001 is good. Level 002 has a ladder to the top but two heroes, and level 003 has one
    // hero but no ladder, so each bad level gives exactly one refusal.
    ASSERT_EQ(set.Refusals.size(), 2u);
    EXPECT_EQ(set.Refusals[0],
              "Level 002: There must be ONE and ONLY ONE Vaskel (2 found, at (column,row): (4,2) (11,2))");
    EXPECT_EQ(set.Refusals[1], "Level 003: There must be at least ONE ladder leading to the top row");
    std::string message;
    EXPECT_EQ(ImportSharedSet(folder.Path(), "Bad", set, false, &message), ImportOutcome::Failed);
    EXPECT_NE(message.find("Level 002"), std::string::npos);
    // The good level 001 is not stored on its own either: one refused level stops the whole
    // import.
    EXPECT_FALSE(std::filesystem::exists(MapSetPath(folder.Path(), "Bad")));
}

TEST(SetSharing, NoFileOrNoSetTextIsAClearMessage) {
    TempFolder folder;
    SharedSet set;
    EXPECT_NE(ReadSharedSet(folder.Path() / "none.txt", set).find("No such file"), std::string::npos);
    WriteBytes(folder.Path() / "notes.txt", {'h', 'i', '\n'});
    EXPECT_NE(ReadSharedSet(folder.Path() / "notes.txt", set).find("first line"), std::string::npos);
}

TEST(SetSharing, AnImportNeverReplacesASetWithoutBeingAsked) {
    TempFolder folder;
    const std::vector<LevelRecord> mine = NumberedLevels(3);
    WriteSet(folder, "Mine", mine);
    SharedSet set;
    set.Name = "Mine";
    set.Levels = NumberedLevels(5);
    // Names are compared without regard to case, so "MINE" and "mine" count as taken even on a
    // file system that would keep them as separate files.
    for (const char* name : {"Mine", "MINE", "mine"}) {
        std::string message;
        EXPECT_EQ(ImportSharedSet(folder.Path(), name, set, false, &message), ImportOutcome::NameTaken) << name;
        EXPECT_NE(message.find("exists already"), std::string::npos);
        EXPECT_EQ(ReadBytes(MapSetPath(folder.Path(), "Mine")), BytesOf(mine));
    }
    // Asked and answered: the set of that name, whatever its case, is replaced.
    ASSERT_EQ(ImportSharedSet(folder.Path(), "MINE", set, true, nullptr), ImportOutcome::Imported);
    // Replacing writes into the file already there, which keeps its spelling "Mine".
    EXPECT_EQ(ReadBytes(MapSetPath(folder.Path(), "Mine")), BytesOf(set.Levels));
    // Guards against a second file that differs only in case. The check makes sense only on a
    // case-sensitive file system; elsewhere both spellings find the same file.
    EXPECT_FALSE(std::filesystem::exists(MapSetPath(folder.Path(), "MINE")));
}

TEST(SetSharing, NamesThatCannotBeSetsAreRefused) {
    TempFolder folder;
    SharedSet set;
    // An empty name, a path separator, the parent folder and a name one character too long.
    // Replacing is allowed in the call below, so a failure cannot come from a name already taken.
    for (const std::string& name : {std::string(""), std::string("a/b"), std::string(".."), std::string(21, 'x')}) {
        std::string message;
        EXPECT_EQ(ImportSharedSet(folder.Path(), name, set, true, &message), ImportOutcome::Failed) << name;
        EXPECT_FALSE(message.empty());
        EXPECT_FALSE(CheckMapSetName(name).empty());
    }
    // The longest name that passes: 20 is accepted, and the 21 in the loop above is refused.
    EXPECT_EQ(CheckMapSetName(std::string(20, 'x')), "");
}

TEST(SetSharing, RenameKeepsTheLevelsAndRefusesATakenName) {
    TempFolder folder;
    const std::vector<LevelRecord> levels = NumberedLevels(4);
    WriteSet(folder, "Old", levels);
    WriteSet(folder, "Other", NumberedLevels(1));
    // "OTHER" collides with "Other", the same comparison without case that imports use.
    EXPECT_NE(RenameMapSet(folder.Path(), "Old", "OTHER").find("exists already"), std::string::npos);
    EXPECT_NE(RenameMapSet(folder.Path(), "Old", std::string(21, 'n')), "");
    EXPECT_NE(RenameMapSet(folder.Path(), "Gone", "New").find("No such file"), std::string::npos);
    // After the refused renames the set is still under its old name with its bytes unchanged.
    EXPECT_EQ(ReadBytes(MapSetPath(folder.Path(), "Old")), BytesOf(levels));

    ASSERT_EQ(RenameMapSet(folder.Path(), "Old", "New"), "");
    EXPECT_FALSE(std::filesystem::exists(MapSetPath(folder.Path(), "Old")));
    EXPECT_EQ(ReadBytes(MapSetPath(folder.Path(), "New")), BytesOf(levels));
    // Only the case changes: the set keeps its levels under the new spelling.
    ASSERT_EQ(RenameMapSet(folder.Path(), "New", "NEW"), "");
    // The new name matches the set's own old one when case is ignored, so the check for a taken
    // name must not mistake the set for its own rival.
    EXPECT_EQ(ReadBytes(MapSetPath(folder.Path(), "NEW")), BytesOf(levels));
}

// The high scores and saved games of a set are kept by its name: they move
// with it, and those of other sets stay as they are.
TEST(SetSharing, RenameTakesTheSetsHighScoresAndSavedGamesAlong) {
    TempFolder folder;
    WriteSet(folder, "Old", NumberedLevels(2));
    std::filesystem::create_directories(folder.Path() / "High Scores");
    // Only the size is that of a table; the contents are filler, because the rename has to carry
    // the bytes over and not understand them.
    const std::vector<uint8_t> table(HighScoreTableSize, 0x5A);
    WriteBytes(HighScoresPath(folder.Path(), "Old"), table);
    SavedGameList games;
    const auto saved = [](const std::string& name, const std::string& set) {
        SavedGameRecord game;
        game.SaveName = name;
        game.MapSetName = set;
        game.LevelNumber = 2;
        game.Lives = 3;
        return game;
    };
    // The list is kept sorted by save name, so Ann, Bo and Cy come back at indexes 0, 1 and 2,
    // which the checks after the rename depend on.
    ASSERT_TRUE(StoreSavedGame(folder.Path(), saved("Ann", "Old"), games));
    ASSERT_TRUE(StoreSavedGame(folder.Path(), saved("Bo", "Vaskel"), games));
    ASSERT_TRUE(StoreSavedGame(folder.Path(), saved("Cy", "Old"), games));

    // Filled beforehand, so the check after the rename proves that the call clears it when
    // everything moved along.
    std::string leftBehind = "not cleared";
    ASSERT_EQ(RenameMapSet(folder.Path(), "Old", "New", &leftBehind), "");
    EXPECT_EQ(leftBehind, "");
    EXPECT_FALSE(std::filesystem::exists(HighScoresPath(folder.Path(), "Old")));
    EXPECT_EQ(ReadBytes(HighScoresPath(folder.Path(), "New")), table);
    SavedGameList after;
    ASSERT_EQ(LoadSavedGames(folder.Path(), after), "");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].MapSetName, "New");
    // Bo's game belongs to another set, so the rewrite of the saved games must leave its set name
    // alone.
    EXPECT_EQ(after[1].MapSetName, "Vaskel");
    EXPECT_EQ(after[2].MapSetName, "New");

    // A table the new name has already (left by a set of that name erased
    // before) is not overwritten: the renamed set's own stays where it was.
    const std::vector<uint8_t> other(HighScoreTableSize, 0x33);
    WriteBytes(HighScoresPath(folder.Path(), "Final"), other);
    // The rename still succeeds when the table cannot move: the levels go to the new name, and the
    // scores already kept there win.
    ASSERT_EQ(RenameMapSet(folder.Path(), "New", "Final", &leftBehind), "");
    EXPECT_EQ(ReadBytes(HighScoresPath(folder.Path(), "Final")), other);
    EXPECT_EQ(ReadBytes(HighScoresPath(folder.Path(), "New")), table);
}

TEST(SetSharing, DeleteRemovesOnlyThatSet) {
    TempFolder folder;
    WriteSet(folder, "Old", NumberedLevels(2));
    WriteSet(folder, "Keep", NumberedLevels(2));
    ASSERT_EQ(DeleteMapSet(folder.Path(), "Old"), "");
    EXPECT_FALSE(std::filesystem::exists(MapSetPath(folder.Path(), "Old")));
    EXPECT_TRUE(std::filesystem::exists(MapSetPath(folder.Path(), "Keep")));
    // Deleting a set that is already gone is an error, not a silent success.
    EXPECT_NE(DeleteMapSet(folder.Path(), "Old"), "");
}

// Positions count from 1 and the new levels go in front of the level at that place. With three
// levels, 4 is just past the end and appends; 99 is pulled back to the end and 0 forward to the
// front. The inserted levels keep their own order.
TEST(SetSharing, LevelsGoIntoAnotherSetAtTheirPlace) {
    const struct Case {
        int32_t position;
        std::vector<int> order;
    } cases[] = {
        {1, {20, 21, 1, 2, 3}},
        {2, {1, 20, 21, 2, 3}},
        {4, {1, 2, 3, 20, 21}},
        {99, {1, 2, 3, 20, 21}},
        {0, {20, 21, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        WriteSet(folder, "Target", NumberedLevels(3));
        ASSERT_EQ(InsertLevelsIntoSet(folder.Path(), "Target", c.position, {NumberedLevel(20), NumberedLevel(21)}),
                  "");
        std::vector<LevelRecord> now;
        const std::vector<uint8_t> bytes = ReadBytes(MapSetPath(folder.Path(), "Target"));
        // Whole records only: the loop below copies a full record at each step and would run past
        // the end of the bytes if a partial one were left over.
        ASSERT_EQ(bytes.size() % LevelRecordSize, 0u);
        for (size_t at = 0; at < bytes.size(); at += LevelRecordSize) {
            LevelRecordBytes record;
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), LevelRecordSize, record.begin());
            now.push_back(DecodeLevelRecord(record));
        }
        EXPECT_EQ(Order(now), c.order) << c.position;
    }
    TempFolder folder;
    EXPECT_NE(InsertLevelsIntoSet(folder.Path(), "Missing", 1, {NumberedLevel(1)}), "");
    // A failed insert must not create the set it was meant for.
    EXPECT_FALSE(std::filesystem::exists(MapSetPath(folder.Path(), "Missing")));
}

// Levels in memory only, with nothing chosen and no file behind them.
LevelPages PagesOf(int count) {
    LevelPages pages;
    pages.Levels = NumberedLevels(count);
    return pages;
}

TEST(ChosenLevels, CtrlClicksChooseAndLetGo) {
    LevelPages pages = PagesOf(10);
    pages.ToggleChosen(4);
    // The first level chosen also becomes the selected one.
    EXPECT_EQ(pages.SelectedLevel, 4);
    pages.ToggleChosen(7);
    pages.ToggleChosen(2);
    // The choice is reported in level order, not in the order of the clicks 4, 7, 2.
    EXPECT_EQ(pages.ChosenLevels(), (std::vector<int32_t>{2, 4, 7}));
    pages.ToggleChosen(7);
    EXPECT_EQ(pages.ChosenLevels(), (std::vector<int32_t>{2, 4}));
    pages.ToggleChosen(4);  // the selected one goes: the next chosen takes its place
    EXPECT_EQ(pages.SelectedLevel, 2);
    EXPECT_EQ(pages.ChosenLevels(), (std::vector<int32_t>{2}));
    pages.ToggleChosen(11);  // no such level
    EXPECT_EQ(pages.ChosenLevels(), (std::vector<int32_t>{2}));
    pages.ToggleChosen(5);
    pages.ClickThumbnail(9);  // a plain click chooses one level again
    EXPECT_EQ(pages.ChosenLevels(), (std::vector<int32_t>{9}));
}

// The block keeps the set's order whatever the order of clicks. In these cases it lands behind the
// target level when that lies past all the chosen ones, and in front of it otherwise. Choosing 2
// and 5 with target 4 leaves 1, 3, 4, 6; since 5 lies past 4, the block goes before 4, giving 1,
// 3, 2, 5, 4, 6.
TEST(ChosenLevels, MoveAsOneBlock) {
    const struct Case {
        std::vector<int32_t> chosen;  // the first is clicked, the rest Ctrl-clicked
        int32_t target;
        std::vector<int> order;
        std::vector<int32_t> chosenAfter;
    } cases[] = {
        {{3}, 1, {3, 1, 2, 4, 5, 6}, {1}},
        {{1}, 4, {2, 3, 4, 1, 5, 6}, {4}},
        {{2, 3}, 6, {1, 4, 5, 6, 2, 3}, {5, 6}},
        {{5, 6}, 1, {5, 6, 1, 2, 3, 4}, {1, 2}},
        {{6, 1}, 3, {2, 1, 6, 3, 4, 5}, {2, 3}},
        {{2, 5}, 4, {1, 3, 2, 5, 4, 6}, {3, 4}},
    };
    for (const Case& c : cases) {
        LevelPages pages = PagesOf(6);
        for (const int32_t level : c.chosen) {
            pages.ToggleChosen(level);
        }
        ASSERT_TRUE(pages.MoveChosenLevels(c.target)) << c.target;
        EXPECT_EQ(Order(pages.Levels), c.order) << c.target;
        // The choice follows the levels to their new numbers, so a second move would take the same
        // block.
        EXPECT_EQ(pages.ChosenLevels(), c.chosenAfter) << c.target;
        EXPECT_TRUE(pages.Modified);
    }
    LevelPages pages = PagesOf(6);
    EXPECT_FALSE(pages.MoveChosenLevels(2));  // nothing chosen
    pages.ToggleChosen(2);
    pages.ToggleChosen(3);
    EXPECT_FALSE(pages.MoveChosenLevels(3));  // onto one of the chosen
    // The target must be an existing level; 7 is one past the last of six.
    EXPECT_FALSE(pages.MoveChosenLevels(7));
    EXPECT_EQ(Order(pages.Levels), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Neither choosing levels nor a refused move counts as a change to the set.
    EXPECT_FALSE(pages.Modified);
}

// The selection ends at the number of the lowest deleted level, limited to the levels left.
// Deleting 4 and 5 of five would give 4, but only three remain, so it is 3; with no levels left it
// is 0.
TEST(ChosenLevels, DeleteAllChosen) {
    const struct Case {
        std::vector<int32_t> chosen;
        std::vector<int> order;
        int32_t selected;
    } cases[] = {
        {{2, 4}, {1, 3, 5}, 2},
        {{5, 1}, {2, 3, 4}, 1},
        {{4, 5}, {1, 2, 3}, 3},
        {{1, 2, 3, 4, 5}, {}, 0},
    };
    for (const Case& c : cases) {
        LevelPages pages = PagesOf(5);
        for (const int32_t level : c.chosen) {
            pages.ToggleChosen(level);
        }
        ASSERT_TRUE(pages.DeleteChosenLevels());
        EXPECT_EQ(Order(pages.Levels), c.order);
        EXPECT_EQ(pages.SelectedLevel, c.selected);
        // Marks left behind would now point at different levels, since the remaining ones have
        // been renumbered.
        EXPECT_TRUE(pages.Marked.empty());
    }
    LevelPages pages = PagesOf(2);
    // Nothing is chosen yet, so nothing is deleted and the call says so.
    EXPECT_FALSE(pages.DeleteChosenLevels());
}

TEST(ChosenLevels, InsertedCopiesBecomeTheChoiceAndSurviveAnotherCopysAddition) {
    TempFolder folder;
    WriteSet(folder, "Mine", NumberedLevels(14));
    LevelPages pages;
    pages.Levels = LoadAllLevels(folder.Path(), "Mine");
    ASSERT_TRUE(pages.InsertLevels(13, {NumberedLevel(30), NumberedLevel(31)}));
    // The copies take numbers 13 and 14 and replace the earlier choice; the old levels 13 and 14
    // move on to 15 and 16.
    EXPECT_EQ(pages.ChosenLevels(), (std::vector<int32_t>{13, 14}));
    EXPECT_EQ(pages.CurrentPage, 1);
    // An empty list is refused, so the caller can tell that nothing was inserted.
    EXPECT_FALSE(pages.InsertLevels(1, {}));

    // Meanwhile another copy of the game adds a level at the end of the set.
    std::vector<LevelRecord> onDisk = NumberedLevels(14);
    onDisk.push_back(NumberedLevel(40));
    WriteSet(folder, "Mine", onDisk);
    ASSERT_EQ(WriteAllLevels(folder.Path(), "Mine", pages), "");
    // The write combines both changes instead of putting one list over the other: the copies 30
    // and 31 stand before the old 13 and 14, and level 40, which these pages never loaded, stays
    // at the end.
    EXPECT_EQ(Order(LoadAllLevels(folder.Path(), "Mine")),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 30, 31, 13, 14, 40}));
}

}  // namespace
}  // namespace vaskel

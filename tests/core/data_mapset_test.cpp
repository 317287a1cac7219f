// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "tests/core/FailingDisk.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

using test::Int32At;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Checks how a set of levels is stored, as 468-byte records back to back, by putting set files in
// a temporary folder and running the load, save, count, create and rewrite calls on them.
// LevelFromText and ThreeLevels supply the records, MakeSet encodes them into a file, and the
// tests compare decoded fields, file sizes or raw bytes. Levels are numbered from 1, so level n
// begins at byte (n - 1) * LevelRecordSize. Tests that need the disk make their own TempFolder and
// share no files.
LevelRecord LevelFromText(const char* text, int32_t solveCount) {
    LevelRecord level;
    level.SolveCount = solveCount;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one. A failed parse is reported and the test goes on.
    EXPECT_TRUE(ParseLevelText(text, level.Grid));
    return level;
}

// The offset test depends on where the characters stand: H and $ at the ends of row 0, G at column
// 22 of row 1, P at column 6 of row 3, the first T at column 10 of row 4. Moving one of them
// breaks that test.
const char* const SmallLevel =
    "H..........................$\n"
    "H=====.....-----......G.....\n"
    "H..........................#\n"
    "H.....P.....$..............#\n"
    "##########TTT###############\n";

// A set of levels whose records differ in every field.
std::vector<LevelRecord> ThreeLevels() {
    std::vector<LevelRecord> levels;
    for (int i = 0; i < 3; ++i) {
        // The index feeds three fields at once. For i = 2 the solve count is 2, the floor tile
        // stands at row 15, column 2, and Reserved[2] is 0xA2, so a record read from the wrong
        // place does not match.
        LevelRecord level = LevelFromText(SmallLevel, i);
        // SmallLevel has no text for row 15, so this tile is the one difference between the three
        // grids.
        level.Grid[15][i] = TileSolidFloor;
        level.Reserved[i] = static_cast<uint8_t>(0xA0 + i);
        levels.push_back(level);
    }
    return levels;
}

// Encodes the levels in the given order and adds extraBytes bytes of 0x5A as an incomplete tail.
// It writes the bytes itself instead of calling SaveLevel or CreateMapSet, so a test can start
// from a damaged file. An empty list without extra bytes gives a file of length zero.
std::filesystem::path MakeSet(const TempFolder& folder, const std::string& name,
                              const std::vector<LevelRecord>& levels, size_t extraBytes = 0) {
    std::vector<uint8_t> bytes;
    for (const LevelRecord& level : levels) {
        const LevelRecordBytes record = EncodeLevelRecord(level);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    bytes.insert(bytes.end(), extraBytes, 0x5A);
    const std::filesystem::path file = MapSetPath(folder.Path(), name);
    WriteBytes(file, bytes);
    return file;
}

TEST(MapSet, RecordFieldsStandAtTheirOffsets) {
    // Four different bytes make the byte order visible: 0x04 must come first and 0x01 last.
    LevelRecord level = LevelFromText(SmallLevel, 0x01020304);
    // The first and the last of the sixteen reserved bytes, which fill bytes 4 to 19 between the
    // solve count and the grid.
    level.Reserved[0] = 0x11;
    level.Reserved[15] = 0x22;
    const LevelRecordBytes bytes = EncodeLevelRecord(level);
    EXPECT_EQ(bytes[0], 0x04);
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_EQ(bytes[4], 0x11);
    EXPECT_EQ(bytes[19], 0x22);
    // The grid starts at 4 + 16 = 20 and has 28 bytes for a row, so row 3, column 6 is byte 20 +
    // 84 + 6 = 110.
    EXPECT_EQ(bytes[20 + 0], TileLadder);                // row 0, column 0
    EXPECT_EQ(bytes[20 + 27], TileTreasure);             // row 0, column 27
    EXPECT_EQ(bytes[20 + 28 * 1 + 22], TileGuard);       // row 1, column 22
    EXPECT_EQ(bytes[20 + 28 * 3 + 6], TileHero);         // row 3, column 6
    EXPECT_EQ(bytes[20 + 28 * 4 + 10], TileTrapDoor);    // row 4, column 10
    // The last cell is 20 + 28 * 15 + 27 = 467, which makes the record 468 bytes long. The text
    // ends at row 4, so this also shows that rows it leaves out are empty.
    EXPECT_EQ(bytes[467], TileEmpty);                    // row 15, column 27

    // The fixed offsets above come first because a round trip alone would also pass if encoder and
    // decoder shared the same mistake.
    const LevelRecord back = DecodeLevelRecord(bytes);
    EXPECT_EQ(back.SolveCount, level.SolveCount);
    EXPECT_EQ(back.Reserved, level.Reserved);
    EXPECT_EQ(back.Grid, level.Grid);
}

TEST(MapSet, PathIsBesideTheProgramAndLooksAtNoDisk) {
    const std::filesystem::path folder = "/nowhere/game";
    EXPECT_EQ(MapSetPath(folder, "Vaskel"), std::filesystem::path("/nowhere/game/Level Maps/Vaskel.lms"));
    // Spaces at both ends stay in the file name. Trimming them would let two different names lead
    // to one file.
    EXPECT_EQ(MapSetPath(folder, " Odd name "), std::filesystem::path("/nowhere/game/Level Maps/ Odd name .lms"));
}

TEST(MapSet, LevelsAreWholeRecords) {
    TempFolder folder;
    const std::vector<LevelRecord> levels = ThreeLevels();
    // The file has 3 * 468 + 100 = 1504 bytes, and the 100 left over must not count as a fourth
    // level.
    MakeSet(folder, "Three", levels, 100);
    EXPECT_EQ(LevelCount(folder.Path(), "Three"), 3);
    for (int n = 1; n <= 3; ++n) {
        LevelRecord level;
        ASSERT_TRUE(LoadLevel(folder.Path(), "Three", n, level)) << n;
        EXPECT_EQ(level.SolveCount, levels[n - 1].SolveCount);
        EXPECT_EQ(level.Reserved, levels[n - 1].Reserved);
        EXPECT_EQ(level.Grid, levels[n - 1].Grid);
    }
}

TEST(MapSet, LoadOutsideTheSetFailsAndLeavesTheLevelAlone) {
    TempFolder folder;
    MakeSet(folder, "Three", ThreeLevels(), 100);
    // The solve count of 77 and the row of P tiles are marks: if a failed load wrote into the
    // level, one of them would change.
    const LevelRecord untouched = LevelFromText("PPPP", 77);
    // Level 4 would begin at byte 1404, where the 100 stray bytes lie. The two extreme numbers
    // would overflow a 32-bit subtraction or offset calculation if the range were not checked
    // first.
    for (const int32_t n : {0, -1, 4, 5, INT32_MAX, INT32_MIN}) {
        LevelRecord level = untouched;
        EXPECT_FALSE(LoadLevel(folder.Path(), "Three", n, level)) << n;
        EXPECT_EQ(level.SolveCount, 77) << n;
        EXPECT_EQ(level.Grid, untouched.Grid) << n;
    }
}

TEST(MapSet, EmptySetGrowsByOneRecord) {
    TempFolder folder;
    const std::filesystem::path file = MakeSet(folder, "Empty", {});
    EXPECT_EQ(LevelCount(folder.Path(), "Empty"), 0);
    LevelRecord level;
    EXPECT_FALSE(LoadLevel(folder.Path(), "Empty", 1, level));

    // Saving at the count plus one appends, so in a set with no levels number 1 is an append.
    ASSERT_TRUE(SaveLevel(folder.Path(), "Empty", 1, LevelFromText(SmallLevel, 0)));
    EXPECT_EQ(std::filesystem::file_size(file), LevelRecordSize);
    EXPECT_EQ(LevelCount(folder.Path(), "Empty"), 1);
}

TEST(MapSet, AppendingLeavesTheOtherLevelsByteForByte) {
    TempFolder folder;
    const std::filesystem::path file = MakeSet(folder, "Three", ThreeLevels());
    const std::vector<uint8_t> before = ReadBytes(file);

    const LevelRecord added = LevelFromText("$$$$P", 0);
    ASSERT_TRUE(SaveLevel(folder.Path(), "Three", 4, added));
    const std::vector<uint8_t> after = ReadBytes(file);
    // Must stop the test on failure, since both comparisons below read as far as this size and
    // would run past the end of a shorter file.
    ASSERT_EQ(after.size(), before.size() + LevelRecordSize);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    const LevelRecordBytes record = EncodeLevelRecord(added);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), after.begin() + 3 * LevelRecordSize));
}

TEST(MapSet, AppendingOverAnIncompleteTailKeepsWholeRecords) {
    TempFolder folder;
    const std::filesystem::path file = MakeSet(folder, "Three", ThreeLevels(), 100);
    // The new record has to start at byte 1404, over the tail, which gives 4 * 468 = 1872 bytes.
    // Added after the tail it would stand off the record grid in a file of 1972 bytes.
    ASSERT_TRUE(SaveLevel(folder.Path(), "Three", 4, LevelFromText("P", 0)));
    EXPECT_EQ(std::filesystem::file_size(file), 4 * LevelRecordSize);
}

TEST(MapSet, WinningLevelThreeTwiceCountsTwoAndChangesNothingElse) {
    TempFolder folder;
    const std::filesystem::path file = MakeSet(folder, "Three", ThreeLevels());
    // Level 3 starts not tested.
    LevelRecord level;
    ASSERT_TRUE(LoadLevel(folder.Path(), "Three", 3, level));
    // ThreeLevels gives level 3 a solve count of 2, so it is set to zero here and the snapshot is
    // taken after that save.
    level.SolveCount = 0;
    ASSERT_TRUE(SaveLevel(folder.Path(), "Three", 3, level));
    const std::vector<uint8_t> start = ReadBytes(file);

    for (int win = 0; win < 2; ++win) {
        // Each win reads the level from the file again, so the second one reaches 2 only if the
        // first was really stored.
        ASSERT_TRUE(LoadLevel(folder.Path(), "Three", 3, level));
        level.SolveCount += 1;
        ASSERT_TRUE(SaveLevel(folder.Path(), "Three", 3, level));
    }
    const std::vector<uint8_t> after = ReadBytes(file);
    ASSERT_EQ(after.size(), start.size());
    EXPECT_EQ(Int32At(after, 2 * LevelRecordSize), 2);
    for (size_t i = 0; i < after.size(); ++i) {
        // Level 3 begins at byte 936 and its solve count fills bytes 936 to 939. All other bytes
        // of the file must be as they were.
        if (i < 2 * LevelRecordSize || i >= 2 * LevelRecordSize + 4) {
            ASSERT_EQ(after[i], start[i]) << "byte " << i;
        }
    }
}

TEST(MapSet, DamagedFilesCountOnlyWholeRecords) {
    struct Case {
        const char* name;
        size_t levels;
        size_t extraBytes;
        int32_t count;
    };
    // The expected count is the file size divided by 468, rounded down: one level and 467 bytes
    // make 935, which is still 1.
    const Case cases[] = {
        {"empty", 0, 0, 0},
        {"one byte", 0, 1, 0},
        {"one byte short of a level", 0, 467, 0},
        {"three levels and a tail", 3, 100, 3},
        {"one level and almost another", 1, 467, 1},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::vector<LevelRecord> levels = ThreeLevels();
        levels.resize(c.levels);
        MakeSet(folder, "Damaged", levels, c.extraBytes);
        EXPECT_EQ(LevelCount(folder.Path(), "Damaged"), c.count) << c.name;
        LevelRecord level = LevelFromText("P", 42);
        // The count is also the number of the last level. When it is 0 this asks for level 0,
        // which must fail, hence the expected value c.count > 0.
        EXPECT_EQ(LoadLevel(folder.Path(), "Damaged", c.count, level), c.count > 0) << c.name;
        LevelRecord tail = LevelFromText("P", 42);
        // One past the count is where the incomplete tail begins, or the end of the file. The load
        // must fail and leave the 42 in place.
        EXPECT_FALSE(LoadLevel(folder.Path(), "Damaged", c.count + 1, tail)) << c.name;
        EXPECT_EQ(tail.SolveCount, 42) << c.name;
    }
}

TEST(MapSet, SaveNeverCreatesTheFile) {
    TempFolder folder;
    // With the folder in place, the save can fail only because the file is missing, not because
    // there is nowhere to put it.
    std::filesystem::create_directories(folder.Path() / "Level Maps");
    EXPECT_FALSE(SaveLevel(folder.Path(), "Missing", 1, LevelFromText("P", 0)));
    EXPECT_FALSE(std::filesystem::exists(MapSetPath(folder.Path(), "Missing")));
    EXPECT_EQ(CannotFindFileText("Vaskel"), "Cannot find file: Vaskel.lms");
}

TEST(MapSet, SaveRefusesGaps) {
    TempFolder folder;
    const std::filesystem::path file = MakeSet(folder, "Three", ThreeLevels());
    // With three levels, 1 to 3 replace and 4 appends. Number 5 would leave a hole where level 4
    // belongs, and 0 lies before the first record.
    EXPECT_FALSE(SaveLevel(folder.Path(), "Three", 5, LevelFromText("P", 0)));
    EXPECT_FALSE(SaveLevel(folder.Path(), "Three", 0, LevelFromText("P", 0)));
    EXPECT_EQ(std::filesystem::file_size(file), 3 * LevelRecordSize);
}

TEST(MapSet, CountingAMissingSetIsAFileError) {
    TempFolder folder;
    try {
        LevelCount(folder.Path(), "Missing");
        // Reached only if LevelCount returns, because a FileError jumps straight to the handler.
        FAIL() << "no error";
    } catch (const FileError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("Missing.lms"), std::string::npos) << text;
        EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
    }
    // A folder in the place of the file is no set either.
    std::filesystem::create_directories(MapSetPath(folder.Path(), "Folder"));
    EXPECT_THROW(LevelCount(folder.Path(), "Folder"), FileError);
    LevelRecord level;
    // LevelCount reports an unusable file by throwing, while LoadLevel and SaveLevel return false
    // for the same folder.
    EXPECT_FALSE(LoadLevel(folder.Path(), "Folder", 1, level));
    EXPECT_FALSE(SaveLevel(folder.Path(), "Folder", 1, level));
}

TEST(MapSet, OnlyPlainNamesAreFileNames) {
    struct Case {
        std::string name;
        bool plain;
    };
    // Path separators of both kinds, a colon, control characters, the empty name and the two dot
    // names are refused. Dots and spaces are fine otherwise: " . " passes because it is not
    // exactly ".".
    const Case cases[] = {
        {"Vaskel", true}, {"my set 2", true}, {" . ", true}, {"a.b", true},
        {"", false}, {".", false}, {"..", false}, {"../Vaskel", false}, {"sub/set", false},
        {"sub\\set", false}, {"C:set", false}, {std::string("tab\there"), false},
        {std::string("del\x7f"), false}, {"/etc/passwd", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlainMapSetName(c.name), c.plain) << "\"" << c.name << "\"";
    }
}

TEST(MapSet, NamesThatAreNoFileNamesReachNoFile) {
    TempFolder folder;
    // A real set one folder up, which "../Outside" would reach through the path.
    const LevelRecord original = LevelFromText(SmallLevel, 5);
    // The path can climb out of "Level Maps" only if that folder exists. Without it the calls
    // would fail even with no check of the name, and the test would prove nothing.
    std::filesystem::create_directories(folder.Path() / "Level Maps");
    const LevelRecordBytes record = EncodeLevelRecord(original);
    WriteBytes(folder.Path() / "Outside.lms", std::vector<uint8_t>(record.begin(), record.end()));
    const std::vector<uint8_t> before = ReadBytes(folder.Path() / "Outside.lms");

    for (const std::string name : {"../Outside", "..", "", "a/b"}) {
        EXPECT_THROW(LevelCount(folder.Path(), name), FileError) << name;
        LevelRecord level;
        EXPECT_FALSE(LoadLevel(folder.Path(), name, 1, level)) << name;
        EXPECT_FALSE(SaveLevel(folder.Path(), name, 1, LevelFromText("P", 0))) << name;
        EXPECT_FALSE(RewriteMapSet(folder.Path(), name, {})) << name;
        EXPECT_THROW(CreateMapSet(folder.Path(), name), FileError) << name;
    }
    // Saving level 1 or rewriting with an empty list would have changed this file if the name had
    // been followed.
    EXPECT_EQ(ReadBytes(folder.Path() / "Outside.lms"), before);
}

TEST(MapSet, CreatingMakesAnEmptySetAndNeverEmptiesOne) {
    TempFolder folder;
    CreateMapSet(folder.Path(), "Fresh");  // the "Level Maps" folder is made as well
    EXPECT_EQ(std::filesystem::file_size(MapSetPath(folder.Path(), "Fresh")), 0u);
    EXPECT_EQ(LevelCount(folder.Path(), "Fresh"), 0);

    const std::filesystem::path file = MakeSet(folder, "Three", ThreeLevels());
    // A name already in use must give an error before the file is opened for writing, as that
    // could cut it to length zero.
    EXPECT_THROW(CreateMapSet(folder.Path(), "Three"), FileError);
    EXPECT_EQ(std::filesystem::file_size(file), 3 * LevelRecordSize);
}

TEST(MapSet, RewriteWritesTheListInOrder) {
    TempFolder folder;
    std::vector<LevelRecord> levels = ThreeLevels();
    const std::filesystem::path file = MakeSet(folder, "Three", levels, 100);
    // The solve counts 0, 1, 2 become 2, 1, 0 and then 2, 1, so both the order and the shorter
    // length show in the file.
    std::swap(levels[0], levels[2]);
    levels.pop_back();
    ASSERT_TRUE(RewriteMapSet(folder.Path(), "Three", levels));
    // The file shrinks from 1504 to 936 bytes: the third record and the stray tail are both gone.
    EXPECT_EQ(std::filesystem::file_size(file), 2 * LevelRecordSize);
    for (int n = 1; n <= 2; ++n) {
        LevelRecord level;
        ASSERT_TRUE(LoadLevel(folder.Path(), "Three", n, level));
        EXPECT_EQ(level.SolveCount, levels[n - 1].SolveCount);
        EXPECT_EQ(level.Reserved, levels[n - 1].Reserved);
        EXPECT_EQ(level.Grid, levels[n - 1].Grid);
    }
    ASSERT_TRUE(RewriteMapSet(folder.Path(), "Three", {}));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST(MapSet, FailedRewriteLeavesTheSetAsItWas) {
    TempFolder folder;
    const std::filesystem::path file = MakeSet(folder, "Three", ThreeLevels());
    const std::vector<uint8_t> before = ReadBytes(file);
    // A disk that fills up after the first level of the new file.
    const test::ChildOutcome outcome =
        test::RunInChild({.FileSizeLimit = static_cast<long>(LevelRecordSize)}, [&folder](std::string&) {
            const std::vector<LevelRecord> levels = ThreeLevels();
            // Exit code 0 stands for a rewrite that reported its failure. The list is reversed so
            // that a partly replaced set would differ from the old bytes.
            return RewriteMapSet(folder.Path(), "Three", {levels[2], levels[1], levels[0]}) ? 1 : 0;
        });
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Text;
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
}

}  // namespace
}  // namespace vaskel

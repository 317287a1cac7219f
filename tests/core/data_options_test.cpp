// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>

#include "data/VaskelOptions.h"
#include "engine/VaskelKeys.h"
#include "tests/core/FailingDisk.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

using test::Int32At;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A settings file as a player's run would leave it, with the meaningless
// bytes all set, so that losing any of them shows.
std::vector<uint8_t> PlayedOptionsFile() {
    std::vector<uint8_t> bytes(OptionsRecordSize, 0);
    bytes[0] = 1;             // music on
    bytes[1] = 0;             // sound off
    bytes[2] = 0xC2;          // reserved
    bytes[3] = 0xC3;
    // The speed is a 32-bit number, low byte first. Bytes 5 to 7 stay zero from the line that made
    // the vector.
    bytes[4] = 5;             // fastest
    bytes[8] = 1;             // full screen
    bytes[9] = 0xC9;
    // Command n has four bytes from 10 + 4 * n. For n = 3 these are bytes 22 to 25 with the values
    // 3, 0x83, 68 and 0, which a test below looks for in Keys[3].
    for (int n = 0; n < GameCommandCount; ++n) {
        bytes[10 + 4 * n] = static_cast<uint8_t>(n % 8);  // modifiers
        // Differs for each command, so reserved bytes that are swapped between commands show as
        // well as lost ones.
        bytes[11 + 4 * n] = static_cast<uint8_t>(0x80 + n);  // reserved
        bytes[12 + 4 * n] = static_cast<uint8_t>(65 + n);  // key code, low byte
        bytes[13 + 4 * n] = 0;
    }
    bytes[74] = 0xCA;
    bytes[75] = 0xCB;
    return bytes;
}

// ProgramFolder is what ties a state to its file. Tests that need a second, independent reading of
// the same file make another state from the same folder.
GameState StateIn(const TempFolder& folder) {
    GameState g;
    g.ProgramFolder = folder.Path();
    return g;
}

void ExpectDefaults(const OptionsRecord& options) {
    EXPECT_FALSE(options.MusicOn);
    EXPECT_TRUE(options.SoundOn);
    EXPECT_EQ(options.GameSpeed, 3);
    EXPECT_FALSE(options.FullScreen);
    // Commands count from 1 for DefaultKeyBinding but from 0 in Keys.
    for (int n = 1; n <= GameCommandCount; ++n) {
        EXPECT_EQ(options.Keys[n - 1].ShiftState, DefaultKeyBinding(n).ShiftState) << n;
        EXPECT_EQ(options.Keys[n - 1].KeyCode, DefaultKeyBinding(n).KeyCode) << n;
    }
}

TEST(Options, FirstStartWritesTheDefaultFile) {
    TempFolder folder;
    GameState g = StateIn(folder);
    // The folder is empty, so loading has to fill in the defaults and also write them out.
    LoadOptions(g);
    ExpectDefaults(g.Options);

    const std::vector<uint8_t> bytes = ReadBytes(folder.Path() / "Vaskel.opt");
    ASSERT_EQ(bytes.size(), 76u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(Int32At(bytes, 4), 3);
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ(bytes[9], 0);
    const std::vector<uint8_t> leftArrow(bytes.begin() + 10, bytes.begin() + 14);
    // A key entry is the modifier byte, a reserved byte and a 16-bit key code, low byte first.
    // Command 1 starts at byte 10.
    EXPECT_EQ(leftArrow, (std::vector<uint8_t>{0, 0, 37, 0}));
    // Byte 34 is 10 + 4 * 6, the entry of command 7: modifier 4 with key code 65.
    const std::vector<uint8_t> ctrlA(bytes.begin() + 34, bytes.begin() + 38);
    EXPECT_EQ(ctrlA, (std::vector<uint8_t>{4, 0, 65, 0}));
    EXPECT_EQ(bytes[74], 0);
    EXPECT_EQ(bytes[75], 0);
}

TEST(Options, EveryFieldIsReadAndWrittenBackByteForByte) {
    TempFolder folder;
    const std::vector<uint8_t> file = PlayedOptionsFile();
    WriteBytes(OptionsPath(folder.Path()), file);
    GameState g = StateIn(folder);
    LoadOptions(g);
    EXPECT_TRUE(g.Options.MusicOn);
    EXPECT_FALSE(g.Options.SoundOn);
    EXPECT_EQ(g.Options.GameSpeed, 5);
    EXPECT_TRUE(g.Options.FullScreen);
    EXPECT_EQ(g.Options.Keys[3].ShiftState, 3);
    EXPECT_EQ(g.Options.Keys[3].KeyCode, 68);

    SaveOptions(g);
    // Equal bytes mean that the reserved values, such as 0xC2 and 0xCA, were carried in the state
    // from load to save. A save that wrote zeros there would fail here.
    EXPECT_EQ(ReadBytes(OptionsPath(folder.Path())), file);
}

TEST(Options, DamagedFilesGiveDefaultsOrTheirFirstRecord) {
    std::vector<uint8_t> longer = PlayedOptionsFile();
    // Adds 24 bytes of 0xEE after a valid record of 76.
    longer.resize(100, 0xEE);
    std::vector<uint8_t> shorter = PlayedOptionsFile();
    // One byte less than a record, so even though most fields are there, none of them may be used.
    shorter.resize(75);
    struct Case {
        const char* name;
        // Keeps a missing file apart from an empty one, since both have no bytes.
        bool present;
        std::vector<uint8_t> bytes;
        bool defaults;
    };
    const Case cases[] = {
        {"missing", false, {}, true},
        {"empty", true, {}, true},
        {"one byte short", true, shorter, true},
        {"longer than a record", true, longer, false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.present) {
            WriteBytes(OptionsPath(folder.Path()), c.bytes);
        }
        GameState g = StateIn(folder);
        LoadOptions(g);
        if (c.defaults) {
            ExpectDefaults(g.Options);
            // Rewritten whole, without a message.
            EXPECT_EQ(ReadBytes(OptionsPath(folder.Path())).size(), 76u) << c.name;
        } else {
            EXPECT_TRUE(g.Options.MusicOn) << c.name;
            EXPECT_EQ(g.Options.GameSpeed, 5) << c.name;
            // Loading a file whose first record is whole does not write to it, so its 100 bytes
            // remain. The save that follows replaces it with a single record and drops the tail.
            EXPECT_EQ(ReadBytes(OptionsPath(folder.Path())).size(), 100u) << c.name;
            SaveOptions(g);
            EXPECT_EQ(ReadBytes(OptionsPath(folder.Path())), PlayedOptionsFile()) << c.name;
        }
    }
}

TEST(Options, GameSpeedOutsideTheFiveStepsIsBroughtBack) {
    struct Case {
        int32_t stored;
        int32_t loaded;
    };
    // Values below 1 become 1 and values above 5 become 5, while 1 and 4 pass unchanged.
    const Case cases[] = {{0, 1}, {-7, 1}, {INT32_MIN, 1}, {1, 1}, {4, 4}, {6, 5}, {INT32_MAX, 5}};
    for (const Case& c : cases) {
        OptionsRecordBytes bytes{};
        // All four bytes matter: -7 is stored as F9 FF FF FF. Reading only the low byte would give
        // 249 and bring it back to 5 instead of 1.
        bytes[4] = static_cast<uint8_t>(c.stored);
        bytes[5] = static_cast<uint8_t>(c.stored >> 8);
        bytes[6] = static_cast<uint8_t>(c.stored >> 16);
        bytes[7] = static_cast<uint8_t>(c.stored >> 24);
        EXPECT_EQ(DecodeOptionsRecord(bytes).GameSpeed, c.loaded) << c.stored;
    }
}

// What reading put right is stored as read: the next save writes the speed
// brought back and true as one, not the file's old bytes again.
TEST(Options, WhatReadingPutRightIsStoredSo) {
    struct Case {
        size_t At;
        uint8_t Stored;
        uint8_t Written;
    };
    // The first two cases change the low byte of the speed, 9 to 5 and 0 to 1. The other two put a
    // value other than one into the music and full screen flags.
    const Case cases[] = {{4, 9, 5}, {4, 0, 1}, {0, 0xFF, 1}, {8, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.At);
        TempFolder folder;
        GameState g = StateIn(folder);
        // This load is needed to create the default file that is then altered. Its upper speed
        // bytes are zero, so the one stored byte is the whole speed.
        LoadOptions(g);
        std::vector<uint8_t> bytes = ReadBytes(OptionsPath(folder.Path()));
        bytes[c.At] = c.Stored;
        WriteBytes(OptionsPath(folder.Path()), bytes);
        // A fresh state, so that nothing remembered from the first load can hide what the altered
        // file contains.
        GameState again = StateIn(folder);
        LoadOptions(again);
        SaveOptions(again);
        const OptionsRecordBytes expected = EncodeOptionsRecord(again.Options);
        EXPECT_EQ(ReadBytes(OptionsPath(folder.Path())), std::vector<uint8_t>(expected.begin(), expected.end()));
        // The comparison above would also pass if encoding kept the old byte, so the expected
        // value is checked by itself.
        EXPECT_EQ(ReadBytes(OptionsPath(folder.Path()))[c.At], c.Written);
    }
}

TEST(Options, AnyNonZeroByteIsTrueAndTrueIsWrittenAsOne) {
    OptionsRecordBytes bytes{};
    bytes[0] = 0xFF;
    bytes[8] = 2;
    const OptionsRecord options = DecodeOptionsRecord(bytes);
    EXPECT_TRUE(options.MusicOn);
    EXPECT_FALSE(options.SoundOn);
    EXPECT_TRUE(options.FullScreen);
    const OptionsRecordBytes back = EncodeOptionsRecord(options);
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[8], 1);
}

TEST(Options, TogglingTwiceLeavesTheFileAsBefore) {
    TempFolder folder;
    GameState g = StateIn(folder);
    LoadOptions(g);
    const std::vector<uint8_t> before = ReadBytes(OptionsPath(folder.Path()));
    g.Options.MusicOn = !g.Options.MusicOn;
    SaveOptions(g);
    // Music is off by default, so the first toggle must store 1. Without this check the test would
    // pass even if saving did nothing.
    EXPECT_EQ(ReadBytes(OptionsPath(folder.Path()))[0], 1);
    g.Options.MusicOn = !g.Options.MusicOn;
    SaveOptions(g);
    EXPECT_EQ(ReadBytes(OptionsPath(folder.Path())), before);
}

TEST(Options, AFailedSaveIsAFileErrorAndKeepsTheOldFile) {
    TempFolder folder;
    GameState g = StateIn(folder);
    LoadOptions(g);
    const std::vector<uint8_t> before = ReadBytes(OptionsPath(folder.Path()));
    // A full disk: no byte of the new file can be written.
    const test::ChildOutcome outcome = test::RunInChild({.FileSizeLimit = 0}, [&g](std::string& text) {
        g.Options.GameSpeed = 5;
        try {
            SaveOptions(g);
        } catch (const FileError& e) {
            text = e.what();
            // Exit code 0 means the error came and the new speed is still in memory, 2 that the
            // error came but the speed was lost, and 1 that no error came.
            return g.Options.GameSpeed == 5 ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Text;
    EXPECT_NE(outcome.Text.find("Vaskel.opt\""), std::string::npos) << outcome.Text;
    EXPECT_EQ(ReadBytes(OptionsPath(folder.Path())), before);
}

TEST(Options, DefaultsThatCannotBeWrittenStayInMemory) {
    TempFolder folder;
    // A folder where the file should be: it can be neither read nor replaced.
    std::filesystem::create_directories(OptionsPath(folder.Path()));
    GameState g = StateIn(folder);
    // The defaults must be put into the state before the attempt to write them. Otherwise the
    // exception would leave the caller without usable options.
    EXPECT_THROW(LoadOptions(g), FileError);
    ExpectDefaults(g.Options);
}

}  // namespace
}  // namespace vaskel

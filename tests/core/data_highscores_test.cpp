// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/VaskelDate.h"
#include "data/VaskelHighScores.h"
#include "tests/core/FailingDisk.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

using test::Int32At;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

const double Noon5March2026 = MakeDateTime(2026, 3, 5, 12, 0, 0);

// The state keeps only the path, so the TempFolder must live as long as the state is used for
// loading or saving.
GameState StateIn(const TempFolder& folder, const std::string& mapSet = "Caves") {
    GameState g;
    g.ProgramFolder = folder.Path();
    g.Game.MapSetName = mapSet;
    return g;
}

// Ends a game at the level with the score and returns the place it got.
int EndAt(GameState& g, int32_t level, int32_t score, double now = Noon5March2026) {
    g.Game.LevelNumber = level;
    g.Game.Score = score;
    // InsertHighScore adds the pending points to the score, so they are cleared here to make the
    // entry hold exactly the score passed in.
    g.Game.ScorePending = 0;
    return InsertHighScore(g, now);
}

TEST(HighScores, EntryFieldsStandAtTheirOffsets) {
    HighScoreTable table{};
    table[2].Name = "Rosa";
    table[2].Score = 50000;
    table[2].Level = -3;
    table[2].Date = 46086.5;
    const HighScoreTableBytes bytes = EncodeHighScoreTable(table);
    const std::vector<uint8_t> v(bytes.begin(), bytes.end());
    // An entry takes 40 bytes, so index 2 starts at 2 * 40 = 80. Inside it stand a length byte, 20
    // bytes of name, 3 reserved bytes, the score at 24, the level at 28 and the date at 32.
    const size_t at = 80;  // place 3
    EXPECT_EQ(v[at], 4);
    EXPECT_EQ(std::string(v.begin() + at + 1, v.begin() + at + 5), "Rosa");
    for (size_t i = at + 5; i < at + 24; ++i) {
        EXPECT_EQ(v[i], 0) << i;  // the rest of the room and the reserved bytes
    }
    EXPECT_EQ(Int32At(v, at + 24), 50000);
    // A negative level shows that the field is stored with its sign.
    EXPECT_EQ(Int32At(v, at + 28), -3);
    // 46086.5 as an IEEE double is 0x40E680D000000000.
    EXPECT_EQ(std::vector<uint8_t>(v.begin() + at + 32, v.begin() + at + 40),
              (std::vector<uint8_t>{0, 0, 0, 0, 0xD0, 0x80, 0xE6, 0x40}));

    const HighScoreTable back = DecodeHighScoreTable(bytes);
    EXPECT_EQ(back[2].Name, "Rosa");
    EXPECT_EQ(back[2].Score, 50000);
    EXPECT_EQ(back[2].Level, -3);
    EXPECT_EQ(back[2].Date, 46086.5);
    // A place that was never filled comes back with level 0, the mark of an empty place.
    EXPECT_EQ(back[1].Level, 0);
}

TEST(HighScores, PathIsPerMapSet) {
    EXPECT_EQ(HighScoresPath("/game", "Caves"), std::filesystem::path("/game/High Scores/Caves.ten"));
    GameState g;
    g.ProgramFolder = "/game";
    g.Game.MapSetName = "Vaskel";
    EXPECT_EQ(HighScoresPath(g), std::filesystem::path("/game/High Scores/Vaskel.ten"));
}

TEST(HighScores, FirstGameOnANewSetMakesTheFolderAndTheFile) {
    TempFolder folder;
    GameState g = StateIn(folder);
    g.Game.LevelNumber = 2;
    g.Game.Score = 900;
    // The pending points have to be counted before the entry is made: 900 + 100 gives the 1000
    // expected in the state and in the file.
    g.Game.ScorePending = 100;
    EXPECT_EQ(InsertHighScore(g, Noon5March2026), 1);
    EXPECT_EQ(g.Game.Score, 1000);
    EXPECT_EQ(g.Game.ScorePending, 0);

    const std::vector<uint8_t> bytes = ReadBytes(folder.Path() / "High Scores" / "Caves.ten");
    // Ten places of 40 bytes. This is an ASSERT because the checks below index into the bytes and
    // would run past the end of a shorter file.
    ASSERT_EQ(bytes.size(), 400u);
    // No player name was set in this state, and the entry is stored as "Unknown": first its
    // length, 7, then the letters.
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 8), "Unknown");
    EXPECT_EQ(Int32At(bytes, 24), 1000);
    EXPECT_EQ(Int32At(bytes, 28), 2);
    EXPECT_EQ(Int32At(bytes, 40 + 28), 0);  // place 2 is empty

    // Reading the table back from the file shows that the date was saved exactly, not just kept in
    // memory.
    LoadHighScores(g);
    EXPECT_EQ(g.HighScores[0].Date, Noon5March2026);
}

TEST(HighScores, LevelCountsBeforeScoreAndTiesKeepTheEarlierGame) {
    TempFolder folder;
    GameState g = StateIn(folder);
    EXPECT_EQ(EndAt(g, 4, 50000), 1);
    EXPECT_EQ(EndAt(g, 5, 1000), 1);    // a higher level beats any score
    EXPECT_EQ(EndAt(g, 4, 50000), 3);   // equal to place 2: goes after it
    EXPECT_EQ(EndAt(g, 4, 50001), 2);
    EXPECT_EQ(EndAt(g, 1, 1), 5);

    LoadHighScores(g);
    // The order after the five games: level 5 first in spite of its 1000 points, then 50001 ahead
    // of the two equal games of 50000, then level 1. The sixth place is still empty.
    const int32_t levels[] = {5, 4, 4, 4, 1, 0};
    const int32_t scores[] = {1000, 50001, 50000, 50000, 1, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g.HighScores[i].Level, levels[i]) << "place " << i + 1;
        EXPECT_EQ(g.HighScores[i].Score, scores[i]) << "place " << i + 1;
    }
}

// A game that scored nothing earns no place, even while the table has
// empty places (which any game at level 1 would otherwise beat); the file
// is left as it was. One point is enough.
TEST(HighScores, OnlyAGameThatScoredEntersTheTable) {
    struct Case {
        const char* table;
        int gamesBefore;  // games of 500 points at level 2 already in the table
        int32_t level;
        int32_t score;
        int place;
    };
    // In the case with place 4, one point at level 1 ranks below three games at level 2 and takes
    // the first empty place. The zero scores get place 0 even at level 9, so level alone does not
    // earn an entry.
    const Case cases[] = {
        {"no file yet", 0, 1, 0, 0},      {"no file yet", 0, 9, 0, 0},
        {"three places taken", 3, 3, 0, 0}, {"three places taken", 3, 1, 1, 4},
        {"no file yet", 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + ", level " + std::to_string(c.level) + ", score " +
                     std::to_string(c.score));
        TempFolder folder;
        GameState g = StateIn(folder);
        for (int i = 0; i < c.gamesBefore; ++i) {
            // The games are equal, so each one lands behind those before it, at places 1, 2 and 3.
            ASSERT_EQ(EndAt(g, 2, 500), i + 1);
        }
        const std::filesystem::path file = HighScoresPath(g);
        // This has to be noted before LoadHighScores runs, because loading creates a missing file
        // and would hide whether there was one.
        const bool existed = std::filesystem::exists(file);
        const std::vector<uint8_t> before = existed ? ReadBytes(file) : std::vector<uint8_t>{};
        EXPECT_EQ(EndAt(g, c.level, c.score), c.place);
        LoadHighScores(g);
        int taken = 0;
        for (const HighScoreEntry& entry : g.HighScores) {
            taken += entry.Level != 0;
        }
        if (c.place == 0) {
            EXPECT_EQ(taken, c.gamesBefore);
            if (existed) {
                EXPECT_EQ(ReadBytes(file), before);
            }
        } else {
            EXPECT_EQ(taken, c.gamesBefore + 1);
            EXPECT_EQ(g.HighScores[c.place - 1].Score, c.score);
            EXPECT_EQ(g.HighScores[c.place - 1].Level, c.level);
        }
    }
}

TEST(HighScores, FullTableDropsPlaceTenAndRefusesWeakerGames) {
    TempFolder folder;
    GameState g = StateIn(folder);
    for (int i = 0; i < HighScorePlaces; ++i) {
        // Each game scores 100 more than the last and so enters at the top. In the end place 1
        // holds 1000 and place 10 holds 100.
        EXPECT_EQ(EndAt(g, 3, 100 * (i + 1)), 1);
    }
    const std::filesystem::path file = HighScoresPath(g);
    const std::vector<uint8_t> full = ReadBytes(file);
    // The write time reveals a refused game that rewrote the file with the same bytes, which
    // comparing the content alone would miss.
    const auto written = std::filesystem::last_write_time(file);

    EXPECT_EQ(EndAt(g, 2, 999999), 0);
    EXPECT_EQ(EndAt(g, 3, 100), 0);  // equal to place 10
    EXPECT_EQ(ReadBytes(file), full);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);

    // 150 beats the 100 at place 10 but not the 200 at place 9, so it takes place 10 and the 100
    // drops out.
    EXPECT_EQ(EndAt(g, 3, 150), 10);
    LoadHighScores(g);
    EXPECT_EQ(g.HighScores[9].Score, 150);
    EXPECT_EQ(g.HighScores[0].Score, 1000);
}

TEST(HighScores, ResetEmptiesEveryPlace) {
    TempFolder folder;
    GameState g = StateIn(folder);
    EndAt(g, 3, 100);
    EndAt(g, 4, 100);
    ResetHighScores(g);
    LoadHighScores(g);
    for (const HighScoreEntry& entry : g.HighScores) {
        EXPECT_TRUE(entry.Name.empty());
        EXPECT_EQ(entry.Score, 0);
        EXPECT_EQ(entry.Level, 0);
        EXPECT_EQ(entry.Date, 0.0);
    }
    // Comparing the raw bytes also covers what the decoded entries do not show, such as letters of
    // an old name left behind a length of 0.
    EXPECT_EQ(ReadBytes(HighScoresPath(g)), std::vector<uint8_t>(400, 0));
}

TEST(HighScores, DamagedFilesGiveAnEmptyOrTheirFirstTable) {
    HighScoreTable played{};
    played[0].Name = "Ivo";
    played[0].Level = 9;
    played[0].Score = 12345;
    const HighScoreTableBytes record = EncodeHighScoreTable(played);
    // The encoded record has a fixed size; the copy in a vector can be made one byte longer or
    // shorter.
    const std::vector<uint8_t> whole(record.begin(), record.end());
    std::vector<uint8_t> longer = whole;
    longer.resize(401, 0x33);
    std::vector<uint8_t> shorter = whole;
    shorter.resize(399);
    struct Case {
        const char* name;
        bool present;
        std::vector<uint8_t> bytes;
        int32_t firstLevel;
        size_t sizeAfter;
    };
    // A file under 400 bytes counts as empty and is replaced by 400 zero bytes. One with a byte
    // too many gives its first 400 and stays 401 long. In the garbage case four bytes of FF read
    // as level -1, and the name length of 255 must be cut to the 20 that fit.
    const Case cases[] = {
        {"missing", false, {}, 0, 400},
        {"empty", true, {}, 0, 400},
        {"399 bytes", true, shorter, 0, 400},
        {"401 bytes", true, longer, 9, 401},
        {"garbage", true, std::vector<uint8_t>(400, 0xFF), -1, 400},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        GameState g = StateIn(folder);
        if (c.present) {
            WriteBytes(HighScoresPath(g), c.bytes);
        }
        LoadHighScores(g);
        EXPECT_EQ(g.HighScores[0].Level, c.firstLevel) << c.name;
        EXPECT_LE(g.HighScores[0].Name.size(), 20u) << c.name;
        EXPECT_EQ(ReadBytes(HighScoresPath(g)).size(), c.sizeAfter) << c.name;
        // The garbage case also has 400 bytes but is left out here, since its first level is -1
        // and it is not expected to turn into zeros.
        if (c.sizeAfter == 400 && c.firstLevel == 0) {
            EXPECT_EQ(ReadBytes(HighScoresPath(g)), std::vector<uint8_t>(400, 0)) << c.name;
        }
    }
}

TEST(HighScores, NamesThatAreNoFileNamesStayInsideTheFolder) {
    TempFolder folder;
    GameState g = StateIn(folder, "../Escape");
    EXPECT_TRUE(HighScoresPath(g).empty());
    // A leftover entry shows that loading clears the table when there is no usable path, instead
    // of keeping the scores of an earlier set.
    g.HighScores[0].Level = 7;
    LoadHighScores(g);
    EXPECT_EQ(g.HighScores[0].Level, 0);
    EXPECT_THROW(SaveHighScores(g), FileError);
    // "High Scores/../Escape.ten" would resolve to this place, one level above the folder meant
    // for score files.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Escape.ten"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "High Scores"));
}

TEST(HighScores, AFailedSaveIsAFileErrorAndKeepsTheOldFile) {
    TempFolder folder;
    GameState g = StateIn(folder);
    EndAt(g, 3, 100);
    const std::vector<uint8_t> before = ReadBytes(HighScoresPath(g));
    // A full disk: no byte of the new file can be written.
    const test::ChildOutcome outcome = test::RunInChild({.FileSizeLimit = 0}, [&g](std::string& text) {
        try {
            EndAt(g, 4, 100);
        } catch (const FileError& e) {
            text = e.what();
            return 0;
        }
        // Exit code 1 means that the save went through in spite of the limit; 0 is kept for the
        // expected FileError.
        return 1;
    });
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Text;
    // The closing quotation mark right after the path makes sure the message names the score file
    // itself and not a longer name that begins the same way.
    EXPECT_NE(outcome.Text.find(HighScoresPath(g).string() + "\""), std::string::npos) << outcome.Text;
    EXPECT_EQ(ReadBytes(HighScoresPath(g)), before);
}

TEST(HighScoreDates, DaysCountFromTheEndOf1899) {
    EXPECT_EQ(MakeDateTime(1899, 12, 30), 0.0);
    EXPECT_EQ(MakeDateTime(1900, 1, 1), 2.0);
    EXPECT_EQ(MakeDateTime(2000, 1, 1), 36526.0);
    EXPECT_EQ(MakeDateTime(2026, 3, 5, 18, 0, 0), 46086.75);
    // Before day 0 the whole part counts days backwards, but the fraction still counts forward
    // from midnight: -1 is 29 December and .25 is 6 o'clock in the morning.
    EXPECT_EQ(MakeDateTime(1899, 12, 29, 6, 0, 0), -1.25);
}

TEST(HighScoreDates, ShownAsDayMonthYear) {
    struct Case {
        double date;
        const char* text;
    };
    // The time of day must not move the date, so one second before midnight is still 5 March. For
    // -1.25 the whole part is cut towards zero to -1, the 29th; rounding down to -2 would show the
    // 28th. Day and year are written without leading zeros.
    const Case cases[] = {
        {MakeDateTime(2026, 3, 5, 23, 59, 59), "5-Mar-2026"},
        {MakeDateTime(1999, 12, 31), "31-Dec-1999"},
        {MakeDateTime(2024, 2, 29, 12), "29-Feb-2024"},
        {0.0, "30-Dec-1899"},
        {-1.25, "29-Dec-1899"},
        {MakeDateTime(1, 1, 1), "1-Jan-1"},
        {MakeDateTime(9999, 12, 31, 23), "31-Dec-9999"},
        // What a damaged file may hold.
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
        {1e300, ""},
        {-1e300, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDate(c.date), c.text) << c.date;
    }
}

TEST(HighScoreDates, NowIsARecentDate) {
    const double now = CurrentDateTime();
    // The bounds are wide because the result depends on the clock of the machine; they catch a
    // wrong starting day or unit, not a small error.
    EXPECT_GT(now, MakeDateTime(2024, 1, 1));
    EXPECT_LT(now, MakeDateTime(2200, 1, 1));
    EXPECT_FALSE(FormatDate(now).empty());
}

}  // namespace
}  // namespace vaskel

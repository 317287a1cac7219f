// SPDX-License-Identifier: MIT
// Stored data no game of ours writes: levels without a hero, numbers at the
// end of their range, key bindings nobody can press and names beyond Latin-1.
// The game plays on with sound values, and says what it refused.
#include "engine_test_support.h"

#include <climits>

#include "data/VaskelCodePage.h"
#include "data/VaskelHighScores.h"
#include "data/VaskelOptions.h"
#include "data/VaskelSavedGames.h"
#include "engine/VaskelKeys.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

using testing::EngineGame;
using testing::GameFolder;
using testing::LevelText;

// Feeds damaged or extreme stored data to the engine, the runner, the options loader and the code
// page helpers, and checks both the values left behind and the reports made. The engine tests
// build a SetGame from small text levels, start or resume a game on it, move it on with Tick or by
// setting fields directly, then read events from View and counts from the files. The options tests
// write raw bytes, load them into a fresh GameState and read the file again. Events gather until
// TakeEvents is called, so the tests take them before a step whose events they want to see alone.
const std::string GoodLevel = LevelText({{0, "$"}, {14, ".P.....G"}, {15, "########"}});
// P is the hero's letter: this grid has none, GoodLevel has one and TwoHeroes has two. The rest is
// kept small, as the check depends on the number of heroes.
const std::string NoHero = LevelText({{0, "$"}, {14, "....G"}, {15, "########"}});
const std::string TwoHeroes = LevelText({{0, "$"}, {14, ".P..P"}, {15, "########"}});
const std::string AllEmpty = LevelText({});

// A game with its own map set on disk. The set is written before the game is pointed at it, and
// the folder is a member so that it lasts as long as the tests read levels and solve counts from
// it.
struct SetGame : EngineGame {
    GameFolder Folder;

    explicit SetGame(const std::vector<std::string>& levels) {
        Folder.WriteSet("Vaskel", levels);
        G.ProgramFolder = Folder.Path();
        G.Game.MapSetName = "Vaskel";
    }
};

TEST(HeroCheck, ALevelWithoutExactlyOneHeroIsSkippedAtTheStart) {
    // The message, then the next playable level; with none, no game.
    struct Case {
        std::vector<std::string> levels;
        std::vector<std::string> events;
        GameStatus status;
        // The level number the game stops at. When no level is playable it stays on the last one
        // tried: two refused levels leave 2.
        int32_t level;
    };
    const Case cases[] = {
        {{NoHero, GoodLevel}, {"StartGame", "message: Level 1 of map set Vaskel has no hero"}, GameStatus::Loading, 2},
        {{AllEmpty, TwoHeroes, GoodLevel},
         {"StartGame", "message: Level 1 of map set Vaskel has no hero",
          "message: Level 2 of map set Vaskel has more than one hero"},
         GameStatus::Loading,
         3},
        {{TwoHeroes, NoHero},
         {"StartGame", "message: Level 1 of map set Vaskel has more than one hero",
          "message: Level 2 of map set Vaskel has no hero"},
         GameStatus::None,
         2},
    };
    for (const Case& c : cases) {
        SetGame game(c.levels);
        // A mark on the grid makes an untouched grid differ from a cleared one, so the comparison
        // below shows that a refused start leaves the screen's level alone.
        game.G.CurrentLevel.Grid[3][3] = TileRope;  // what the screen showed before
        const LevelGrid before = game.G.CurrentLevel.Grid;
        NewGame(game.G);
        EXPECT_EQ(game.View.TakeEvents(), c.events);
        EXPECT_EQ(game.G.Game.Status, c.status);
        EXPECT_EQ(game.G.Game.LevelNumber, c.level);
        if (c.status == GameStatus::None) {
            EXPECT_EQ(game.G.CurrentLevel.Grid, before);
            // With no level to play, time must not start a game either: the status is still None
            // after 100 ticks.
            game.Tick(100);
            EXPECT_EQ(game.G.Game.Status, GameStatus::None);
        } else {
            game.Tick(64);
            EXPECT_EQ(game.G.Game.Status, GameStatus::Ready);
        }
    }
}

TEST(HeroCheck, TheDesignersTestGameAndAResumedGameAreCheckedToo) {
    // Level 2 is the one with two heroes. The designer's test game plays that level alone, so it
    // ends with the message and does not move on to level 1.
    SetGame game({GoodLevel, TwoHeroes});
    game.G.Game.LevelNumber = 2;
    PlayDesignerLevel(game.G);
    EXPECT_EQ(game.View.TakeEvents(),
              (std::vector<std::string>{"message: Level 2 of map set Vaskel has more than one hero", "StartGame"}));
    EXPECT_EQ(game.G.Game.Status, GameStatus::None);

    // A resumed game goes on with the next playable level: the set starts
    // again at level 1, played as number 3.
    game.G.SavedGameBuffer = SavedGameRecord{"mine", "Vaskel", 700, 0, 2, 3};
    ResumeGame(game.G);
    const std::vector<std::string> events = game.View.TakeEvents();
    // Stops the test here if there are too few events, since the next check reads events[1].
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1], "message: Level 2 of map set Vaskel has more than one hero");
    EXPECT_EQ(game.G.Game.Status, GameStatus::Loading);
    EXPECT_EQ(game.G.Game.LevelNumber, 3);
    EXPECT_EQ(game.G.Game.LevelOffset, 2);
}

TEST(HeroCheck, AtTheLevelChangeALevelWithoutAHeroIsSkippedAndNothingCountsForIt) {
    // [playable, no hero, playable]: after level 1 the refused level is
    // reported and skipped, level 3 is played as number 3, and winning it
    // counts for level 3 alone.
    struct Case {
        std::vector<std::string> levels;
        // The record is the level number less the offset: 3 - 0 = 3 in the first case, 3 - 2 = 1
        // where the set starts again.
        int32_t record;  // the record played after level 1
        int32_t offset;
    };
    // The grid expected at the end, parsed once for both cases. EXPECT_TRUE is used inside the
    // lambda because the ASSERT macros return without a value and cannot stand in a function that
    // returns one.
    const LevelGrid good = [] {
        LevelGrid grid{};
        EXPECT_TRUE(ParseLevelText(GoodLevel, grid));
        return grid;
    }();
    const Case cases[] = {
        {{GoodLevel, NoHero, GoodLevel}, 3, 0},
        {{GoodLevel, NoHero}, 1, 2},  // the set starts again
    };
    for (const Case& c : cases) {
        SetGame game(c.levels);
        NewGame(game.G);
        game.Tick(64);
        ASSERT_EQ(game.G.Game.Status, GameStatus::Ready);
        // The ticks only bring the level to Ready. The test sets Playing itself, so that
        // CompleteLevel wins the level without a route having to be played.
        game.G.Game.Status = GameStatus::Playing;
        CompleteLevel(game.G);
        game.View.CarryOut();
        // Drops the events of the first level, so that the count below sees the level change
        // alone.
        game.View.TakeEvents();
        const int32_t lives = game.G.Game.Lives;
        // Pending points move into the score while the level ends, so the two are compared as a
        // sum. Counting up leaves the sum the same; points given for the refused level would
        // change it.
        const int32_t pending = game.G.Game.ScorePending + game.G.Game.Score;
        // Stops at the first tick that leaves Ending, with the next level chosen but not yet
        // played. The limit of 64 keeps a level that never ends from hanging the test.
        for (int tick = 0; tick < 64 && game.G.Game.Status == GameStatus::Ending; ++tick) {
            game.Tick();
        }
        const std::vector<std::string> events = game.View.TakeEvents();
        // Exactly one message: the refused level is reported, and not again on a later tick.
        EXPECT_EQ(std::count(events.begin(), events.end(), "message: Level 2 of map set Vaskel has no hero"), 1);
        EXPECT_EQ(game.G.Game.LevelNumber, 3);
        EXPECT_EQ(game.G.Game.LevelOffset, c.offset);
        EXPECT_EQ(game.G.Game.LevelNumber - game.G.Game.LevelOffset, c.record);
        EXPECT_EQ(game.G.Game.Lives, lives);
        EXPECT_EQ(game.G.Game.ScorePending + game.G.Game.Score, pending);
        game.Tick(64);
        ASSERT_EQ(game.G.Game.Status, GameStatus::Ready);
        game.G.Game.Status = GameStatus::Playing;
        CompleteLevel(game.G);
        game.View.CarryOut();
        EXPECT_EQ(game.Folder.SolveCount("Vaskel", 2), 0);
        // Where the set starts again, record 1 is won at the start and once more as number 3,
        // which makes 2. In the other case record 3 is won once.
        EXPECT_EQ(game.Folder.SolveCount("Vaskel", c.record), c.record == 1 ? 2 : 1);
        EXPECT_EQ(game.G.CurrentLevel.Grid, good);
    }
}

// Runs the real program through the shell. Its normal output is thrown away and its error output
// goes to a file, which the redirection empties for each case. Without --level the run starts at
// the good first level and ends with 0; a refused level gives 3 and one line of text.
TEST(HeroCheck, TheRunnerEndsWithTheMessageAndExitCodeThree) {
    GameFolder folder;
    folder.WriteSet("Broken", {GoodLevel, NoHero, TwoHeroes});
    struct Case {
        const char* level;
        int exitCode;
        const char* error;
    };
    const Case cases[] = {
        {"", 0, ""},
        {"--level 2", 3, "vaskel-runner: Level 2 of map set Broken has no hero\n"},
        {"--level 3", 3, "vaskel-runner: Level 3 of map set Broken has more than one hero\n"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path err = folder.Path() / "runner.err";
        const std::string command = std::string("'") + VASKEL_RUNNER + "' --data '" + folder.Path().string() +
                                    "' --set Broken --ticks 2 " + c.level + " >/dev/null 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        // system() returns a wait status, not an exit code. WEXITSTATUS means something only if
        // the program ended by itself, so that is checked first.
        ASSERT_TRUE(WIFEXITED(status)) << c.level;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.level;
        const std::vector<uint8_t> text = test::ReadBytes(err);
        EXPECT_EQ(std::string(text.begin(), text.end()), c.error) << c.level;
    }
}

TEST(HeroCheck, CellHelpersKnowTheEdgesOfTheGrid) {
    struct Case {
        int row;
        int col;
        bool inside;
    };
    // Rows run from 0 to 15 and columns from 0 to 27. The cases stand on the last cell and one
    // step past each side, where an off-by-one would show.
    const Case cases[] = {{0, 0, true}, {15, 27, true}, {-1, 0, false}, {0, -1, false},
                          {16, 0, false}, {0, 28, false}, {-3, -3, false}, {15, 28, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsInsideGrid(c.row, c.col), c.inside) << c.row << "," << c.col;
    }
}

// ---------------------------------------------------------------------------
// Counts at the end of their range

TEST(Saturation, WinningALevelSolvedTooOftenKeepsTheLargestCount) {
    SetGame game({GoodLevel});
    LevelRecord level;
    ASSERT_TRUE(LoadLevel(game.Folder.Path(), "Vaskel", 1, level));
    // The count is put into the stored set before the game starts, so the win has to add to a
    // number read back from the file.
    level.SolveCount = INT32_MAX;
    ASSERT_TRUE(SaveLevel(game.Folder.Path(), "Vaskel", 1, level));
    NewGame(game.G);
    game.Tick(64);
    game.G.Game.Status = GameStatus::Playing;
    game.G.Game.Lives = INT32_MAX;
    // The gap of 100 is small enough for the win's points to reach the limit. Lives start at the
    // limit, so a life added without a check would overflow.
    game.G.Game.ScorePending = INT32_MAX - 100;
    CompleteLevel(game.G);
    game.View.CarryOut();
    EXPECT_EQ(game.Folder.SolveCount("Vaskel", 1), INT32_MAX);
    EXPECT_EQ(game.G.Game.Lives, INT32_MAX);
    EXPECT_EQ(game.G.Game.ScorePending, INT32_MAX);
}

TEST(Saturation, TheScoreStopsAtItsLargestValue) {
    SetGame game({GoodLevel});
    NewGame(game.G);
    game.G.Game.Score = INT32_MAX - 5;
    game.G.Game.ScorePending = 250;
    // 300 calls are enough for 250 points even at one point a call. Just 5 points fit into the
    // score; the other 245 are used up, so pending still ends at 0 and the count-up can finish.
    for (int i = 0; i < 300; ++i) {
        CountPendingScore(game.G);
    }
    EXPECT_EQ(game.G.Game.Score, INT32_MAX);
    EXPECT_EQ(game.G.Game.ScorePending, 0);

    game.G.Game.Score = INT32_MAX - 1;
    game.G.Game.ScorePending = INT32_MAX;
    // One call has to settle everything here. The plain sum would be 2147483646 + 2147483647 =
    // 4294967293, far beyond an int32_t.
    CountUpScore(game.G);
    EXPECT_EQ(game.G.Game.Score, INT32_MAX);

    game.G.Game.Score = INT32_MAX;
    game.G.Game.ScorePending = 1500;
    game.G.Game.LevelNumber = 3;
    // The result is the place in the table, counted from 1, while HighScores counts from 0. Points
    // still pending must not push a full score past the limit.
    EXPECT_EQ(InsertHighScore(game.G, 46000.0), 1);
    EXPECT_EQ(game.G.HighScores[0].Score, INT32_MAX);
}

TEST(Saturation, LevelNumbersAtTheEndOfTheRangeStayThere) {
    SetGame game({GoodLevel, GoodLevel, GoodLevel});
    NewGame(game.G);
    game.Tick(64);
    game.G.Game.LevelNumber = INT32_MAX;
    // The record is INT32_MAX - (INT32_MAX - 2) = 2, inside the set of three. As the number cannot
    // grow, number and offset both stay and the game goes on loading.
    game.G.Game.LevelOffset = INT32_MAX - 2;
    game.G.Game.RepeatLevel = false;
    ChangeLevel(game.G);
    EXPECT_EQ(game.G.Game.LevelNumber, INT32_MAX);
    EXPECT_EQ(game.G.Game.LevelOffset, INT32_MAX - 2);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Loading);

    // A game as far as a game can go: the record number is out of every set.
    game.G.Game.LevelOffset = INT32_MIN;
    // Clears the events of the first change, so that the empty list below speaks for the second
    // one alone. There the difference would be 2147483647 + 2147483648 = 4294967295, which does
    // not fit an int32_t either.
    game.View.TakeEvents();
    ChangeLevel(game.G);
    EXPECT_EQ(game.G.Game.LevelNumber, INT32_MAX);
    EXPECT_TRUE(game.View.TakeEvents().empty());
}

// A record can be resumed with a score of at least 0, a level of at least 1 and at least one life.
// The cases stand on both sides of each limit. A refused record gives the IllegalAction event and
// leaves the game as it was, with status None and 0 lives.
TEST(Saturation, OnlyAGameWithLivesALevelAndNoDebtCanBeResumed) {
    struct Case {
        int32_t score;
        int32_t level;
        int32_t lives;
        bool resumable;
    };
    const Case cases[] = {
        {0, 1, 1, true},          {750, 7, 3, true},       {INT32_MAX, INT32_MAX, INT32_MAX, true},
        {0, 1, 0, false},         {0, 1, -5, false},       {0, 1, INT32_MIN, false},
        {0, 0, 3, false},         {0, INT32_MIN, 3, false}, {-1, 1, 3, false},
        {INT32_MIN, 4, 3, false},
    };
    for (const Case& c : cases) {
        const SavedGameRecord record{"x", "Vaskel", c.score, 0, c.level, c.lives};
        EXPECT_EQ(IsResumable(record), c.resumable) << c.score << " " << c.level << " " << c.lives;
        SetGame game({GoodLevel});
        game.G.SavedGameBuffer = record;
        ResumeGame(game.G);
        if (c.resumable) {
            // Just the lives are compared, because with offset 0 the levels 7 and INT32_MAX lie
            // beyond this one-level set.
            EXPECT_EQ(game.G.Game.Lives, c.lives);
        } else {
            EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"IllegalAction"});
            EXPECT_EQ(game.G.Game.Status, GameStatus::None);
            EXPECT_EQ(game.G.Game.Lives, 0);
        }
    }
}

TEST(Saturation, ResumingAtTheLastLevelNumberPlaysIt) {
    SetGame game({GoodLevel});
    // The offset is one less than the level number, so the record is 1, the single level of the
    // set.
    game.G.SavedGameBuffer = SavedGameRecord{"far", "Vaskel", 10, INT32_MAX - 1, INT32_MAX, 2};
    ResumeGame(game.G);
    EXPECT_EQ(game.G.Game.LevelNumber, INT32_MAX);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Loading);
}

// ---------------------------------------------------------------------------
// Key bindings nobody can press

std::vector<uint8_t> OptionsWithKeys(const std::function<void(OptionsRecord&)>& damage) {
    OptionsRecord options;
    options.MusicOn = true;
    options.SoundOn = false;
    options.GameSpeed = 5;
    options.FullScreen = true;
    options.Reserved2 = {0xA2, 0xA3};
    options.Reserved9 = 0xA9;
    options.Reserved74 = {0xB4, 0xB5};
    SetDefaultKeyBindings(options);
    options.Keys[0].KeyCode = 65;  // the player moved Left to A
    damage(options);
    const OptionsRecordBytes bytes = EncodeOptionsRecord(options);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TEST(DamagedKeys, AreReplacedByTheDefaultsOnceWithTheRestOfTheRecordKept) {
    struct Case {
        const char* name;
        std::function<void(OptionsRecord&)> damage;
    };
    // One bad slot is enough to reset them all. In "a key without a name" the damage touches
    // Keys[9] alone, yet Keys[0], which the player had moved to A, must come back as its default
    // too.
    const Case cases[] = {
        {"every key 0", [](OptionsRecord& o) { for (KeyBinding& k : o.Keys) { k = KeyBinding{}; } }},
        {"every key the same", [](OptionsRecord& o) { for (KeyBinding& k : o.Keys) { k = KeyBinding{0, 0, 90}; } }},
        {"a key without a name", [](OptionsRecord& o) { o.Keys[9].KeyCode = 136; }},
        {"the numeric separator", [](OptionsRecord& o) { o.Keys[3].KeyCode = 108; }},
        {"Ctrl alone", [](OptionsRecord& o) { o.Keys[5] = KeyBinding{4, 0, 17}; }},
        {"two commands on Ctrl+A", [](OptionsRecord& o) { o.Keys[12] = KeyBinding{4, 0, 65}; }},
        {"a modifier no keyboard has", [](OptionsRecord& o) { o.Keys[1].ShiftState = 0x08; }},
        {"a key code above the table", [](OptionsRecord& o) { o.Keys[15].KeyCode = 0xFFFF; }},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        GameState g;
        g.ProgramFolder = folder.Path();
        test::WriteBytes(OptionsPath(folder.Path()), OptionsWithKeys(c.damage));
        LoadOptions(g);
        EXPECT_TRUE(g.KeyBindingsReset) << c.name;
        EXPECT_FALSE(KeyBindingsAreDamaged(g.Options)) << c.name;
        for (int n = 1; n <= GameCommandCount; ++n) {
            // Command numbers start at 1 and the Keys array at 0. The mask leaves bits 8 to 15 of
            // the loaded binding out of the comparison; the default is not masked, so it has to
            // hold zeros there.
            EXPECT_EQ(KeyBindingToInt(g.Options.Keys[n - 1]) & 0xFFFF00FFu, KeyBindingToInt(DefaultKeyBinding(n)))
                << c.name << " slot " << n;
        }
        // Everything else as the player left it, in memory and in the file.
        EXPECT_TRUE(g.Options.MusicOn && !g.Options.SoundOn && g.Options.FullScreen) << c.name;
        EXPECT_EQ(g.Options.GameSpeed, 5) << c.name;
        const std::vector<uint8_t> file = test::ReadBytes(OptionsPath(folder.Path()));
        const OptionsRecordBytes expected = EncodeOptionsRecord(g.Options);
        // Loading has already written the repaired record back, so the file must equal the options
        // in memory byte for byte.
        EXPECT_EQ(file, std::vector<uint8_t>(expected.begin(), expected.end())) << c.name;
        // Bytes 2 and 75 are the first byte of Reserved2 and the second of Reserved74, checked as
        // plain numbers because a comparison with the encoder's own output could not show that
        // both had lost them.
        EXPECT_EQ(file[2], 0xA2);
        EXPECT_EQ(file[75], 0xB5);

        // The next start finds a sound file and says nothing.
        GameState next;
        next.ProgramFolder = folder.Path();
        LoadOptions(next);
        EXPECT_FALSE(next.KeyBindingsReset) << c.name;
    }
}

TEST(DamagedKeys, BindingsAPlayerMadeAreKept) {
    test::TempFolder folder;
    // Unusual but usable bindings: three modifiers at once, a nonzero middle field, and the Left
    // arrow on another command. The arrow is free because Keys[0] is on A, so no key is used
    // twice.
    const std::vector<uint8_t> bytes = OptionsWithKeys([](OptionsRecord& o) {
        o.Keys[4] = KeyBinding{ShiftBit | AltBit | CtrlBit, 0x77, 123};  // Shift+Ctrl+Alt+F12
        o.Keys[1] = KeyBinding{0, 0, 37};  // Left arrow, given up by slot 1
    });
    test::WriteBytes(OptionsPath(folder.Path()), bytes);
    GameState g;
    g.ProgramFolder = folder.Path();
    LoadOptions(g);
    EXPECT_FALSE(g.KeyBindingsReset);
    // Nothing was repaired, so the file must keep the very bytes that were written, the 0x77
    // included.
    EXPECT_EQ(test::ReadBytes(OptionsPath(folder.Path())), bytes);
    EXPECT_EQ(g.Options.Keys[4].KeyCode, 123);
}

// ---------------------------------------------------------------------------
// Names in the code page of the stored files

TEST(CodePage, EveryByteComesBackFromItsCharacter) {
    for (int b = 0; b < 256; ++b) {
        // The length is given, so byte 0 makes a string of one character and not an empty one.
        const std::string byte(1, static_cast<char>(b));
        bool lossless = false;
        EXPECT_EQ(Utf8ToCodePage(CodePageToUtf8(byte), &lossless), byte) << b;
        EXPECT_TRUE(lossless) << b;
    }
}

TEST(CodePage, CharactersBeyondLatinOneAreKeptAndOthersAreNot) {
    struct Case {
        const char* text;
        const char* bytes;
        bool lossless;
    };
    // A character outside the code page becomes one question mark however many bytes it takes: the
    // emoji's four bytes give one. The overlong slash gives two, one for each byte, and is never
    // read as a slash.
    const Case cases[] = {
        {"Zdenka", "Zdenka", true},
        {"\xC5\xBE\xC5\xA1", "\x9E\x9A", true},          // ž š
        {"\xE2\x82\xAC 5", "\x80 5", true},              // €
        {"\xC5\x92uvre \xE2\x84\xA2", "\x8C" "uvre \x99", true},  // Œ ™
        {"J\xC3\xBCrgen", "J\xFC" "rgen", true},            // ü
        {"\xC5\x8B", "?", false},                        // ŋ: not in the code page
        {"\xF0\x9F\x98\x80!", "?!", false},              // an emoji
        {"\xC3", "?", false},                            // a broken sequence
        {"\xC0\xAF", "??", false},                       // an overlong '/'
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves the flag alone
        // fails the test.
        bool lossless = !c.lossless;
        EXPECT_EQ(Utf8ToCodePage(c.text, &lossless), c.bytes) << c.text;
        EXPECT_EQ(lossless, c.lossless) << c.text;
    }
    EXPECT_TRUE(IsCodePageCharacter(U'\u017E'));
    EXPECT_TRUE(IsCodePageCharacter(U'\u0178'));
    EXPECT_FALSE(IsCodePageCharacter(U'\u014B'));
    // Lying just beyond Latin-1 is not enough: U+0100 has no place in the code page, though the
    // higher U+017E has.
    EXPECT_FALSE(IsCodePageCharacter(U'\u0100'));
}

TEST(CodePage, AHighScoreNameIsStoredOneByteACharacter) {
    SetGame game({GoodLevel});
    NewGame(game.G);
    game.G.Game.LevelNumber = 2;
    game.G.Game.Score = 1500;
    // The literals are split because a hex escape takes in every hex digit that follows: without
    // the break, the e of "ena" would join \xBE.
    game.View.HighScoreName = Utf8ToCodePage("Bo\xC5\xBE" "ena \xC5\xA0" "ime\xC4\x8D" "ek");  // č is not held
    EndGame(game.G);
    game.View.CarryOut();
    const std::vector<uint8_t> file = test::ReadBytes(HighScoresPath(game.G));
    // Checked before the bytes are read, so that a missing or short file ends the test here.
    ASSERT_EQ(file.size(), HighScoreTableSize);
    // The first byte of the table is the length of the first name, and the name follows it. This
    // one takes 14 bytes, one for each character, where the UTF-8 text had 17.
    const std::string stored(file.begin() + 1, file.begin() + 1 + file[0]);
    EXPECT_EQ(stored, "Bo\x9E" "ena \x8A" "ime?ek");
    EXPECT_EQ(CodePageToUtf8(stored), "Bo\xC5\xBE" "ena \xC5\xA0" "ime?ek");
}

}  // namespace
}  // namespace vaskel

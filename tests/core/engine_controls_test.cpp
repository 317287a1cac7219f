// SPDX-License-Identifier: MIT
#include "engine_test_support.h"

#include "data/VaskelOptions.h"

namespace vaskel {
namespace {

using testing::EngineGame;
using testing::GameFolder;
using testing::LevelText;

// Checks how the engine answers commands on a small level held in memory: the status, the hero's
// pending command, the lives and the reported events are compared with what each key should cause.
// Start leaves the level in Ready, so a test that needs another status writes it into
// G.Game.Status before the key. Reports come back through View.TakeEvents, which also empties the
// list, so a check covers what happened since the last one. Tests that look at saved options point
// ProgramFolder at a temporary folder, because a changed option is written to disk.
const std::string Level = LevelText({{0, "$"}, {14, ".P.....G"}, {15, "########"}});

TEST(EngineControls, WhatEachCommandDoesByStatus) {
    // A row is a starting status, a command and the state expected after it. For an ignored
    // command the row proves that nothing moved: same status, still 5 lives, no event.
    struct Case {
        const char* name;
        GameStatus status;
        GameCommand command;
        GameStatus status2;        // status afterwards
        HeroCommand heroCommand;  // pending command afterwards
        int lives;              // afterwards (5 before)
        bool eligible;          // afterwards (true before)
        // Rows that leave this out are still checked: the empty default means that the command
        // must report nothing.
        std::vector<std::string> events = {};
    };
    const Case cases[] = {
        {"dig key starts play", GameStatus::Ready, cmdDigLeft, GameStatus::Playing, HeroCommand::DigLeft, 5, true},
        {"move key starts play", GameStatus::Ready, cmdMoveUp, GameStatus::Playing, HeroCommand::Up, 5, true},
        {"pause key ignored while ready", GameStatus::Ready, cmdPause, GameStatus::Ready, HeroCommand::None, 5, true},
        {"pause key pauses play", GameStatus::Playing, cmdPause, GameStatus::Paused, HeroCommand::None, 5, true},
        {"pause key pauses a dig", GameStatus::DiggingLeft, cmdPause, GameStatus::Paused, HeroCommand::None, 5, true},
        {"no command stops the hero", GameStatus::Playing, cmdNone, GameStatus::Playing, HeroCommand::Stop, 5, true},
        {"no command ignored while digging", GameStatus::DiggingRight, cmdNone, GameStatus::DiggingRight, HeroCommand::None, 5, true},
        {"moves are taken while digging", GameStatus::DiggingRight, cmdMoveLeft, GameStatus::DiggingRight, HeroCommand::Left, 5, true},
        {"moves are ignored while paused", GameStatus::Paused, cmdMoveLeft, GameStatus::Paused, HeroCommand::None, 5, true},
        {"kill key", GameStatus::Playing, cmdKillHero, GameStatus::Ending, HeroCommand::None, 4, true, {"KillVaskel"}},
        {"kill key ignored while ready", GameStatus::Ready, cmdKillHero, GameStatus::Ready, HeroCommand::None, 5, true},
        {"extra life", GameStatus::Playing, cmdExtraLife, GameStatus::Playing, HeroCommand::None, 6, false},
        {"extra life while ready", GameStatus::Ready, cmdExtraLife, GameStatus::Ready, HeroCommand::None, 6, false},
        {"extra life ignored after the game", GameStatus::GameOver, cmdExtraLife, GameStatus::GameOver, HeroCommand::None, 5, true},
        {"extra life ignored while digging", GameStatus::DiggingLeft, cmdExtraLife, GameStatus::DiggingLeft, HeroCommand::None, 5, true},
        {"skip level", GameStatus::Playing, cmdSkipLevel, GameStatus::Ending, HeroCommand::None, 5, false, {"LevelComplete"}},
        {"skip level ignored while digging", GameStatus::DiggingLeft, cmdSkipLevel, GameStatus::DiggingLeft, HeroCommand::None, 5, true},
        {"end game while ready", GameStatus::Ready, cmdEndGame, GameStatus::GameOver, HeroCommand::None, 5, false, {"GameOver"}},
        {"end game ignored while paused", GameStatus::Paused, cmdEndGame, GameStatus::Paused, HeroCommand::None, 5, true},
    };
    for (const Case& c : cases) {
        EngineGame game;
        game.Start(Level);
        game.G.Game.Status = c.status;
        // The flag starts true so that extra life and skip level can be seen to clear it. The row
        // that ends the game starts with false and therefore expects false, which keeps the high
        // score questions out of this test. The std::string makes this a comparison of text and
        // not of pointers.
        game.G.Game.HighScoreEligible = c.name != std::string("end game while ready");
        // Differs from the 640 checked below, so that value can only come from the skip itself.
        game.G.Game.WipeSize = 650;
        game.Press(c.command);
        EXPECT_EQ(int(game.G.Game.Status), int(c.status2)) << c.name;
        EXPECT_EQ(game.Hero().Command, c.heroCommand) << c.name;
        EXPECT_EQ(game.G.Game.Lives, c.lives) << c.name;
        EXPECT_EQ(game.G.Game.HighScoreEligible, c.eligible) << c.name;
        EXPECT_EQ(game.View.TakeEvents(), c.events) << c.name;
        // Skip level has two rows, and the wipe is set just in the accepted one; the row refused
        // while digging fails the second condition.
        if (c.command == cmdSkipLevel && c.status2 == GameStatus::Ending) {
            EXPECT_EQ(game.G.Game.WipeSize, 640);
        }
    }
}

// Starts from a dig because a pause that came back as Playing would pass unnoticed from Playing.
// The move pressed during the pause must be dropped too, or the hero would set off when play
// resumes.
TEST(EngineControls, PauseKeyReturnsToTheStatusItPaused) {
    EngineGame game;
    game.Start(Level);
    game.G.Game.Status = GameStatus::DiggingRight;
    game.Press(cmdPause);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Paused);
    game.Press(cmdMoveLeft);  // ignored while paused
    game.Press(cmdPause);
    EXPECT_EQ(game.G.Game.Status, GameStatus::DiggingRight);
    EXPECT_EQ(game.Hero().Command, HeroCommand::None);
}

TEST(EngineControls, HighScoreKeyAsksForTheTableAndLeavesThePauseToTheScreen) {
    // The screen pauses the game while the table is up; the rules only ask.
    EngineGame game;
    game.Start(Level);
    game.G.Game.Status = GameStatus::Playing;
    // Goes straight to the rules so that the queued request can be read in G.Events before
    // CarryOut lets the view act on it.
    HandleGameCommand(game.G, cmdHighScores);
    ASSERT_EQ(game.G.Events.size(), 1u);
    EXPECT_EQ(game.G.Events[0].Kind, GameEventKind::HighScoresAsked);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Playing);
    game.View.CarryOut();
    EXPECT_EQ(game.View.HighScoreShows, 1);
}

// A Ready level ignores the pause key but not the button. The second argument of TogglePause
// decides whether a refusal is made known: with true it gives an effect or a notice, with false
// the status stays as it is and nothing is reported.
TEST(EngineControls, PauseButton) {
    EngineGame game;
    game.Start(Level);
    // The button pauses a waiting level too, and returns to it.
    TogglePause(game.G, true);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Paused);
    TogglePause(game.G, true);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Ready);
    EXPECT_EQ(game.View.TakeEvents(), (std::vector<std::string>{"ButtonClick", "ButtonClick"}));
    for (GameStatus status : {GameStatus::None, GameStatus::GameOver, GameStatus::Designing}) {
        game.G.Game.Status = status;
        TogglePause(game.G, true);
        EXPECT_EQ(game.G.Game.Status, status);
        EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"IllegalAction"});
        TogglePause(game.G, false);
        EXPECT_TRUE(game.View.TakeEvents().empty());
    }
    // With the effects off a refusal is a notice.
    game.G.Options.SoundOn = false;
    TogglePause(game.G, true);
    EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"notice: Illegal action"});
}

TEST(EngineControls, SpeedStepsAndTheirLimits) {
    // Speeds run from 1, the slowest, to 5. At either end the command changes nothing and writes
    // no file, yet the view must still have the right interval: speed up at 5 stays at 5 with an
    // interval of 20.
    struct Case {
        int speed;
        GameCommand command;
        int speed2;
        int interval;
        bool saved;
    };
    const Case cases[] = {
        {3, cmdSpeedUp, 4, 28, true},  {5, cmdSpeedUp, 5, 20, false},   {1, cmdSlowDown, 1, 100, false},
        {2, cmdSlowDown, 1, 100, true}, {3, cmdSlowDown, 2, 66, true},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so that an options file saved by an earlier row cannot be
        // taken for one saved by this row.
        GameFolder folder;
        EngineGame game;
        game.G.ProgramFolder = folder.Path();
        game.G.Options.GameSpeed = c.speed;
        game.Press(c.command);
        EXPECT_EQ(game.G.Options.GameSpeed, c.speed2) << c.speed;
        EXPECT_EQ(game.View.FrameInterval, c.interval) << c.speed;
        EXPECT_EQ(std::filesystem::exists(OptionsPath(folder.Path())), c.saved) << c.speed;
        EXPECT_TRUE(game.View.TakeEvents().empty());
    }
    EngineGame game;
    // Values outside 1 to 5 are treated as the nearest limit: 0 gives 100 like speed 1, and 9
    // gives 20 like speed 5.
    game.G.Options.GameSpeed = 0;
    EXPECT_EQ(FrameInterval(game.G), 100);
    game.G.Options.GameSpeed = 9;
    EXPECT_EQ(FrameInterval(game.G), 20);
}

TEST(EngineControls, SoundAndMusicSwitches) {
    GameFolder folder;
    EngineGame game;
    game.G.ProgramFolder = folder.Path();
    // The click is reported for switching off as well as on, although SoundOn is already false
    // once the key has been handled.
    game.Press(cmdToggleSound);
    EXPECT_FALSE(game.G.Options.SoundOn);
    EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"ButtonClick"});
    game.Press(cmdToggleSound);
    EXPECT_TRUE(game.G.Options.SoundOn);
    EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"ButtonClick"});

    game.Press(cmdToggleMusic);
    EXPECT_TRUE(game.G.Options.MusicOn);
    EXPECT_EQ(game.View.MusicStarts, 1);
    game.Press(cmdToggleMusic);
    EXPECT_EQ(game.View.MusicStops, 1);
    // A second state that shares nothing but the folder, so its values must come from the file. It
    // has to show the last switch of each option: sound on again, music off again.
    GameState stored;
    stored.ProgramFolder = folder.Path();
    LoadOptions(stored);
    EXPECT_TRUE(stored.Options.SoundOn);
    EXPECT_FALSE(stored.Options.MusicOn);
}

TEST(EngineControls, StatusTexts) {
    EXPECT_STREQ(StatusOverlayText(GameStatus::None), "None");
    EXPECT_STREQ(StatusOverlayText(GameStatus::GameOver), "Game Over");
    EXPECT_STREQ(StatusOverlayText(GameStatus::DiggingLeft), "Unknown");
    EXPECT_STREQ(StatusOverlayText(GameStatus::DiggingRight), "Unknown");
    // A number outside the enumeration must still give a text and not a null pointer.
    EXPECT_STREQ(StatusOverlayText(static_cast<GameStatus>(42)), "Unknown");
}

}  // namespace
}  // namespace vaskel

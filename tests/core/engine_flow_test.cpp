// SPDX-License-Identifier: MIT
#include "engine_test_support.h"

#include "data/VaskelHighScores.h"

namespace vaskel {
namespace {

using testing::EngineGame;
using testing::GameFolder;
using testing::LevelText;

// Two levels told apart by the hero's column.
const std::vector<std::string> TwoLevels = {
    LevelText({{0, "$"}, {14, ".P.....G"}, {15, "########"}}),
    LevelText({{0, "$"}, {14, "..P....G"}, {15, "########"}}),
};

// A game that plays from a real folder, with the two levels stored as the set "Vaskel". Solve
// counts and high scores go through files here, so tests can read them back. The hero starts in
// column 1 in the first record and in column 2 in the second, which is how HeroCell().Col tells
// which record was loaded.
struct FlowGame : EngineGame {
    GameFolder Folder;

    FlowGame() {
        Folder.WriteSet("Vaskel", TwoLevels);
        G.ProgramFolder = Folder.Path();
    }

    // Runs the wipe-in of a freshly loaded level to its end.
    void OpenWipe() {
        // A failed ASSERT leaves just this helper and not the test that called it, so the checks
        // after the call still run.
        ASSERT_EQ(G.Game.Status, GameStatus::Loading);
        // The wipe grows by 10 a tick from 10. After 63 ticks it stands at 640, and the 64th draws
        // that size and makes the level Ready.
        Tick(64);
        ASSERT_EQ(G.Game.Status, GameStatus::Ready);
    }
};

TEST(EngineFlow, NewGameLoadsLevelOneAndOpensTheWipe) {
    FlowGame game;
    NewGame(game.G);
    EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"StartGame"});
    EXPECT_EQ(game.G.Game.Status, GameStatus::Loading);
    EXPECT_EQ(game.G.Game.LevelNumber, 1);
    EXPECT_EQ(game.G.Game.LevelsInSet, 2);
    EXPECT_EQ(game.G.Game.Lives, 5);
    EXPECT_TRUE(game.G.Game.HighScoreEligible);
    EXPECT_EQ(game.G.Game.WipeSize, 10);
    EXPECT_EQ(game.View.Redraws, 1);  // the play field of the new level
    // One tick short of the end: 10 + 63 * 10 = 640, but the full size has not been drawn yet, so
    // the level is still Loading.
    game.Tick(63);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Loading);
    EXPECT_EQ(game.G.Game.WipeSize, 640);
    game.Tick();  // draws 640 and starts play
    EXPECT_EQ(game.G.Game.Status, GameStatus::Ready);
    EXPECT_EQ(game.HeroCell().Col, 1);
    EXPECT_EQ(game.G.Game.GuardCount, 1);
    // Once play is ready the hero is tracked by his own cell and his starting tile is empty. The
    // stored level still has the figure there.
    EXPECT_EQ(game.Tile(14, 1), TileEmpty);
}

TEST(EngineFlow, WonLevelsCountInTheFileAndTheSetStartsAgain) {
    FlowGame game;
    NewGame(game.G);
    game.OpenWipe();
    game.G.Game.Status = GameStatus::Playing;
    // Drops the StartGame event so that the later check sees what the win alone reported.
    game.View.TakeEvents();
    CompleteLevel(game.G);
    // The rules only ask for the win to be recorded; the solve count in the file changes when the
    // view carries the request out.
    game.View.CarryOut();
    EXPECT_EQ(game.Folder.SolveCount("Vaskel", 1), 1);
    EXPECT_EQ(game.Folder.SolveCount("Vaskel", 2), 0);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Ending);
    EXPECT_EQ(game.G.Game.WipeSize, 640);
    EXPECT_EQ(game.G.Game.ScorePending, 1500);
    EXPECT_EQ(game.G.Game.Lives, 6);
    EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"LevelComplete"});
    // The wipe-out shows the stored level again, figures as tiles.
    EXPECT_EQ(game.Tile(14, 1), TileHero);

    // The closing wipe runs the other way: 640 - 63 * 10 = 10. The level number must not change
    // before the size 10 has been drawn.
    game.Tick(63);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Ending);
    EXPECT_EQ(game.G.Game.WipeSize, 10);
    EXPECT_EQ(game.G.Game.LevelNumber, 1);
    game.Tick();  // draws 10 and changes the level
    EXPECT_EQ(game.G.Game.Status, GameStatus::Loading);
    EXPECT_EQ(game.G.Game.LevelNumber, 2);
    EXPECT_EQ(game.G.Game.LevelOffset, 0);
    EXPECT_EQ(game.G.Game.WipeSize, 10);
    game.OpenWipe();
    EXPECT_EQ(game.HeroCell().Col, 2);
    // The bonus was counted in at the level start, a hundred at a time.
    EXPECT_EQ(game.G.Game.Score, 1500);

    // Past the last level: record 1 again, the number goes on.
    game.G.Game.Status = GameStatus::Playing;
    CompleteLevel(game.G);
    game.View.CarryOut();
    EXPECT_EQ(game.Folder.SolveCount("Vaskel", 2), 1);
    game.Tick(64);
    EXPECT_EQ(game.G.Game.LevelNumber, 3);
    // The record played is the level number less the offset: 3 - 2 = 1. The number can thus go on
    // rising while the set repeats, and the next win is counted for record 1 a second time.
    EXPECT_EQ(game.G.Game.LevelOffset, 2);
    game.OpenWipe();
    EXPECT_EQ(game.HeroCell().Col, 1);
    game.G.Game.Status = GameStatus::Playing;
    CompleteLevel(game.G);
    game.View.CarryOut();
    EXPECT_EQ(game.Folder.SolveCount("Vaskel", 1), 2);
}

TEST(EngineFlow, LevelThatCannotBeReadAgainIsNotWrittenBack) {
    FlowGame game;
    NewGame(game.G);
    game.OpenWipe();
    game.G.Game.Status = GameStatus::Playing;
    // Takes the file away in the middle of play. Recording the win must then not create a new
    // file, while the points and the change of level go on as usual.
    std::filesystem::remove(MapSetPath(game.G.ProgramFolder, "Vaskel"));
    CompleteLevel(game.G);
    game.View.CarryOut();
    EXPECT_FALSE(std::filesystem::exists(MapSetPath(game.G.ProgramFolder, "Vaskel")));
    EXPECT_EQ(game.G.Game.Status, GameStatus::Ending);
    EXPECT_EQ(game.G.Game.ScorePending, 1500);
    // The change of level keeps the level in memory when the file is gone.
    game.Tick(64);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Loading);
    EXPECT_EQ(game.G.Game.LevelNumber, 2);
}

// Death closes from 650 and not 640, which costs one tick more: 64 ticks bring it down to 10 and
// the 65th reloads the level. RepeatLevel keeps the number at 1 through that reload and is cleared
// by it, so a later win moves on normally.
TEST(EngineFlow, DeathReplaysTheLevelAfterALongerWipe) {
    FlowGame game;
    NewGame(game.G);
    game.OpenWipe();
    game.G.Game.Status = GameStatus::Playing;
    game.G.Game.ScorePending = 250;
    game.View.TakeEvents();
    HandleGameCommand(game.G, cmdKillHero);
    EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"KillVaskel"});
    EXPECT_EQ(game.G.Game.Lives, 4);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Ending);
    EXPECT_EQ(game.G.Game.WipeSize, 650);
    EXPECT_TRUE(game.G.Game.RepeatLevel);
    game.Tick(64);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Ending);
    game.Tick();
    EXPECT_EQ(game.G.Game.Status, GameStatus::Loading);
    EXPECT_EQ(game.G.Game.LevelNumber, 1);
    EXPECT_FALSE(game.G.Game.RepeatLevel);
    // The points of the failed try are kept.
    EXPECT_EQ(game.G.Game.Score + game.G.Game.ScorePending, 250);
}

TEST(EngineFlow, LastLifeEndsTheGameAndEntersTheHighScores) {
    FlowGame game;
    // Longer than the table keeps. Its 25 characters are cut to 20, which leaves the space after
    // "Long" at the end of the stored name.
    game.View.HighScoreName = "Abigail of the Long Names";
    NewGame(game.G);
    game.OpenWipe();
    game.G.Game.Status = GameStatus::Playing;
    game.G.Game.Lives = 1;
    game.G.Game.ScorePending = 420;
    game.View.TakeEvents();
    KillHero(game.G);
    game.View.CarryOut();
    EXPECT_EQ(game.View.TakeEvents(), (std::vector<std::string>{"KillVaskel", "GameOver"}));
    EXPECT_EQ(game.G.Game.Status, GameStatus::GameOver);
    EXPECT_EQ(game.G.Game.GuardCount, 0);
    // No tick has run since the 420 points were set pending, so the end of the game must add them
    // all at once; otherwise the high score would be entered too low.
    EXPECT_EQ(game.G.Game.Score, 420);
    EXPECT_EQ(game.View.NameQuestions, 1);
    EXPECT_EQ(game.View.LastNamePlace, 1);
    EXPECT_EQ(game.View.HighScoreShows, 1);
    // Reads the table back through a new state, which needs both the folder and the set name to
    // find it.
    GameState stored;
    stored.ProgramFolder = game.G.ProgramFolder;
    stored.Game.MapSetName = "Vaskel";
    LoadHighScores(stored);
    EXPECT_EQ(stored.HighScores[0].Name, "Abigail of the Long ");
    EXPECT_EQ(stored.HighScores[0].Score, 420);
    EXPECT_EQ(stored.HighScores[0].Level, 1);
}

TEST(EngineFlow, GamesThatDoNotQualifyAskNothing) {
    {
        // The designer's test game is never eligible.
        FlowGame game;
        game.G.Game.LevelNumber = 2;
        PlayDesignerLevel(game.G);
        EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"StartGame"});
        EXPECT_EQ(game.G.Game.LevelNumber, 2);
        EXPECT_FALSE(game.G.Game.HighScoreEligible);
        game.OpenWipe();
        EXPECT_EQ(game.HeroCell().Col, 2);
        // Enough points for a place in an empty table, so that the missing eligibility is the only
        // thing that can keep the questions away.
        game.G.Game.ScorePending = 5000;
        EndGame(game.G);
        game.View.CarryOut();
        EXPECT_EQ(game.View.NameQuestions, 0);
        EXPECT_EQ(game.View.HighScoreShows, 0);
        EXPECT_FALSE(std::filesystem::exists(game.G.ProgramFolder / "High Scores"));
    }
    {
        // An eligible game below ten better ones: the animation alone.
        FlowGame game;
        game.G.Game.MapSetName = "Vaskel";
        LoadHighScores(game.G);
        for (HighScoreEntry& entry : game.G.HighScores) {
            entry.Name = "Better";
            entry.Level = 5;
            entry.Score = 9000;
        }
        // Saved as well as held in memory, so the ten better entries are found in either place.
        // The game below ends with no points and cannot reach the table.
        SaveHighScores(game.G);
        NewGame(game.G);
        game.OpenWipe();
        EndGame(game.G);
        game.View.CarryOut();
        EXPECT_EQ(game.G.Game.Status, GameStatus::GameOver);
        EXPECT_EQ(game.View.NameQuestions, 0);
        EXPECT_EQ(game.View.HighScoreShows, 0);
    }
}

// A designer's game starts at the chosen level but then follows the normal course: the win is
// counted for record 2, and level 3 wraps round to record 1 with an offset of 2.
TEST(EngineFlow, DesignersLevelWonGoesOnWithTheNextLevel) {
    FlowGame game;
    game.G.Game.LevelNumber = 2;
    PlayDesignerLevel(game.G);
    game.OpenWipe();
    game.G.Game.Status = GameStatus::Playing;
    CompleteLevel(game.G);
    game.View.CarryOut();
    EXPECT_EQ(game.Folder.SolveCount("Vaskel", 2), 1);
    game.Tick(64);
    EXPECT_EQ(game.G.Game.LevelNumber, 3);
    EXPECT_EQ(game.G.Game.LevelOffset, 2);
}

TEST(EngineFlow, NewGameAfterGameOverStartsAtOnce) {
    FlowGame game;
    for (int round = 0; round < 2; ++round) {
        NewGame(game.G);
        EXPECT_EQ(game.G.Game.Status, GameStatus::Loading) << round;
        EXPECT_EQ(game.G.Game.LevelNumber, 1) << round;
        EXPECT_EQ(game.G.Game.Score, 0) << round;
        EXPECT_EQ(game.G.Game.Lives, 5) << round;
        game.OpenWipe();
        // Leaves points behind in the first round, which the second NewGame has to clear. It also
        // goes straight to Loading, where resuming after a game closes the old picture first.
        game.G.Game.ScorePending = 300;
        EndGame(game.G);
        game.View.CarryOut();
    }
}

TEST(EngineFlow, StartsThatCannotHappen) {
    {
        FlowGame game;
        game.Folder.WriteSet("Empty", {});
        game.G.Game.MapSetName = "Empty";
        NewGame(game.G);
        EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"IllegalAction"});
        EXPECT_EQ(game.G.Game.Status, GameStatus::None);
    }
    {
        FlowGame game;
        game.G.Game.MapSetName = "Missing";
        // A set that cannot be found throws, while an empty one is refused with an effect. In both
        // cases the status must stay None, so that no half-started game is left.
        EXPECT_THROW(NewGame(game.G), FileError);
        EXPECT_EQ(game.G.Game.Status, GameStatus::None);
    }
    {
        FlowGame game;
        // Beyond the two levels of the set. The message comes first and StartGame is still
        // reported, but no level is opened.
        game.G.Game.LevelNumber = 7;
        PlayDesignerLevel(game.G);
        EXPECT_EQ(game.View.TakeEvents(), (std::vector<std::string>{"message: No more levels", "StartGame"}));
        EXPECT_EQ(game.G.Game.Status, GameStatus::None);
    }
}

TEST(EngineFlow, ResumingASavedGame) {
    // Run once from a fresh program and once over a finished game, since just the second has an
    // old picture to close before the saved level is loaded.
    for (const bool afterAGame : {false, true}) {
        FlowGame game;
        if (afterAGame) {
            NewGame(game.G);
            game.OpenWipe();
            EndGame(game.G);
            game.View.CarryOut();
        }
        game.View.TakeEvents();
        game.G.SavedGameBuffer.MapSetName = "Vaskel";
        game.G.SavedGameBuffer.Score = 900;
        game.G.SavedGameBuffer.LevelNumber = 2;
        // With an offset of 0, level 2 is record 2, which the hero's column 2 confirms at the end.
        game.G.SavedGameBuffer.LevelOffset = 0;
        game.G.SavedGameBuffer.Lives = 3;
        ResumeGame(game.G);
        EXPECT_EQ(game.View.TakeEvents(), (std::vector<std::string>{"notice: Resuming game...", "StartGame"}));
        EXPECT_EQ(game.G.Game.Score, 900);
        EXPECT_EQ(game.G.Game.Lives, 3);
        EXPECT_TRUE(game.G.Game.HighScoreEligible);
        if (afterAGame) {
            // The wipe closes over the old game first.
            EXPECT_EQ(game.G.Game.Status, GameStatus::Ending);
            EXPECT_EQ(game.G.Game.WipeSize, 640);
            game.Tick(64);
        }
        EXPECT_EQ(game.G.Game.Status, GameStatus::Loading);
        EXPECT_EQ(game.G.Game.LevelNumber, 2);
        game.OpenWipe();
        EXPECT_EQ(game.HeroCell().Col, 2);
    }
}

TEST(EngineFlow, GameOverPictureBouncesFourTimes) {
    EngineGame game;
    EndGame(game.G);
    game.View.CarryOut();
    int ticks = 0;
    int highest = 0;
    // The limit of 1000 ends the loop if the bounces never run out; the expected length is 54 + 3
    // * 52 = 210 ticks.
    while (game.G.Game.GameOverBounces > 0 && ticks < 1000) {
        highest = std::max(highest, game.G.Game.GameOverFrame / 2);
        AdvanceGameOver(game.G);
        ++ticks;
        if (game.G.Game.GameOverBounces == 3 && game.G.Game.GameOverStep == 1 && ticks == 54) {
            EXPECT_EQ(game.G.Game.GameOverFrame, 2);
        }
    }
    EXPECT_EQ(ticks, 54 + 3 * 52);
    EXPECT_EQ(highest, 13);
    // The resting frame is whatever the last bounce left. Further ticks must not move it.
    const int rest = game.G.Game.GameOverFrame;
    game.Tick(10);
    EXPECT_EQ(game.G.Game.GameOverFrame, rest);
}

// Points move in large steps first and then singly: 250 gives two steps of 100 and then ones, so
// 51 ticks make 249 and 52 make 250. A large sum such as 12345 gives up 10000 in its first tick.
// Counting goes on while paused and after the game, but not in None.
TEST(EngineFlow, PendingPointsAreCountedInStepByStep) {
    struct Case {
        int pending;
        GameStatus status;
        int ticks;
        int score;
    };
    const Case cases[] = {
        {1500, GameStatus::Paused, 15, 1500}, {1500, GameStatus::Paused, 14, 1400}, {250, GameStatus::GameOver, 2, 200},
        {250, GameStatus::GameOver, 52, 250}, {250, GameStatus::GameOver, 51, 249}, {12345, GameStatus::Playing, 1, 10000},
        {250, GameStatus::None, 10, 0},
    };
    for (const Case& c : cases) {
        EngineGame game;
        game.G.Game.Status = c.status;
        game.G.Game.ScorePending = c.pending;
        for (int t = 0; t < c.ticks; ++t) {
            CountPendingScore(game.G);
        }
        EXPECT_EQ(game.G.Game.Score, c.score) << c.pending << " in " << c.ticks;
        // Points may only move between the two fields, so their sum stays what was pending at the
        // start. In None nothing moves and all 250 are still pending.
        EXPECT_EQ(game.G.Game.Score + game.G.Game.ScorePending, c.status == GameStatus::None ? 250 : c.pending);
    }
}

TEST(EngineFlow, HeroBlinksWhileReady) {
    EngineGame game;
    game.Start(TwoLevels[0]);
    std::vector<bool> shown;
    for (int t = 0; t < 45; ++t) {
        game.Tick();
        shown.push_back(game.G.Game.HeroVisible);
    }
    for (int t = 0; t < 45; ++t) {
        // The hero is seen for ticks 1 to 14, hidden for 15 to 29, seen for 30 to 44 and hidden
        // again at 45. The index is one less than the tick, hence 14, 29 and 44.
        const bool expected = t < 14 || (t >= 29 && t < 44);
        EXPECT_EQ(shown[t], expected) << "tick " << t + 1;
    }
    // The last tick of the loop left the hero hidden, so this shows that leaving Ready brings him
    // back within one tick and cannot freeze him out of sight.
    game.G.Game.Status = GameStatus::Paused;
    game.Tick();
    EXPECT_TRUE(game.G.Game.HeroVisible);
}

}  // namespace
}  // namespace vaskel

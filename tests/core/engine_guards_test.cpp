// SPDX-License-Identifier: MIT
#include "engine_test_support.h"

#include <algorithm>

namespace vaskel {
namespace {

using testing::EngineGame;
using testing::LevelText;

// A guard steps on tick 1 and then on every third tick, and three steps of 6, 7 and 7 pixels make
// one cell 20 pixels wide. The step at tick 10 starts the next cell, 20 pixels on from the one at
// tick 1, which gives the nine ticks.
TEST(EngineGuards, NineTicksPerCell) {
    EngineGame game;
    game.Start(LevelText({{14, "P.........G"}, {15, "###########"}}));
    const int x0 = game.Guard(0).X;
    // The first command starts play and wakes the guard too. The hero runs right and the guard
    // runs left towards him, so the offsets are negative.
    game.Press(cmdMoveRight);
    const int offsets[] = {-6, -6, -6, -13, -13, -13, -20, -20, -20, -26};
    for (int t = 0; t < 10; ++t) {
        game.Tick();
        EXPECT_EQ(game.Guard(0).X - x0, offsets[t]) << "tick " << t + 1;
    }
}

// A guard running left along row 14 towards a hole at (15, 3); the hero waits at (14, 0).
struct TrapGame : EngineGame {
    explicit TrapGame(const std::string& row14 = "P....G") {
        // The chest in row 0 keeps the treasure count above zero. When the last chest is gone a
        // hidden ladder turns into a real one, which would spoil the level that has an h in row
        // 14.
        Start(LevelText({{0, "$"}, {14, row14}, {15, "######"}}));
        // The hole is written straight into the grid without a HoleRecord, so no hole timer closes
        // it while the test runs.
        G.CurrentLevel.Grid[15][3] = TileOpenHole;
        // The flags are derived from the grid and kept apart from it, so they must be computed
        // again after a direct write. Otherwise the cell above the hole would still count as
        // having floor.
        ComputeCellFlags(G);
        // Play is switched on without a key press, so the hero has no command and stays on his
        // cell. An idle guard would stay put as well, which is why its state is set by hand next.
        G.Game.Status = GameStatus::Playing;
        Guard(0).State = FigureState::RunLeft;
    }

    // Ticks until the guard is trapped; returns the number of ticks, or -1.
    int TickUntilTrapped() {
        // The guard needs about 18 ticks for the two cells from column 5 to column 3, and then the
        // fall. The limit of 60 leaves room for that and ends the loop if it is not trapped at
        // all.
        for (int t = 1; t <= 60; ++t) {
            Tick();
            if (Guard(0).State == FigureState::InHole) {
                return t;
            }
        }
        return -1;
    }
};

TEST(EngineGuards, FallsIntoAHoleIsTrappedAndClimbsOut) {
    TrapGame game;
    // A result of -1 means the guard was not trapped, and the checks below would then say nothing,
    // so the test stops here.
    ASSERT_GT(game.TickUntilTrapped(), 0);
    EXPECT_EQ(game.GuardCell(0).Row, 15);
    EXPECT_EQ(game.GuardCell(0).Col, 3);
    EXPECT_EQ(game.Tile(15, 3), TileTrappedGuard);
    EXPECT_EQ(game.Guard(0).HoleTimer, 70);
    // The 75 points for trapping a guard may sit in the score or still be pending, so the sum of
    // both is compared.
    EXPECT_EQ(game.G.Game.Score + game.G.Game.ScorePending, 75);
    // The trapped guard is floor for the flags: the cell above has support.
    EXPECT_EQ(game.G.Flags[14][3] & FlagNoFloor, 0);
    EXPECT_EQ(GuardFrame(game.G, 0), 9);
    // The timer stands at 70 when the guard is trapped. After 69 ticks nothing may have changed,
    // and the single tick below is the 70th.
    game.Tick(69);
    EXPECT_EQ(game.Guard(0).State, FigureState::InHole);
    EXPECT_EQ(game.Tile(15, 3), TileTrappedGuard);
    const int y = game.Guard(0).Y;
    game.Tick();
    EXPECT_EQ(game.Guard(0).State, FigureState::ClimbOut);
    EXPECT_TRUE(game.Guard(0).ClimbingOut);
    // The first climbing step, 8 of the 22 pixels of a cell, is made in the same tick in which the
    // timer runs out. That is why y is read before that tick.
    EXPECT_EQ(game.Guard(0).Y, y - 8);
    // The tile is an open hole again as soon as the climb starts, not when the guard has left the
    // cell.
    EXPECT_EQ(game.Tile(15, 3), TileOpenHole);
    // Out on the cell above, it turns towards the hero, who is to its left.
    for (int t = 0; t < 9 && game.Guard(0).ClimbingOut; ++t) {
        game.Tick();
    }
    EXPECT_EQ(game.GuardCell(0).Row, 14);
    EXPECT_EQ(game.Guard(0).State, FigureState::RunLeft);
    EXPECT_FALSE(game.Guard(0).ClimbingOut);
}

// A trapped guard puts its chest into the cell above the hole, here (14, 3), provided that tile is
// empty. With another tile there the chest stays with the guard, so neither the tile nor the chest
// is lost.
TEST(EngineGuards, TrappedGuardLeavesItsChestAboveOnlyInAnEmptyCell) {
    {
        TrapGame game;
        game.Guard(0).CarriesTreasure = true;
        ASSERT_GT(game.TickUntilTrapped(), 0);
        EXPECT_EQ(game.Tile(14, 3), TileTreasure);
        EXPECT_FALSE(game.Guard(0).CarriesTreasure);
    }
    {
        // Over a hidden ladder it keeps the chest.
        TrapGame game("P..h.G");
        game.Guard(0).CarriesTreasure = true;
        ASSERT_GT(game.TickUntilTrapped(), 0);
        EXPECT_EQ(game.Tile(14, 3), TileHiddenLadder);
        EXPECT_TRUE(game.Guard(0).CarriesTreasure);
    }
}

TEST(EngineGuards, RunningIntoAHoleFromTheSideDoesNotTrap) {
    EngineGame game;
    game.Start(LevelText({{0, "$"}, {14, "P.....G"}, {15, "#######"}}));
    // This hole is in the guard's own row with diggable floor below it, so the guard enters it
    // from column 5 and not by falling.
    game.G.CurrentLevel.Grid[14][4] = TileOpenHole;
    ComputeCellFlags(game.G);
    game.G.Game.Status = GameStatus::Playing;
    game.Guard(0).State = FigureState::RunLeft;
    // Three cells at nine ticks each are 27 ticks, so 30 are enough to get from column 6 through
    // the hole to column 3.
    for (int t = 0; t < 30; ++t) {
        game.Tick();
        EXPECT_NE(game.Guard(0).State, FigureState::InHole) << "tick " << t + 1;
    }
    EXPECT_LE(game.GuardCell(0).Col, 3);
    // The tile must not have become a trapped guard on the way through.
    EXPECT_EQ(game.Tile(14, 4), TileOpenHole);
}

TEST(EngineGuards, AGuardNeverStepsOntoAnother) {
    EngineGame game;
    game.Start(LevelText({{14, "P....GG"}, {15, "#######"}}));
    // Guard 0 is the right one.
    const int left = game.Guard(1).X;
    struct Case {
        int shift;  // of the left guard
        bool blocked;
    };
    // Guard 0 wants the cell where guard 1 starts. Cells are 20 pixels wide, so a shift of -19
    // still leaves one pixel of overlap with that cell and blocks, while -20 puts guard 1 exactly
    // one cell further and frees it.
    for (const Case& c : {Case{0, true}, Case{-19, true}, Case{-20, false}}) {
        game.Guard(1).X = left + c.shift;
        EXPECT_EQ(GuardBlocked(game.G, 0, Direction::Left), c.blocked) << c.shift;
    }
    // Guard 1 goes back to its own cell for the opposite view: the cell to its left is empty, and
    // guard 0 stands to its right.
    game.Guard(1).X = left;
    EXPECT_FALSE(GuardBlocked(game.G, 1, Direction::Left));
    EXPECT_TRUE(GuardBlocked(game.G, 1, Direction::Right));
    // The refused guard stands facing its way.
    game.G.Game.Status = GameStatus::Playing;
    game.Guard(0).State = FigureState::RunLeft;
    game.Guard(1).State = FigureState::Stand;
    game.Guard(1).TickCounter = 2;  // stays put for this tick
    // A counter of 1 runs out in the next update, so guard 0 makes its decision at once.
    game.Guard(0).TickCounter = 1;
    UpdateGuard(game.G, 0);
    EXPECT_EQ(game.Guard(0).State, FigureState::StandLeft);
    EXPECT_EQ(game.GuardCell(0).Col, 6);
}

TEST(EngineGuards, DropsOffARopeThatRunsIntoAWall) {
    EngineGame game;
    game.Start(LevelText({{0, "$"}, {10, "=.G"}, {15, "###"}}));
    // Column 1 becomes a rope between the solid tile in column 0 and empty space, and the guard is
    // then placed on it. Nothing is below until row 15.
    game.G.CurrentLevel.Grid[10][1] = TileRope;
    ComputeCellFlags(game.G);
    EngineGame::Place(game.Guard(0), 10, 1);
    // ResolveGuardMove reads the wanted direction and may replace it. Left is refused by the wall,
    // and the call turns it into Down with the state Falling.
    Direction wanted = Direction::Left;
    FigureState newState = FigureState::Stand;
    EXPECT_TRUE(ResolveGuardMove(game.G, 0, wanted, newState));
    EXPECT_EQ(newState, FigureState::Falling);
    EXPECT_EQ(wanted, Direction::Down);
    // Wanting up in mid air is a fall too.
    wanted = Direction::Up;
    EXPECT_TRUE(ResolveGuardMove(game.G, 0, wanted, newState));
    EXPECT_EQ(newState, FigureState::Falling);
    EXPECT_EQ(wanted, Direction::Down);
}

TEST(EngineGuards, PicksUpAChestWithOneDrawAndDropsWithAnother) {
    // Find generator seeds whose first draw picks up, and does not.
    uint32_t pickSeed = 0;
    uint32_t missSeed = 0;
    // Zero marks a seed that has not been found yet, which is why the search starts at 1. It ends
    // when both kinds of seed are known.
    for (uint32_t seed = 1; pickSeed == 0 || missSeed == 0; ++seed) {
        std::mt19937 probe(seed);
        // A draw below 95 out of 100 picks the chest up. The test can repeat the rule because the
        // standard fixes the sequence of mt19937 for a given seed.
        if (probe() % 100 < 95) {
            // The first seed found is kept; later ones of the same kind do not replace it.
            pickSeed = pickSeed ? pickSeed : seed;
        } else {
            missSeed = missSeed ? missSeed : seed;
        }
    }
    for (const uint32_t seed : {pickSeed, missSeed}) {
        EngineGame game;
        game.Start(LevelText({{0, "$"}, {14, "P....G"}, {15, "######"}}));
        // The chest is put under the guard after the level has started, so it is not in the count.
        // TreasureLeft stays 1 for the chest in row 0.
        game.G.CurrentLevel.Grid[14][5] = TileTreasure;
        game.G.Game.Status = GameStatus::Playing;
        game.Guard(0).State = FigureState::Stand;
        game.Guard(0).TickCounter = 1;
        // Seeding comes after Start, so both generators begin at the same point whatever was drawn
        // before.
        game.G.Random.seed(seed);
        std::mt19937 expected(seed);
        const bool picks = expected() % 100 < 95;
        if (picks) {
            expected();  // the drop draw of a guard that carries a chest
        }
        UpdateGuard(game.G, 0);
        EXPECT_EQ(game.Guard(0).CarriesTreasure, picks) << seed;
        EXPECT_EQ(game.Tile(14, 5) == TileEmpty, picks) << seed;
        // Comparing generators compares their whole state, so one draw too many or too few fails
        // here: two draws are expected after a pick, one after a miss.
        EXPECT_EQ(game.G.Random, expected) << seed;
        // The chest counts as left until the hero gets it.
        EXPECT_EQ(game.G.Game.TreasureLeft, 1);
    }
}

TEST(EngineGuards, KillGuardWithAChestCountsItForTheHero) {
    EngineGame game;
    game.Start(LevelText({{0, "h"}, {5, "$"}, {14, "P...G"}, {15, "#####"}}));
    game.G.CurrentLevel.Grid[5][0] = TileEmpty;  // the chest is carried
    game.Guard(0).CarriesTreasure = true;
    game.G.Game.Status = GameStatus::Playing;
    KillGuard(game.G, 0);
    EXPECT_FALSE(game.Guard(0).CarriesTreasure);
    // The carried chest was the last one, so its count drops to zero and the hidden ladder in row
    // 0 becomes a ladder. The points are 250 for the chest and 75 for the guard.
    EXPECT_EQ(game.G.Game.TreasureLeft, 0);
    EXPECT_EQ(game.ReportedPoints(), 250 + 75);
    EXPECT_EQ(game.Tile(0, 0), TileLadder);
    EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"CollectTreasure"});
    EXPECT_EQ(game.Guard(0).State, FigureState::Respawning);

    // With one guard on the level, -1 and 1 are the nearest indexes outside the range. Both calls
    // must report an error and change no points.
    KillGuard(game.G, -1);
    KillGuard(game.G, 1);
    EXPECT_EQ(game.ReportedPoints(), 0);
    EXPECT_EQ(game.View.TakeEvents(), (std::vector<std::string>{"message: ERROR: KillGuard index below 0",
                                                                "message: ERROR: KillGuard index too large"}));
}

TEST(EngineGuards, RespawnPlaces) {
    {
        // No empty cell anywhere below the top row: the top left cell.
        EngineGame game;
        std::string text = LevelText({});
        // Row 0 is left out, so it is the sole row with free cells, and the search for a place
        // begins below it.
        for (int r = 1; r < LevelRows; ++r) {
            game.G.CurrentLevel.Grid[r].fill(TileSolidFloor);
        }
        const std::mt19937 before = game.G.Random;
        const CellPoint cell = RespawnCell(game.G);
        EXPECT_EQ(cell.Row, 0);
        EXPECT_EQ(cell.Col, 0);
        EXPECT_EQ(game.G.Random, before);  // no draw
    }
    {
        // The hero's cell does not count: row 1 has only the hero's cell free.
        EngineGame game;
        // Row 1 has one gap, and the hero is in it. In row 2 chests fill all but columns 18, 19
        // and 27, and the hidden ladder in column 19 counts as free.
        game.Start(LevelText({{1, "###P########################"},
                              {2, "$$$$$$$$$$$$$$$$$$.h$$$$$$$."},
                              {3, "#"}}));
        game.G.Random.seed(7);
        std::mt19937 expected(7);
        // One draw modulo the three free cells picks the place, counted from the left.
        const int k = static_cast<int>(expected() % 3);
        const int cols[] = {18, 19, 27};
        const CellPoint cell = RespawnCell(game.G);
        EXPECT_EQ(cell.Row, 2);
        EXPECT_EQ(cell.Col, cols[k]);
    }
}

TEST(EngineGuards, ReappearingTakesTwentyThreeTicks) {
    EngineGame game;
    game.Start(LevelText({{0, "$"}, {14, "P.......G"}, {15, "#########"}}));
    game.G.Game.Status = GameStatus::Playing;
    KillGuard(game.G, 0);
    std::vector<int> frames;
    for (int t = 1; t <= 23; ++t) {
        // The timer starts at 23 and falls by one with each update, so after tick t it is 23 - t.
        // frames[6] belongs to tick 7 with the timer at 16, and frames[7] to tick 8 with 15, where
        // the picture changes.
        UpdateGuard(game.G, 0);
        frames.push_back(GuardFrame(game.G, 0));
        EXPECT_EQ(game.Guard(0).State, t < 23 ? FigureState::Respawning : FigureState::Stand) << t;
    }
    // New1 while the timer is 16 or more, New2 for 8 to 15, New3 below.
    EXPECT_EQ(frames[0], 14);
    EXPECT_EQ(frames[6], 14);
    EXPECT_EQ(frames[7], 15);
    EXPECT_EQ(frames[14], 15);
    EXPECT_EQ(frames[15], 16);
    EXPECT_EQ(frames[21], 16);
    EXPECT_EQ(frames[22], 9);
}

TEST(EngineGuards, PictureFollowsStateAndPhase) {
    struct Case {
        FigureState state;
        int phase;
        int frame;
    };
    // Standing states ignore the phase, as StandRight with phase 2 still gives 3. Climbing down
    // runs through the climbing pictures backwards, and DigLeft, which is a state of the hero,
    // gives 0.
    const Case cases[] = {{FigureState::Idle, 1, 0},      {FigureState::StandLeft, 0, 0},  {FigureState::StandRight, 2, 3}, {FigureState::InHole, 0, 9},
                          {FigureState::RunLeft, 1, 1},   {FigureState::RunRight, 2, 5},   {FigureState::RopeLeft, 1, 11},  {FigureState::RopeRight, 0, 13},
                          {FigureState::ClimbOut, 2, 8},  {FigureState::ClimbUp, 0, 6},    {FigureState::ClimbDown, 1, 7},  {FigureState::Falling, 1, 9},
                          {FigureState::DigLeft, 0, 0}};
    EngineGame game;
    // No level is loaded here, so the count is set by hand to make index 0 an existing guard.
    game.G.Game.GuardCount = 1;
    for (const Case& c : cases) {
        game.Guard(0).State = c.state;
        game.Guard(0).StepPhase = c.phase;
        EXPECT_EQ(GuardFrame(game.G, 0), c.frame) << int(c.state) << "/" << c.phase;
    }
}

TEST(EngineGuards, TouchingTheHero) {
    struct Case {
        int dx;
        int dy;
        FigureState state;
        bool touches;
    };
    // A touch needs at most 10 pixels across and at most 11 down, half a cell each way, and both
    // limits are included. The corner case (10, 11) shows that the axes are judged separately. A
    // respawning guard touches nobody, even at distance zero.
    const Case cases[] = {
        {10, 0, FigureState::RunLeft, true},  {-10, 0, FigureState::RunLeft, true},  {11, 0, FigureState::RunLeft, false},
        {0, 11, FigureState::RunLeft, true},  {0, -11, FigureState::RunLeft, true},  {0, 12, FigureState::RunLeft, false},
        {0, 22, FigureState::Stand, false},   {20, 0, FigureState::Stand, false},    {0, 0, FigureState::Respawning, false},
        {10, 11, FigureState::Stand, true},
    };
    for (const Case& c : cases) {
        EngineGame game;
        game.Start(LevelText({{0, "$"}, {14, "P.......G"}, {15, "#########"}}));
        game.G.Game.Status = GameStatus::Playing;
        game.Guard(0).X = game.Hero().X + c.dx;
        game.Guard(0).Y = game.Hero().Y + c.dy;
        game.Guard(0).State = c.state;
        EXPECT_EQ(GuardTouchesHero(game.G, 0), c.touches) << c.dx << "," << c.dy;
        // Events from before the check are skipped by remembering the length of the list.
        const size_t first = game.G.Events.size();
        CheckGuardCollisions(game.G);
        EXPECT_EQ(game.G.Game.Status, c.touches ? GameStatus::Ending : GameStatus::Playing) << c.dx << "," << c.dy;
        // The rules report the catch; the life is the session's to take.
        const bool caught = std::any_of(game.G.Events.begin() + static_cast<std::ptrdiff_t>(first),
                                        game.G.Events.end(),
                                        [](const GameEvent& e) { return e.Kind == GameEventKind::HeroCaught; });
        EXPECT_EQ(caught, c.touches) << c.dx << "," << c.dy;
        EXPECT_EQ(game.G.Game.Lives, 5);
        // AnswerPlay handles the events from that index on, and this is where the life goes from 5
        // to 4.
        AnswerPlay(game.G, first);
        EXPECT_EQ(game.G.Game.Lives, c.touches ? 4 : 5);
    }
}

TEST(EngineGuards, NoCatchWhileTheHeroDigsButWhenTheDigEnds) {
    EngineGame game;
    game.Start(LevelText({{0, "$"}, {14, ".P......G"}, {15, "#########"}}));
    game.Press(cmdDigLeft);
    game.Tick();
    // A guard over the hero that stays where it is.
    game.Guard(0).X = game.Hero().X + 5;
    game.Guard(0).Y = game.Hero().Y;
    game.Guard(0).State = FigureState::InHole;
    // The guard waits in its hole state until the timer runs out, and 1000 ticks are far more than
    // the test uses.
    game.Guard(0).HoleTimer = 1000;
    // These are ticks 2 to 12, the rest of the dig. Unlike a direct call of CheckGuardCollisions,
    // Tick also answers the events, so the life is already gone after tick 13.
    game.Tick(11);
    EXPECT_EQ(game.G.Game.Status, GameStatus::DiggingLeft);
    EXPECT_EQ(game.G.Game.Lives, 5);
    game.Tick();  // the hole is dug: play again, and he is caught
    EXPECT_EQ(game.G.Game.Status, GameStatus::Ending);
    EXPECT_EQ(game.G.Game.Lives, 4);
}

}  // namespace
}  // namespace vaskel

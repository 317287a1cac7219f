// SPDX-License-Identifier: MIT
#include "engine_test_support.h"

namespace vaskel {
namespace {

using testing::EngineGame;
using testing::LevelText;

// Position of the hero after each of the first ticks of a level's first move.
TEST(EngineHero, FirstMoveAndSixTicksPerCell) {
    // One table serves both axes: vertical selects the coordinate that must change, and the other
    // one must stay as it was.
    struct Case {
        const char* name;
        std::string level;
        GameCommand command;
        bool vertical;
        std::vector<int> offsets;  // pixels from the start after ticks 1, 2, ...
    };
    // The hero steps on ticks 1 and 2 and then on every second tick. Running steps of 6, 7 and 7
    // pixels make a cell of 20, and climbing steps of 8, 7 and 7 make one of 22. Three steps at
    // two ticks each are the six ticks per cell.
    const Case cases[] = {
        {"running", LevelText({{14, "P......"}, {15, "#######"}}), cmdMoveRight, false,
         {6, 13, 13, 20, 20, 26, 26, 33, 33, 40, 40, 46}},
        {"climbing", LevelText({{11, ".H"}, {12, ".H"}, {13, ".H"}, {14, ".P"}, {15, "##"}}), cmdMoveUp, true,
         {-8, -15, -15, -22, -22, -30, -30, -37, -37, -44, -44, -52}},
    };
    for (const Case& c : cases) {
        EngineGame game;
        game.Start(c.level);
        if (c.vertical) {
            // The level text has the hero's sign in this cell, so the ladder he starts on has to
            // be added afterwards and the flags computed again.
            game.G.CurrentLevel.Grid[14][1] = TileLadder;
            ComputeCellFlags(game.G);
        }
        const int x0 = game.Hero().X;
        const int y0 = game.Hero().Y;
        game.Press(c.command);
        // The press itself starts play, before any tick has run.
        EXPECT_EQ(game.G.Game.Status, GameStatus::Playing) << c.name;
        for (size_t t = 0; t < c.offsets.size(); ++t) {
            game.Tick();
            const int moved = c.vertical ? game.Hero().Y - y0 : game.Hero().X - x0;
            EXPECT_EQ(moved, c.offsets[t]) << c.name << " tick " << t + 1;
            EXPECT_EQ(c.vertical ? game.Hero().X : game.Hero().Y, c.vertical ? x0 : y0) << c.name;
        }
        EXPECT_EQ(game.Hero().State, c.vertical ? FigureState::ClimbUp : FigureState::RunRight) << c.name;
    }
}

TEST(EngineHero, NothingHappensBeforeTheFirstCommand) {
    EngineGame game;
    game.Start(LevelText({{14, "P....G"}, {15, "######"}}));
    // Play is on, but no command has been given. It is the first command that wakes the figures,
    // so hero and guard must both stay idle.
    game.G.Game.Status = GameStatus::Playing;
    // The whole state is copied, so the positions can be compared after the ticks.
    const GameState before = game.G;
    game.Tick(20);
    EXPECT_EQ(game.Hero().X, before.Game.Hero.X);
    EXPECT_EQ(game.Hero().State, FigureState::Idle);
    EXPECT_EQ(game.Guard(0).X, before.Game.Guards[0].X);
    EXPECT_EQ(game.Guard(0).State, FigureState::Idle);
}

TEST(EngineHero, StopKeyStopsOnTheNextCellInTheRunningPicture) {
    EngineGame game;
    game.Start(LevelText({{14, "P......"}, {15, "#######"}}));
    game.Press(cmdMoveRight);
    // After two ticks he is 13 pixels on his way, between two cells, so the stop has to wait until
    // he reaches the next cell.
    game.Tick(2);
    game.Press(cmdNone);
    // Releasing the keys while he runs gives the command Stop, not None.
    EXPECT_EQ(game.Hero().Command, HeroCommand::Stop);
    game.Tick(20);
    EXPECT_EQ(game.HeroCell().Col, 1);
    EXPECT_EQ(game.Hero().StepPhase, 0);
    EXPECT_EQ(game.Hero().X, CellToPixel(14, 1).X);
    // He keeps the running state while he stands still, and with phase 0 that shows the first
    // running picture.
    EXPECT_EQ(game.Hero().State, FigureState::RunRight);
    EXPECT_EQ(HeroFrame(game.G), 3);  // RunRight1
    // He goes on by himself once a move key is pressed again.
    game.Press(cmdMoveLeft);
    // A standing hero looks for a new command every second tick, so two ticks are enough.
    game.Tick(2);
    EXPECT_EQ(game.Hero().State, FigureState::RunLeft);
}

TEST(EngineHero, RunsOffAnEdgeFallsAndGoesOnAfterLanding) {
    EngineGame game;
    game.Start(LevelText({{12, "P"}, {13, "#"}, {15, "#####"}}));
    game.Press(cmdMoveRight);
    // He arrives on (12, 1) at tick 4 and decides there at tick 6. There is no floor below, so the
    // fall begins with that decision.
    game.Tick(6);
    EXPECT_EQ(game.Hero().State, FigureState::Falling);
    // The fall leaves the command alone, and that is why he runs on after landing without a new
    // key press.
    EXPECT_EQ(game.Hero().Command, HeroCommand::Right);
    // Two rows are six steps of the fall, made at ticks 6, 8, 10, 12, 14 and 16.
    game.Tick(10);  // tick 16: arrived on row 14
    EXPECT_EQ(game.Hero().State, FigureState::Falling);
    EXPECT_EQ(game.Hero().Y, CellToPixel(14, 1).Y);
    EXPECT_EQ(HeroFrame(game.G), 9);
    game.Tick(2);  // tick 18: lands and runs on
    EXPECT_EQ(game.Hero().State, FigureState::RunRight);
    // The decision after landing already makes the first running step of 6 pixels.
    EXPECT_EQ(game.Hero().X, CellToPixel(14, 1).X + 6);
    EXPECT_EQ(game.Hero().Y, CellToPixel(14, 1).Y);
}

TEST(EngineHero, RopesCatchAndRelease) {
    {
        // Running left towards a rope goes hand over hand.
        EngineGame game;
        game.Start(LevelText({{10, "--P"}, {11, "###"}}));
        game.Press(cmdMoveLeft);
        // He starts on firm floor, but the cell he moves to holds a rope, so the very first step
        // already has the rope state.
        game.Tick();
        EXPECT_EQ(game.Hero().State, FigureState::RopeLeft);
    }
    {
        // Down on a rope over empty space lets go.
        EngineGame game;
        game.Start(LevelText({{10, "P---"}, {11, "#"}, {15, "####"}}));
        game.Press(cmdMoveRight);
        // Tick 6 is the decision on (10, 1), so at tick 7 he is between two rope cells. The press
        // of Down takes effect on the next cell and not at once.
        game.Tick(7);
        EXPECT_EQ(game.Hero().State, FigureState::RopeRight);
        game.Press(cmdMoveDown);
        game.Tick(5);  // tick 12: decision on (10, 2)
        EXPECT_EQ(game.HeroCell().Col, 2);
        EXPECT_EQ(game.Hero().State, FigureState::Falling);
        // Four rows at six ticks each are 24 ticks, so 40 are enough for the fall to row 14.
        game.Tick(40);
        EXPECT_EQ(game.HeroCell().Row, 14);
    }
    {
        // A hero falling with no command stays on the first rope he reaches.
        EngineGame game;
        game.Start(LevelText({{5, "P"}, {9, ".-"}, {15, "##"}}));
        game.G.Game.Status = GameStatus::Playing;
        // He is moved from column 0 into mid air above the rope in column 1, so that nothing but
        // the rope can stop him before row 14.
        EngineGame::Place(game.Hero(), 5, 1);
        game.Hero().State = FigureState::Falling;
        // With no command he holds on to the rope, whereas the pending Down in the case above made
        // him let go.
        game.Hero().Command = HeroCommand::None;
        game.Tick(60);
        EXPECT_EQ(game.HeroCell().Row, 9);
        EXPECT_EQ(game.HeroCell().Col, 1);
        EXPECT_EQ(game.Hero().StepPhase, 0);
        EXPECT_EQ(game.Hero().Y, CellToPixel(9, 1).Y);
    }
}

TEST(EngineHero, DigRules) {
    struct Case {
        const char* name;
        std::string level;  // the hero stands on (14, 5) unless moved
        // These tiles are written after the level has started, for example a ladder or rope in the
        // hero's own cell, where the text already has his sign.
        std::vector<std::pair<CellPoint, uint8_t>> tiles = {};
        CellPoint hero = {14, 5};
        int guardShift = 0;  // pixels the guard of the level is moved to the right
        bool left = true;
        // Refusal is the default, so a case that gives just a name and a level expects that
        // digging left is not allowed.
        bool allowed = false;
    };
    const std::string floor = "##########";
    // Three things decide: the tile to dig must be diggable floor, the cell above it must be free
    // of guards, chests and ladders, and the hero needs support. A ladder or rope in his own cell
    // supports him, and so does a guard, chest, rope or hidden ladder below him. Empty space, an
    // open hole and a trap door do not. A guard shifted by one pixel already overlaps the cell
    // beside him.
    const Case cases[] = {
        {"diggable floor below-left", LevelText({{14, ".....P"}, {15, floor}}), {}, {14, 5}, 0, true, true},
        {"solid floor below-left", LevelText({{14, ".....P"}, {15, "####=#####"}})},
        {"trap door below-left", LevelText({{14, ".....P"}, {15, "####T#####"}})},
        {"ladder below-left", LevelText({{14, ".....P"}, {15, "####H#####"}})},
        {"open hole below-left", LevelText({{14, ".....P"}, {15, floor}}), {{{15, 4}, TileOpenHole}}},
        {"open hole below the hero", LevelText({{14, ".....P"}, {15, floor}}), {{{15, 5}, TileOpenHole}}},
        {"guard beside", LevelText({{14, "....GP"}, {15, floor}})},
        {"guard partly over the cell beside", LevelText({{14, "...G.P"}, {15, floor}}), {}, {14, 5}, 1},
        {"guard just clear of the cell beside", LevelText({{14, "...G.P"}, {15, floor}}), {}, {14, 5}, 0, true,
         true},
        {"chest beside", LevelText({{14, "....$P"}, {15, floor}})},
        {"ladder beside", LevelText({{14, "....HP"}, {15, floor}})},
        {"hidden ladder beside", LevelText({{0, "$"}, {14, "....hP"}, {15, floor}}), {}, {14, 5}, 0, true, true},
        {"open hole beside", LevelText({{14, ".....P"}, {15, floor}}), {{{14, 4}, TileOpenHole}}, {14, 5}, 0, true,
         true},
        {"bottom row", LevelText({{15, ".....P"}})},
        {"left edge", LevelText({{14, "P"}, {15, floor}}), {}, {14, 0}},
        {"standing on a trapped guard", LevelText({{14, ".....P"}, {15, floor}}), {{{15, 5}, TileTrappedGuard}},
         {14, 5}, 0, true, true},
        {"on a ladder over empty", LevelText({{14, ".....P"}, {15, "#####."}}), {{{14, 5}, TileLadder}}, {14, 5}, 0,
         true, true},
        {"on a rope over empty", LevelText({{14, ".....P"}, {15, "#####."}}), {{{14, 5}, TileRope}}, {14, 5}, 0,
         true, true},
        {"in mid air over empty", LevelText({{14, ".....P"}, {15, "#####."}})},
        {"in mid air over a trap door", LevelText({{14, ".....P"}, {15, "#####T"}})},
        {"on a guard's head", LevelText({{14, ".....P"}, {15, "#####G"}}), {}, {14, 5}, 0, true, true},
        {"over a chest", LevelText({{14, ".....P"}, {15, "#####$"}}), {}, {14, 5}, 0, true, true},
        {"over a rope", LevelText({{14, ".....P"}, {15, "#####-"}}), {}, {14, 5}, 0, true, true},
        {"over a hidden ladder", LevelText({{0, "$"}, {14, ".....P"}, {15, "#####h"}}), {}, {14, 5}, 0, true, true},
        {"right: diggable floor below-right", LevelText({{14, ".....P"}, {15, floor}}), {}, {14, 5}, 0, false, true},
        {"right: chest beside", LevelText({{14, ".....P$"}, {15, floor}}), {}, {14, 5}, 0, false, false},
        {"right: right edge", LevelText({{14, "...........................P"}, {15, std::string(28, '#')}}), {},
         {14, 27}, 0, false, false},
    };
    for (const Case& c : cases) {
        EngineGame game;
        game.Start(c.level);
        for (const auto& [cell, tile] : c.tiles) {
            game.G.CurrentLevel.Grid[cell.Row][cell.Col] = tile;
        }
        // This has to follow the tile changes, because the flags would otherwise describe the
        // level as it was loaded.
        ComputeCellFlags(game.G);
        EngineGame::Place(game.Hero(), c.hero.Row, c.hero.Col);
        // Most of these levels have no guard, and then there is nothing to shift.
        if (game.G.Game.GuardCount > 0) {
            game.Guard(0).X += c.guardShift;
        }
        const bool allowed = c.left ? CanDigLeft(game.G, c.hero.Row, c.hero.Col)
                                    : CanDigRight(game.G, c.hero.Row, c.hero.Col);
        EXPECT_EQ(allowed, c.allowed) << c.name;
    }
}

TEST(EngineHero, DigAsFirstMoveWakesGuardsAndLeavesNoCommand) {
    EngineGame game;
    game.Start(LevelText({{14, ".P.......G"}, {15, "##########"}}));
    game.Press(cmdDigLeft);
    // The press stores the command, and the next tick carries it out.
    EXPECT_EQ(game.Hero().Command, HeroCommand::DigLeft);
    game.Tick();
    EXPECT_EQ(game.G.Game.Status, GameStatus::DiggingLeft);
    EXPECT_EQ(game.Hero().State, FigureState::DigLeft);
    // The command is used up when the dig starts, so he does not dig again when it ends.
    EXPECT_EQ(game.Hero().Command, HeroCommand::None);
    EXPECT_EQ(HeroFrame(game.G), 14);
    ASSERT_EQ(game.G.Game.Holes.size(), 1u);
    const HoleRecord& hole = game.G.Game.Holes[0];
    EXPECT_EQ(hole.Row, 15);
    EXPECT_EQ(hole.Col, 0);
    EXPECT_TRUE(hole.Digging);
    // A dig has four phases of three ticks, so it takes 12 ticks after this one. The 200 ticks of
    // the open hole are set now but start to count when it is open.
    EXPECT_EQ(hole.PhaseTimer, 3);
    EXPECT_EQ(hole.OpenTimer, 200);
    EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"DigHole"});
    // The guard woke and already moved in this tick.
    EXPECT_EQ(game.Guard(0).State, FigureState::RunLeft);
    EXPECT_EQ(game.Guard(0).X, CellToPixel(14, 9).X - 6);
}

TEST(EngineHero, DigFromAGuardsHeadLeavesDownPending) {
    EngineGame game;
    game.Start(LevelText({{13, ".P"}, {14, "#G"}, {15, "##"}}));
    game.G.Game.Status = GameStatus::Playing;
    game.Hero().State = FigureState::Stand;
    // A counter of 1 makes the hero decide in the very next tick, as if he had just finished a
    // step.
    game.Hero().TickCounter = 1;
    game.Guard(0).State = FigureState::Stand;  // standing still under the hero
    game.Hero().Command = HeroCommand::DigLeft;
    game.Tick();
    EXPECT_EQ(game.G.Game.Status, GameStatus::DiggingLeft);
    // On firm floor the dig leaves no command behind. Standing on a guard he is left with Down
    // instead, which stays pending during the dig.
    EXPECT_EQ(game.Hero().Command, HeroCommand::Down);
}

TEST(EngineHero, OnlyTheFourMoveCommandsMoveTheHero) {
    struct Case {
        HeroCommand command;
        Direction move;  // MoveOfCommand
        int colStep;     // where the hero on solid floor went after a while: -1, 0 or +1
    };
    const Case cases[] = {
        {HeroCommand::None, Direction::None, 0},      {HeroCommand::Up, Direction::Up, 0},
        {HeroCommand::Down, Direction::Down, 0},      {HeroCommand::Left, Direction::Left, -1},
        {HeroCommand::Right, Direction::Right, +1},   {HeroCommand::DigLeft, Direction::None, 0},
        {HeroCommand::DigRight, Direction::None, 0},  {HeroCommand::Stop, Direction::None, 0},
    };
    for (const Case& c : cases) {
        const int command = static_cast<int>(c.command);
        EXPECT_EQ(MoveOfCommand(c.command), c.move) << command;
        // Solid floor cannot be dug and there is no ladder: a command he
        // cannot carry out leaves him on his cell and stays pending.
        EngineGame game;
        game.Start(LevelText({{14, "...P..."}, {15, "======="}}));
        game.G.Game.Status = GameStatus::Playing;
        game.Hero().State = FigureState::Stand;
        game.Hero().TickCounter = 1;
        game.Hero().Command = c.command;
        // Twelve ticks are time for about two cells, so a command that moves him shows clearly in
        // his column.
        game.Tick(12);
        const int step = game.HeroCell().Col - 3;
        // This reduces the distance to its sign, so two cells to the right give 1 - 0 = 1 and the
        // exact distance does not matter.
        EXPECT_EQ((step > 0) - (step < 0), c.colStep) << command;
        EXPECT_EQ(game.HeroCell().Row, 14) << command;
        EXPECT_EQ(game.Hero().Command, c.command) << command;
        EXPECT_EQ(game.G.Game.Status, GameStatus::Playing) << command;
    }
}

TEST(EngineHero, ChestsAreTakenUnlessRunAcrossInMidAir) {
    struct Case {
        const char* name;
        std::string level;
        bool taken;
    };
    // In the second level the cell below the chest is empty, so the hero begins to fall there and
    // leaves the chest where it is.
    const Case cases[] = {
        {"chest on the floor", LevelText({{13, "P$."}, {14, "###"}}), true},
        {"chest over empty space", LevelText({{13, "P$."}, {14, "#.#"}, {15, "###"}}), false},
    };
    for (const Case& c : cases) {
        EngineGame game;
        game.Start(c.level);
        game.Press(cmdMoveRight);
        // He reaches the chest's cell at tick 4, but chests are taken with the decision at tick 6.
        game.Tick(6);
        EXPECT_EQ(game.Tile(13, 1) == TileEmpty, c.taken) << c.name;
        EXPECT_EQ(game.G.Game.TreasureLeft, c.taken ? 0 : 1) << c.name;
        EXPECT_EQ(game.G.Game.ScorePending + game.G.Game.Score, c.taken ? 250 : 0) << c.name;
    }
}

TEST(EngineHero, LastChestInTheTopRowWinsOnlyAtTheNextCell) {
    EngineGame game;
    game.Start(LevelText({{0, "P$.."}, {1, "####"}}));
    game.Press(cmdMoveRight);
    // At tick 6 he takes the chest on (0, 1). He is in the top row with no chest left, yet play
    // goes on, because the win is noticed at his next decision, two ticks after he arrives on (0,
    // 2).
    game.Tick(6);
    EXPECT_EQ(game.G.Game.TreasureLeft, 0);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Playing);
    EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"CollectTreasure"});
    game.Tick(5);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Playing);
    game.Tick();  // tick 12: the decision on (0, 2)
    EXPECT_EQ(game.G.Game.Status, GameStatus::Ending);
    EXPECT_EQ(game.HeroCell().Col, 2);
    // The earlier TakeEvents emptied the list, so the chest is not reported a second time.
    EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"LevelComplete"});
}

TEST(EngineHero, PictureFollowsStateAndPhase) {
    struct Case {
        FigureState state;
        int phase;
        int frame;
    };
    // RopeLeft and RopeRight share the pictures 10 to 13 but order them differently, so phase 2
    // gives 13 to the left and 10 to the right. An idle hero shows picture 3, where an idle guard
    // shows 0.
    const Case cases[] = {{FigureState::Idle, 0, 3},      {FigureState::StandLeft, 2, 0},  {FigureState::Stand, 1, 9},     {FigureState::RunLeft, 2, 2},
                          {FigureState::RunRight, 1, 4},  {FigureState::RopeLeft, 2, 13},  {FigureState::RopeRight, 1, 12}, {FigureState::RopeRight, 2, 10},
                          {FigureState::ClimbUp, 1, 7},   {FigureState::ClimbDown, 0, 8},  {FigureState::Falling, 2, 9},   {FigureState::DigLeft, 1, 14},
                          {FigureState::DigRight, 0, 15}, {FigureState::Respawning, 0, 0}};
    EngineGame game;
    for (const Case& c : cases) {
        game.Hero().State = c.state;
        game.Hero().StepPhase = c.phase;
        EXPECT_EQ(HeroFrame(game.G), c.frame) << int(c.state) << "/" << c.phase;
    }
}

}  // namespace
}  // namespace vaskel

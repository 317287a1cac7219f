// SPDX-License-Identifier: MIT
#include "engine_test_support.h"

namespace vaskel {
namespace {

using testing::EngineGame;
using testing::LevelText;

// A level where the hero digs right as his first move: the hole is (15, 2).
const std::string DigLevel = LevelText({{0, "$"}, {14, ".P...."}, {15, "######"}});

// The dig starts at tick 1 and the hole is open at tick 13. It stays open for 200 ticks, starts to
// close at 213, and is floor again at 231 after three closing phases of six ticks each.
TEST(EngineHoles, TimelineOfOneHole) {
    EngineGame game;
    game.Start(DigLevel);
    game.Press(cmdDigRight);
    game.Tick();  // tick 1: the dig starts
    ASSERT_EQ(game.G.Game.Holes.size(), 1u);
    EXPECT_EQ(HoleFrame(game.G, game.G.Game.Holes[0]), 1);  // HoleDigRight1
    struct Expect {
        int tick;
        uint8_t tile;
        GameStatus status;
        FigureState heroState;
        bool closing;
        int frame;  // -1: no hole left
    };
    // The rows sit on both sides of a change, such as 12 and 13 or 230 and 231, so a timer that is
    // off by one tick fails.
    const Expect expected[] = {
        {4, TileDiggableFloor, GameStatus::DiggingRight, FigureState::DigRight, false, 2},
        {12, TileDiggableFloor, GameStatus::DiggingRight, FigureState::DigRight, false, 4},
        {13, TileOpenHole, GameStatus::Playing, FigureState::StandRight, false, 8},
        {212, TileOpenHole, GameStatus::Playing, FigureState::StandRight, false, 8},
        {213, TileOpenHole, GameStatus::Playing, FigureState::StandRight, true, 5},
        {219, TileOpenHole, GameStatus::Playing, FigureState::StandRight, true, 6},
        {230, TileOpenHole, GameStatus::Playing, FigureState::StandRight, true, 7},
        {231, TileDiggableFloor, GameStatus::Playing, FigureState::StandRight, false, -1},
    };
    int tick = 1;
    for (const Expect& e : expected) {
        // The table holds absolute ticks, so the difference is run: the first row needs 4 - 1 = 3
        // more.
        game.Tick(e.tick - tick);
        tick = e.tick;
        EXPECT_EQ(game.Tile(15, 2), e.tile) << "tick " << tick;
        EXPECT_EQ(game.G.Game.Status, e.status) << "tick " << tick;
        EXPECT_EQ(game.Hero().State, e.heroState) << "tick " << tick;
        if (e.frame < 0) {
            EXPECT_TRUE(game.G.Game.Holes.empty()) << "tick " << tick;
            // The record is gone once the hole is full, so there is no Holes[0] left to look at.
            continue;
        }
        ASSERT_EQ(game.G.Game.Holes.size(), 1u) << "tick " << tick;
        EXPECT_EQ(game.G.Game.Holes[0].Closing, e.closing) << "tick " << tick;
        EXPECT_EQ(HoleFrame(game.G, game.G.Game.Holes[0]), e.frame) << "tick " << tick;
    }
    // The open hole changed the flags: the cell above it has no floor.
    EXPECT_EQ(game.G.Flags[14][2] & FlagNoFloor, 0);
}

TEST(EngineHoles, HeroInAFillingHoleDiesWhenItIsFull) {
    EngineGame game;
    game.Start(DigLevel);
    game.Press(cmdDigRight);
    game.Tick(13);  // open now
    game.Press(cmdMoveRight);
    // At tick 53 he has run onto (14, 2) and dropped into the hole. He stays there, since the
    // floor on both sides shuts him in.
    game.Tick(40);
    EXPECT_EQ(game.HeroCell().Row, 15);
    EXPECT_EQ(game.HeroCell().Col, 2);
    // The events so far, such as the dig, are thrown away, so that the last check sees the death
    // alone.
    game.View.TakeEvents();
    game.Tick(230 - 53);  // tick 230: filling, not yet full
    EXPECT_EQ(game.G.Game.Status, GameStatus::Playing);
    EXPECT_EQ(game.G.Game.Lives, 5);
    game.Tick();  // tick 231
    EXPECT_EQ(game.G.Game.Status, GameStatus::Ending);
    EXPECT_EQ(game.G.Game.Lives, 4);
    EXPECT_TRUE(game.G.Game.RepeatLevel);
    EXPECT_TRUE(game.G.Game.Holes.empty());
    EXPECT_EQ(game.View.TakeEvents(), std::vector<std::string>{"KillVaskel"});
}

TEST(EngineHoles, OtherHolesGoOnWhileTheHeroDigs) {
    EngineGame game;
    game.Start(LevelText({{0, "$"}, {14, "....P...."}, {15, "#########"}}));
    game.Press(cmdDigLeft);
    game.Tick(13);
    game.Press(cmdDigRight);
    // The hero looked at his cell in tick 13 with nothing to do; his next
    // decision, and the second dig, come two ticks later.
    game.Tick();
    EXPECT_EQ(game.G.Game.Holes.size(), 1u);
    game.Tick();
    ASSERT_EQ(game.G.Game.Holes.size(), 2u);
    EXPECT_EQ(game.G.Game.Status, GameStatus::DiggingRight);
    game.Tick(3);  // tick 18
    // The hole opened at tick 13 and has counted ticks 14 to 18. Four of those fall into the
    // second dig, which therefore does not stop it.
    EXPECT_EQ(game.G.Game.Holes[0].OpenTimer, 200 - 5);
    // The second dig began at tick 15, and after three ticks it enters its next phase.
    EXPECT_EQ(game.G.Game.Holes[1].Phase, 1);
}

// A filling hole at (15, 3) about to become floor, with guards placed around it.
TEST(EngineHoles, WhoDiesWhenAHoleFills) {
    struct Placed {
        CellPoint cell;
        FigureState state;
        int yShift;
    };
    struct Case {
        const char* name;
        std::vector<Placed> guards;
        std::vector<bool> dies;
    };
    // A guard counts as inside by its place and state: trapped, running through, or still falling
    // from the cell above. One that has made its first climbing step of 8 pixels escapes. When two
    // qualify, the fill kills just the first.
    const Case cases[] = {
        {"trapped guard", {{{15, 3}, FigureState::InHole, 0}}, {true}},
        {"guard falling in from above", {{{14, 3}, FigureState::Falling, 0}}, {true}},
        {"guard stepping up out of it", {{{15, 3}, FigureState::ClimbOut, -8}}, {false}},
        {"guard that walked in from the side", {{{15, 3}, FigureState::RunLeft, 0}}, {true}},
        {"only the first of two", {{{15, 3}, FigureState::InHole, 0}, {{14, 3}, FigureState::Falling, 0}}, {true, false}},
    };
    for (const Case& c : cases) {
        EngineGame game;
        game.Start(LevelText({{0, "$"}, {14, "P"}, {15, "##########"}}));
        game.G.Game.Status = GameStatus::Playing;
        game.G.CurrentLevel.Grid[15][3] = TileOpenHole;
        HoleRecord hole;
        hole.Row = 15;
        hole.Col = 3;
        hole.Closing = true;
        hole.Phase = 2;
        // Phase 2 is the last closing phase, and one tick of it is left, so a single update fills
        // the hole.
        hole.PhaseTimer = 1;
        game.G.Game.Holes.push_back(hole);
        // The level text has no guards, so the count is set by hand before they are placed.
        game.G.Game.GuardCount = static_cast<int>(c.guards.size());
        for (size_t i = 0; i < c.guards.size(); ++i) {
            GuardRecord& guard = game.Guard(static_cast<int>(i));
            EngineGame::Place(guard, c.guards[i].cell.Row, c.guards[i].cell.Col);
            guard.Y += c.guards[i].yShift;
            guard.State = c.guards[i].state;
            guard.HoleTimer = 50;
        }
        // This generator repeats the draws of the game's own one, so the game must start from the
        // same seed for the columns to agree.
        std::mt19937 draws(1);
        // Hole updates run alone here, so the guards are judged exactly where they were placed.
        UpdateHoles(game.G);
        EXPECT_EQ(game.Tile(15, 3), TileDiggableFloor) << c.name;
        EXPECT_TRUE(game.G.Game.Holes.empty()) << c.name;
        for (size_t i = 0; i < c.guards.size(); ++i) {
            const GuardRecord& guard = game.Guard(static_cast<int>(i));
            EXPECT_EQ(guard.State == FigureState::Respawning, c.dies[i]) << c.name << " guard " << i;
            if (c.dies[i]) {
                // Row 1 is empty: one draw below its 28 cells picks the place.
                const int col = static_cast<int>(draws() % 28);
                EXPECT_EQ(guard.X, CellToPixel(1, col).X) << c.name;
                EXPECT_EQ(guard.Y, CellToPixel(1, col).Y) << c.name;
                EXPECT_EQ(guard.RespawnTimer, 23) << c.name;
                EXPECT_EQ(game.ReportedPoints(), 75) << c.name;
            }
        }
    }
}

TEST(EngineHoles, NothingMovesOutsidePlay) {
    // These are the states outside play. Holes do run while the hero digs, so the two digging
    // states are not in the list.
    for (GameStatus status : {GameStatus::Ready, GameStatus::Paused, GameStatus::Ending, GameStatus::GameOver}) {
        EngineGame game;
        game.Start(DigLevel);
        HoleRecord hole;
        hole.Row = 15;
        hole.Col = 2;
        hole.Digging = true;
        // During play one update would lower this timer, so an unchanged 3 shows that nothing ran.
        hole.PhaseTimer = 3;
        game.G.Game.Holes.push_back(hole);
        game.G.Game.Status = status;
        UpdateHoles(game.G);
        EXPECT_EQ(game.G.Game.Holes[0].PhaseTimer, 3) << int(status);
    }
}

}  // namespace
}  // namespace vaskel

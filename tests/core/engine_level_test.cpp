// SPDX-License-Identifier: MIT
#include "engine_test_support.h"

namespace vaskel {
namespace {

using testing::EngineGame;
using testing::LevelText;

// Checks the level geometry, the move flags of each cell and the state in which a level starts.
// The geometry tests compare fixed numbers, while the others draw a small grid as text and load it
// through EngineGame. Put only fills the grid, so a test using it must then compute the flags or
// call StartLevel itself; Start does both and leaves the level ready. Guard indexes follow the
// order in which StartLevel finds the guards, so they depend on the drawing.
TEST(EngineGeometry, CellsAndPixels) {
    // The two corners fix the scale at 20 pixels per column and 22 per row from (71, 68): column
    // 27 gives 71 + 27 * 20 = 611 and row 15 gives 68 + 15 * 22 = 398.
    EXPECT_EQ(CellToPixel(0, 0).X, 71);
    EXPECT_EQ(CellToPixel(0, 0).Y, 68);
    EXPECT_EQ(CellToPixel(15, 27).X, 611);
    EXPECT_EQ(CellToPixel(15, 27).Y, 398);
    // Left of and above the play field truncates toward zero.
    EXPECT_EQ(PixelToCell(60, 50).Row, 0);
    EXPECT_EQ(PixelToCell(60, 50).Col, 0);
    EXPECT_EQ(PixelToCell(611, 398).Row, 15);
    EXPECT_EQ(PixelToCell(611, 398).Col, 27);
    // (630 - 71) / 20 is still 27, but one pixel further 560 / 20 gives 28, one past the last
    // column. The result is not clamped, so it needs a range check before it serves as an index.
    EXPECT_EQ(PixelToCell(630, 419).Col, 27);
    EXPECT_EQ(PixelToCell(631, 420).Col, 28);
}

// Neither 20 nor 22 divides evenly by three, so the phases differ in length and only their sum is
// exact. A sum that is off would leave figures beside the cell grid after a step.
TEST(EngineGeometry, ThreeStepsMakeOneCell) {
    struct Case {
        Direction direction;
        int dx;
        int dy;
    };
    const Case cases[] = {{Direction::Up, 0, -22}, {Direction::Down, 0, 22}, {Direction::Left, -20, 0}, {Direction::Right, 20, 0}, {Direction::None, 0, 0}};
    for (const Case& c : cases) {
        int x = 0;
        int y = 0;
        for (int phase = 0; phase < 3; ++phase) {
            x += StepOffset(c.direction, phase).X;
            y += StepOffset(c.direction, phase).Y;
        }
        EXPECT_EQ(x, c.dx) << int(c.direction);
        EXPECT_EQ(y, c.dy) << int(c.direction);
    }
    EXPECT_EQ(StepOffset(Direction::Right, 0).X, 6);
    EXPECT_EQ(StepOffset(Direction::Down, 0).Y, 8);
    EXPECT_EQ(StepOffset(Direction::Up, 2).Y, -7);
    EXPECT_EQ(StepOffset(static_cast<Direction>(9), 1).X, 0);
}

// A state with the top bit set, such as Falling | 0x80 below, keeps its direction. Standing and
// respawning figures have none.
TEST(EngineGeometry, DirectionOfStateLooksAtLowSevenBits) {
    EXPECT_EQ(DirectionOfState(FigureState::RunLeft), Direction::Left);
    EXPECT_EQ(DirectionOfState(FigureState::RopeRight), Direction::Right);
    EXPECT_EQ(DirectionOfState(FigureState::ClimbOut), Direction::Up);
    EXPECT_EQ(DirectionOfState(FigureState::Falling), Direction::Down);
    EXPECT_EQ(DirectionOfState(static_cast<FigureState>(static_cast<uint8_t>(FigureState::Falling) | 0x80)), Direction::Down);
    EXPECT_EQ(DirectionOfState(FigureState::Stand), Direction::None);
    EXPECT_EQ(DirectionOfState(FigureState::Respawning), Direction::None);
}

TEST(EngineGeometry, BoxesSharingAnEdgePixelOverlap) {
    // Both corners belong to the box, so it is 20 by 22 pixels. A box starting at x = 19 shares
    // its last column, while one starting at 20 only touches it.
    const PixelBox a{0, 0, 19, 21};
    EXPECT_TRUE(BoxesOverlap(a, PixelBox{19, 21, 40, 40}));
    EXPECT_FALSE(BoxesOverlap(a, PixelBox{20, 0, 39, 21}));
    EXPECT_FALSE(BoxesOverlap(a, PixelBox{0, 22, 19, 43}));
}

struct FlagCase {
    const char* name;
    std::string level;
    int row;
    int col;
    CellFlags flags;
    // Cells set to run-time codes after the text is read.
    std::vector<std::pair<CellPoint, uint8_t>> extra = {};
};

TEST(EngineCellFlags, TableOfCells) {
    // A sideways move counts as a rope move when the cell or its neighbour is a rope: in "-.." on
    // row 15, cell 1 gets FlagRopeLeft towards the rope and FlagRunRight towards the empty cell.
    // An empty cell without a floor loses its sideways moves, while a ladder or a rope keeps them.
    const FlagCase cases[] = {
        {"empty cell right of a rope on the bottom row", LevelText({{15, "-.."}}), 15, 1,
         FlagRopeLeft | FlagRunRight},
        {"rope cell beside empty", LevelText({{15, "-.."}}), 15, 0, FlagRopeRight},
        {"empty above empty is only no-floor", LevelText({{14, "...."}}), 14, 1, FlagNoFloor},
        {"ladder above empty keeps its sideways moves", LevelText({{13, ".#."}, {14, ".H."}}), 14, 1,
         FlagRunLeft | FlagRunRight | FlagNoFloor},
        {"rope above empty keeps its sideways moves", LevelText({{14, ".-."}}), 14, 1,
         FlagRopeLeft | FlagRopeRight | FlagNoFloor},
        {"empty on floor", LevelText({{14, "..."}, {15, "###"}}), 14, 1, FlagRunLeft | FlagRunRight},
        {"above a trap door there is no floor", LevelText({{14, "..."}, {15, "#T#"}}), 14, 1, FlagNoFloor},
        {"above a ladder", LevelText({{14, "..."}, {15, "#H#"}}), 14, 1,
         FlagRunLeft | FlagRunRight | FlagLadderBelow},
        {"above an open hole there is no floor", LevelText({{14, "..."}, {15, "###"}}), 14, 1, FlagNoFloor,
         {{{15, 1}, TileOpenHole}}},
        {"above a trapped guard there is floor", LevelText({{14, "..."}, {15, "###"}}), 14, 1,
         FlagRunLeft | FlagRunRight, {{{15, 1}, TileTrappedGuard}}},
        {"trap door and trapped guard block sideways", LevelText({{14, "T.."}, {15, "###"}}), 14, 1,
         0, {{{14, 2}, TileTrappedGuard}}},
        {"an open hole beside does not block", LevelText({{14, "..."}, {15, "###"}}), 14, 1,
         FlagRunLeft | FlagRunRight, {{{14, 0}, TileOpenHole}}},
        {"floor and solid floor block sideways", LevelText({{14, "#.="}, {15, "###"}}), 14, 1, 0},
        {"ladder climbs into empty", LevelText({{13, "..."}, {14, ".H."}, {15, "###"}}), 14, 1,
         FlagClimbUp | FlagRunLeft | FlagRunRight},
        {"ladder under floor cannot climb", LevelText({{13, ".#."}, {14, ".H."}, {15, "###"}}), 14, 1,
         FlagRunLeft | FlagRunRight},
        {"ladder in row 0 never climbs", LevelText({{0, ".H."}, {1, "###"}}), 0, 1, FlagRunLeft | FlagRunRight},
        {"bottom row never falls", LevelText({{15, "..."}}), 15, 1, FlagRunLeft | FlagRunRight},
        {"left edge has no left move", LevelText({{15, ".."}}), 15, 0, FlagRunRight},
        {"right edge has no right move", LevelText({{15, "...........................$"}}), 15, 27, FlagRunLeft},
    };
    for (const FlagCase& c : cases) {
        EngineGame game;
        game.Put(c.level);
        for (const auto& [cell, tile] : c.extra) {
            game.G.CurrentLevel.Grid[cell.Row][cell.Col] = tile;
        }
        // The flags are derived from the grid, so this must follow the extra tiles; otherwise the
        // open hole at (15, 1) would still count as floor.
        ComputeCellFlags(game.G);
        EXPECT_EQ(int(game.G.Flags[c.row][c.col]), int(c.flags)) << c.name;
    }
}

// Every tile the game can put into a cell, put into every cell of a busy
// level (edges, corners, ladders under ropes, chests over holes): rebuilding
// the flags around the changed cell must give the whole grid the same flags as
// rebuilding them all.
TEST(EngineCellFlags, RebuildAroundOneCellMatchesWholeGrid) {
    EngineGame game;
    game.Put(LevelText({{0, "H-$.#H..-----..Hh"},
                        {1, "H.#T=HG.#H..$.H#h"},
                        {2, "#-H-#.$H-.P#=##HT"},
                        {3, "H..H.-----H..H..="},
                        {14, ".H-.$#H.-G.#$.H..-T"},
                        {15, "#H#-.H$#..=H#T##.H"}}));
    // A hole open and a guard trapped in another, as in play.
    game.G.CurrentLevel.Grid[15][4] = TileOpenHole;
    game.G.CurrentLevel.Grid[2][11] = TileTrappedGuard;
    ComputeCellFlags(game.G);
    // The flags are saved with the grid they match, because the partial rebuild relies on the
    // flags outside its reach being right already.
    const LevelGrid start = game.G.CurrentLevel.Grid;
    const CellFlagGrid startFlags = game.G.Flags;
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            // Walks the tile codes as numbers, so a tile added after TileTrappedGuard is not tried
            // until this bound moves.
            for (uint8_t tile = TileEmpty; tile <= TileTrappedGuard; ++tile) {
                // Restored for each tile, so that one cell at most differs from the start.
                game.G.CurrentLevel.Grid = start;
                game.G.Flags = startFlags;
                game.G.CurrentLevel.Grid[r][c] = tile;
                ComputeCellFlagsAround(game.G, r, c);
                const CellFlagGrid around = game.G.Flags;
                ComputeCellFlags(game.G);
                ASSERT_TRUE(around == game.G.Flags) << "tile " << int(tile) << " at " << r << "," << c;
            }
        }
    }
}

TEST(EngineStartLevel, TakesFiguresOutAndCountsChests) {
    EngineGame game;
    game.G.Game.ScorePending = 320;
    game.G.Game.Score = 1000;
    game.G.Game.Holes.push_back(HoleRecord{});
    game.Put(LevelText({{0, "GG..h"},
                        {3, "..$..P"},
                        {14, "G.G.G.$G.G"},
                        {15, "##########"}}));
    // Called directly, not through game.Start, which would take the events away before the last
    // one is checked.
    StartLevel(game.G);

    // Seven guards are drawn, but only five get a record; the two in row 0 come last in the scan.
    EXPECT_EQ(game.G.Game.GuardCount, 5);
    // Bottom row first, right to left.
    const CellPoint expected[] = {{14, 9}, {14, 7}, {14, 4}, {14, 2}, {14, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(game.GuardCell(i).Row, expected[i].Row) << i;
        EXPECT_EQ(game.GuardCell(i).Col, expected[i].Col) << i;
        EXPECT_EQ(game.Guard(i).State, FigureState::Idle);
        EXPECT_EQ(game.Guard(i).TickCounter, 1);
    }
    // The two guards found last are gone with their tiles.
    EXPECT_EQ(game.Tile(0, 0), TileEmpty);
    EXPECT_EQ(game.Tile(0, 1), TileEmpty);
    EXPECT_EQ(game.Tile(14, 9), TileEmpty);
    EXPECT_EQ(game.Tile(3, 5), TileEmpty);
    EXPECT_EQ(game.HeroCell().Row, 3);
    EXPECT_EQ(game.HeroCell().Col, 5);
    EXPECT_EQ(game.Hero().State, FigureState::Idle);
    EXPECT_EQ(game.Hero().TickCounter, 1);
    EXPECT_EQ(game.G.Game.TreasureLeft, 2);
    // Chests left: the hidden ladder stays hidden.
    EXPECT_EQ(game.Tile(0, 4), TileHiddenLadder);
    // Points are the session's: the rules leave them as they were.
    EXPECT_EQ(game.G.Game.Score, 1000);
    EXPECT_EQ(game.G.Game.ScorePending, 320);
    EXPECT_TRUE(game.G.Game.Holes.empty());
    ASSERT_FALSE(game.G.Events.empty());
    EXPECT_EQ(game.G.Events.back().Kind, GameEventKind::PlayFieldChanged);
    EXPECT_EQ(game.G.Game.HeroBlinkTimer, 15);
    EXPECT_TRUE(game.G.Game.HeroVisible);
}

TEST(EngineStartLevel, LevelWithoutChestsShowsItsLaddersAtOnce) {
    EngineGame game;
    game.Put(LevelText({{13, "h"}, {14, "hP"}, {15, "##"}}));
    StartLevel(game.G);
    EXPECT_EQ(game.Tile(14, 0), TileLadder);
    EXPECT_EQ(game.Tile(13, 0), TileLadder);
    // Changing the tile alone is not enough: the revealed ladder must also have its climb flag.
    EXPECT_TRUE(game.G.Flags[14][0] & FlagClimbUp);
    EXPECT_TRUE(game.View.Events.empty());  // no sound for the ladders
}

TEST(EngineQueries, GuardsAndHeroCells) {
    EngineGame game;
    game.Start(LevelText({{13, "..G.P"}, {14, "..G.."}, {15, "#####"}}));
    EXPECT_TRUE(HeroAt(game.G, 13, 4));
    EXPECT_FALSE(HeroAt(game.G, -1, 4));
    EXPECT_FALSE(HeroAt(game.G, 13, 28));
    // Looks one row down, so the guard standing in (14, 2) itself does not count there, and row 15
    // has nothing below it.
    EXPECT_TRUE(GuardBelow(game.G, 13, 2));
    EXPECT_FALSE(GuardBelow(game.G, 14, 2));
    EXPECT_FALSE(GuardBelow(game.G, 15, 2));
    EXPECT_EQ(GuardAtCell(game.G, 14, 2), 0);
    EXPECT_EQ(GuardAtCell(game.G, 13, 2), 1);
    EXPECT_EQ(GuardAtCell(game.G, 13, 3), NoGuard);
    // A guard one pixel into the next cell overlaps it.
    EXPECT_FALSE(GuardOverlapsCell(game.G, 13, 3));
    // Guard 1 stands at x = 71 + 2 * 20 = 111 and covers 111 to 130. One pixel further it reaches
    // 131, where column 3 begins.
    game.Guard(1).X += 1;
    EXPECT_TRUE(GuardOverlapsCell(game.G, 13, 3));
}

}  // namespace
}  // namespace vaskel

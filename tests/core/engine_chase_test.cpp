// SPDX-License-Identifier: MIT
#include "engine_test_support.h"

namespace vaskel {
namespace {

using testing::EngineGame;
using testing::LevelText;

// Checks how a guard picks its way to the hero on small levels drawn as text, with P for the hero,
// G for the guard, H for ladders and # for floor. LevelText takes row numbers with their text, and
// EngineGame starts a game from the result. The table of situations runs ChooseGuardDirection as a
// whole, while the later tests call the helpers that judge ladders, columns and gaps with a row
// and columns of their own. The table test recomputes the cell flags after placing extra tiles and
// before asking for a direction.
struct ChaseCase {
    const char* name;
    std::string level;  // guard 0 is the only guard
    // Set on the guard just before the question. In the first two cases it faces away from the
    // expected direction, so the answer cannot simply be taken from it.
    FigureState guardState;
    Direction expected;
    bool stops = false;  // the rule itself makes the guard stand
    // Tiles put under the figures after the level start.
    std::vector<std::pair<CellPoint, uint8_t>> tiles = {};
};

// Columns that lead exactly to the hero's row are ranked by distance: with the guard at column 10,
// ladders at 8 and 13 give left, and ladders at 8 and 12 are a tie that goes right. Without an
// exact one, a column that ends above the hero's row beats a nearer one that ends below it, both
// on the way down and on the way up.
TEST(EngineChase, TableOfSituations) {
    const std::string floor(28, '#');
    // When every way down ends too early, depth comes before distance: column 14 reaches row 12
    // and wins over column 8, which is nearer but ends at row 11. The two ladder top cases differ
    // in column 5 of row 11, where a hole between guard and hero turns running right into standing
    // still.
    const ChaseCase cases[] = {
        {"same floor, hero to the left", LevelText({{14, "..P....G"}, {15, floor}}), FigureState::RunRight, Direction::Left},
        {"same floor, hero to the right", LevelText({{14, "..G....P"}, {15, floor}}), FigureState::RunLeft, Direction::Right},
        {"ladder top on the hero's row with a gap between",
         LevelText({{0, "$"}, {10, "...G....P"}, {11, "###H#.###"}, {12, "###H#####"}, {13, floor}}), FigureState::RunRight,
         Direction::None, true},
        {"ladder top without a gap runs at the hero",
         LevelText({{0, "$"}, {10, "...G....P"}, {11, "###H#####"}, {12, "###H#####"}, {13, floor}}), FigureState::RunRight,
         Direction::Right},
        {"nearer exact ladder down on the left",
         LevelText({{12, "..........G"}, {13, "########H####H##"}, {14, "..P.....H....H.."}, {15, floor}}),
         FigureState::RunRight, Direction::Left},
        {"exact ladders at equal distances: right",
         LevelText({{12, "..........G"}, {13, "########H###H###"}, {14, "..P.....H...H..."}, {15, floor}}),
         FigureState::RunRight, Direction::Right},
        {"down: a shallower column before a deeper nearer one",
         LevelText({{10, "..........G"},
                    {11, "########H##.####"},
                    {12, "........H......."},
                    {13, "########=##.####"},
                    {14, "..P............."},
                    {15, "###########.####"}}),
         FigureState::RunRight, Direction::Left},
        {"down: the only column is too deep, and it is on the right",
         LevelText({{10, "..........G"},
                    {11, "###########.####"},
                    {13, "###########.####"},
                    {14, "..P............."},
                    {15, "###########.####"}}),
         FigureState::RunRight, Direction::Right},
        {"up: a higher ladder before a lower nearer one",
         LevelText({{5, "............"},
                    {6, "........H..."},
                    {7, "........H..."},
                    {8, "..P.....H..."},
                    {9, "#####...H..."},
                    {10, "........H..."},
                    {11, "........H..H"},
                    {12, "........H.GH"},
                    {13, floor}}),
         FigureState::RunRight, Direction::Left},
        {"down, none deep enough: the deeper column wins over the nearer one",
         LevelText({{10, "..........G"},
                    {11, "########.#####.#####"},
                    {12, "##############.#####"},
                    {13, "####################"},
                    {14, "..P"},
                    {15, floor}}),
         FigureState::RunRight, Direction::Right},
        {"up, both ladders too high: the nearer one wins whatever their heights",
         LevelText({{9, "........H"},
                    {10, "........H.....H..........P"},
                    {11, "........H.....H..........#"},
                    {12, "........H.G...H"},
                    {13, floor}}),
         FigureState::RunRight, Direction::Left},
        {"below the hero with no way: no direction",
         LevelText({{5, "..P"}, {6, "###"}, {14, "........G"}, {15, floor}}), FigureState::RunRight, Direction::None},
        {"falling in open space keeps falling", LevelText({{5, "..P"}, {6, "###"}, {10, "........G"}, {15, floor}}),
         FigureState::Falling, Direction::Down},
        {"heads for the ladder that leads down to the hero",
         LevelText({{8, "...G.H"}, {9, "#####H####"}, {10, ".....H"}, {11, ".....P"}, {12, ".....H"}, {13, ".....H"},
                    {14, ".....H"}, {15, floor}}),
         FigureState::RunRight, Direction::Right, false, {{{11, 5}, TileLadder}}},
        {"standing on that ladder it is told to climb",
         LevelText({{8, ".....G"}, {9, "#####H####"}, {10, ".....H"}, {11, ".....P"}, {12, ".....H"},
                    {13, ".....H"}, {14, ".....H"}, {15, floor}}),
         FigureState::RunRight, Direction::Up, false, {{{11, 5}, TileLadder}, {{8, 5}, TileLadder}}},
    };
    for (const ChaseCase& c : cases) {
        EngineGame game;
        game.Start(c.level);
        // Stops here if the level has no guard, since everything below works on guard 0.
        ASSERT_EQ(game.G.Game.GuardCount, 1) << c.name;
        // A text cell holds one character, so a figure standing on a ladder needs the ladder
        // placed afterwards. In the last two cases cell (11, 5) is P in the text and gets its
        // ladder here.
        for (const auto& [cell, tile] : c.tiles) {
            game.G.CurrentLevel.Grid[cell.Row][cell.Col] = tile;
        }
        // Run again because the grid may have changed since the start.
        ComputeCellFlags(game.G);
        game.Guard(0).State = c.guardState;
        EXPECT_EQ(int(ChooseGuardDirection(game.G, 0)), int(c.expected)) << c.name;
        // Direction None has two forms. At the ladder top with a gap the guard is also put into
        // Stand, while below the hero with no way it keeps its state.
        EXPECT_EQ(game.Guard(0).State == FigureState::Stand, c.stops) << c.name;
    }
}

TEST(EngineChase, HeroOnLadderBelowNeedsTheLadderToGoOnAndNoWalls) {
    struct Case {
        const char* name;
        std::string row12;  // the hero's row; the ladder is column 3
        std::string row13;
        bool result;
    };
    // The column is followed from row 10 down to the hero in row 12. It counts only if the ladder
    // goes on in row 13 and neither neighbour in row 12 is solid, be it # or =.
    const Case cases[] = {
        {"open ladder", "...P", "...H", true},
        {"ladder ends under the hero", "...P", "...#", false},
        {"wall to the left", "..#P", "...H", false},
        {"wall to the right", "...P=", "...H", false},
    };
    for (const Case& c : cases) {
        EngineGame game;
        game.Start(LevelText({{0, "$"}, {10, "...H"}, {11, "...H"}, {12, c.row12}, {13, c.row13}, {15, "####"}}));
        // The P took the place of the ladder in the text. Without this line the ladder would be
        // broken at the hero and even the first case would be false.
        game.G.CurrentLevel.Grid[12][3] = TileLadder;
        EXPECT_EQ(HeroOnLadderBelow(game.G, 10, 3), c.result) << c.name;
    }
    EngineGame game;
    game.Start(LevelText({{0, "$"}, {10, "...."}, {12, "...P"}, {15, "####"}}));
    EXPECT_FALSE(HeroOnLadderBelow(game.G, 10, 3));  // no ladder at all
}

TEST(EngineChase, DepthAndHeightOfAColumn) {
    EngineGame game;
    // Column 7 is open in row 7 and the floor is in row 10, so a fall from row 6 ends in row 9.
    // Column 5 has floor in row 7 and gives no depth.
    game.Start(LevelText({{0, "$"},
                          {4, "...H....."},
                          {5, "...H....."},
                          {6, "P..H....."},
                          {7, "#######.#"},
                          {8, "........."},
                          {9, "........."},
                          {10, "#########"}}));
    // From row 6 the shaft of column 7 drops to row 9: three rows.
    EXPECT_EQ(DescentDepth(game.G, 6, 7), 3);
    // Floor right below: nothing.
    EXPECT_EQ(DescentDepth(game.G, 6, 5), 0);
    // The ladder of column 3 climbs two rows above row 6 ... and stops at the
    // hero's row when a side cell stands on floor.
    EXPECT_EQ(AscentHeight(game.G, 6, 3), 0);
    // The hero leaves row 6, so the climb no longer stops there. It goes up the ladder cells of
    // rows 6, 5 and 4 and ends in row 3, three rows higher.
    EngineGame::Place(game.Hero(), 9, 0);
    EXPECT_EQ(AscentHeight(game.G, 6, 3), 3);
}

TEST(EngineChase, GapInRowLooksOnlyBetween) {
    EngineGame game;
    // Row 11 decides for row 10: the hole is at column 3 and the ladder at column 6.
    game.Start(LevelText({{0, "$"}, {10, "P........"}, {11, "###.##H##"}, {12, "###.##H##"}, {15, "#########"}}));
    // Column 3 lies strictly between 0 and 5, so its hole counts.
    EXPECT_TRUE(GapInRow(game.G, 10, 0, 5));
    EXPECT_FALSE(GapInRow(game.G, 10, 3, 8));  // column 3 is an end, not between
    EXPECT_FALSE(GapInRow(game.G, 10, 5, 8));  // a ladder below is no gap
    // Row 15 is the last row of the grid. Nothing lies below it, so the whole width must give no
    // gap.
    EXPECT_FALSE(GapInRow(game.G, 15, 0, 27));
}

}  // namespace
}  // namespace vaskel

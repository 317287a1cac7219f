// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "tools/levelpack/VaskelLevelReplay.h"
#include "tools/levelpack/VaskelLevelSet.h"
#include "tools/levelstats/VaskelLevelStats.h"
#include "tools/solver/VaskelSolver.h"

namespace vaskel {
namespace {

LevelGrid Level(const char* text) {
    LevelGrid grid{};
    std::string why;
    EXPECT_TRUE(ParseLevelText(text, grid, &why)) << why;
    return grid;
}

// Sixteen rows: a ladder up the left edge, then `above` and `bottom` drawn in
// the two bottom rows.
std::string OnTheBottom(const char* above, const char* bottom) {
    std::string text;
    for (int r = 0; r < LevelRows - 2; ++r) {
        text += "H\n";
    }
    return text + above + "\n" + bottom + "\n";
}

TEST(LevelStats, SimilarityCountsOnlyCellsWithLayoutInEitherLevel) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        double expected;
    };
    const Case cases[] = {
        {"the same layout, chests and figures elsewhere", "H$.P\n####\n", "H..G\n####\n", 1.0},
        // Five layout cells in either; the ladder and three floor cells agree.
        {"one floor cell turned solid", "H\n####\n", "H\n##=#\n", 4.0 / 5.0},
        // a: ladder + 4 floor; b: rope + 4 floor one row lower: nothing agrees.
        {"shifted down a row", "H\n####\n", "-\n\n####\n", 0.0},
        {"nothing in either", "P\n", "$\n", 0.0},
        // 4 of 8 cells: the left half alike, the right half floor in one only.
        {"half the floor missing", "########\n", "####\n", 4.0 / 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(LevelSimilarity(Level(c.a), Level(c.b)), c.expected);
        EXPECT_DOUBLE_EQ(LevelSimilarity(Level(c.b), Level(c.a)), c.expected);
    }
}

// A row of 28 cells drawn from its left half and that half mirrored.
std::string MirroredRow(const std::string& left) {
    return left + std::string(left.rbegin(), left.rend()) + "\n";
}

TEST(LevelStats, MirrorSymmetryTakesChestsButNotFigures) {
    const std::string floor = MirroredRow("##############");
    const std::string symmetric = MirroredRow("H..$..........") + floor;
    EXPECT_TRUE(IsMirrorSymmetric(Level(symmetric.c_str())));

    std::string heroOnOneSide = symmetric;
    heroOnOneSide[6] = 'P';
    heroOnOneSide[20] = 'G';
    EXPECT_TRUE(IsMirrorSymmetric(Level(heroOnOneSide.c_str())));

    std::string chestMissing = symmetric;
    chestMissing[3] = '.';
    EXPECT_FALSE(IsMirrorSymmetric(Level(chestMissing.c_str())));

    std::string ropeForLadder = symmetric;
    ropeForLadder[0] = '-';
    EXPECT_FALSE(IsMirrorSymmetric(Level(ropeForLadder.c_str())));
}

TEST(LevelStats, StoreyTemplateHoldsTheRowsWithFourteenFloorCells) {
    const LevelGrid grid = Level(
        "H\n"
        "##############\n"        // 14: a storey
        "#############\n"         // 13: not
        "=======#######\n"        // solid and diggable together
        "####TTTTTT####HHHH\n"    // trap doors and ladders are not floor
        "\n");
    EXPECT_EQ(StoreyTemplate(grid), (1u << 1) | (1u << 3));
    // The ground in the bottom row is no storey.
    EXPECT_EQ(StoreyTemplate(Level(OnTheBottom("H", "############################").c_str())), 0u);
}

TEST(LevelStats, RankCorrelationOfValuesWithTheirPlace) {
    struct Case {
        std::vector<double> values;
        double expected;
    };
    const Case cases[] = {
        {{10, 20, 30, 40}, 1.0},
        {{40, 30, 20, 10}, -1.0},
        {{1, 3, 2, 4}, 0.8},            // one swap: 1 - 6 * 2 / (4 * 15)
        {{100, 1, 1000, 2, 5000}, 0.5}, // ranks 3 1 4 2 5: 1 - 6 * 10 / 120
        {{5, 5, 5}, 0.0},
        {{7}, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RankCorrelation(c.values), c.expected, 1e-12);
    }
    // Ties share their mean rank: ranks 0, 1.5, 1.5, 3 against 0..3 give
    // a covariance sum of 4.5 over sqrt(5 * 4.5).
    EXPECT_NEAR(RankCorrelation({1, 2, 2, 3}), 4.5 / std::sqrt(5.0 * 4.5), 1e-12);
}

TEST(LevelStats, GuardsWalledIn) {
    struct Case {
        const char* name;
        const char* level;
        size_t walledIn;
    };
    const Case cases[] = {
        {"a guard in a closed box of solid floor",
         "H.........=====\n"
         "H....P....=.G.=\n"
         "H##############\n",
         1},
        {"the same box with a doorway onto the hero's floor",
         "H.........=====\n"
         "H....P.....G..=\n"
         "H##############\n",
         0},
        {"a closed vault the hero can dig into from above",
         "H\n"
         "H....P..........\n"
         "HHH#############\n"
         "...........=.G.=\n"
         "...........=====\n",
         0},
        {"a guard on a ledge he falls from to the hero's floor",
         "H...........G\n"
         "H..........===\n"
         "H...P\n"
         "##############\n",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WalledInGuards(Level(c.level)).size(), c.walledIn);
    }
}

TEST(LevelStats, ChestsAGuardCanLockAwayInAPit) {
    struct Case {
        const char* name;
        const char* level;
        size_t locked;
    };
    const Case cases[] = {
        // The guard drops through the gap into the pit and takes the chest;
        // the hidden ladder up its shaft only shows once that chest is taken.
        {"a pit the guard falls into, left by a hidden ladder",
         "H............=h=\n"
         "H..P..G......=h=\n"
         "H########.###=h=\n"
         "......=.......h=\n"
         "......=...$...h=\n"
         "......==========\n",
         1},
        // Guards never dig: the same pit closed on top is the hero's alone.
        {"the same pit closed by diggable floor",
         "H............=h=\n"
         "H..P..G......=h=\n"
         "H#############h=\n"
         "......=.......h=\n"
         "......=...$...h=\n"
         "......==========\n",
         0},
        {"the open pit with a ladder out",
         "H............=h=\n"
         "H..P..G......=h=\n"
         "H#######H.###=h=\n"
         "......=.H.....h=\n"
         "......=.H.$...h=\n"
         "......==========\n",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChestsThatCanBeLockedAway(Level(c.level)).size(), c.locked);
    }
}

TEST(LevelStats, StrandingCellsWhereNoWinRemains) {
    struct Case {
        const char* name;
        std::string level;
        size_t areas;  // places the hero is stranded in; the first one is checked
        CellPoint first;
        int fewestMoves;
        bool noWayUp;
        CellPoint chest;  // left behind, out of reach
    };
    const CellPoint none{-1, -1};
    const Case cases[] = {
        // He takes the chest on his way and walks off the end of the floor
        // into a room with no way up.
        {"a pit with no way out",
         "H..........\n"
         "H..........\n"
         "H..P..$....\n"
         "H=======...\n"
         "=.........=\n"
         "===========\n",
         1, {2, 8}, 5, true, none},
        {"the same pit with a ladder out",
         "H..........\n"
         "H..........\n"
         "H..P..$....\n"
         "H=H=====...\n"
         "=.H.......=\n"
         "===========\n",
         0, none, 0, false, none},
        // One step onto the trap door and he is shut in the cell below.
        {"a trap door over a closed cell",
         "H.......\n"
         "H.......\n"
         "H$.P....\n"
         "H===T===\n"
         "====.===\n"
         "========\n",
         1, {2, 4}, 1, true, none},
        // The trap door drops him to the ladder up, past the chest.
        {"a trap door between the start and the ladder, the chest behind",
         "..........H=\n"
         "..........H=\n"
         "$...P.....H=\n"
         "=======T==H=\n"
         "..........H=\n"
         "..........H=\n"
         "============\n",
         1, {0, 9}, 3, false, {2, 0}},
        {"a rope over the trap door to come back by",
         "..........H=\n"
         "..........H=\n"
         "$...P..-..H=\n"
         "=======T==H=\n"
         "..........H=\n"
         "..........H=\n"
         "============\n",
         0, none, 0, false, none},
        // Dug into before the chest outside is taken, the pit keeps him: its
        // hidden ladder only shows with the last chest.
        {"a pit dug into, left by a hidden ladder, a chest outside",
         "H.......=h=\n"
         "H.......=h=\n"
         "H.$.P...=h=\n"
         "H#######=h=\n"
         "=.......=h=\n"
         "=....$...h=\n"
         "===========\n",
         1, {4, 3}, 2, false, {2, 2}},
        {"the same pit holding the only chest",
         "H.......=h=\n"
         "H.......=h=\n"
         "H...P...=h=\n"
         "H#######=h=\n"
         "=.......=h=\n"
         "=....$...h=\n"
         "===========\n",
         0, none, 0, false, none},
        // A hole of his own in the bottom floor fills in on him: a lost life,
        // not the level's doing.
        {"holes dug in the bottom floor", OnTheBottom("H..$..P", "############################"), 0, none, 0, false,
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelGrid grid = Level(c.level.c_str());
        EXPECT_TRUE(WinWithinReachFromStart(grid));
        const std::vector<StrandingArea> areas = StrandingAreas(StrandingCells(grid));
        ASSERT_EQ(areas.size(), c.areas) << (areas.empty() ? 0 : areas[0].First.Row) << ","
                                         << (areas.empty() ? 0 : areas[0].First.Col);
        if (areas.empty()) {
            continue;
        }
        EXPECT_EQ(areas[0].First.Row, c.first.Row);
        EXPECT_EQ(areas[0].First.Col, c.first.Col);
        EXPECT_EQ(areas[0].FewestMoves, c.fewestMoves);
        EXPECT_EQ(areas[0].NoWayUp, c.noWayUp);
        EXPECT_EQ(areas[0].ChestOutOfReach.Row, c.chest.Row);
        EXPECT_EQ(areas[0].ChestOutOfReach.Col, c.chest.Col);
    }
}

// Every stranding cell is one he cannot leave for the start again, and the
// areas hold every cell once.
TEST(LevelStats, StrandingAreasGatherNeighbouringCells) {
    const LevelGrid grid = Level(
        "H.........=\n"
        "H.........=\n"
        "H...P.$...=\n"
        "H=T=====T==\n"
        "==.=====.==\n"
        "===========\n");
    const std::vector<StrandingCell> cells = StrandingCells(grid);
    // Two trap doors over two closed cells: above, on and under each.
    ASSERT_EQ(cells.size(), 6u);
    const std::vector<StrandingArea> areas = StrandingAreas(cells);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].First.Col, 2);
    EXPECT_EQ(areas[0].Cells, 3);
    EXPECT_EQ(areas[1].First.Col, 8);
    EXPECT_EQ(areas[1].Cells, 3);
    for (const StrandingCell& cell : cells) {
        const CellSet back = ReachableCells(grid, cell.Cell.Row, cell.Cell.Col, true, true);
        EXPECT_FALSE(back.test(2 * LevelCols + 4)) << cell.Cell.Row << "," << cell.Cell.Col;
        EXPECT_TRUE(cell.NoWayUp);
    }
}

TEST(LevelStats, AWinOutOfReachFromTheStartIsToldApart) {
    EXPECT_FALSE(WinWithinReachFromStart(Level("H\nH\nH...P\n========\n=..$...=\n========\n")));
    EXPECT_FALSE(WinWithinReachFromStart(Level("\n\n..$.P\n======\n")));  // no way up
    EXPECT_TRUE(WinWithinReachFromStart(Level("H\nH\nH.$.P\n======\n")));
}

TEST(LevelStats, FiguresOnTheBottomEdgeOfTheMap) {
    struct Case {
        const char* name;
        std::string level;
        size_t cells;
    };
    const Case cases[] = {
        {"a floor drawn all along the bottom", OnTheBottom("H..$..P", "############################"), 0},
        // He walks off the end of the drawn floor onto the edge of the map.
        {"a floor drawn only under the start", OnTheBottom("H..$..P", "########"), 20},
        // The ladder runs down into the bottom row with no floor under it.
        {"a ladder off the bottom", OnTheBottom("H..$..P", "H###########################"), 1},
        // A guard walks the bottom row of his closed room.
        {"a guard's room without a floor", OnTheBottom("H..$..P.....=..G..=", "############=......========="), 6},
        // Nobody gets to the empty cells beyond the wall.
        {"empty cells no figure gets to", OnTheBottom("H..$..P...====", "##########=..."), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellsOnTheBottomEdge(Level(c.level.c_str())).size(), c.cells);
    }
}

TEST(LevelStats, DiggingIsNeededOnlyWhereNoWalkWins) {
    struct Case {
        const char* name;
        const char* level;
        bool needsDigging;
    };
    const Case cases[] = {
        {"walk and climb", ".H\n.H\n.H..$..P\n########\n", false},
        {"a chest under the floor, the way out beyond a wall",
         "H.......=H\n"
         "H.......=H\n"
         "H...P...=H\n"
         "########=H\n"
         ".........H\n"
         "......$..H\n"
         "==========\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecord record;
        record.Grid = Level(c.level);
        ScratchProgramFolder scratch;
        WriteMapSetFile(MapSetPath(scratch.Path(), "Probe"), {record});
        EXPECT_EQ(NeedsDigging(scratch.Path(), "Probe", 1, 20000), c.needsDigging);
    }
}

// A level drawn as text as the only level of the set "Probe" in a scratch
// program folder.
void WriteProbe(const ScratchProgramFolder& scratch, const char* text) {
    LevelRecord record;
    record.Grid = Level(text);
    WriteMapSetFile(MapSetPath(scratch.Path(), "Probe"), {record});
}

// The route is watched as it plays: a guard caught in a hole and crossed on
// his head is counted as caught and as close to the hero; a guard in a closed
// box sets foot in one cell only.
TEST(LevelStats, PlayRouteWatchesTheGuards) {
    ScratchProgramFolder scratch;
    WriteProbe(scratch,
               "H\n"
               "H\n"
               "H..$....G..P\n"
               "############\n");
    SolverLimits limits;
    limits.MaxExpansions = 20000;
    limits.Guards = true;
    limits.Seed = 5;
    const SolverResult guarded = SolveLevel(scratch.Path(), "Probe", 1, limits);
    ASSERT_TRUE(guarded.Solved);
    const RoutePlay play = PlayRoute(scratch.Path(), "Probe", 1, guarded.Script, true, 5);
    EXPECT_TRUE(play.Won);
    EXPECT_EQ(play.GuardsTrapped, 1);
    EXPECT_GT(play.CloseTicks, 0);
    ASSERT_EQ(play.GuardCells.size(), 1u);
    EXPECT_GE(play.GuardCells[0], LeastCellsOfAFreeGuard);

    // Without the guards nobody is watched (and the hero falls into the hole
    // the guard was to fill).
    const RoutePlay alone = PlayRoute(scratch.Path(), "Probe", 1, guarded.Script, false, 5);
    EXPECT_FALSE(alone.Won);
    EXPECT_TRUE(alone.GuardCells.empty());
    EXPECT_EQ(alone.CloseTicks, 0);

    ScratchProgramFolder boxed;
    WriteProbe(boxed,
               "H.........=====\n"
               "H..$.P....=.G.=\n"
               "H##############\n");
    std::vector<ScriptCommand> walk;
    ASSERT_TRUE(ParseScript("70 cmdMoveLeft\n100 cmdMoveUp\n", walk));
    const RoutePlay sealed = PlayRoute(boxed.Path(), "Probe", 1, walk, true, 1);
    ASSERT_EQ(sealed.GuardCells.size(), 1u);
    EXPECT_LT(sealed.GuardCells[0], LeastCellsOfAFreeGuard);
    EXPECT_EQ(sealed.GuardsTrapped, 0);
}

// The guard-free walk runs into the guard under every seed; the guarded
// route, which digs him in, is measured under its own seed.
TEST(LevelStats, DifficultyCountsTheSeedsARouteWinsAndLoses) {
    ScratchProgramFolder scratch;
    WriteProbe(scratch,
               "H\n"
               "H\n"
               "H..$....G..P\n"
               "############\n");
    SolverLimits limits;
    limits.MaxExpansions = 20000;
    const SolverResult free = SolveLevel(scratch.Path(), "Probe", 1, limits);
    ASSERT_TRUE(free.Solved);
    limits.Guards = true;
    limits.Seed = 5;
    const SolverResult guarded = SolveLevel(scratch.Path(), "Probe", 1, limits);
    ASSERT_TRUE(guarded.Solved);
    const LevelDifficulty difficulty =
        MeasureDifficulty(scratch.Path(), "Probe", 1, guarded.Script, 5, free.Script, 6, 4);
    EXPECT_EQ(difficulty.SeedsTried, 6);
    EXPECT_EQ(difficulty.GuardFreeTried, 4);
    EXPECT_EQ(difficulty.GuardFreeLost, 4);
    EXPECT_GE(difficulty.SeedsWon, 1);  // seed 5 is among them
    EXPECT_LE(difficulty.SeedsWon, 6);
    EXPECT_EQ(difficulty.GuardsTrapped, 1);
    EXPECT_GT(difficulty.Ticks, 0);
}

TEST(LevelStats, CombinedDifficultyAddsItsParts) {
    struct Case {
        int ticks, close, trapped, won, tried;
        double expected;
    };
    const Case cases[] = {
        {500, 0, 0, 20, 20, 5.0},     // a walk: its length alone
        {500, 50, 0, 20, 20, 7.0},    // 50 ticks beside a guard: two points
        {500, 0, 2, 20, 20, 9.0},     // two guards caught: four points
        {500, 0, 0, 5, 20, 12.5},     // loses under three quarters of the seeds
        {0, 0, 0, 0, 0, 0.0},         // nothing measured
    };
    for (const Case& c : cases) {
        LevelDifficulty d;
        d.Ticks = c.ticks;
        d.CloseTicks = c.close;
        d.GuardsTrapped = c.trapped;
        d.SeedsWon = c.won;
        d.SeedsTried = c.tried;
        EXPECT_DOUBLE_EQ(d.Combined(), c.expected);
    }
}

TEST(LevelStats, MeasureSetFindsTheClosestPairAndTheCommonestTemplate) {
    const std::vector<LevelGrid> levels = {
        Level("H\n##############\n"),
        Level("-\n\n##############\n"),
        Level("H\n##############=\n"),
        Level(MirroredRow("H.............").c_str()),
    };
    const SetFigures figures = MeasureSet(levels);
    EXPECT_EQ(figures.LargestSimilarityFirst, 1);
    EXPECT_EQ(figures.LargestSimilaritySecond, 3);
    EXPECT_DOUBLE_EQ(figures.LargestSimilarity, 15.0 / 16.0);
    EXPECT_EQ(figures.CommonestTemplate, 1u << 1);
    EXPECT_EQ(figures.CommonestTemplateCount, 2);
    EXPECT_EQ(figures.MirrorSymmetric, 1);
}

TEST(LevelStats, SolutionSeedComesFromTheFirstLine) {
    uint32_t seed = 0;
    EXPECT_TRUE(ParseSolutionSeed("# seed 17\n70 cmdMoveLeft\n", seed));
    EXPECT_EQ(seed, 17u);
    EXPECT_TRUE(ParseSolutionSeed("# seed 4294967295\r\n", seed));
    EXPECT_EQ(seed, 4294967295u);
    for (const char* bad : {"70 cmdMoveLeft\n# seed 3\n", "# seed\n", "# seed -1\n", "# seed 4294967296\n",
                            "# seed 12x\n", "#seed 3\n", ""}) {
        EXPECT_FALSE(ParseSolutionSeed(bad, seed)) << bad;
    }
}

}  // namespace
}  // namespace vaskel

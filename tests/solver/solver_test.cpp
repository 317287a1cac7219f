// SPDX-License-Identifier: MIT
// The solver on small levels drawn as text and searched in memory. The map of
// where the guards can go must never say a guard cannot get somewhere he can,
// since the search leaves out every trap dug where no guard can come in time:
// the levels whose win needs a trap must still be won, the levels where a
// trap is no use must cost fewer decisions. Digging in the bottom row is
// searched as the game allows it, and the seeds are tried until a win is
// taken. Every win found is replayed the way the runner plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "tools/levelpack/VaskelLevelReplay.h"
#include "tools/levelpack/VaskelLevelSet.h"
#include "tools/solver/VaskelGuardReach.h"
#include "tools/solver/VaskelSolver.h"

namespace vaskel {
namespace {

const std::string ProbeSet = "Probe";

// The level drawn as text, at the top of the grid; or, when `atBottom`, at
// its bottom, under a ladder in the first column that leads up to the top.
LevelRecord Drawn(const std::string& text, bool atBottom = false) {
    std::string full = text;
    if (atBottom) {
        const int rows = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        for (int r = rows; r < LevelRows; ++r) {
            full = "H\n" + full;
        }
    }
    LevelRecord level;
    std::string error;
    EXPECT_TRUE(ParseLevelText(full, level.Grid, &error)) << error;
    return level;
}

// The level drawn as text, each row filled up to the right edge with solid
// floor, so that nobody walks round the drawing.
LevelRecord Walled(const std::string& text) {
    std::string full;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string row = text.substr(start, end - start);
        full += row + std::string(LevelCols - row.size(), '=') + "\n";
        start = end + 1;
    }
    return Drawn(full);
}

int Cell(int row, int col) { return row * LevelCols + col; }

// Replays the script on the level as the runner does: with the guards under
// `seed`, or without them.
ReplayOutcome Replay(const LevelRecord& level, const std::vector<ScriptCommand>& script, bool guards, uint32_t seed) {
    ScratchProgramFolder scratch;
    WriteMapSetFile(MapSetPath(scratch.Path(), ProbeSet), {level});
    ReplaySetup setup;
    setup.Guards = guards;
    setup.Seed = seed;
    return ReplayLevel(scratch.Path(), ProbeSet, 1, script, 3000, setup);
}

int DigsIn(const std::vector<ScriptCommand>& script) {
    int digs = 0;
    for (const ScriptCommand& command : script) {
        digs += command.Command == cmdDigLeft || command.Command == cmdDigRight ? 1 : 0;
    }
    return digs;
}

// The guards' map, cell to cell: how far, or never.
TEST(GuardReach, KnowsWhereAGuardCanAndCannotGet) {
    struct Case {
        const char* name;
        const char* level;  // walled with solid floor on the right
        int fromRow, fromCol, toRow, toCol;
        int cells;  // GuardReach::Never when he cannot get there
    };
    const Case cases[] = {
        {"along a floor", "..........\n##########\n", 0, 0, 0, 9, 9},
        {"no way up without a ladder", "..........\n..........\n##########\n", 1, 0, 0, 0, GuardReach::Never},
        {"up a ladder and along", "H.........\nH.........\n##########\n", 1, 4, 0, 3, 8},
        {"down through floor that may be dug",
         "..........\n"
         "##########\n"
         "..........\n"
         "==========\n",
         0, 2, 2, 2, 2},
        {"not through solid floor",
         "..........\n"
         "==========\n"
         "..........\n"
         "==========\n",
         0, 2, 2, 2, GuardReach::Never},
        {"not into a box of solid floor",
         "..........\n"
         "##########\n"
         "=....=....\n"
         "==========\n",
         2, 7, 2, 2, GuardReach::Never},
        {"down through a trap door",
         "..........\n"
         "===T======\n"
         "..........\n"
         "==========\n",
         0, 3, 2, 3, 2},
        {"never back up through a trap door",
         "..........\n"
         "===T======\n"
         "..........\n"
         "==========\n",
         2, 3, 0, 3, GuardReach::Never},
        {"out of a hole he fell into, onto the floor above it",
         "..........\n"
         "####======\n"
         "==========\n",
         1, 1, 0, 5, 5},
        {"in the bottom row, standing on the floor of the play field",
         "..........\n..........\n..........\n..........\n..........\n..........\n..........\n.........."
         "\n..........\n..........\n..........\n..........\n..........\n..........\n..........\n####......\n",
         14, 8, 15, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuardReach reach(Walled(c.level).Grid);
        EXPECT_EQ(reach.Distance(Cell(c.fromRow, c.fromCol), Cell(c.toRow, c.toCol)), c.cells);
    }
}

// A killed guard comes back on the highest row below the top with an empty
// cell: a row of chests does not count, the cells of that row do.
TEST(GuardReach, AKilledGuardComesBackOnTheHighestRowWithRoom) {
    const GuardReach reach(Walled(
        "....................\n"
        "$$$$$$$$$$$$$$$$$$$$\n"
        "....................\n"
        "======H=============\n"
        "......H.............\n"
        "####################\n").Grid);
    EXPECT_EQ(reach.DistanceFromRespawn(Cell(2, 10)), 0);
    EXPECT_EQ(reach.DistanceFromRespawn(Cell(1, 10)), 0);
    EXPECT_EQ(reach.DistanceFromRespawn(Cell(0, 10)), GuardReach::Never);
    EXPECT_EQ(reach.DistanceFromRespawn(Cell(4, 10)), 6);
}

// The solver with the guards in play, on levels where a trap is needed and
// where one is no use. Each case is solved twice: leaving out the traps no
// guard can reach in time, and digging them everywhere. Both must win; a win
// that needs a trap must not be lost by leaving traps out.
TEST(SolverTraps, LeavesOutOnlyTheTrapsNoGuardCanReach) {
    struct Case {
        const char* name;
        const char* level;
        bool atBottom;
        bool trapNeeded;  // the guard-free walk dies against the guards
    };
    const Case cases[] = {
        {"a guard on the way: trap him and run over his head",
         "H\n"
         "H\n"
         "H..$....G..P\n"
         "############\n"
         "============\n",
         false, true},
        {"the same on the bottom row, the floor of the play field under it",
         "H\n"
         "H\n"
         "H..$....G..P\n"
         "############\n",
         true, true},
        {"a walk, the guard sealed in a box of solid floor",
         "H\n"
         "H\n"
         "H..$.......P\n"
         "############\n"
         "============\n"
         "=G.=========\n"
         "============\n",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelRecord level = Drawn(c.level, c.atBottom);
        SolverLimits limits;
        limits.MaxExpansions = 20000;
        limits.Guards = true;
        limits.Seed = 5;

        const SolverResult pruned = SolveLevel(level, 1, limits);
        limits.SkipUselessTraps = false;
        const SolverResult everywhere = SolveLevel(level, 1, limits);
        ASSERT_TRUE(everywhere.Solved);
        ASSERT_TRUE(pruned.Solved);
        const ReplayOutcome won = Replay(level, pruned.Script, true, pruned.Seed);
        EXPECT_TRUE(won.Won);
        EXPECT_FALSE(won.Died);

        limits.Guards = false;
        const SolverResult free = SolveLevel(level, 1, limits);
        ASSERT_TRUE(free.Solved);
        EXPECT_EQ(DigsIn(free.Script), 0);
        const ReplayOutcome walk = Replay(level, free.Script, true, 5);
        EXPECT_EQ(walk.Died, c.trapNeeded);
        if (c.trapNeeded) {
            EXPECT_GT(DigsIn(pruned.Script), 0);
        }
    }
}

// Where no guard can come, every trap beside the hero is no use. The chest
// lies in a pit under a trap door, with no way out: searched to the end,
// leaving the traps out costs fewer decisions, and neither search claims a win.
TEST(SolverTraps, SearchesFewerDecisionsWhereNoGuardCanCome) {
    const LevelRecord level = Walled(
        "H.............\n"
        "H.............\n"
        "H.....P.......\n"
        "##########T###\n"
        "==========$===\n"
        "==============\n"
        "=G.===========\n"
        "==============\n");
    SolverLimits limits;
    limits.MaxExpansions = 20000;
    limits.Guards = true;
    limits.Seed = 5;
    const SolverResult pruned = SolveLevel(level, 1, limits);
    limits.SkipUselessTraps = false;
    const SolverResult everywhere = SolveLevel(level, 1, limits);
    EXPECT_FALSE(pruned.Solved);
    EXPECT_FALSE(everywhere.Solved);
    EXPECT_LT(pruned.Expansions, everywhere.Expansions);
    EXPECT_LT(pruned.Expansions, limits.MaxExpansions) << everywhere.Expansions;  // searched to the end, not cut off
}

// The bottom row is dug as the game allows: a chest on the bottom row behind
// a guard, who can only be got past in a hole of the bottom row.
TEST(SolverTraps, DigsTheBottomRowWhereTheGameAllowsIt) {
    const LevelRecord bottom = Drawn(
        "H.............\n"
        "H.............\n"
        "H$....G.....P.\n"
        "##############\n",
        true);
    SolverLimits limits;
    limits.MaxExpansions = 20000;
    limits.Guards = true;
    limits.Seed = 5;
    const SolverResult result = SolveLevel(bottom, 1, limits);
    ASSERT_TRUE(result.Solved);
    EXPECT_GT(DigsIn(result.Script), 0);
    const ReplayOutcome won = Replay(bottom, result.Script, true, 5);
    EXPECT_TRUE(won.Won);
    EXPECT_FALSE(won.Died);
}

// The seeds are tried in turn until a win is taken, and the result names the
// seed it wins under.
TEST(SolverSeeds, TriesTheSeedsUntilAWinIsTaken) {
    const LevelRecord level = Drawn(
        "H\n"
        "H\n"
        "H..$....G..P\n"
        "############\n"
        "============\n");
    SolverLimits limits;
    limits.MaxExpansions = 20000;
    limits.Guards = true;
    std::vector<uint32_t> offered;
    const SolverResult result = SolveLevelUnderSeeds(level, 1, limits, {7, 8, 9}, [&](const SolverResult& found) {
        offered.push_back(found.Seed);
        return found.Seed == 8;
    });
    ASSERT_TRUE(result.Solved);
    EXPECT_EQ(result.Seed, 8u);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.back(), 8u);
    for (const uint32_t seed : offered) {
        EXPECT_NE(seed, 9u);  // never tried once seed 8 was taken
    }
    const ReplayOutcome won = Replay(level, result.Script, true, 8);
    EXPECT_TRUE(won.Won);
    EXPECT_FALSE(won.Died);

    const SolverResult none = SolveLevelUnderSeeds(level, 1, limits, {7, 8}, [](const SolverResult&) { return false; });
    EXPECT_FALSE(none.Solved);
    EXPECT_TRUE(none.Script.empty());
}

// A level holding a byte no tile has (from a damaged file) is not searched,
// and not reported won.
TEST(SolverSeeds, ALevelWithAnUnknownTileIsNotWon) {
    LevelRecord level = Drawn(".H\n.H\n.H..$..P\n########\n");
    level.Grid[5][5] = 0xC8;
    SolverLimits limits;
    limits.MaxExpansions = 2000;
    const SolverResult result = SolveLevel(level, 1, limits);
    EXPECT_FALSE(result.Solved);
    EXPECT_TRUE(result.Script.empty());
    EXPECT_EQ(result.Expansions, 0);
}

}  // namespace
}  // namespace vaskel

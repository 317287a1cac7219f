// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "authoring/core/VaskelValidate.h"
#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "session/VaskelScript.h"
#include "tools/levelpack/VaskelLevelReplay.h"
#include "tools/levelpack/VaskelLevelSet.h"
#include "tools/levelstats/VaskelLevelStats.h"
#include "tools/solver/VaskelSolver.h"

namespace vaskel {
namespace {

const std::filesystem::path LevelsDir = VASKEL_LEVELS_DIR;
const std::filesystem::path GameDir = VASKEL_GAME_DIR;

std::vector<LevelSource> SetSources(const std::string& set) {
    std::vector<LevelSource> levels;
    std::string error;
    EXPECT_TRUE(LoadLevelSources(LevelsDir / set, levels, error)) << error;
    return levels;
}

class BuiltInSet : public testing::TestWithParam<const char*> {};

// The sets whose every level ships a script that wins it with the guards in
// play. A set joins when its levels have been made again against the guards.
const std::vector<std::string> GuardedSets = {"Vaskel", "Orvane", "Tillbeck", "Quessar", "Marrowby", "Pellin", "Dunmere"};

bool IsGuardedSet(const std::string& set) {
    return std::find(GuardedSets.begin(), GuardedSets.end(), set) != GuardedSets.end();
}

// How a level's guarded solution played, replayed the way the runner plays
// "--level N --seed S --script NNN.solution" on a copy of the packed set.
struct GuardedPlay {
    bool HasSolution = false;
    bool HasSeed = false;
    bool Parsed = false;
    ReplayOutcome Outcome;
    std::vector<int> GuardCells;  // how many cells each guard set foot in
};

const std::vector<GuardedPlay>& GuardedPlays(const std::string& set) {
    static std::map<std::string, std::vector<GuardedPlay>> cache;
    auto found = cache.find(set);
    if (found != cache.end()) {
        return found->second;
    }
    std::vector<GuardedPlay> plays;
    ScratchProgramFolder scratch;
    scratch.AddMapSet(MapSetPath(GameDir, set), set);
    for (const LevelSource& level : SetSources(set)) {
        GuardedPlay play;
        std::string text;
        play.HasSolution = ReadTextFile(level.SolutionPath, text);
        ReplaySetup setup;
        setup.Guards = true;
        play.HasSeed = play.HasSolution && ParseSolutionSeed(text, setup.Seed);
        std::vector<ScriptCommand> script;
        play.Parsed = play.HasSeed && ParseScript(text, script) && !script.empty();
        if (play.Parsed) {
            const RoutePlay route = PlayRoute(scratch.Path(), set, level.Number, script, true, setup.Seed);
            play.Outcome = route.Outcome;
            play.GuardCells = route.GuardCells;
        }
        plays.push_back(play);
    }
    return cache.emplace(set, std::move(plays)).first->second;
}

TEST_P(BuiltInSet, HasItsLevelsPackedIntoTheGameFolder) {
    const std::string set = GetParam();
    const std::vector<LevelSource> levels = SetSources(set);
    const size_t least = set == "Vaskel" ? 50 : 20;
    EXPECT_GE(levels.size(), least);
    ASSERT_EQ(LevelCount(GameDir, set), static_cast<int32_t>(levels.size()));
    for (const LevelSource& level : levels) {
        LevelRecord record;
        ASSERT_TRUE(LoadLevel(GameDir, set, level.Number, record));
        EXPECT_EQ(record.Grid, level.Grid) << level.TextPath;
        EXPECT_EQ(record.Reserved, (std::array<uint8_t, 16>{})) << level.TextPath;
    }
}

TEST_P(BuiltInSet, EveryLevelKeepsTheRulesOfAStoredLevel) {
    for (const LevelSource& level : SetSources(GetParam())) {
        SCOPED_TRACE(level.TextPath.string());
        const LevelTileCounts counts = CountLevelTiles(level.Grid);
        EXPECT_EQ(counts.HeroTiles, 1);
        EXPECT_LE(counts.GuardTiles, 5);
        EXPECT_GE(counts.TopLadderTiles, 1);
        EXPECT_GE(counts.TreasureTiles, 1);
        EXPECT_TRUE(LevelSavesSilently(counts));
    }
}

// The guard-free proof (NNN.noguards.solution) is played with the guards
// out, the way the runner plays "--level N --no-guards": the level must be
// won and its solve count in the file must grow by one.
TEST_P(BuiltInSet, EveryGuardFreeProofWinsItsLevel) {
    const std::string set = GetParam();
    ScratchProgramFolder scratch;
    scratch.AddMapSet(MapSetPath(GameDir, set), set);
    for (const LevelSource& level : SetSources(set)) {
        SCOPED_TRACE(level.UnguardedSolutionPath.string());
        std::string text;
        ASSERT_TRUE(ReadTextFile(level.UnguardedSolutionPath, text)) << "no guard-free proof";
        std::vector<ScriptCommand> script;
        ScriptError error;
        ASSERT_TRUE(ParseScript(text, script, &error)) << error.Message;
        ASSERT_FALSE(script.empty());
        const ReplayOutcome outcome = ReplayLevel(scratch.Path(), set, level.Number, script);
        EXPECT_TRUE(outcome.Won);
        EXPECT_EQ(outcome.FinalStatus, GameStatus::Ending);
        EXPECT_FALSE(outcome.Died);
        EXPECT_EQ(outcome.SolveCountAfter, outcome.SolveCountBefore + 1);
    }
}

// Every guarded solution names its seed and wins with the guards in play
// without losing a life, and the packed level is marked tested OK exactly
// when it does. In a guarded set every level has one.
TEST_P(BuiltInSet, EveryGuardedSolutionWinsWithTheGuardsInPlay) {
    const std::string set = GetParam();
    const std::vector<LevelSource> levels = SetSources(set);
    const std::vector<GuardedPlay>& plays = GuardedPlays(set);
    ASSERT_EQ(plays.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].SolutionPath.string());
        const GuardedPlay& play = plays[i];
        LevelRecord record;
        ASSERT_TRUE(LoadLevel(GameDir, set, levels[i].Number, record));
        if (!play.HasSolution) {
            EXPECT_FALSE(IsGuardedSet(set)) << "no guarded solution";
            EXPECT_EQ(record.SolveCount, 0) << "marked tested OK without a guarded win";
            continue;
        }
        EXPECT_TRUE(play.HasSeed) << "the first line does not name the seed";
        ASSERT_TRUE(play.Parsed);
        EXPECT_TRUE(play.Outcome.Won);
        EXPECT_EQ(play.Outcome.FinalStatus, GameStatus::Ending);
        EXPECT_FALSE(play.Outcome.Died);
        EXPECT_EQ(record.SolveCount, 1) << "won with the guards but not marked tested OK";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BuiltInSet, testing::ValuesIn(BuiltInLevelSets),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The rules every made-again set keeps (the sets in GuardedSets): levels
// that differ, a curve from teaching levels to hard ones measured by the
// guarded solution's length, digging that matters, no guard walled in and no
// chest a guard can carry off for good, and the set's own character.
class MadeAgainSet : public testing::TestWithParam<std::string> {};

int CountTiles(const LevelGrid& grid, uint8_t tile) {
    int count = 0;
    for (const LevelRow& row : grid) {
        count += static_cast<int>(std::count(row.begin(), row.end(), tile));
    }
    return count;
}

CellPoint HeroCell(const LevelGrid& grid) {
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            if (grid[r][c] == TileHero) {
                return CellPoint{r, c};
            }
        }
    }
    return CellPoint{-1, -1};
}

TEST_P(MadeAgainSet, LevelsDifferFromEachOther) {
    const std::vector<LevelSource> levels = SetSources(GetParam());
    std::vector<LevelGrid> grids;
    for (const LevelSource& level : levels) {
        grids.push_back(level.Grid);
    }
    const SetFigures figures = MeasureSet(grids);
    const int n = static_cast<int>(grids.size());
    EXPECT_LE(figures.LargestSimilarity, 0.6)
        << "levels " << figures.LargestSimilarityFirst << " and " << figures.LargestSimilaritySecond;
    EXPECT_LE(figures.MirrorSymmetric * 4, n) << "more than a quarter are mirror images";
    EXPECT_LE(figures.CommonestTemplateCount * 3, n)
        << "storey template " << figures.CommonestTemplate << " in " << figures.CommonestTemplateCount << " levels";
}

TEST_P(MadeAgainSet, DifficultyRisesThroughTheSet) {
    const std::string set = GetParam();
    const std::vector<LevelSource> levels = SetSources(set);
    const std::vector<GuardedPlay>& plays = GuardedPlays(set);
    ASSERT_EQ(plays.size(), levels.size());
    ASSERT_GE(levels.size(), 8u);
    std::vector<double> lengths;
    for (const GuardedPlay& play : plays) {
        ASSERT_TRUE(play.Outcome.Won);
        lengths.push_back(play.Outcome.Ticks);
    }
    EXPECT_GE(RankCorrelation(lengths), 0.6);
    std::vector<double> sorted = lengths;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(levels[i].TextPath.string());
        EXPECT_LT(lengths[i], median) << "a first level is no short lesson";
        EXPECT_LE(CountTiles(levels[i].Grid, TileGuard), 2);
    }
    for (size_t i = levels.size() - 5; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].TextPath.string());
        EXPECT_GE(lengths[i], median) << "one of the last five is easier than the middle of the set";
    }
}

// The crowd grows to the end: at least three guards at the median of the
// last five levels (five in Pellin, the set of crowds), and the finale is
// never among its set's lightest levels.
TEST_P(MadeAgainSet, TheCrowdGrowsToTheEnd) {
    const std::string set = GetParam();
    const std::vector<LevelSource> levels = SetSources(set);
    ASSERT_GE(levels.size(), 5u);
    std::vector<int> guards;
    for (const LevelSource& level : levels) {
        guards.push_back(CountTiles(level.Grid, TileGuard));
    }
    std::vector<int> lastFive(guards.end() - 5, guards.end());
    std::sort(lastFive.begin(), lastFive.end());
    EXPECT_GE(lastFive[2], set == "Pellin" ? 5 : 3) << "the median guards of the last five levels";
    EXPECT_GT(guards.back(), *std::min_element(guards.begin(), guards.end()))
        << "the finale has no more guards than the set's lightest level";
}

// A guard is walled in when the map keeps him from every cell the hero gets
// to, and also when he sets foot in fewer than three cells while the shipped
// route is played: sealed in a pocket the map check cannot tell from a room.
TEST_P(MadeAgainSet, NoGuardIsWalledInAndNoChestCanBeLockedAway) {
    const std::string set = GetParam();
    const std::vector<LevelSource> levels = SetSources(set);
    const std::vector<GuardedPlay>& plays = GuardedPlays(set);
    ASSERT_EQ(plays.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelSource& level = levels[i];
        SCOPED_TRACE(level.TextPath.string());
        EXPECT_TRUE(WalledInGuards(level.Grid).empty());
        EXPECT_TRUE(ChestsThatCanBeLockedAway(level.Grid).empty());
        EXPECT_EQ(static_cast<int>(plays[i].GuardCells.size()), CountTiles(level.Grid, TileGuard));
        for (size_t guard = 0; guard < plays[i].GuardCells.size(); ++guard) {
            EXPECT_GE(plays[i].GuardCells[guard], LeastCellsOfAFreeGuard) << "guard " << guard + 1 << " never gets out";
        }
    }
}

// Wherever a figure walks on the bottom row, floor is drawn under him: no
// ladder runs off the bottom of the map and nobody stands on its edge.
TEST_P(MadeAgainSet, TheBottomRowIsFloorWhereverAFigureWalks) {
    for (const LevelSource& level : SetSources(GetParam())) {
        SCOPED_TRACE(level.TextPath.string());
        for (const CellPoint& cell : CellsOnTheBottomEdge(level.Grid)) {
            ADD_FAILURE() << "a figure stands on the edge of the map at column " << cell.Col;
        }
    }
}

// The stranding places of a set as its table in levels/README.md lists them:
// under the heading "### <set>", the rows "| NNN | ... | places |" whose last
// column holds "none" or places "row R col C, N cells: reason" apart by ";".
struct ListedPlace {
    int Level = 0;
    int Row = 0;
    int Col = 0;
    int Cells = 0;
    std::string Reason;
};

std::vector<ListedPlace> ListedStrandingPlaces(const std::string& set, std::string& problem) {
    std::vector<ListedPlace> places;
    std::string text;
    if (!ReadTextFile(LevelsDir / "README.md", text)) {
        problem = "levels/README.md cannot be read";
        return places;
    }
    const size_t heading = text.find("\n### " + set + "\n");
    if (heading == std::string::npos) {
        problem = "levels/README.md has no table of " + set;
        return places;
    }
    size_t at = text.find('\n', heading + 1) + 1;
    bool inTable = false;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.rfind("|", 0) != 0) {
            if (inTable) {
                break;  // the table ended
            }
            continue;
        }
        inTable = true;
        const size_t lastBar = line.find_last_of('|');
        const size_t before = line.find_last_of('|', lastBar - 1);
        const int number = std::atoi(line.c_str() + 1);
        if (number <= 0 || before == std::string::npos) {
            continue;  // the heading row and the rule under it
        }
        std::string cell = line.substr(before + 1, lastBar - before - 1);
        size_t from = 0;
        while (from < cell.size()) {
            size_t stop = cell.find(';', from);
            if (stop == std::string::npos) {
                stop = cell.size();
            }
            const std::string entry = cell.substr(from, stop - from);
            from = stop + 1;
            ListedPlace place;
            place.Level = number;
            char reason[400] = {0};
            if (std::sscanf(entry.c_str(), " row %d col %d, %d cells: %399[^\n]", &place.Row, &place.Col, &place.Cells,
                            reason) == 4) {
                place.Reason = reason;
                places.push_back(place);
            } else if (entry.find("none") == std::string::npos) {
                problem = "level " + std::to_string(number) + ": cannot read \"" + entry + "\"";
            }
        }
    }
    return places;
}

// Where the hero can be stranded: a place he falls or digs into and cannot
// leave, from which no win remains. The first three levels of a set have
// none; no level has one within the first five moves from the start; any
// other is part of the level's puzzle and levels/README.md lists it, and
// nothing else, with its reason.
TEST_P(MadeAgainSet, LessonsNeverStrandAndEveryStrandingPlaceIsListed) {
    const std::string set = GetParam();
    std::string problem;
    const std::vector<ListedPlace> listed = ListedStrandingPlaces(set, problem);
    EXPECT_TRUE(problem.empty()) << problem;
    std::vector<bool> found(listed.size(), false);
    for (const LevelSource& level : SetSources(set)) {
        SCOPED_TRACE(level.TextPath.string());
        EXPECT_TRUE(WinWithinReachFromStart(level.Grid)) << "the stranding check cannot judge this level";
        for (const StrandingArea& area : StrandingAreas(StrandingCells(level.Grid))) {
            const std::string where = "row " + std::to_string(area.First.Row) + " col " +
                                      std::to_string(area.First.Col) + ", " + std::to_string(area.Cells) + " cells";
            EXPECT_GT(level.Number, 3) << "a lesson strands the hero at " << where;
            EXPECT_GT(area.FewestMoves, 5) << "the hero is stranded " << area.FewestMoves << " moves from the start at "
                                           << where;
            bool isListed = false;
            for (size_t i = 0; i < listed.size(); ++i) {
                if (listed[i].Level == level.Number && listed[i].Row == area.First.Row &&
                    listed[i].Col == area.First.Col && listed[i].Cells == area.Cells) {
                    isListed = true;
                    found[i] = true;
                    EXPECT_GE(listed[i].Reason.size(), 10u) << "no reason given for " << where;
                }
            }
            EXPECT_TRUE(isListed) << "levels/README.md does not list the stranding place at " << where;
        }
    }
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_TRUE(found[i]) << "levels/README.md lists a stranding place level " << listed[i].Level
                              << " does not have: row " << listed[i].Row << " col " << listed[i].Col;
    }
}

TEST_P(MadeAgainSet, KeepsItsCharacterInEveryLevel) {
    const std::string set = GetParam();
    const std::vector<LevelSource> levels = SetSources(set);
    int previousGuards = 0;
    for (const LevelSource& level : levels) {
        SCOPED_TRACE(level.TextPath.string());
        const LevelGrid& grid = level.Grid;
        const CellPoint hero = HeroCell(grid);
        if (set == "Marrowby") {
            // The way out shows only with the last chest.
            EXPECT_GT(CountTiles(grid, TileHiddenLadder), 0);
            const CellSet before = ReachableCells(grid, hero.Row, hero.Col, true, false);
            for (int c = 0; c < LevelCols; ++c) {
                EXPECT_FALSE(before.test(static_cast<size_t>(c))) << "the top row is open before the last chest";
            }
        } else if (set == "Dunmere") {
            // Rooms walled off from each other, on floors a guard can be
            // trapped in.
            EXPECT_GE(CountTiles(grid, TileDiggableFloor), 40);
            int wallCells = 0;
            for (int r = 1; r < LevelRows - 1; ++r) {
                for (int c = 0; c < LevelCols; ++c) {
                    wallCells += grid[r][c] == TileSolidFloor && grid[r - 1][c] == TileSolidFloor;
                }
            }
            EXPECT_GE(wallCells, 4);
        } else if (set == "Orvane") {
            // Some chest is out of reach without the ropes.
            LevelGrid bare = grid;
            for (LevelRow& row : bare) {
                std::replace(row.begin(), row.end(), static_cast<uint8_t>(TileRope), static_cast<uint8_t>(TileEmpty));
            }
            const CellSet reach = ReachableCells(bare, hero.Row, hero.Col, true, true);
            bool chestOutOfReach = false;
            for (int r = 0; r < LevelRows; ++r) {
                for (int c = 0; c < LevelCols; ++c) {
                    chestOutOfReach |= grid[r][c] == TileTreasure && !reach.test(static_cast<size_t>(r * LevelCols + c));
                }
            }
            EXPECT_TRUE(chestOutOfReach) << "the ropes are not needed";
        } else if (set == "Tillbeck") {
            // A trap door the hero can step onto.
            const CellSet reach = ReachableCells(grid, hero.Row, hero.Col, true, true);
            bool onTheWay = false;
            for (int r = 1; r < LevelRows; ++r) {
                for (int c = 0; c < LevelCols; ++c) {
                    onTheWay |= grid[r][c] == TileTrapDoor && reach.test(static_cast<size_t>((r - 1) * LevelCols + c));
                }
            }
            EXPECT_TRUE(onTheWay);
        } else if (set == "Pellin") {
            // The crowd builds up from two guards to five.
            const int guards = CountTiles(grid, TileGuard);
            EXPECT_GE(guards, previousGuards);
            if (level.Number == 1) {
                EXPECT_EQ(guards, 2);
            }
            if (level.Number == static_cast<int>(levels.size())) {
                EXPECT_EQ(guards, 5);
            }
            previousGuards = guards;
        }
    }
}

// Digging matters: in at least half of the levels of every made-again set
// (so in at least half of all of them), and in every Quessar level, no win is
// found when digging is forbidden.
TEST_P(MadeAgainSet, DiggingIsNeededInAtLeastHalfOfItsLevels) {
    const std::string set = GetParam();
    ScratchProgramFolder scratch;
    scratch.AddMapSet(MapSetPath(GameDir, set), set);
    int levels = 0;
    int needDigging = 0;
    for (const LevelSource& level : SetSources(set)) {
        const bool needs = NeedsDigging(scratch.Path(), set, level.Number);
        if (set == "Quessar") {
            EXPECT_TRUE(needs) << level.TextPath;
        }
        ++levels;
        needDigging += needs ? 1 : 0;
    }
    EXPECT_GE(needDigging * 2, levels) << needDigging << " of " << levels << " levels need digging";
}

INSTANTIATE_TEST_SUITE_P(Levels, MadeAgainSet, testing::ValuesIn(GuardedSets),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MadeAgainSet);

// Writes a small level drawn as text as the only level of the set "Probe" in
// a scratch program folder.
const std::string ProbeSet = "Probe";

testing::AssertionResult WriteProbeSet(const ScratchProgramFolder& scratch, const char* text) {
    LevelRecord level;
    if (!ParseLevelText(text, level.Grid)) {
        return testing::AssertionFailure() << "the level text does not parse";
    }
    WriteMapSetFile(MapSetPath(scratch.Path(), ProbeSet), {level});
    return testing::AssertionSuccess();
}

// The probe level as the solver takes it, held in memory.
LevelRecord ProbeLevel(const char* text) {
    LevelRecord level;
    EXPECT_TRUE(ParseLevelText(text, level.Grid));
    return level;
}

// The replay itself must be able to tell a lost level from a won one.
TEST(LevelReplay, AScriptThatDoesNotReachTheTopDoesNotWin) {
    const std::string& set = ProbeSet;
    ScratchProgramFolder scratch;
    ASSERT_TRUE(WriteProbeSet(scratch,
        ".H\n"
        ".H\n"
        ".H$P\n"
        "####\n"));

    std::vector<ScriptCommand> script;
    ASSERT_TRUE(ParseScript("70 cmdMoveLeft\n", script));
    const ReplayOutcome taken = ReplayLevel(scratch.Path(), set, 1, script, 200);
    EXPECT_FALSE(taken.Won);
    EXPECT_EQ(taken.SolveCountAfter, 0);

    ASSERT_TRUE(ParseScript("70 cmdMoveLeft\n78 cmdMoveUp\n", script));
    const ReplayOutcome won = ReplayLevel(scratch.Path(), set, 1, script, 200);
    EXPECT_TRUE(won.Won);
    EXPECT_EQ(won.FinalStatus, GameStatus::Ending);
    EXPECT_FALSE(won.Died);
    EXPECT_EQ(won.SolveCountAfter, 1);
}

// The solver on small levels: it must find the dig that a chest under the
// floor needs, its script must win on replay, and a sealed chest must stay
// unsolved rather than be reported won.
TEST(LevelSolver, FindsTheDigsAChestNeedsAndNothingWhereThereIsNone) {
    struct Case {
        const char* name;
        const char* level;
        bool solvable;
    };
    const Case cases[] = {
        {"walk and climb", ".H\n.H\n.H..$..P\n########\n", true},
        {"dig through the floor to the chest below",
         "H\n"
         "H\n"
         "H...P\n"
         "H#######\n"
         "H.......\n"
         "H.....$.\n"
         "========\n",
         true},
        {"dig a trench through two floors, out by the ladder the chest reveals",
         "........=h\n"
         "........=h\n"
         "...P....=h\n"
         "########=h\n"
         "########=h\n"
         "........$h\n"
         "==========\n",
         true},
        {"chest sealed in solid floor",
         "H\n"
         "H\n"
         "H...P\n"
         "========\n"
         "=..$...=\n"
         "========\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& set = ProbeSet;
        ScratchProgramFolder scratch;
        ASSERT_TRUE(WriteProbeSet(scratch, c.level));
        SolverLimits limits;
        limits.MaxExpansions = 20000;
        const SolverResult result = SolveLevel(ProbeLevel(c.level), 1, limits);
        EXPECT_EQ(result.Solved, c.solvable);
        if (result.Solved) {
            EXPECT_TRUE(ReplayLevel(scratch.Path(), set, 1, result.Script).Won);
        }
    }
}

// With the guards in play: a guard between the hero and the chest must be
// caught in a hole and crossed on his head; on floor that cannot be dug the
// same guard is a wall, and the solver must not report a win there, though
// without the guards the level is a walk.
TEST(LevelSolver, PlaysAgainstTheGuards) {
    struct Case {
        const char* name;
        const char* level;
        bool solvableWithGuards;
    };
    const Case cases[] = {
        {"trap the guard and run over his head",
         "H\n"
         "H\n"
         "H..$....G..P\n"
         "############\n",
         true},
        {"the same guard on solid floor",
         "H\n"
         "H\n"
         "H..$....G..P\n"
         "============\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& set = ProbeSet;
        ScratchProgramFolder scratch;
        ASSERT_TRUE(WriteProbeSet(scratch, c.level));
        SolverLimits limits;
        limits.MaxExpansions = 20000;
        limits.Guards = false;
        const SolverResult free = SolveLevel(ProbeLevel(c.level), 1, limits);
        ASSERT_TRUE(free.Solved);
        ReplayOutcome outcome = ReplayLevel(scratch.Path(), set, 1, free.Script);
        EXPECT_TRUE(outcome.Won);

        limits.Guards = true;
        limits.Seed = 5;
        const SolverResult guarded = SolveLevel(ProbeLevel(c.level), 1, limits);
        EXPECT_EQ(guarded.Solved, c.solvableWithGuards);
        ReplaySetup setup;
        setup.Guards = true;
        setup.Seed = limits.Seed;
        if (guarded.Solved) {
            outcome = ReplayLevel(scratch.Path(), set, 1, guarded.Script, 3000, setup);
            EXPECT_TRUE(outcome.Won);
            EXPECT_FALSE(outcome.Died);
        }
        // The guard-free walk dies against the guard.
        if (!c.solvableWithGuards) {
            outcome = ReplayLevel(scratch.Path(), set, 1, free.Script, 3000, setup);
            EXPECT_FALSE(outcome.Won);
            EXPECT_TRUE(outcome.Died);
        }
    }
}

}  // namespace
}  // namespace vaskel

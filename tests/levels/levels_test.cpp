#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "authoring/core/VaskelValidate.h"
#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "engine/VaskelScript.h"
#include "tools/levelpack/VaskelLevelReplay.h"
#include "tools/levelpack/VaskelLevelSet.h"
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
const std::vector<std::string> GuardedSets = {};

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
            play.Outcome = ReplayLevel(scratch.Path(), set, level.Number, script, 3000, setup);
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
        EXPECT_EQ(outcome.FinalStatus, StatusEnding);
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
        EXPECT_EQ(play.Outcome.FinalStatus, StatusEnding);
        EXPECT_FALSE(play.Outcome.Died);
        EXPECT_EQ(record.SolveCount, 1) << "won with the guards but not marked tested OK";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BuiltInSet, testing::ValuesIn(BuiltInLevelSets),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The replay itself must be able to tell a lost level from a won one.
TEST(LevelReplay, AScriptThatDoesNotReachTheTopDoesNotWin) {
    const std::string set = "Probe";
    LevelRecord level;
    ASSERT_TRUE(ParseLevelText(
        ".H\n"
        ".H\n"
        ".H$P\n"
        "####\n",
        level.Grid));
    ScratchProgramFolder scratch;
    WriteMapSetFile(MapSetPath(scratch.Path(), set), {level});

    std::vector<ScriptCommand> script;
    ASSERT_TRUE(ParseScript("70 cmdMoveLeft\n", script));
    const ReplayOutcome taken = ReplayLevel(scratch.Path(), set, 1, script, 200);
    EXPECT_FALSE(taken.Won);
    EXPECT_EQ(taken.SolveCountAfter, 0);

    ASSERT_TRUE(ParseScript("70 cmdMoveLeft\n78 cmdMoveUp\n", script));
    const ReplayOutcome won = ReplayLevel(scratch.Path(), set, 1, script, 200);
    EXPECT_TRUE(won.Won);
    EXPECT_EQ(won.FinalStatus, StatusEnding);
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
        const std::string set = "Probe";
        LevelRecord level;
        ASSERT_TRUE(ParseLevelText(c.level, level.Grid));
        ScratchProgramFolder scratch;
        WriteMapSetFile(MapSetPath(scratch.Path(), set), {level});
        SolverLimits limits;
        limits.MaxExpansions = 20000;
        const SolverResult result = SolveLevel(scratch.Path(), set, 1, limits);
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
        const std::string set = "Probe";
        LevelRecord level;
        ASSERT_TRUE(ParseLevelText(c.level, level.Grid));
        ScratchProgramFolder scratch;
        WriteMapSetFile(MapSetPath(scratch.Path(), set), {level});
        SolverLimits limits;
        limits.MaxExpansions = 20000;
        limits.Guards = false;
        const SolverResult free = SolveLevel(scratch.Path(), set, 1, limits);
        ASSERT_TRUE(free.Solved);
        ReplayOutcome outcome = ReplayLevel(scratch.Path(), set, 1, free.Script);
        EXPECT_TRUE(outcome.Won);

        limits.Guards = true;
        limits.Seed = 5;
        const SolverResult guarded = SolveLevel(scratch.Path(), set, 1, limits);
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

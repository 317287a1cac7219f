#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
        EXPECT_EQ(record.SolveCount, 1) << level.TextPath << " is not marked tested OK";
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

// Each solution is played with the guards out, the way the runner plays
// "--level N --no-guards", on a copy of the packed set: the level must be won
// and its solve count in the file must grow by one.
TEST_P(BuiltInSet, EverySolutionWinsItsLevel) {
    const std::string set = GetParam();
    ScratchProgramFolder scratch;
    scratch.AddMapSet(MapSetPath(GameDir, set), set);
    for (const LevelSource& level : SetSources(set)) {
        SCOPED_TRACE(level.SolutionPath.string());
        std::string text;
        ASSERT_TRUE(ReadTextFile(level.SolutionPath, text)) << "no solution";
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

}  // namespace
}  // namespace vaskel

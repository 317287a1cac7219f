// The level designer's model without a window: strokes and the cells they
// paint, the steps to take back and their limit, the clipboard, clearing, and
// what each of them does to the level's solve count and blank state.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "authoring/core/VaskelLevelDesign.h"
#include "data/VaskelLevelText.h"

namespace vaskel {
namespace {

LevelGrid Grid(const std::string& text) {
    LevelGrid grid{};
    EXPECT_TRUE(ParseLevelText(text, grid));
    return grid;
}

// The top rows of the map as text, for short comparisons.
std::string TopRows(const LevelDesign& design, int rows) {
    const std::string all = FormatLevelText(design.Level.Grid);
    return all.substr(0, static_cast<size_t>(rows) * (LevelCols + 1));
}

std::string Row(const std::string& cells) { return cells + std::string(LevelCols - cells.size(), '.') + "\n"; }

// Level 2 of a set of three, solved, on the map.
void OpenTestedLevel(LevelDesign& design, const std::string& text) {
    design.LevelsInSet = 3;
    LevelRecord level;
    level.SolveCount = 2;
    level.Grid = Grid(text);
    design.OpenLevel(2, level);
}

TEST(LevelDesign, AStrokePaintsEveryCellOnItsWayEvenWhenThePointerSkipsCells) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> points;  // (row, col) as the pointer reported them
        std::string rows;                         // the three top rows afterwards
    };
    const Case cases[] = {
        {"one click", {{0, 3}}, Row("...H") + Row("") + Row("")},
        {"a fast drag along a row", {{1, 0}, {1, 6}}, Row("") + Row("HHHHHHH") + Row("")},
        {"a drag back to the left", {{0, 5}, {0, 2}}, Row("..HHHH") + Row("") + Row("")},
        {"a fast drag down a column", {{0, 1}, {2, 1}}, Row(".H") + Row(".H") + Row(".H")},
        {"a diagonal", {{0, 0}, {2, 2}}, Row("H") + Row(".H") + Row("..H")},
        {"a shallow slope", {{0, 0}, {1, 4}}, Row("HH") + Row("..HHH") + Row("")},
        {"in from off the map", {{0, -3}, {0, 2}}, Row("HHH") + Row("") + Row("")},
        {"out past the edge", {{2, 26}, {2, 30}}, Row("") + Row("") + Row(std::string(26, '.') + "HH")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDesign design;
        design.OpenBlankLevel();
        design.Tool = TileLadder;
        design.BeginStroke(false);
        for (const auto& [row, col] : c.points) {
            design.PaintTo(row, col);
        }
        design.EndStroke();
        EXPECT_EQ(TopRows(design, 3), c.rows);
        EXPECT_EQ(design.UndoSteps(), 1);
    }
}

TEST(LevelDesign, PaintingTellsWhetherTheMapWasReached) {
    LevelDesign design;
    design.OpenBlankLevel();
    design.Tool = TileRope;
    EXPECT_FALSE(design.PaintTo(0, 0)) << "no stroke begun";
    design.BeginStroke(false);
    EXPECT_TRUE(design.PaintTo(15, 27));
    EXPECT_FALSE(design.PaintTo(16, 27));
    EXPECT_FALSE(design.PaintTo(5, -1));
    design.EndStroke();
    EXPECT_EQ(design.Level.Grid[15][27], TileRope);
}

TEST(LevelDesign, TheArrowPaintsNothingAndAnErasingStrokeEmptiesCells) {
    LevelDesign design;
    OpenTestedLevel(design, "====\n$$$$\n");
    design.BeginStroke(false);  // the arrow is the tool
    EXPECT_FALSE(design.PaintTo(0, 0));
    design.EndStroke();
    EXPECT_FALSE(design.Modified);

    design.Tool = TileLadder;
    design.BeginStroke(true);
    design.PaintTo(1, 0);
    design.PaintTo(1, 2);
    design.EndStroke();
    EXPECT_EQ(TopRows(design, 2), Row("====") + Row("...$"));
    EXPECT_TRUE(design.Modified);
    EXPECT_EQ(design.Level.SolveCount, 0) << "a changed level is no longer tested";
}

TEST(LevelDesign, UndoAndRedoWalkTheStepsAndANewChangeDropsTheRedoSteps) {
    LevelDesign design;
    design.OpenBlankLevel();
    design.Tool = TileDiggableFloor;
    for (int col = 0; col < 3; ++col) {
        design.BeginStroke(false);
        design.PaintTo(0, col);
        design.EndStroke();
    }
    EXPECT_EQ(TopRows(design, 1), Row("###"));
    ASSERT_TRUE(design.Undo());
    ASSERT_TRUE(design.Undo());
    EXPECT_EQ(TopRows(design, 1), Row("#"));
    EXPECT_EQ(design.RedoSteps(), 2);
    ASSERT_TRUE(design.Redo());
    EXPECT_EQ(TopRows(design, 1), Row("##"));

    design.BeginStroke(false);
    design.PaintTo(0, 5);
    design.EndStroke();
    EXPECT_EQ(design.RedoSteps(), 0);
    EXPECT_FALSE(design.Redo());
    EXPECT_EQ(TopRows(design, 1), Row("##...#"));

    ASSERT_TRUE(design.Undo());
    ASSERT_TRUE(design.Undo());
    ASSERT_TRUE(design.Undo());
    EXPECT_TRUE(design.BlankLevel) << "back at the start, the map is blank again";
    EXPECT_FALSE(design.Undo());
}

TEST(LevelDesign, UndoKeepsTheLatestTwoHundredStepsAndWaitsForTheStrokeToEnd) {
    LevelDesign design;
    design.OpenBlankLevel();
    design.Tool = TileSolidFloor;
    for (int i = 0; i < DesignerUndoSteps + 5; ++i) {
        design.Tool = (i % 2 == 0) ? TileSolidFloor : TileDiggableFloor;
        design.BeginStroke(false);
        design.PaintTo(0, 0);
        design.EndStroke();
    }
    EXPECT_EQ(design.UndoSteps(), DesignerUndoSteps);
    int undone = 0;
    while (design.Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, DesignerUndoSteps);
    // The five oldest steps are gone: the map is as after the fifth stroke.
    EXPECT_EQ(design.Level.Grid[0][0], TileSolidFloor);
    EXPECT_FALSE(design.BlankLevel);

    design.Redo();
    design.BeginStroke(false);
    EXPECT_FALSE(design.Undo());
    EXPECT_FALSE(design.Redo());
    design.EndStroke();
    EXPECT_TRUE(design.Undo());
}

TEST(LevelDesign, CopyTakesAShownLevelAndPastesOntoABlankOne) {
    LevelDesign design;
    OpenTestedLevel(design, "=H=\n.$.\n");
    EXPECT_FALSE(design.CopyOrPaste());
    EXPECT_FALSE(design.Modified) << "copying changes nothing";
    EXPECT_EQ(design.UndoSteps(), 0);

    design.OpenBlankLevel();
    EXPECT_EQ(design.LevelNumber, 4);
    EXPECT_TRUE(design.CopyOrPaste());
    EXPECT_EQ(TopRows(design, 2), Row("=H=") + Row(".$."));
    EXPECT_TRUE(design.Modified);
    EXPECT_EQ(design.UndoSteps(), 1);
    // The pasted map stays blank until a cell is painted on it.
    EXPECT_TRUE(design.BlankLevel);
    design.Tool = TileRope;
    design.BeginStroke(false);
    design.PaintTo(5, 5);
    design.EndStroke();
    EXPECT_FALSE(design.BlankLevel);
    EXPECT_FALSE(design.CopyOrPaste()) << "a painted map is copied";
    ASSERT_TRUE(design.Undo());
    ASSERT_TRUE(design.Undo());
    EXPECT_TRUE(design.BlankLevel);
    EXPECT_EQ(TopRows(design, 1), Row(""));
}

TEST(LevelDesign, ClearEmptiesTheMapAsOneStepAndLeavesItBlank) {
    LevelDesign design;
    OpenTestedLevel(design, "=H=\n.$P\n");
    design.Clear();
    EXPECT_EQ(design.Counts().HeroTiles, 0);
    EXPECT_TRUE(design.BlankLevel);
    EXPECT_TRUE(design.Modified);
    EXPECT_EQ(design.Level.SolveCount, 0);
    // Copy on the cleared map pastes the (empty) clipboard.
    EXPECT_TRUE(design.CopyOrPaste());
    ASSERT_TRUE(design.Undo());
    ASSERT_TRUE(design.Undo());
    EXPECT_EQ(TopRows(design, 2), Row("=H=") + Row(".$P"));
    EXPECT_FALSE(design.BlankLevel);
}

TEST(LevelDesign, OpeningALevelForgetsTheStepsAndTheChanges) {
    LevelDesign design;
    OpenTestedLevel(design, "=\n");
    design.Tool = TileGuard;
    design.BeginStroke(false);
    design.PaintTo(3, 3);
    design.EndStroke();
    ASSERT_EQ(design.UndoSteps(), 1);
    LevelRecord other;
    other.SolveCount = 1;
    design.OpenLevel(3, other);
    EXPECT_EQ(design.UndoSteps(), 0);
    EXPECT_EQ(design.RedoSteps(), 0);
    EXPECT_FALSE(design.Modified);
    EXPECT_EQ(design.Level.SolveCount, 1);
    EXPECT_EQ(design.LevelNumber, 3);
    EXPECT_EQ(design.Tool, TileGuard) << "the tool stays in hand";
    design.OpenBlankLevel();
    EXPECT_EQ(design.Tool, ToolArrow);
}

TEST(LevelDesign, TheCountsFollowTheMap) {
    LevelDesign design;
    design.OpenBlankLevel();
    EXPECT_FALSE(LevelCountsValid(design.Counts()));
    const std::pair<uint8_t, std::pair<int, int>> strokes[] = {
        {TileLadder, {0, 4}}, {TileHero, {5, 5}}, {TileTreasure, {5, 9}}, {TileGuard, {5, 12}}};
    for (const auto& [tool, cell] : strokes) {
        design.Tool = tool;
        design.BeginStroke(false);
        design.PaintTo(cell.first, cell.second);
        design.EndStroke();
    }
    EXPECT_TRUE(LevelSavesSilently(design.Counts()));
    design.Undo();  // the guard
    EXPECT_EQ(design.Counts().GuardTiles, 0);
    EXPECT_TRUE(LevelSavesSilently(design.Counts()));
}

TEST(LevelDesign, SavingStartsTheHintAndAChangeDropsIt) {
    LevelDesign design(std::chrono::milliseconds(60000));
    design.LevelsInSet = 0;
    design.OpenBlankLevel();
    EXPECT_EQ(design.PollHint(), WinHintSearch::HintIdle);
    design.Saved(1);
    EXPECT_FALSE(design.Modified);
    EXPECT_EQ(design.LevelsInSet, 1);
    EXPECT_NE(design.PollHint(), WinHintSearch::HintIdle);
    design.Tool = TileLadder;
    design.BeginStroke(false);
    design.PaintTo(0, 0);
    EXPECT_EQ(design.PollHint(), WinHintSearch::HintIdle);
    design.EndStroke();
}

}  // namespace
}  // namespace vaskel

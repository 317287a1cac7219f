// SPDX-License-Identifier: MIT
// The level designer's model without a window: strokes and the cells they
// paint with each drawing tool, the selection, cut, copy and paste, the steps
// to take back and their limit across tools, the clipboard, clearing, the
// keyboard shortcuts, and what each of them does to the level's solve count
// and blank state.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "authoring/core/VaskelLevelDesign.h"
#include "data/VaskelLevelText.h"

namespace vaskel {
namespace {

// A text that does not parse is recorded as a failure here, and the test goes on with whatever
// grid is there. Texts may be shorter than the map: the tests count on the cells and rows left out
// being empty, so Grid("") is an empty map.
LevelGrid Grid(const std::string& text) {
    LevelGrid grid{};
    EXPECT_TRUE(ParseLevelText(text, grid));
    return grid;
}

// The top rows of the map as text, for short comparisons.
std::string TopRows(const LevelDesign& design, int rows) {
    // Each formatted row is LevelCols characters and a line break, so with 28 columns two rows are
    // the first 58 characters.
    const std::string all = FormatLevelText(design.Level.Grid);
    return all.substr(0, static_cast<size_t>(rows) * (LevelCols + 1));
}

// Pads a row with empty cells to the full width, in the form TopRows returns. The cells must not
// be longer than LevelCols, or the unsigned subtraction wraps round to a huge count; Row("") is a
// whole empty row.
std::string Row(const std::string& cells) { return cells + std::string(LevelCols - cells.size(), '.') + "\n"; }

// Level 2 of a set of three, solved, on the map.
void OpenTestedLevel(LevelDesign& design, const std::string& text) {
    // The set size decides the number a later blank level gets: after 3 levels it is 4. The solve
    // count below is not zero, so a test can see when a change resets it.
    design.LevelsInSet = 3;
    LevelRecord level;
    level.SolveCount = 2;
    level.Grid = Grid(text);
    design.OpenLevel(2, level);
}

// The pointer reports only some cells, so each PaintTo has to join its cell to the one reported
// before it. Every case must end as a single undo step, however many cells or points it had.
TEST(LevelDesign, AStrokePaintsEveryCellOnItsWayEvenWhenThePointerSkipsCells) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> points;  // (row, col) as the pointer reported them
        std::string rows;                         // the three top rows afterwards
    };
    // On the shallow slope from (0, 0) to (1, 4) the row is a quarter of the column, rounded:
    // columns 0 and 1 stay in row 0, while column 2, at exactly one half, already goes to row 1.
    // Points off the map still steer the stroke, but only cells on the map are painted: from
    // column -3 to 2, the cells 0 to 2.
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
        // Chosen after the level is opened, because OpenBlankLevel puts the arrow back in hand and
        // the arrow paints nothing.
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

// PaintTo returns true only if a stroke is open and the cell is on the map. Row 15 and column 27
// are the last ones, so (16, 27) is just below the map and (5, -1) just left of it.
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

// An erasing stroke empties cells whatever tile is in hand: here the ladder is chosen and no
// ladder appears.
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
    // The second point is two columns on, so the cell between is emptied as well: of the four
    // chests only the one in column 3 is left.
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
    // Two steps back from three leaves one step to undo and two to redo; the Redo below makes that
    // two and one.
    ASSERT_TRUE(design.Undo());
    ASSERT_TRUE(design.Undo());
    EXPECT_EQ(TopRows(design, 1), Row("#"));
    EXPECT_EQ(design.RedoSteps(), 2);
    ASSERT_TRUE(design.Redo());
    EXPECT_EQ(TopRows(design, 1), Row("##"));

    // A new stroke after an undo starts a different future, so the step still waiting to be redone
    // is dropped and the third cell never comes back.
    design.BeginStroke(false);
    design.PaintTo(0, 5);
    design.EndStroke();
    EXPECT_EQ(design.RedoSteps(), 0);
    EXPECT_FALSE(design.Redo());
    EXPECT_EQ(TopRows(design, 1), Row("##...#"));

    // Two steps were left after the redo and the new stroke made a third, so exactly three undos
    // succeed and the fourth finds nothing.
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
    // Five strokes more than the limit, so that the oldest steps have to be dropped while strokes
    // are still being added.
    for (int i = 0; i < DesignerUndoSteps + 5; ++i) {
        // The two floors take turns, so each stroke really changes cell (0, 0). It also tells the
        // states apart: the fifth stroke has i = 4, an even number, and lays solid floor.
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
    // The blank start was before the dropped steps, so no undo can reach it any more.
    EXPECT_FALSE(design.BlankLevel);

    // Brings one step back, so there are steps in both directions. Undo and Redo then refuse only
    // because a stroke is open, and once it ends the Undo below succeeds.
    design.Redo();
    design.BeginStroke(false);
    EXPECT_FALSE(design.Undo());
    EXPECT_FALSE(design.Redo());
    design.EndStroke();
    EXPECT_TRUE(design.Undo());
}

// One command does both jobs: CopyOrPaste looks at BlankLevel, pastes and returns true on a blank
// map, and otherwise copies and returns false.
TEST(LevelDesign, CopyTakesAShownLevelAndPastesOntoABlankOne) {
    LevelDesign design;
    OpenTestedLevel(design, "=H=\n.$.\n");
    EXPECT_FALSE(design.CopyOrPaste());
    EXPECT_FALSE(design.Modified) << "copying changes nothing";
    EXPECT_EQ(design.UndoSteps(), 0);

    design.OpenBlankLevel();
    // A blank level is numbered one past the end of the set, here 3 + 1.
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
    // The first undo takes back the rope, the second the paste. The blank state goes back with the
    // map.
    ASSERT_TRUE(design.Undo());
    ASSERT_TRUE(design.Undo());
    EXPECT_TRUE(design.BlankLevel);
    EXPECT_EQ(TopRows(design, 1), Row(""));
}

// Clearing counts as a change, so it resets the solve count, yet it also makes the map blank,
// which turns the next CopyOrPaste into a paste.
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
    // Two undos, because the paste of an empty clipboard is a step of its own on top of the
    // clearing.
    ASSERT_TRUE(design.Undo());
    ASSERT_TRUE(design.Undo());
    EXPECT_EQ(TopRows(design, 2), Row("=H=") + Row(".$P"));
    EXPECT_FALSE(design.BlankLevel);
}

// Opening a level starts a new history: no undo may lead from one level into the one shown before
// it.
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
    // The count comes from the opened record. Opening is no change, so it is not reset to 0.
    EXPECT_EQ(design.Level.SolveCount, 1);
    EXPECT_EQ(design.LevelNumber, 3);
    EXPECT_EQ(design.Tool, TileGuard) << "the tool stays in hand";
    // Unlike OpenLevel, a blank level also puts the tool back to the arrow.
    design.OpenBlankLevel();
    EXPECT_EQ(design.Tool, ToolArrow);
}

// Counts must match the map after each change, undo included, since they decide whether a level is
// valid and whether it is saved without a question.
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
    // Still true with no guard on the map: a level needs none to be saved silently.
    EXPECT_TRUE(LevelSavesSilently(design.Counts()));
}

TEST(LevelDesign, SavingStartsTheHintAndAChangeDropsIt) {
    LevelDesign design(std::chrono::milliseconds(60000));
    design.LevelsInSet = 0;
    design.OpenBlankLevel();
    EXPECT_EQ(design.PollHint(), WinHintSearch::HintIdle);
    // Saving the first level of an empty set raises the set's size from 0 to 1, clears the
    // modified mark and starts the search for the hint.
    design.Saved(1);
    EXPECT_FALSE(design.Modified);
    EXPECT_EQ(design.LevelsInSet, 1);
    EXPECT_NE(design.PollHint(), WinHintSearch::HintIdle);
    design.Tool = TileLadder;
    design.BeginStroke(false);
    design.PaintTo(0, 0);
    // Asked while the stroke is still open: the painted cell itself drops the hint, not the end of
    // the stroke.
    EXPECT_EQ(design.PollHint(), WinHintSearch::HintIdle);
    design.EndStroke();
}

// ---------------------------------------------------------------------------
// Drawing tools

// One stroke of a tool over a map drawn as text.
struct ToolStroke {
    // The maps before and after are texts for Grid, so an empty one stands for an empty map. They
    // are bare pointers: a string that lends its characters has to outlive the table and stay
    // unchanged.
    const char* name;
    DrawingTool tool;
    uint8_t tile;
    // When set, the shape empties its cells and the tile plays no part.
    bool erasing;
    const char* before;
    std::vector<std::pair<int, int>> points;  // (row, col) as the pointer reported them
    const char* after;
};

// Unlike the pencil, the shapes depend on where the stroke began and where the pointer is now;
// what was drawn for earlier pointer cells has to be gone again. Each stroke must still be one
// step that restores the map exactly.
TEST(LevelDesign, EachDrawingToolLaysItsShapeAsOneStep) {
    // A walled room on an open map: a fill outside it fills all but the room.
    const std::string chests(LevelCols - 4, '$');
    // The room is 4 columns wide, so the first three rows have LevelCols - 4 chests beside it and
    // the rows below are all chests. The two cells inside the room stay empty.
    std::string openFill = "====" + chests + "\n=..=" + chests + "\n====" + chests + "\n";
    for (int row = 3; row < LevelRows; ++row) {
        openFill += std::string(LevelCols, '$') + "\n";
    }
    // The steep line from (0, 0) to (4, 2) moves half a column a row: 0, 0.5, 1, 1.5, 2 become
    // columns 0, 1, 1, 2, 2. The rectangle past the corner is cut off, not squeezed in: only its
    // top and left edges show. A fill works from the first cell of the stroke alone and spreads
    // sideways, up and down, so in the corner case moving on to (0, 1) fills nothing there.
    const ToolStroke cases[] = {
        {"a line follows the pointer and keeps only its last shape", DrawingTool::Line, TileLadder, false, "",
         {{0, 0}, {3, 3}, {0, 5}}, "HHHHHH\n"},
        {"a diagonal line", DrawingTool::Line, TileLadder, false, "", {{0, 0}, {3, 3}}, "H\n.H\n..H\n...H\n"},
        {"a steep line rounds to the nearest cells", DrawingTool::Line, TileRope, false, "", {{0, 0}, {4, 2}},
         "-\n.-\n.-\n..-\n..-\n"},
        {"a rectangle outline", DrawingTool::Rectangle, TileDiggableFloor, false, "", {{0, 1}, {3, 4}},
         ".####\n.#..#\n.#..#\n.####\n"},
        {"a rectangle dragged up and left", DrawingTool::Rectangle, TileDiggableFloor, false, "",
         {{3, 4}, {1, 1}, {0, 1}}, ".####\n.#..#\n.#..#\n.####\n"},
        {"a filled rectangle", DrawingTool::FilledRectangle, TileSolidFloor, false, "", {{1, 1}, {2, 3}},
         "\n.===\n.===\n"},
        {"an erasing filled rectangle", DrawingTool::FilledRectangle, TileSolidFloor, true, "####\n####\n####\n",
         {{0, 1}, {1, 2}}, "#..#\n#..#\n####\n"},
        {"a one-cell rectangle", DrawingTool::Rectangle, TileTreasure, false, "", {{2, 2}}, "\n\n..$\n"},
        {"a rectangle past the corner of the map", DrawingTool::Rectangle, TileSolidFloor, false, "",
         {{13, 25}, {17, 30}}, "\n\n\n\n\n\n\n\n\n\n\n\n\n.........................===\n"
                               ".........................=\n.........................=\n"},
        {"a fill stays inside walls", DrawingTool::Fill, TileTreasure, false, "====\n=..=\n====\n", {{1, 1}},
         "====\n=$$=\n====\n"},
        {"a fill does not pass corners", DrawingTool::Fill, TileTreasure, false, "=.=\n.==\n===\n", {{1, 0}, {0, 1}},
         "=.=\n$==\n===\n"},
        {"a fill of the open map goes round the walls", DrawingTool::Fill, TileTreasure, false,
         "====\n=..=\n====\n", {{5, 5}},
         openFill.c_str()},
        {"an erasing fill empties a floor", DrawingTool::Fill, TileLadder, true, "##H#\n#.##\n", {{0, 0}},
         "..H#\n..##\n"},
    };
    for (const ToolStroke& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDesign design;
        OpenTestedLevel(design, c.before);
        // A copy taken before the stroke, to compare with the map after the undo.
        const LevelGrid before = design.Level.Grid;
        design.Tool = c.tile;
        design.Drawing = c.tool;
        design.BeginStroke(c.erasing);
        for (const auto& [row, col] : c.points) {
            design.PaintTo(row, col);
        }
        design.EndStroke();
        // The expected text goes through Grid and back, which fills in the rows it leaves out.
        // Comparing texts also makes a failed case readable as a map.
        EXPECT_EQ(FormatLevelText(design.Level.Grid), FormatLevelText(Grid(c.after)));
        EXPECT_EQ(design.UndoSteps(), 1);
        EXPECT_TRUE(design.Modified);
        ASSERT_TRUE(design.Undo());
        EXPECT_EQ(design.Level.Grid, before) << "the whole shape is taken back at once";
    }
}

// A stroke that changes no cell must leave no trace: no step, no modified mark, and the solve
// count still at the 2 that OpenTestedLevel gave it.
TEST(LevelDesign, AFillOnItsOwnKindOrWithTheArrowChangesNothing) {
    LevelDesign design;
    OpenTestedLevel(design, "$$\n");
    design.Drawing = DrawingTool::Fill;
    // Cell (0, 0) already holds a chest, so the first fill would replace chests by chests; the
    // second has nothing to paint with.
    const uint8_t tiles[] = {TileTreasure, ToolArrow};
    for (uint8_t tile : tiles) {
        design.Tool = tile;
        design.BeginStroke(false);
        design.PaintTo(0, 0);
        design.EndStroke();
        EXPECT_FALSE(design.Modified) << int(tile);
        EXPECT_EQ(design.UndoSteps(), 0);
        EXPECT_EQ(design.Level.SolveCount, 2);
    }
}

// ---------------------------------------------------------------------------
// Selection, cut, copy and paste

// A map with a marked block: the selection, cut and paste tests move it.
const char* const BlockMap = "\n.H#$\n.-=$\n";

// Marks the rectangle between two corner cells, given in either order. The drawing tool is put
// back only after the stroke has ended, so the whole stroke is a selection and the caller's next
// strokes still use the caller's tool.
void Select(LevelDesign& design, int row1, int col1, int row2, int col2) {
    const DrawingTool tool = design.Drawing;
    design.Drawing = DrawingTool::Select;
    design.BeginStroke(false);
    design.PaintTo(row1, col1);
    design.PaintTo(row2, col2);
    design.EndStroke();
    design.Drawing = tool;
}

TEST(LevelDesign, SelectingMarksARectangleWithAnyTileInHandAndChangesNothing) {
    struct Case {
        const char* name;
        std::pair<int, int> from, to;
        // First row, first column, number of rows, number of columns. From (2, 3) up to (0, 1) the
        // area is {0, 1, 3, 3}; the part past the edge is cut off, so from (14, 26) only 2 rows
        // and 2 columns remain.
        CellArea selected;
    };
    const Case cases[] = {
        {"down and right", {1, 1}, {2, 2}, {1, 1, 2, 2}},
        {"up and left", {2, 3}, {0, 1}, {0, 1, 3, 3}},
        {"one cell", {4, 4}, {4, 4}, {4, 4, 1, 1}},
        {"past the edge of the map", {14, 26}, {20, 40}, {14, 26, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDesign design;
        OpenTestedLevel(design, BlockMap);
        EXPECT_FALSE(design.HasSelection());
        Select(design, c.from.first, c.from.second, c.to.first, c.to.second);
        EXPECT_EQ(design.Selection(), c.selected);
        EXPECT_FALSE(design.Modified);
        EXPECT_EQ(design.UndoSteps(), 0);
        design.DropSelection();
        EXPECT_FALSE(design.HasSelection());
    }
}

// A paste has two stages: BeginPaste lays the piece over the shown map only, and PlacePaste writes
// it into the level as one step. Until then it can be moved without touching the level or the
// steps.
TEST(LevelDesign, CutEmptiesTheSelectionAndThePasteShowsWhereItLandsBeforeItIsPlaced) {
    struct Case {
        const char* name;
        // Without a move the piece has to show up where it was cut, and the cell below is not
        // used.
        bool move;
        std::pair<int, int> to;  // the pointer's cell: the piece's top left corner
        const char* after;
    };
    // The piece is "H#" above "-=". With its corner at (4, 27) only its left column is on the map;
    // at (-1, 5) only its lower row is, at the top. Cells off the map are left out.
    const Case cases[] = {
        {"where it was cut", false, {0, 0}, BlockMap},
        {"to the top left corner", true, {0, 0}, "H#\n-=\n"},
        {"half off the right edge", true, {4, 27}, "\n\n\n\n...........................H\n"
                                                     "...........................-\n"},
        {"half off the top", true, {-1, 5}, ".....-=\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clipboard is shared by all designers and outlives them, so without this the piece of
        // an earlier case would make the first BeginPaste succeed.
        DesignerClipboard() = {};
        LevelDesign design;
        OpenTestedLevel(design, BlockMap);
        EXPECT_FALSE(design.BeginPaste()) << "nothing to paste yet";
        Select(design, 1, 1, 2, 2);
        ASSERT_TRUE(design.CutSelection());
        EXPECT_EQ(design.Level.Grid, Grid("\n...$\n...$\n"));
        EXPECT_EQ(design.UndoSteps(), 1);
        // Without a selection to start at, the paste has to take its place from where the piece
        // was cut.
        design.DropSelection();

        ASSERT_TRUE(design.BeginPaste());
        EXPECT_TRUE(design.Pasting());
        if (c.move) {
            design.MovePaste(c.to.first, c.to.second);
        }
        // The texts show the piece in its new place; the two chests in column 3 were outside the
        // cut and are put in here for all the cases.
        LevelGrid expected = Grid(c.after);
        expected[1][3] = TileTreasure;
        expected[2][3] = TileTreasure;
        // ShownGrid is the level with the floating piece over it, while Level.Grid holds just what
        // has been placed.
        EXPECT_EQ(design.ShownGrid(), expected) << "the piece shows on the map";
        EXPECT_EQ(design.Level.Grid, Grid("\n...$\n...$\n")) << "but is not placed yet";
        EXPECT_EQ(design.UndoSteps(), 1);

        design.PlacePaste();
        EXPECT_FALSE(design.Pasting());
        EXPECT_EQ(design.Level.Grid, expected);
        EXPECT_EQ(design.UndoSteps(), 2) << "the paste is one step";
        ASSERT_TRUE(design.HasSelection()) << "the placed cells are selected";
        // The steps come back in reverse order: first the paste, then the cut.
        ASSERT_TRUE(design.Undo());
        EXPECT_EQ(design.Level.Grid, Grid("\n...$\n...$\n"));
        ASSERT_TRUE(design.Undo());
        EXPECT_EQ(design.Level.Grid, Grid(BlockMap));
    }
}

TEST(LevelDesign, AnUnplacedPasteCanBeDroppedAndCopyWithoutSelectionTakesTheWholeMap) {
    DesignerClipboard() = {};
    LevelDesign design;
    OpenTestedLevel(design, BlockMap);
    design.CopySelection();
    // With nothing selected the copy covers the whole map. Cutting is stricter and refuses, so the
    // map cannot be emptied by mistake.
    EXPECT_EQ(DesignerClipboard().From, (CellArea{0, 0, LevelRows, LevelCols}));
    EXPECT_FALSE(design.CutSelection()) << "cut needs a selection";
    EXPECT_FALSE(design.Modified);

    Select(design, 1, 2, 2, 2);
    design.CopySelection();
    // One column, two rows: the cells are listed from top to bottom, and the new copy replaces the
    // whole map copied before.
    EXPECT_EQ(DesignerClipboard().Cells, (std::vector<uint8_t>{TileDiggableFloor, TileSolidFloor}));
    ASSERT_TRUE(design.BeginPaste());
    EXPECT_EQ(design.PasteArea(), (CellArea{1, 2, 2, 1})) << "at the selection's corner";
    design.MovePaste(0, 0);
    // Dropping takes the piece off the shown map; as it was never placed, there is nothing to
    // undo.
    design.DropPaste();
    EXPECT_EQ(design.ShownGrid(), Grid(BlockMap));
    EXPECT_FALSE(design.Modified);
    EXPECT_EQ(design.UndoSteps(), 0);
}

TEST(LevelDesign, TheClipboardOutlivesTheDesignerAndCarriesAPieceToAnotherLevel) {
    DesignerClipboard() = {};
    {
        // The first designer is gone at the end of this block, so the piece can only come from the
        // shared clipboard.
        LevelDesign first;
        OpenTestedLevel(first, BlockMap);
        Select(first, 1, 1, 2, 2);
        first.CopySelection();
    }
    LevelDesign second;
    second.MapSetName = "Another";
    second.OpenBlankLevel();
    ASSERT_TRUE(second.BeginPaste());
    second.MovePaste(10, 20);
    second.PlacePaste();
    // The corner moves from (1, 1) to (10, 20) and the other three cells keep their places beside
    // and below it.
    LevelGrid expected = Grid("");
    expected[10][20] = TileLadder;
    expected[10][21] = TileDiggableFloor;
    expected[11][20] = TileRope;
    expected[11][21] = TileSolidFloor;
    EXPECT_EQ(second.Level.Grid, expected);
    EXPECT_TRUE(second.Modified);
    // Unlike a whole map pasted by CopyOrPaste, a placed piece ends the blank state.
    EXPECT_FALSE(second.BlankLevel);
}

TEST(LevelDesign, UndoAndRedoWalkBackAndForthAcrossEveryTool) {
    DesignerClipboard() = {};
    LevelDesign design;
    design.OpenBlankLevel();
    // The state at index 0 is the blank map and each later one is the map after one more step, so
    // there must be one state more than there are steps.
    std::vector<LevelGrid> states{design.Level.Grid};
    // Makes one stroke and records the map it leaves. A stroke that made no step, or two, would
    // put the states out of line with the undo steps.
    const auto stroke = [&](DrawingTool tool, uint8_t tile, std::vector<std::pair<int, int>> points) {
        design.Drawing = tool;
        design.Tool = tile;
        design.BeginStroke(false);
        for (const auto& [row, col] : points) {
            design.PaintTo(row, col);
        }
        design.EndStroke();
        states.push_back(design.Level.Grid);
    };
    stroke(DrawingTool::Pencil, TileLadder, {{0, 0}, {5, 0}});
    stroke(DrawingTool::Line, TileDiggableFloor, {{6, 0}, {6, 2}, {6, 9}});
    stroke(DrawingTool::Rectangle, TileSolidFloor, {{8, 8}, {12, 14}});
    stroke(DrawingTool::FilledRectangle, TileRope, {{1, 20}, {2, 25}});
    // The fill starts inside the outline from (8, 8) to (12, 14), so it is held to the 3 rows by 5
    // columns within.
    stroke(DrawingTool::Fill, TileTreasure, {{10, 10}});
    // Takes the pencil's column and the first four cells of the line, so the cut mixes the work of
    // two tools. Selecting makes no step, so no state is recorded for it.
    Select(design, 0, 0, 6, 3);
    ASSERT_TRUE(design.CutSelection());
    states.push_back(design.Level.Grid);
    ASSERT_TRUE(design.BeginPaste());
    // The piece is 7 rows high, so from row 9 it just reaches the last row, 15.
    design.MovePaste(9, 20);
    design.PlacePaste();
    states.push_back(design.Level.Grid);

    ASSERT_EQ(design.UndoSteps(), static_cast<int>(states.size()) - 1);
    // The index is unsigned, so the loop stops at 1 and compares with the state before it; the
    // last undo leads to index 0, the blank map.
    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(design.Undo());
        EXPECT_EQ(design.Level.Grid, states[i - 1]) << "back to state " << i - 1;
    }
    EXPECT_TRUE(design.BlankLevel);
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(design.Redo());
        EXPECT_EQ(design.Level.Grid, states[i]) << "forward to state " << i;
    }
}

// ---------------------------------------------------------------------------
// Keyboard shortcuts

TEST(LevelDesign, EachKeyDoesOneThing) {
    // The tile and the drawing tool are compared only for the actions that choose one; in the
    // other rows they merely fill the place.
    struct Case {
        char key;
        bool ctrl;
        DesignerAction action;
        uint8_t tile;
        DrawingTool tool;
        const char* name;
    };
    // The lower-case p and s check that the case of a letter does not matter. 27 is the character
    // code of the Escape key.
    const Case cases[] = {
        {'A', false, DesignerAction::ChooseTile, ToolArrow, DrawingTool::Pencil, "A"},
        {'0', false, DesignerAction::ChooseTile, TileEmpty, DrawingTool::Pencil, "0"},
        {'3', false, DesignerAction::ChooseTile, TileLadder, DrawingTool::Pencil, "3"},
        {'9', false, DesignerAction::ChooseTile, TileHero, DrawingTool::Pencil, "9"},
        {'p', false, DesignerAction::ChooseTool, ToolArrow, DrawingTool::Pencil, "P"},
        {'L', false, DesignerAction::ChooseTool, ToolArrow, DrawingTool::Line, "L"},
        {'R', false, DesignerAction::ChooseTool, ToolArrow, DrawingTool::Rectangle, "R"},
        {'B', false, DesignerAction::ChooseTool, ToolArrow, DrawingTool::FilledRectangle, "B"},
        {'F', false, DesignerAction::ChooseTool, ToolArrow, DrawingTool::Fill, "F"},
        {'S', false, DesignerAction::ChooseTool, ToolArrow, DrawingTool::Select, "S"},
        {'G', false, DesignerAction::SwitchGrid, ToolArrow, DrawingTool::Pencil, "G"},
        {'s', true, DesignerAction::Save, ToolArrow, DrawingTool::Pencil, "Ctrl+S"},
        {'Z', true, DesignerAction::Undo, ToolArrow, DrawingTool::Pencil, "Ctrl+Z"},
        {'Y', true, DesignerAction::Redo, ToolArrow, DrawingTool::Pencil, "Ctrl+Y"},
        {'X', true, DesignerAction::Cut, ToolArrow, DrawingTool::Pencil, "Ctrl+X"},
        {'C', true, DesignerAction::Copy, ToolArrow, DrawingTool::Pencil, "Ctrl+C"},
        {'V', true, DesignerAction::Paste, ToolArrow, DrawingTool::Pencil, "Ctrl+V"},
        {27, false, DesignerAction::Drop, ToolArrow, DrawingTool::Pencil, "Esc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignerShortcut* shortcut = FindDesignerShortcut(c.key, c.ctrl);
        ASSERT_NE(shortcut, nullptr);
        EXPECT_EQ(shortcut->Action, c.action);
        if (c.action == DesignerAction::ChooseTile) {
            EXPECT_EQ(shortcut->Tile, c.tile);
            // Pointers are compared, so looking up by key and by tile must lead to the very same
            // entry, not just to an equal one.
            EXPECT_EQ(ShortcutForTile(c.tile), shortcut);
        }
        if (c.action == DesignerAction::ChooseTool) {
            EXPECT_EQ(shortcut->Drawing, c.tool);
            EXPECT_EQ(ShortcutForTool(c.tool), shortcut);
        }
        EXPECT_EQ(ShortcutName(*shortcut), c.name);
    }
    // Keys that do nothing, and Ctrl with a tool's key.
    EXPECT_EQ(FindDesignerShortcut('Q', false), nullptr);
    // L and 3 do something on their own; holding Ctrl must not fall back to that.
    EXPECT_EQ(FindDesignerShortcut('L', true), nullptr);
    EXPECT_EQ(FindDesignerShortcut('3', true), nullptr);
    // Every tile and every tool has its own key, and no key is taken twice.
    for (uint8_t tile = TileEmpty; tile <= TileHero; ++tile) {
        EXPECT_NE(ShortcutForTile(tile), nullptr) << int(tile);
    }
    // The key and the Ctrl state count together, as S and Ctrl+S are two shortcuts. insert returns
    // false in second when the pair is already there.
    std::set<std::pair<char, bool>> keys;
    for (const DesignerShortcut& shortcut : DesignerShortcuts()) {
        EXPECT_TRUE(keys.insert({shortcut.Key, shortcut.Ctrl}).second) << ShortcutName(shortcut);
    }
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "authoring/core/VaskelValidate.h"
#include "data/VaskelLevelText.h"

namespace vaskel {
namespace {

// The tests draw small levels as text, count their tiles, and check whether the level may be saved
// and which lines the designer is shown. Level parses the text into a grid, CountLevelTiles sums
// the grid up, and the decision, the report and the silent save are all worked out from those
// counts. Grids are indexed by row and column from 0, while the report names cells as (column,row)
// from 1.
LevelGrid Level(const std::string& text) {
    LevelGrid grid{};
    EXPECT_TRUE(ParseLevelText(text, grid));
    return grid;
}

TEST(Validate, CountTilesLooksOnlyAtTheGivenRows) {
    const LevelGrid grid = Level(
        "H..h\n"
        "..H.\n"
        "H..H\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "H..........................H\n");
    // The last argument is the number of rows counted from the top. Rows 0 and 1 hold one ladder
    // each, row 2 and the last row two each, which gives 6 for all 16 rows; a hidden ladder is a
    // tile of another kind and is not among them.
    EXPECT_EQ(CountTiles(grid, TileLadder, 1), 1);
    EXPECT_EQ(CountTiles(grid, TileLadder, 2), 2);
    EXPECT_EQ(CountTiles(grid, TileLadder, 16), 6);
    EXPECT_EQ(CountTiles(grid, TileHiddenLadder, 2), 1);
    EXPECT_EQ(CountTiles(grid, TileLadder, 0), 0);
}

TEST(Validate, TopLadderCountsLaddersAndHiddenLaddersOfTheTwoTopRowsOnly) {
    const LevelTileCounts counts = CountLevelTiles(Level(
        "h.......\n"
        "...H....\n"
        "...H....\n"
        "P..H$$G.\n"));
    EXPECT_EQ(counts.HeroTiles, 1);
    EXPECT_EQ(counts.GuardTiles, 1);
    // The hidden ladder in row 0 and the ladder in row 1 make 2; the ladders in rows 2 and 3 stand
    // too low to count.
    EXPECT_EQ(counts.TopLadderTiles, 2);
    EXPECT_EQ(counts.TreasureTiles, 2);
}

// The designer's cases: what is saved, and the report lines shown.
TEST(Validate, DecisionAndReportForTheDesignersCases) {
    // A level can be valid and still have a report: warnings alone do not stop the save, while one
    // error does and adds the closing line.
    struct Case {
        const char* name;
        const char* level;
        bool valid;
        std::vector<std::string> report;
    };
    const Case cases[] = {
        {"hero, two guards, ladder in row 1, three chests",
         "\nH\nH\nHP$$$GG\n", true, {}},
        {"no guards, hidden ladder in row 0, three chests",
         "h\nH\nH\nHP$$$\n", true, {}},
        {"no guards, ladder in row 0, no chest",
         "H\nH\nHP\n", true,
         {"Warning: You haven't placed any guards.",
          "Warning: There should be at least one treasure chest."}},
        {"two heroes, seven guards, ladders from row 2 down, no chest",
         "\n\nH\nHPP\nGGGGGGG\n", false,
         {"ERROR: There must be ONE and ONLY ONE Vaskel.",
          "   2 found, at (column,row): (2,4) (3,4)",
          "ERROR: There must be no more than FIVE guards.",
          "   7 found, at (column,row): (1,5) (2,5) (3,5) (4,5) (5,5) (6,5) (7,5)",
          "ERROR: There must be at least ONE ladder leading to the top row.",
          "Warning: There should be at least one treasure chest.", " ",
          "ERRORS PREVENT THE LEVEL MAP FROM BEING SAVED!"}},
        {"an empty map", "", false,
         {"ERROR: There must be ONE and ONLY ONE Vaskel.",
          "ERROR: There must be at least ONE ladder leading to the top row.",
          "Warning: You haven't placed any guards.",
          "Warning: There should be at least one treasure chest.", " ",
          "ERRORS PREVENT THE LEVEL MAP FROM BEING SAVED!"}},
        {"exactly five guards", "H\nH\nP$GGGGG\n", true, {}},
        {"six guards", "H\nH\nP$GGGGGG\n", false,
         {"ERROR: There must be no more than FIVE guards.",
          "   6 found, at (column,row): (3,3) (4,3) (5,3) (6,3) (7,3) (8,3)", " ",
          "ERRORS PREVENT THE LEVEL MAP FROM BEING SAVED!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelTileCounts counts = CountLevelTiles(Level(c.level));
        EXPECT_EQ(LevelCountsValid(counts), c.valid);
        EXPECT_EQ(ValidationReportLines(counts), c.report);
        // A save is silent exactly when there is nothing to report, so a valid level with warnings
        // is not saved silently.
        EXPECT_EQ(LevelSavesSilently(counts), c.report.empty());
    }
}

// Codes above the hero's are no tile the game knows: a damaged file can hold
// them. They are refused and found, the first twelve named.
TEST(Validate, UnknownCellsAreRefusedAndNamed) {
    LevelGrid grid = Level("H\nH\nP$G\n");
    // The level must pass before it is changed, so that the errors below can come only from the
    // cells set here.
    ASSERT_TRUE(LevelSavesSilently(CountLevelTiles(grid)));
    // Row 5, column 3 is reported as (4,6). The cell in row 0 is set second but named first,
    // because the report goes through the grid row by row.
    grid[5][3] = 10;
    grid[0][27] = 255;
    LevelTileCounts counts = CountLevelTiles(grid);
    EXPECT_EQ(counts.UnknownTiles, 2);
    EXPECT_FALSE(LevelCountsValid(counts));
    EXPECT_EQ(ValidationReportLines(counts),
              (std::vector<std::string>{"ERROR: Cells of an unknown kind (shown as ?) must be painted over.",
                                        "   2 found, at (column,row): (28,1) (4,6)", " ",
                                        "ERRORS PREVENT THE LEVEL MAP FROM BEING SAVED!"}));
    // A full row of 28 cells joins the two set above, which makes 30.
    for (int c = 0; c < LevelCols; ++c) {
        grid[10][c] = 12;
    }
    counts = CountLevelTiles(grid);
    ASSERT_EQ(counts.UnknownTiles, 30);
    EXPECT_EQ(ValidationReportLines(counts)[1],
              "   30 found, at (column,row): (28,1) (4,6) (1,11) (2,11) (3,11) (4,11) (5,11) (6,11) (7,11) (8,11) "
              "(9,11) (10,11) ...");
}

}  // namespace
}  // namespace vaskel

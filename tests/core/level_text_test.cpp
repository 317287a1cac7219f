// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "data/VaskelLevelText.h"

namespace vaskel {
namespace {

TEST(LevelText, EveryStoredTileSurvivesTheRoundTrip) {
    LevelGrid grid{};
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            // The codes 0 to 9 repeat through the grid. As 28 % 10 is 8, each row starts at
            // another code than the row above, so swapped rows would be noticed.
            grid[r][c] = static_cast<uint8_t>((r * LevelCols + c) % 10);
        }
    }
    LevelGrid back{};
    ASSERT_TRUE(ParseLevelText(FormatLevelText(grid), back));
    EXPECT_EQ(back, grid);
}

TEST(LevelText, ShortLinesAndMissingRowsAreEmpty) {
    LevelGrid grid{};
    grid[3][3] = TileLadder;
    // The two empty lines still count as rows 0 and 1, which puts the hero in row 2.
    ASSERT_TRUE(ParseLevelText("\n\nP\n...H$", grid));
    EXPECT_EQ(grid[2][0], TileHero);
    EXPECT_EQ(grid[3][3], TileLadder);
    EXPECT_EQ(grid[3][4], TileTreasure);
    EXPECT_EQ(grid[0][0], TileEmpty);
    EXPECT_EQ(grid[15][27], TileEmpty);
}

TEST(LevelText, BadTextIsRefusedAndLeavesTheGridAlone) {
    struct Case {
        const char* name;
        std::string text;
    };
    // One step past each limit: 29 characters in a row of 28, and a tile after 17 line breaks,
    // where there are 16 rows.
    const Case cases[] = {
        {"unknown character", "..x.."},
        {"row too long", std::string(29, '.')},
        {"too many rows", std::string(17, '\n') + "."},
    };
    for (const Case& c : cases) {
        LevelGrid grid{};
        // The rope is a marker: had a refused text been copied in part, its first cell would have
        // replaced it.
        grid[0][0] = TileRope;
        std::string error;
        EXPECT_FALSE(ParseLevelText(c.text, grid, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(grid[0][0], TileRope) << c.name;
    }
}

}  // namespace
}  // namespace vaskel

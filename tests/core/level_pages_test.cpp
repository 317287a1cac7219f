// SPDX-License-Identifier: MIT
// Pages of level thumbnails: paging, captions, selection, the organizer's
// changes to the list, reading and writing a whole set, and the pixels of
// thumbnails and mini maps.
#include <numeric>

#include <gtest/gtest.h>

#include "authoring/core/VaskelLevelPages.h"
#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "tests/core/FailingDisk.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A level that knows its original number: Reserved[0] holds it.
LevelRecord NumberedLevel(int number) {
    LevelRecord level;
    // The cast keeps the low eight bits, so numbers stay distinct only up to 255; the largest set
    // built here has 70 levels.
    level.Reserved[0] = static_cast<uint8_t>(number);
    // The floor tile makes neighbouring levels differ in their grids too. The remainder keeps the
    // column inside the row: with 28 columns, level 67 gets column 11.
    level.Grid[15][number % LevelCols] = TileSolidFloor;
    return level;
}

// Fills the list directly instead of through the organizer's methods, so a fresh set has nothing
// selected and is not yet marked as modified, which the tests below rely on.
LevelPages PagesOf(int count) {
    LevelPages pages;
    for (int n = 1; n <= count; ++n) {
        pages.Levels.push_back(NumberedLevel(n));
    }
    return pages;
}

// The original numbers of the levels, in their present order.
std::vector<int> Order(const LevelPages& pages) {
    std::vector<int> order;
    for (const LevelRecord& level : pages.Levels) {
        order.push_back(level.Reserved[0]);
    }
    return order;
}

// Both ends are included, so Iota(1, 5) gives 1 2 3 4 5. The last number must not lie more than
// one below the first, or the size would wrap round to a huge one.
std::vector<int> Iota(int first, int last) {
    std::vector<int> v(static_cast<size_t>(last - first + 1));
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Levels count from 1, pages from 0, with twelve levels to a page. Level 12 is therefore still on
// page 0 and level 13 opens page 1. Level 0, which stands for no selection, falls on page 0. The
// page count rounds up: 25 levels need 3 pages, and an empty set has none.
TEST(LevelPages, PagingArithmetic) {
    struct Case {
        int32_t level, page;
    } pages[] = {{0, 0}, {1, 0}, {12, 0}, {13, 1}, {24, 1}, {25, 2}, {150, 12}};
    for (const Case& c : pages) {
        EXPECT_EQ(PageOfLevel(c.level), c.page) << "level " << c.level;
    }
    struct CountCase {
        int32_t levels, pages;
    } counts[] = {{0, 0}, {1, 1}, {11, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 3}, {150, 13}};
    for (const CountCase& c : counts) {
        EXPECT_EQ(PageCount(c.levels), c.pages) << c.levels << " levels";
    }
}

// A caption runs from 12 * page + 1 to the page's last level, cut at the end of the set: page 12
// of 150 levels starts at 145 and stops at 150. A page with one level takes the singular form.
// Numbers are padded to three digits but not cut to them, as 1000 shows.
TEST(LevelPages, PageCaptions) {
    struct Case {
        int32_t page, levels;
        const char* caption;
    } cases[] = {
        {0, 25, "Levels 001 - 012"}, {1, 25, "Levels 013 - 024"}, {2, 25, "Level 025"},
        {1, 24, "Levels 013 - 024"}, {0, 1, "Level 001"},         {1, 14, "Levels 013 - 014"},
        {12, 150, "Levels 145 - 150"}, {83, 1000, "Levels 997 - 1000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageCaption(c.page, c.levels), c.caption) << "page " << c.page << " of " << c.levels;
    }
    EXPECT_EQ(ThumbnailCaption(7), "Level 007");
    EXPECT_EQ(LevelNumberText(0), "000");
}

// Slots count from 1, three to a row, 146 pixels apart across and 92 down. Slot 5 is the second of
// the second row: 176 + 146 = 322 and 50 + 92 = 142.
TEST(LevelPages, SlotAndMiniMapPlaces) {
    struct Case {
        int slot, left, top;
    } cases[] = {{1, 176, 50}, {2, 322, 50}, {3, 468, 50}, {5, 322, 142}, {7, 176, 234}, {12, 468, 326}};
    for (const Case& c : cases) {
        EXPECT_EQ(SlotLeft(c.slot), c.left) << "slot " << c.slot;
        EXPECT_EQ(SlotTop(c.slot), c.top) << "slot " << c.slot;
    }
    // Mini maps count from 0, unlike slots, also three to a row, with steps of 30 and 18 pixels.
    // Map 5 is the third of the second row: 3 + 2 * 30 = 63 and 3 + 18 = 21. Map 11 is in the
    // fourth row, at 3 + 3 * 18 = 57.
    EXPECT_EQ(MiniMapX(0), 3);
    EXPECT_EQ(MiniMapY(0), 3);
    EXPECT_EQ(MiniMapX(5), 63);
    EXPECT_EQ(MiniMapY(5), 21);
    EXPECT_EQ(MiniMapY(11), 57);
}

TEST(LevelPages, MarksBySolveCount) {
    EXPECT_EQ(MarkOfSolveCount(0), LevelMark::NotTested);
    EXPECT_EQ(MarkOfSolveCount(1), LevelMark::Tested);
    EXPECT_EQ(MarkOfSolveCount(2), LevelMark::Solved);
    EXPECT_EQ(MarkOfSolveCount(77), LevelMark::Solved);
    // The count is signed, and a negative one is marked like a count of two or more, not like an
    // untested level.
    EXPECT_EQ(MarkOfSolveCount(-3), LevelMark::Solved);
}

TEST(LevelPages, SlotsOfTheLastPage) {
    LevelPages pages = PagesOf(25);
    // Page 2 begins at level 2 * 12 + 1 = 25, which is also the last level, so only its first slot
    // is filled. An empty slot gives level 0, and a level that is not on the page gives slot 0: 24
    // is on the page before, 26 is past the end of the set.
    pages.SelectPage(2);
    EXPECT_EQ(pages.FirstLevel, 25);
    EXPECT_EQ(pages.LevelInSlot(1), 25);
    EXPECT_EQ(pages.LevelInSlot(2), 0);
    EXPECT_EQ(pages.SlotOfLevel(25), 1);
    EXPECT_EQ(pages.SlotOfLevel(24), 0);
    EXPECT_EQ(pages.SlotOfLevel(26), 0);
}

TEST(LevelPages, ClickSelectsMovesAndDeselects) {
    LevelPages pages = PagesOf(25);
    // The argument is a level number, not a slot: the later click on 17 is beyond the twelve slots
    // of a page.
    pages.ClickThumbnail(5);
    EXPECT_EQ(pages.SelectedLevel, 5);
    // Turning the page keeps the selection; a click there moves it.
    pages.SelectPage(1);
    EXPECT_EQ(pages.SelectedLevel, 5);
    pages.ClickThumbnail(17);
    EXPECT_EQ(pages.SelectedLevel, 17);
    // A second click on the selected level takes the selection away, which is stored as 0.
    pages.ClickThumbnail(17);
    EXPECT_EQ(pages.SelectedLevel, 0);
    // Modified stands for changes to the list; paging and selecting leave it unset.
    EXPECT_FALSE(pages.Modified);
}

TEST(LevelPages, MovesRenumberTheLevelsBetween) {
    struct Case {
        int count, source, target;
        std::vector<int> expected;
    };
    // The expected orders are built by taking the source out and then putting it in at index
    // target - 1 of the shortened list, so the target is the number the level has afterwards.
    // Moving 5 to 17 gives the old levels 6 to 17 the numbers 5 to 16.
    std::vector<int> fiveTo17 = Iota(1, 24);
    fiveTo17.erase(fiveTo17.begin() + 4);
    fiveTo17.insert(fiveTo17.begin() + 16, 5);
    std::vector<int> up67to14 = Iota(1, 70);
    up67to14.erase(up67to14.begin() + 66);
    up67to14.insert(up67to14.begin() + 13, 67);
    std::vector<int> down14to67 = Iota(1, 70);
    down14to67.erase(down14to67.begin() + 13);
    down14to67.insert(down14to67.begin() + 66, 14);
    const Case cases[] = {
        {5, 3, 1, {3, 1, 2, 4, 5}},
        {5, 1, 5, {2, 3, 4, 5, 1}},
        {24, 5, 17, fiveTo17},
        {70, 67, 14, up67to14},
        {70, 14, 67, down14to67},
    };
    for (const Case& c : cases) {
        LevelPages pages = PagesOf(c.count);
        // The page is not turned first, so the click must also work for a level that is not among
        // the first twelve, such as 67.
        pages.ClickThumbnail(c.source);
        ASSERT_TRUE(pages.MoveSelectedLevel(c.target)) << c.source << " to " << c.target;
        EXPECT_EQ(Order(pages), c.expected) << c.source << " to " << c.target;
        // The selection follows the moved level and the page turns to show it. For target 67 that
        // is page (67 - 1) / 12 = 5, whose first level is 61.
        EXPECT_EQ(pages.SelectedLevel, c.target);
        EXPECT_EQ(pages.CurrentPage, PageOfLevel(c.target));
        EXPECT_EQ(pages.FirstLevel, PageFirstLevel(PageOfLevel(c.target)));
        EXPECT_TRUE(pages.Modified);
    }
    // The old level 14 is 15 after 67 moved before it; the old 67 is 66 after 14 moved past it.
    EXPECT_EQ(up67to14[14], 14);
    EXPECT_EQ(down14to67[65], 67);
}

TEST(LevelPages, RefusedMovesChangeNothing) {
    // In order: nothing selected, a target equal to the source, a target below the first level, a
    // target past the last of five, and a selection that is itself past the end.
    struct Case {
        int selected, target;
    } cases[] = {{0, 1}, {3, 3}, {3, 0}, {3, 6}, {9, 1}};
    for (const Case& c : cases) {
        LevelPages pages = PagesOf(5);
        // Set directly, so that a selection the set does not have, such as 9 of 5, reaches the
        // move without depending on how a click treats it.
        pages.SelectedLevel = c.selected;
        EXPECT_FALSE(pages.MoveSelectedLevel(c.target)) << c.selected << " to " << c.target;
        EXPECT_EQ(Order(pages), Iota(1, 5));
        EXPECT_EQ(pages.SelectedLevel, c.selected);
        EXPECT_FALSE(pages.Modified);
    }
}

TEST(LevelPages, DeleteSelectsTheNextOrTheNewLast) {
    struct Case {
        int count, selected;
        int selectedAfter, pageAfter;
    } cases[] = {
        {13, 13, 12, 0},  // the last of 13: the second page goes, level 12 is selected
        {13, 5, 5, 0},    // the old level 6 takes the place
        {25, 25, 24, 1},
        {25, 14, 14, 1},
        {1, 1, 0, 0},     // the set becomes empty
    };
    for (const Case& c : cases) {
        LevelPages pages = PagesOf(c.count);
        // The page of the selected level is opened first, so that the page afterwards is a real
        // result: deleting 13 of 13 starts on page 1 and has to come back to page 0.
        pages.SelectPage(PageOfLevel(c.selected));
        pages.ClickThumbnail(c.selected);
        ASSERT_TRUE(pages.DeleteSelectedLevel()) << c.selected << " of " << c.count;
        std::vector<int> expected = Iota(1, c.count);
        expected.erase(expected.begin() + (c.selected - 1));
        EXPECT_EQ(Order(pages), expected);
        EXPECT_EQ(pages.SelectedLevel, c.selectedAfter) << c.selected << " of " << c.count;
        EXPECT_EQ(pages.CurrentPage, c.pageAfter) << c.selected << " of " << c.count;
        // The first level must move along with the page. After 25 of 25 is deleted, page 2 is gone
        // and page 1 begins at 13. An emptied set stays on page 0.
        EXPECT_EQ(pages.FirstLevel, PageFirstLevel(c.pageAfter));
        EXPECT_TRUE(pages.Modified);
    }
}

TEST(LevelPages, DeleteWithoutSelectionIsRefused) {
    LevelPages pages = PagesOf(3);
    EXPECT_FALSE(pages.DeleteSelectedLevel());
    // A selection one past the end of three levels must be refused like none at all, since there
    // is no element to erase.
    pages.SelectedLevel = 4;
    EXPECT_FALSE(pages.DeleteSelectedLevel());
    EXPECT_EQ(Order(pages), Iota(1, 3));
    EXPECT_FALSE(pages.Modified);
}

TEST(LevelPages, ResetTurnsSolvedIntoTested) {
    LevelPages pages = PagesOf(4);
    const int32_t before[] = {0, 1, 5, 2};
    for (size_t i = 0; i < 4; ++i) {
        pages.Levels[i].SolveCount = before[i];
    }
    // Counts above 1 drop to 1, so 5 and 2 become 1, while 0 and 1 stay. A solved level thus keeps
    // the mark of a tested one and does not fall back to untested.
    EXPECT_TRUE(pages.ResetSolveCounts());
    const int32_t after[] = {0, 1, 1, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pages.Levels[i].SolveCount, after[i]) << "level " << i + 1;
    }
    EXPECT_TRUE(pages.Modified);

    LevelPages untouched = PagesOf(2);
    untouched.Levels[1].SolveCount = 1;
    // With counts of 0 and 1 there is nothing to lower. The result tells whether any count
    // changed, and the set is not marked as modified for a reset without effect.
    EXPECT_FALSE(untouched.ResetSolveCounts());
    EXPECT_FALSE(untouched.Modified);
}

// A set file is its level records one after another, with no header. Comparing encoded bytes also
// covers the fields outside the grid, such as the solve count and the reserved bytes.
std::vector<uint8_t> SetBytes(const std::vector<LevelRecord>& levels) {
    std::vector<uint8_t> bytes;
    for (const LevelRecord& level : levels) {
        const LevelRecordBytes record = EncodeLevelRecord(level);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

TEST(LevelPages, LoadAllLevelsReadsEveryWholeRecord) {
    TempFolder folder;
    std::vector<LevelRecord> levels = PagesOf(3).Levels;
    // Values outside the grid, in two different records, show that reading keeps the whole record
    // and not just its tiles.
    levels[1].SolveCount = 7;
    levels[2].Reserved[15] = 0xEE;
    std::vector<uint8_t> bytes = SetBytes(levels);
    bytes.insert(bytes.end(), 100, 0x33);  // a torn record at the end is no level
    WriteBytes(MapSetPath(folder.Path(), "Torn"), bytes);

    const std::vector<LevelRecord> read = LoadAllLevels(folder.Path(), "Torn");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(SetBytes(read), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3 * LevelRecordSize));
    // A missing set, a refused name and an empty file each give an empty list; none of them
    // throws.
    EXPECT_TRUE(LoadAllLevels(folder.Path(), "Missing").empty());
    EXPECT_TRUE(LoadAllLevels(folder.Path(), "../Torn").empty());
    WriteBytes(MapSetPath(folder.Path(), "Empty"), {});
    EXPECT_TRUE(LoadAllLevels(folder.Path(), "Empty").empty());
}

TEST(LevelPages, WriteAllLevelsReplacesTheSetOrLeavesItWhole) {
    TempFolder folder;
    const std::vector<LevelRecord> old = PagesOf(3).Levels;
    WriteBytes(MapSetPath(folder.Path(), "Mine"), SetBytes(old));
    // The new set is shorter than the old one and in another order, so records left over at the
    // end of the file would show in the comparison.
    const std::vector<LevelRecord> now = {old[2], old[0]};
    EXPECT_EQ(WriteAllLevels(folder.Path(), "Mine", now), "");
    EXPECT_EQ(ReadBytes(MapSetPath(folder.Path(), "Mine")), SetBytes(now));

    // The disk is full (no byte of the new file can be written): the reason
    // comes back and the set keeps every byte.
    const test::ChildOutcome outcome = test::RunInChild({.FileSizeLimit = 0}, [&folder, &old](std::string& text) {
        // The text filled in here comes back as the outcome's Text, which is how the message gets
        // from the child to the checks below.
        text = WriteAllLevels(folder.Path(), "Mine", {old[1]});
        return 0;
    });
    const std::string& reason = outcome.Text;
    EXPECT_EQ(outcome.ExitCode, 0) << reason;
    EXPECT_NE(reason.find("Mine.lms"), std::string::npos) << reason;
    // The set must still hold the result of the first, successful write, not the three levels it
    // began with.
    EXPECT_EQ(ReadBytes(MapSetPath(folder.Path(), "Mine")), SetBytes(now));

    // A name with a slash gives a reason in the returned text instead of a write into another
    // folder.
    EXPECT_NE(WriteAllLevels(folder.Path(), "a/b", now), "");
}

// Tile pictures of one plain colour each, the colour telling the tile apart.
ThumbTiles PlainTiles() {
    ThumbTiles tiles;
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Tile 0 has no picture, so index i holds tile i + 1: tile 1 is 0xFF101010, tile 2 is
        // 0xFF202020. No tile gets pure black, which is the colour that lets the background
        // through.
        tiles[i].fill(0xFF000000u | static_cast<uint32_t>(0x101010 * (i + 1)));
    }
    // One pixel of the ladder differs, to see that the tile is copied whole,
    // and one of the rope is black, to let the background show.
    tiles[TileLadder - 1][4 * ThumbTileSize + 3] = 0xFF123456u;
    tiles[TileRope - 1][2 * ThumbTileSize + 2] = 0xFF000000u;
    return tiles;
}

LevelGrid GridOf(const char* text) {
    LevelGrid grid{};
    // An ASSERT cannot be used in a function that returns a value, so a text that does not parse
    // is only recorded as a failure and the test runs on.
    EXPECT_TRUE(ParseLevelText(text, grid));
    return grid;
}

// Two rows of 28 characters that hold each of the nine drawable tiles once; the rows that are not
// given are empty. The table of cells in the test below must match these columns.
const char* const PictureLevel =
    "H-..........................\n"
    "#=T.h$G....................P\n";

TEST(LevelPages, ThumbnailPixelsOfKnownTiles) {
    const ThumbTiles tiles = PlainTiles();
    LevelGrid grid = GridOf(PictureLevel);
    grid[15][27] = TileOpenHole;  // a code of play only: background
    for (const bool selected : {false, true}) {
        // The buffer starts in a colour that is neither a tile's nor a background's, so a pixel
        // the drawing leaves out is noticed.
        std::vector<uint32_t> pixels(ThumbnailWidth * ThumbnailHeight, 0xFFABCDEFu);
        ComposeThumbnail(grid, selected, tiles, {pixels.data(), ThumbnailWidth, ThumbnailHeight, ThumbnailWidth});
        auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * ThumbnailWidth + x)]; };
        const uint32_t back = selected ? 0xFF808080u : 0xFF000000u;
        // (column, row, tile)
        const int cells[][3] = {{0, 0, TileLadder}, {1, 0, TileRope},     {0, 1, TileDiggableFloor},
                                {1, 1, TileSolidFloor}, {2, 1, TileTrapDoor}, {4, 1, TileHiddenLadder},
                                {5, 1, TileTreasure}, {6, 1, TileGuard},  {27, 1, TileHero}};
        for (const auto& cell : cells) {
            const ThumbTile& tile = tiles[cell[2] - 1];
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 5; ++x) {
                    const uint32_t own = tile[static_cast<size_t>(y * 5 + x)];
                    // Black pixels in a tile take the background instead. The rope's black pixel
                    // at 2,2 therefore turns grey in a selected thumbnail, while its other pixels
                    // keep their colour.
                    ASSERT_EQ(at(cell[0] * 5 + x, cell[1] * 5 + y), own == 0xFF000000u ? back : own)
                        << "tile " << cell[2] << " at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(at(3 * 5 + 3, 1 * 5 + 2), back);   // an empty cell
        EXPECT_EQ(at(27 * 5 + 4, 15 * 5 + 4), back); // the open hole
        // Each cell is 5 by 5 pixels, so 139 = 28 * 5 - 1 is the last column and 79 = 16 * 5 - 1
        // the last row: the background reaches the edges.
        EXPECT_EQ(at(139, 0), back);
        EXPECT_EQ(at(0, 79), back);
    }
}

TEST(LevelPages, MiniMapColoursAndFrame) {
    // Each cell is one pixel. Treasure, guards and the hero look like empty cells, and the two
    // codes that are not drawn leave the pixel as it was.
    struct Case {
        uint8_t tile;
        bool drawn;
        uint32_t colour;
    } cases[] = {
        {TileEmpty, true, 0xFF000000u},       {TileDiggableFloor, true, 0xFF00FFFFu},
        {TileSolidFloor, true, 0xFF00FFFFu},  {TileLadder, true, 0xFFFFFF00u},
        {TileRope, true, 0xFF800000u},        {TileTrapDoor, true, 0xFF00FFFFu},
        {TileHiddenLadder, true, 0xFFFFFF00u}, {TileTreasure, true, 0xFF000000u},
        {TileGuard, true, 0xFF000000u},       {TileHero, true, 0xFF000000u},
        {TileOpenHole, false, 0},             {TileTrappedGuard, false, 0},
    };
    // This is the place of mini map 1 + 3 = 4, the middle one of the second row (3 + 30 and 3 +
    // 18), so there is room for the frame on all sides.
    const int w = 94, h = 90, x = 33, y = 21;
    for (const Case& c : cases) {
        LevelGrid grid{};
        grid[7][11] = c.tile;
        for (const bool selected : {false, true}) {
            std::vector<uint32_t> pixels(w * h, PageColour::White);
            DrawMiniMap(grid, selected, {pixels.data(), w, h, w}, x, y);
            auto at = [&](int px, int py) { return pixels[static_cast<size_t>(py * w + px)]; };
            EXPECT_EQ(at(x + 11, y + 7), c.drawn ? c.colour : PageColour::White) << int(c.tile);
            // The first and last cells are empty and must be black on the white picture, which
            // shows that the map covers all 28 columns and 16 rows.
            EXPECT_EQ(at(x, y), PageColour::Black);
            EXPECT_EQ(at(x + 27, y + 15), PageColour::Black);
            // The frame: two pixels wide around the map, nothing beyond it.
            const uint32_t frame = selected ? PageColour::Red : PageColour::White;
            EXPECT_EQ(at(x - 2, y - 2), frame);
            EXPECT_EQ(at(x - 1, y + 8), frame);
            EXPECT_EQ(at(x + 29, y + 17), frame);
            EXPECT_EQ(at(x + 28, y + 16), frame);
            EXPECT_EQ(at(x + 14, y + 16), frame);
            // One pixel beyond the outer frame corners, at -2 and at 29,17, the picture must be
            // untouched.
            EXPECT_EQ(at(x - 3, y - 3), PageColour::White);
            EXPECT_EQ(at(x + 30, y + 18), PageColour::White);
        }
    }
    // Near the picture's edge nothing is written outside it.
    std::vector<uint32_t> small(20 * 10, PageColour::White);
    // The map would reach 28 columns to the right and 16 rows down from 1,1, but the picture is
    // only 20 by 10. The part inside is still drawn: pixel 0,0 is frame, and 19,9 is the map's
    // cell 18,8.
    DrawMiniMap(LevelGrid{}, true, {small.data(), 20, 10, 20}, 1, 1);
    EXPECT_EQ(small[0], PageColour::Red);
    EXPECT_EQ(small[19 + 9 * 20], PageColour::Black);
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
// Pages of level thumbnails, as the level browser and the level organizer
// show a map set: twelve levels to a page, a page index with one small entry
// per page, one selected level, and the organizer's changes to the list.
//
// Everything here is plain data and arithmetic; the windows draw from it.
// The pixel work of a thumbnail and of a mini map is here too, on plain
// 32-bit pixel rows (0xAARRGGBB, the layout of a Qt RGB32 picture), so that
// it can be checked and timed without a window.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

constexpr int32_t LevelsPerPage = 12;
constexpr int SlotsPerRow = 3;

// A thumbnail: 5 x 5 pixels a cell, 140 x 80 for the whole level.
constexpr int ThumbTileSize = 5;
constexpr int ThumbnailWidth = LevelCols * ThumbTileSize;
constexpr int ThumbnailHeight = LevelRows * ThumbTileSize;

// An entry of the page index: a 94 x 90 picture, one below the other, with
// the page's levels as mini maps of one pixel a cell, three to a row.
constexpr int PageEntryWidth = 94;
constexpr int PageEntryHeight = 90;
constexpr int PageEntryLeft = 7;
constexpr int PageEntryTop = 8;
constexpr int PageEntryStep = 94;
constexpr int MiniMapLeft = 3;
constexpr int MiniMapTop = 3;
constexpr int MiniMapStepX = 30;
constexpr int MiniMapStepY = 18;

// The colours of the pages.
namespace PageColour {
constexpr uint32_t Black = 0xFF000000u;
constexpr uint32_t Grey = 0xFF808080u;     // the selected level's thumbnail
constexpr uint32_t Silver = 0xFFC0C0C0u;   // an empty slot
constexpr uint32_t White = 0xFFFFFFFFu;    // a page index entry
constexpr uint32_t Olive = 0xFF808000u;    // the current page's entry
constexpr uint32_t Maroon = 0xFF800000u;
constexpr uint32_t Aqua = 0xFF00FFFFu;
constexpr uint32_t Yellow = 0xFFFFFF00u;
constexpr uint32_t Red = 0xFFFF0000u;      // the frame around the selected mini map
}  // namespace PageColour

// The page (from 0) that holds level n (from 1); level 0 lies on page 0.
int32_t PageOfLevel(int32_t level);
// The number of pages for this many levels; no levels, no pages.
int32_t PageCount(int32_t levelCount);
// The first and last level of page p in a set of levelCount levels.
int32_t PageFirstLevel(int32_t page);
int32_t PageLastLevel(int32_t page, int32_t levelCount);

// A level number as the pages write it: three digits, "007".
std::string LevelNumberText(int32_t level);
// The caption of a page index entry: "Levels 013 - 024", or "Level 025" for
// a page that holds one level.
std::string PageCaption(int32_t page, int32_t levelCount);
// The caption under a thumbnail: "Level 007".
std::string ThumbnailCaption(int32_t level);

// The top left corner of the picture of slot 1 to 12: three to a row,
// row by row.
int SlotLeft(int slot);
int SlotTop(int slot);
// The top left corner of the mini map of the i-th level (from 0) of a page
// within its entry.
int MiniMapX(int index);
int MiniMapY(int index);

// The mark shown under a thumbnail.
enum class LevelMark { NotTested, Tested, Solved };
LevelMark MarkOfSolveCount(int32_t solveCount);

// Reads every level of the set, level 1 first, up to the first record that
// cannot be read (a missing file gives no levels, a short last record is
// left out). The file is read once. A file of more than MaxMapSetLevels
// levels is refused unread past that size: no levels, and the message
// naming the file in *refused when given.
std::vector<LevelRecord> LoadAllLevels(const std::filesystem::path& folder, const std::string& name,
                                       std::string* refused = nullptr);

// Writes the levels as the whole set through the data layer's temporary file
// and rename, so a failure leaves the old file whole. Returns an empty text on
// success, else the reason to show the player.
std::string WriteAllLevels(const std::filesystem::path& folder, const std::string& name,
                           const std::vector<LevelRecord>& levels);

// The levels of one map set as the pages show them, with the selection and
// the organizer's changes.
class LevelPages {
public:
    std::vector<LevelRecord> Levels;  // level n is entry n - 1
    int32_t FirstLevel = 1;           // the level in slot 1 of the page shown
    int32_t CurrentPage = 0;          // the page whose index entry is current
    int32_t SelectedLevel = 0;        // 0: none
    bool Modified = false;            // the organizer changed the list

    int32_t LevelTotal() const { return static_cast<int32_t>(Levels.size()); }
    int32_t PageTotal() const { return PageCount(LevelTotal()); }
    bool Exists(int32_t level) const { return level >= 1 && level <= LevelTotal(); }
    // The level shown in slot 1 to 12, or 0 for an empty slot.
    int32_t LevelInSlot(int slot) const;
    // The slot (1 to 12) that shows the level, or 0 when it is not on the page shown.
    int SlotOfLevel(int32_t level) const;

    // Puts the page that starts with this level on show.
    void ShowPage(int32_t first) { FirstLevel = first; }
    // Shows page p and makes its index entry the current one.
    void SelectPage(int32_t page);

    // A click on a thumbnail: the selected level is deselected, any other
    // level becomes the selected one. Changing pages keeps the selection.
    void ClickThumbnail(int32_t level);

    // Moves the selected level to the place of the target; the levels between
    // the two places move one place toward the gap, the moved level stays
    // selected and its page is shown. False (nothing changes) without a
    // selection, for a target that is no level, or for the selected level itself.
    bool MoveSelectedLevel(int32_t target);

    // Removes the selected level. The level that took its place is selected,
    // or the new last level when it was the last one (none once the set is
    // empty); the page of the new selection is shown. False (nothing changes)
    // without a selected level.
    bool DeleteSelectedLevel();

    // Every solved level becomes "tested OK" (a count above 1 becomes 1).
    // Returns whether any count changed.
    bool ResetSolveCounts();

    // More levels chosen at once, besides the selected one: the organizer
    // marks them with Ctrl and a click, and copies, moves or deletes them
    // together. A plain click, a move or a delete of one level forgets them.
    std::vector<int32_t> Marked;

    // The selected level and the marked ones, in level order, each once.
    std::vector<int32_t> ChosenLevels() const;
    bool IsChosen(int32_t level) const;
    // Ctrl and a click: a level not chosen yet is added (it becomes the
    // selected one when none is), a chosen one is let go.
    void ToggleChosen(int32_t level);

    // Moves the chosen levels, in their order, as one block to the target's
    // place: below it when all of them stood above it, above it otherwise,
    // as a single level moves. The first moved level becomes the selected
    // one, the others stay marked. False (nothing changes) without a choice
    // or when the target is one of the chosen levels.
    bool MoveChosenLevels(int32_t target);

    // Removes every chosen level. The level that follows the first removed
    // one is selected (the new last level when none follows). False without
    // a choice.
    bool DeleteChosenLevels();

    // Inserts copies of the levels so that the first becomes level position
    // (past the end: at the end); the inserted levels become the choice and
    // their page is shown. False when there is nothing to insert.
    bool InsertLevels(int32_t position, const std::vector<LevelRecord>& levels);

    // The levels as they were read, before the organizer's first change, and
    // for each entry of Levels the index of the level it was there (-1 for
    // none). Kept from the first change on, so that the set can be written
    // back without losing what another copy of the game stored meanwhile.
    std::vector<LevelRecord> Opened;
    std::vector<int32_t> Origins;

private:
    // Remembers the levels as read, at the first change after reading.
    void RememberOpened();
};

// Writes the organizer's levels as the whole set, merged with the set as it
// is on disk now: under the set's lock it is read again, and a level another
// copy of the game solved meanwhile keeps the solves it added (the counts
// are added; one it reset stays as low), wherever the organizer moved it;
// levels another copy added at the end of the set are kept at the end.
// Returns an empty text on success, else the reason to show the player.
std::string WriteAllLevels(const std::filesystem::path& folder, const std::string& name, const LevelPages& pages);

// The merge itself: the organizer's levels with what changed from opened to
// now added in.
std::vector<LevelRecord> MergeOrganizedLevels(const LevelPages& pages, const std::vector<LevelRecord>& now);

// A picture's pixel rows as the drawing below writes them.
struct PixelRows {
    uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0;  // pixels from one row to the next
};

// The nine 5 x 5 pictures of the tiles 1 to 9 (entry code - 1), row by row.
using ThumbTile = std::array<uint32_t, ThumbTileSize * ThumbTileSize>;
using ThumbTiles = std::array<ThumbTile, 9>;

// Draws the level into a 140 x 80 picture: grey behind the selected level,
// black behind any other, one tile picture per cell holding 1 to 9, whose
// black pixels let the background show. Cells of 0 or of any code above 9
// show the background. Into a smaller or larger picture only the cells that
// fit are drawn.
void ComposeThumbnail(const LevelGrid& grid, bool selected, const ThumbTiles& tiles, const PixelRows& picture);

// The colour of a tile in a mini map: aqua for the floors and trap doors,
// yellow for ladders, maroon for ropes, black for the rest. Codes above 9
// have none (false).
bool MiniMapColour(uint8_t tile, uint32_t& colour);

// Draws the level as a mini map with its top left cell at (x, y) of the
// picture; the selected level gets a red frame two pixels wide around it.
// Cells of a code above 9 leave their pixel as it was; nothing is drawn
// outside the picture.
void DrawMiniMap(const LevelGrid& grid, bool selected, const PixelRows& picture, int x, int y);

}  // namespace vaskel

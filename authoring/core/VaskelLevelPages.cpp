// SPDX-License-Identifier: MIT
#include "authoring/core/VaskelLevelPages.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "data/VaskelFileIO.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelStoreLock.h"

namespace vaskel {

// Holds the paging arithmetic, the editing, the storing and the drawing behind pages of level
// thumbnails. Levels and slots count from 1, while pages and vector indices count from 0, so most
// functions here convert between the two. The first change to a LevelPages snapshots its list in
// Opened and Origins; after that, moves, deletes and inserts alter Levels and Origins in step. The
// LevelPages overload of WriteAllLevels relies on that pairing to merge the list with a fresh read
// of the set under a lock before replacing the file. The drawing functions share no state with the
// pages and write only into the caller's pixel rows.
int32_t PageOfLevel(int32_t level) {
    return (level - 1) / LevelsPerPage;  // truncates toward zero: level 0 lies on page 0
}

int32_t PageCount(int32_t levelCount) {
    // Rounds up, so a part-filled page counts: 12 levels give 23 / 12 = 1 page, 13 give 24 / 12 =
    // 2.
    return levelCount <= 0 ? 0 : (levelCount + LevelsPerPage - 1) / LevelsPerPage;
}

int32_t PageFirstLevel(int32_t page) {
    return page * LevelsPerPage + 1;
}

int32_t PageLastLevel(int32_t page, int32_t levelCount) {
    // The last page may be short: page 1 of 20 levels ends at min(24, 20) = 20. For a page past
    // the end the result is lower than the page's first level.
    return std::min(page * LevelsPerPage + LevelsPerPage, levelCount);
}

std::string LevelNumberText(int32_t level) {
    char text[16];
    // The precision pads with zeros but does not cut: 7 gives "007", 1000 gives "1000". Sixteen
    // bytes hold the longest 32-bit number with its sign.
    std::snprintf(text, sizeof(text), "%3.3d", level);
    return text;
}

std::string PageCaption(int32_t page, int32_t levelCount) {
    const int32_t first = PageFirstLevel(page);
    const int32_t last = PageLastLevel(page, levelCount);
    // Less-than also catches a page without levels: page 0 of an empty set has first 1 and last 0,
    // and is captioned "Level 001".
    if (last <= first) {
        return "Level " + LevelNumberText(first);
    }
    return "Levels " + LevelNumberText(first) + " - " + LevelNumberText(last);
}

std::string ThumbnailCaption(int32_t level) {
    return "Level " + LevelNumberText(level);
}

int SlotLeft(int slot) {
    static constexpr int lefts[SlotsPerRow] = {176, 322, 468};
    // The slot must be at least 1, since it is turned into an index from 0: slot 5 gives 4 % 3 =
    // 1, so 322.
    return lefts[(slot - 1) % SlotsPerRow];
}

int SlotTop(int slot) {
    static constexpr int tops[LevelsPerPage / SlotsPerRow] = {50, 142, 234, 326};
    // Slots beyond 12 would index past the four rows. Slot 5 gives 4 / 3 = 1, so 142.
    return tops[(slot - 1) / SlotsPerRow];
}

int MiniMapX(int index) {
    // Unlike the slots, the index starts at 0: index 4 is column 1, row 1, so x = 3 + 30 = 33 and
    // y = 3 + 18 = 21.
    return MiniMapLeft + MiniMapStepX * (index % SlotsPerRow);
}

int MiniMapY(int index) {
    return MiniMapTop + MiniMapStepY * (index / SlotsPerRow);
}

LevelMark MarkOfSolveCount(int32_t solveCount) {
    if (solveCount == 0) {
        return LevelMark::NotTested;
    }
    if (solveCount == 1) {
        return LevelMark::Tested;
    }
    return LevelMark::Solved;
}

std::vector<LevelRecord> LoadAllLevels(const std::filesystem::path& folder, const std::string& name,
                                       std::string* refused) {
    std::vector<LevelRecord> levels;
    // A refused name returns an empty list without setting *refused, so the caller cannot tell it
    // from an empty set by that text.
    if (!IsPlainMapSetName(name)) {
        return levels;
    }
    // One read of the whole file gives the same levels as reading record
    // after record until one fails: every whole record, in file order. A
    // file larger than any map set is not read past that size.
    std::vector<uint8_t> bytes;
    // Asking for one byte above the limit lets the size check tell a file of exactly the largest
    // size from a longer one.
    ReadFileStart(MapSetPath(folder, name), MaxMapSetBytes + 1, bytes);
    if (bytes.size() > MaxMapSetBytes) {
        if (refused != nullptr) {
            *refused = "Cannot read file \"" + MapSetPath(folder, name).string() + "\": it holds more than " +
                       std::to_string(MaxMapSetLevels) + " levels";
        }
        return levels;
    }
    const size_t count = bytes.size() / LevelRecordSize;
    levels.reserve(count);
    LevelRecordBytes record;
    for (size_t i = 0; i < count; ++i) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * LevelRecordSize), LevelRecordSize,
                    record.begin());
        levels.push_back(DecodeLevelRecord(record));
    }
    return levels;
}

std::string WriteAllLevels(const std::filesystem::path& folder, const std::string& name,
                           const std::vector<LevelRecord>& levels) {
    if (!IsPlainMapSetName(name)) {
        return "Cannot write the level map set \"" + name + "\": the name cannot be a file name";
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(levels.size() * LevelRecordSize);
    for (const LevelRecord& level : levels) {
        const LevelRecordBytes record = EncodeLevelRecord(level);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    // Only FileError becomes a returned text; any other exception passes on to the caller. An
    // empty list is still written, as zero bytes.
    try {
        ReplaceFile(MapSetPath(folder, name), bytes.data(), bytes.size());
    } catch (const FileError& error) {
        return error.what();
    }
    return std::string();
}

std::vector<LevelRecord> MergeOrganizedLevels(const LevelPages& pages, const std::vector<LevelRecord>& now) {
    std::vector<LevelRecord> merged = pages.Levels;
    // Origins is filled only by the first change, so differing sizes mean there is no snapshot to
    // compare against.
    if (pages.Origins.size() != pages.Levels.size()) {
        return merged;  // no change remembered: nothing to merge with
    }
    for (size_t i = 0; i < merged.size(); ++i) {
        const int32_t origin = pages.Origins[i];
        // Skips inserted levels, whose origin is -1, and levels whose old index no longer exists
        // because the stored set got shorter.
        if (origin < 0 || static_cast<size_t>(origin) >= pages.Opened.size() ||
            static_cast<size_t>(origin) >= now.size()) {
            continue;
        }
        const LevelRecord& opened = pages.Opened[static_cast<size_t>(origin)];
        const LevelRecord& stored = now[static_cast<size_t>(origin)];
        if (stored.Grid != opened.Grid) {
            continue;  // another level stands there now
        }
        if (stored.SolveCount > opened.SolveCount) {
            // Only the difference since opening is added, so a reset made here survives: opened 2,
            // stored 5, reset here to 1 gives 1 + 3 = 4. The 64-bit sum cannot overflow before it
            // is capped at INT32_MAX.
            const int64_t added = static_cast<int64_t>(stored.SolveCount) - opened.SolveCount;
            merged[i].SolveCount = static_cast<int32_t>(
                std::min<int64_t>(INT32_MAX, static_cast<int64_t>(merged[i].SolveCount) + added));
        } else if (stored.SolveCount < opened.SolveCount) {
            // The stored count went down, so the lower one wins: opened 5, stored 1, still 5 here
            // gives 1. A count already lower here is kept.
            merged[i].SolveCount = std::min(merged[i].SolveCount, stored.SolveCount);
        }
    }
    // Indices past the opened size were added to the file since: 20 opened and 22 stored appends
    // entries 20 and 21. A shorter stored set appends nothing.
    for (size_t k = pages.Opened.size(); k < now.size(); ++k) {
        merged.push_back(now[k]);
    }
    return merged;
}

std::string WriteAllLevels(const std::filesystem::path& folder, const std::string& name, const LevelPages& pages) {
    // Checked before the name is used for the lock's path; the other overload returns the refusal
    // text.
    if (!IsPlainMapSetName(name)) {
        return WriteAllLevels(folder, name, pages.Levels);
    }
    int lockError = 0;
    // The lock object lives until the function returns, so it spans the read, the merge and the
    // replacement. Reading before taking it could miss a change stored in between.
    const StoreLock lock(MapSetPath(folder, name), &lockError);
    if (lockError != 0) {
        return FileErrorText("write", MapSetPath(folder, name), lockError);
    }
    std::string refused;
    const std::vector<LevelRecord> now = LoadAllLevels(folder, name, &refused);
    if (!refused.empty()) {
        return refused;  // grown past any map set meanwhile: left alone
    }
    return WriteAllLevels(folder, name, MergeOrganizedLevels(pages, now));
}

// ---------------------------------------------------------------------------

int32_t LevelPages::LevelInSlot(int slot) const {
    if (slot < 1 || slot > LevelsPerPage) {
        return 0;
    }
    // With FirstLevel 13, slot 3 is level 15; in a set of 14 levels that slot is empty and gives
    // 0.
    const int32_t level = FirstLevel + slot - 1;
    return Exists(level) ? level : 0;
}

int LevelPages::SlotOfLevel(int32_t level) const {
    if (!Exists(level) || level < FirstLevel || level >= FirstLevel + LevelsPerPage) {
        return 0;
    }
    return level - FirstLevel + 1;
}

void LevelPages::SelectPage(int32_t page) {
    // ShowPage sets only FirstLevel, so CurrentPage is set here to keep both on the same page. The
    // page number is not checked against PageTotal.
    ShowPage(PageFirstLevel(page));
    CurrentPage = page;
}

void LevelPages::ClickThumbnail(int32_t level) {
    Marked.clear();
    const int32_t old = SelectedLevel;
    SelectedLevel = 0;
    if (level != old) {
        SelectedLevel = level;
    }
}

void LevelPages::RememberOpened() {
    // Must run before a change touches Levels. While Modified is set and the sizes agree, the
    // earlier snapshot stands, since replacing it would lose the state the merge compares with.
    // Once Modified is cleared, the next change takes a new one.
    if (Modified && Origins.size() == Levels.size()) {
        return;
    }
    Opened = Levels;
    Origins.resize(Levels.size());
    for (size_t i = 0; i < Origins.size(); ++i) {
        Origins[i] = static_cast<int32_t>(i);
    }
}

bool LevelPages::MoveSelectedLevel(int32_t target) {
    const int32_t source = SelectedLevel;
    if (!Exists(source) || !Exists(target) || source == target) {
        return false;
    }
    RememberOpened();
    Marked.clear();
    // Copied first, because erase destroys the entry. The target index is right in both directions
    // after the erase: in A B C D E, moving 2 to 4 gives A C D B E, and moving 4 to 2 gives A D B
    // C E.
    const LevelRecord moved = Levels[static_cast<size_t>(source - 1)];
    Levels.erase(Levels.begin() + (source - 1));
    Levels.insert(Levels.begin() + (target - 1), moved);
    const int32_t origin = Origins[static_cast<size_t>(source - 1)];
    Origins.erase(Origins.begin() + (source - 1));
    Origins.insert(Origins.begin() + (target - 1), origin);
    SelectedLevel = target;
    SelectPage(PageOfLevel(target));
    Modified = true;
    return true;
}

bool LevelPages::DeleteSelectedLevel() {
    if (!Exists(SelectedLevel)) {
        return false;
    }
    RememberOpened();
    Marked.clear();
    Levels.erase(Levels.begin() + (SelectedLevel - 1));
    Origins.erase(Origins.begin() + (SelectedLevel - 1));
    Modified = true;
    // The number otherwise stays and now names the level that followed. Deleting level 13 of 13
    // selects 12 and shows page 0; deleting the only level selects 0, which also shows page 0.
    if (SelectedLevel > LevelTotal()) {
        SelectedLevel = LevelTotal();  // the new last level, or none
    }
    SelectPage(PageOfLevel(SelectedLevel));
    return true;
}

bool LevelPages::ResetSolveCounts() {
    RememberOpened();
    bool changed = false;
    for (LevelRecord& level : Levels) {
        if (level.SolveCount > 1) {
            level.SolveCount = 1;
            changed = true;
        }
    }
    // A reset that changes nothing must not clear the mark left by earlier changes.
    Modified = Modified || changed;
    return changed;
}

std::vector<int32_t> LevelPages::ChosenLevels() const {
    std::vector<int32_t> chosen;
    if (Exists(SelectedLevel)) {
        chosen.push_back(SelectedLevel);
    }
    for (const int32_t level : Marked) {
        if (Exists(level)) {
            chosen.push_back(level);
        }
    }
    // Sorting lets unique drop repeats, and MoveChosenLevels and DeleteChosenLevels depend on the
    // ascending order.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

bool LevelPages::IsChosen(int32_t level) const {
    return Exists(level) &&
           (level == SelectedLevel || std::find(Marked.begin(), Marked.end(), level) != Marked.end());
}

void LevelPages::ToggleChosen(int32_t level) {
    if (!Exists(level)) {
        return;
    }
    if (level == SelectedLevel) {
        // The selection passes to the first of the marked levels left.
        const std::vector<int32_t> chosen = ChosenLevels();
        SelectedLevel = 0;
        for (const int32_t other : chosen) {
            if (other != level) {
                SelectedLevel = other;
                break;
            }
        }
        // The new selection must leave Marked; otherwise it would remain chosen after being let
        // go. With 5 selected and 3 and 8 marked, toggling 5 selects 3 and leaves 8 marked.
        Marked.erase(std::remove(Marked.begin(), Marked.end(), SelectedLevel), Marked.end());
        return;
    }
    const auto found = std::find(Marked.begin(), Marked.end(), level);
    if (found != Marked.end()) {
        Marked.erase(found);
    } else if (SelectedLevel == 0) {
        SelectedLevel = level;
    } else {
        Marked.push_back(level);
    }
}

bool LevelPages::MoveChosenLevels(int32_t target) {
    const std::vector<int32_t> chosen = ChosenLevels();
    // The target must stay in the remaining list, as the insertion point is counted from its place
    // there.
    if (chosen.empty() || !Exists(target) || IsChosen(target)) {
        return false;
    }
    RememberOpened();
    std::vector<LevelRecord> block;
    std::vector<int32_t> blockOrigins;
    std::vector<LevelRecord> rest;
    std::vector<int32_t> restOrigins;
    int32_t before = 0;  // chosen levels above the target
    for (int32_t level = 1; level <= LevelTotal(); ++level) {
        const size_t i = static_cast<size_t>(level - 1);
        if (std::binary_search(chosen.begin(), chosen.end(), level)) {
            block.push_back(Levels[i]);
            blockOrigins.push_back(Origins[i]);
            before += level < target ? 1 : 0;
        } else {
            rest.push_back(Levels[i]);
            restOrigins.push_back(Origins[i]);
        }
    }
    const bool allAbove = before == static_cast<int32_t>(chosen.size());
    // The target's index among the remaining levels, plus one to land below it. Of six levels,
    // moving 1 and 3 to 5 gives 4 - 2 + 1 = 3, so the order is 2 4 5 1 3 6. Moving 2 and 6 to 4
    // gives 3 - 1 = 2, so 1 3 2 6 4 5.
    const int32_t at = (target - 1) - before + (allAbove ? 1 : 0);
    rest.insert(rest.begin() + at, block.begin(), block.end());
    restOrigins.insert(restOrigins.begin() + at, blockOrigins.begin(), blockOrigins.end());
    Levels = std::move(rest);
    Origins = std::move(restOrigins);
    SelectedLevel = at + 1;
    Marked.clear();
    for (int32_t k = 1; k < static_cast<int32_t>(block.size()); ++k) {
        Marked.push_back(at + 1 + k);
    }
    SelectPage(PageOfLevel(SelectedLevel));
    Modified = true;
    return true;
}

bool LevelPages::DeleteChosenLevels() {
    const std::vector<int32_t> chosen = ChosenLevels();
    if (chosen.empty()) {
        return false;
    }
    RememberOpened();
    // Goes from the highest level down, so that an erase does not shift the levels still to be
    // removed.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        Levels.erase(Levels.begin() + (*it - 1));
        Origins.erase(Origins.begin() + (*it - 1));
    }
    Marked.clear();
    // Removing 3 and 7 of 10 selects 3, formerly level 4. Removing 9 and 10 selects min(9, 8) = 8,
    // and removing all gives 0.
    SelectedLevel = std::min(chosen.front(), LevelTotal());
    SelectPage(PageOfLevel(SelectedLevel));
    Modified = true;
    return true;
}

bool LevelPages::InsertLevels(int32_t position, const std::vector<LevelRecord>& levels) {
    if (levels.empty()) {
        return false;
    }
    RememberOpened();
    // A position below 1 inserts at the front. The levels passed in must not be this object's own
    // Levels, as a vector cannot insert a range of itself.
    const int32_t at = std::clamp(position - 1, 0, LevelTotal());
    Levels.insert(Levels.begin() + at, levels.begin(), levels.end());
    Origins.insert(Origins.begin() + at, levels.size(), -1);  // new here: nothing to merge with
    SelectedLevel = at + 1;
    Marked.clear();
    for (int32_t k = 1; k < static_cast<int32_t>(levels.size()); ++k) {
        Marked.push_back(at + 1 + k);
    }
    SelectPage(PageOfLevel(SelectedLevel));
    Modified = true;
    return true;
}

// ---------------------------------------------------------------------------

void ComposeThumbnail(const LevelGrid& grid, bool selected, const ThumbTiles& tiles, const PixelRows& picture) {
    // The background covers the whole picture first, because empty cells and black tile pixels are
    // left undrawn below.
    const uint32_t back = selected ? PageColour::Grey : PageColour::Black;
    for (int y = 0; y < picture.Height; ++y) {
        std::fill_n(picture.Pixels + static_cast<ptrdiff_t>(y) * picture.Stride, picture.Width, back);
    }
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            const uint8_t tile = grid[r][c];
            if (tile < 1 || tile > 9) {
                continue;
            }
            const ThumbTile& from = tiles[tile - 1];
            const int left = c * ThumbTileSize;
            const int top = r * ThumbTileSize;
            // Clips the cell at the right edge: in a picture 137 wide the last column starts at
            // 135 and draws 2 pixels. A cell wholly outside gives zero or less, and the inner loop
            // does not run.
            const int w = std::min(ThumbTileSize, picture.Width - left);
            for (int y = 0; y < ThumbTileSize && top + y < picture.Height; ++y) {
                uint32_t* row = picture.Pixels + static_cast<ptrdiff_t>(top + y) * picture.Stride + left;
                for (int x = 0; x < w; ++x) {
                    const uint32_t colour = from[static_cast<size_t>(y * ThumbTileSize + x)];
                    if (colour != PageColour::Black) {
                        row[x] = colour;
                    }
                }
            }
        }
    }
}

// Hidden ladders and trap doors look like plain ladders and floors here. When the result is false,
// colour is left unset, so callers must test it before use.
bool MiniMapColour(uint8_t tile, uint32_t& colour) {
    switch (tile) {
    case TileDiggableFloor:
    case TileSolidFloor:
    case TileTrapDoor:
        colour = PageColour::Aqua;
        return true;
    case TileLadder:
    case TileHiddenLadder:
        colour = PageColour::Yellow;
        return true;
    case TileRope:
        colour = PageColour::Maroon;
        return true;
    case TileEmpty:
    case TileTreasure:
    case TileGuard:
    case TileHero:
        colour = PageColour::Black;
        return true;
    default:
        return false;
    }
}

static void PutPixel(const PixelRows& picture, int x, int y, uint32_t colour) {
    // Lets DrawMiniMap pass coordinates outside the picture, such as a frame that starts at a
    // negative x.
    if (x >= 0 && y >= 0 && x < picture.Width && y < picture.Height) {
        picture.Pixels[static_cast<ptrdiff_t>(y) * picture.Stride + x] = colour;
    }
}

void DrawMiniMap(const LevelGrid& grid, bool selected, const PixelRows& picture, int x, int y) {
    if (selected) {
        // Two pixels wide, just clear of the map on every side.
        for (int i = -2; i < LevelCols + 2; ++i) {
            // These rows include the corners, so the side columns below need only the map's own
            // rows. With maps 28 pixels wide and 30 apart, the frame exactly fills the gap: the
            // map at x = 3 has its right frame at 31 and 32, and the next map starts at 33.
            for (const int dy : {-2, -1, LevelRows, LevelRows + 1}) {
                PutPixel(picture, x + i, y + dy, PageColour::Red);
            }
        }
        for (int j = 0; j < LevelRows; ++j) {
            for (const int dx : {-2, -1, LevelCols, LevelCols + 1}) {
                PutPixel(picture, x + dx, y + j, PageColour::Red);
            }
        }
    }
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            uint32_t colour;
            if (MiniMapColour(grid[r][c], colour)) {
                PutPixel(picture, x + c, y + r, colour);
            }
        }
    }
}

}  // namespace vaskel

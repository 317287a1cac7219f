// SPDX-License-Identifier: MIT
// The level designer's model: painting strokes with the drawing tools, the
// selection and pasting, the steps to take back, the clipboard, the keyboard
// shortcuts and the hint whether a saved level can be won.

#include "authoring/core/VaskelLevelDesign.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vaskel {

namespace {

constexpr CellArea WholeMap{0, 0, LevelRows, LevelCols};

bool OnMap(int row, int col) { return row >= 0 && row < LevelRows && col >= 0 && col < LevelCols; }

// The cells of the area that lie on the map.
CellArea ClippedToMap(const CellArea& area) {
    // An area from row -2 with 5 rows covers rows -2 to 2; top becomes 0 and bottom 3, which
    // leaves 3 rows.
    const int top = std::max(area.Top, 0);
    const int left = std::max(area.Left, 0);
    const int bottom = std::min(area.Top + area.Rows, LevelRows);
    const int right = std::min(area.Left + area.Cols, LevelCols);
    if (bottom <= top || right <= left) {
        return {};
    }
    return {top, left, bottom - top, right - left};
}

// Calls visit for each cell of the straight line from the first cell to the
// second, both included, one step along the longer side at a time, so that
// neighbours touch at least at a corner.
template <typename Visit>
void ForEachLineCell(int row1, int col1, int row2, int col2, Visit visit) {
    const int rows = row2 - row1;
    const int cols = col2 - col1;
    // When both cells are the same, steps is 0 and the loop is skipped, so the divisions by 2 *
    // steps are not reached.
    const int steps = std::max(std::abs(rows), std::abs(cols));
    visit(row1, col1);
    for (int i = 1; i <= steps; ++i) {
        // Rounded to the nearest cell, halves away from the start.
        const int r = row1 + (2 * rows * i + (rows >= 0 ? steps : -steps)) / (2 * steps);
        // Integer division drops the fraction towards zero, so the half added must have the sign
        // of the direction. From 3,4 to 5,8 there are 4 steps: the rows are 3, 4, 4, 5, 5 and the
        // columns 4 to 8.
        const int c = col1 + (2 * cols * i + (cols >= 0 ? steps : -steps)) / (2 * steps);
        visit(r, c);
    }
}

}  // namespace

CellArea CellArea::Between(int row1, int col1, int row2, int col2) {
    // Both corners belong to the area, hence the + 1: from 2,2 to 6,9 it is 5 rows by 8 columns,
    // and a single cell gives 1 by 1.
    return {std::min(row1, row2), std::min(col1, col2), std::abs(row2 - row1) + 1, std::abs(col2 - col1) + 1};
}

MapPiece MapPiece::Take(const LevelGrid& grid, const CellArea& area) {
    MapPiece piece;
    // From keeps the clipped area, not the one asked for, so that Cells holds exactly Rows * Cols
    // tiles and At finds the right one.
    piece.From = ClippedToMap(area);
    for (int r = 0; r < piece.From.Rows; ++r) {
        for (int c = 0; c < piece.From.Cols; ++c) {
            piece.Cells.push_back(grid[piece.From.Top + r][piece.From.Left + c]);
        }
    }
    return piece;
}

MapPiece& DesignerClipboard() {
    static MapPiece clipboard;
    return clipboard;
}

// ---------------------------------------------------------------------------
// Keyboard shortcuts

const std::vector<DesignerShortcut>& DesignerShortcuts() {
    // The digits are the tiles in the palette's order, which is the order of
    // their codes; the letters are the drawing tools' initials.
    static const std::vector<DesignerShortcut> shortcuts = [] {
        std::vector<DesignerShortcut> all;
        all.push_back({'A', false, DesignerAction::ChooseTile, ToolArrow, DrawingTool::Pencil});
        for (uint8_t tile = TileEmpty; tile <= TileHero; ++tile) {
            // Adding the code to '0' gives a digit only for codes 0 to 9; a tile beyond that would
            // need another key.
            all.push_back({static_cast<char>('0' + tile), false, DesignerAction::ChooseTile, tile,
                           DrawingTool::Pencil});
        }
        const std::pair<char, DrawingTool> tools[] = {
            {'P', DrawingTool::Pencil},          {'L', DrawingTool::Line},
            {'R', DrawingTool::Rectangle},       {'B', DrawingTool::FilledRectangle},
            {'F', DrawingTool::Fill},            {'S', DrawingTool::Select},
        };
        for (const auto& [key, tool] : tools) {
            all.push_back({key, false, DesignerAction::ChooseTool, ToolArrow, tool});
        }
        // S stands here and among the tools; the Ctrl flag alone tells saving from selecting.
        const std::pair<char, DesignerAction> commands[] = {
            {'S', DesignerAction::Save}, {'Z', DesignerAction::Undo}, {'Y', DesignerAction::Redo},
            {'X', DesignerAction::Cut},  {'C', DesignerAction::Copy}, {'V', DesignerAction::Paste},
        };
        for (const auto& [key, action] : commands) {
            all.push_back({key, true, action, ToolArrow, DrawingTool::Pencil});
        }
        all.push_back({'G', false, DesignerAction::SwitchGrid, ToolArrow, DrawingTool::Pencil});
        all.push_back({27, false, DesignerAction::Drop, ToolArrow, DrawingTool::Pencil});
        return all;
    }();
    // The list is built once and lives to the end of the run, so the pointers that the lookups
    // below return into it stay valid.
    return shortcuts;
}

const DesignerShortcut* FindDesignerShortcut(char key, bool ctrl) {
    if (key >= 'a' && key <= 'z') {
        key = static_cast<char>(key - 'a' + 'A');
    }
    for (const DesignerShortcut& shortcut : DesignerShortcuts()) {
        // Ctrl must match exactly: Ctrl+L finds nothing although L alone chooses the line tool.
        if (shortcut.Key == key && shortcut.Ctrl == ctrl) {
            return &shortcut;
        }
    }
    return nullptr;
}

std::string ShortcutName(const DesignerShortcut& shortcut) {
    const std::string key = shortcut.Key == 27 ? std::string("Esc") : std::string(1, shortcut.Key);
    return shortcut.Ctrl ? "Ctrl+" + key : key;
}

const DesignerShortcut* ShortcutForTile(uint8_t tile) {
    for (const DesignerShortcut& shortcut : DesignerShortcuts()) {
        if (shortcut.Action == DesignerAction::ChooseTile && shortcut.Tile == tile) {
            return &shortcut;
        }
    }
    return nullptr;
}

const DesignerShortcut* ShortcutForTool(DrawingTool tool) {
    for (const DesignerShortcut& shortcut : DesignerShortcuts()) {
        if (shortcut.Action == DesignerAction::ChooseTool && shortcut.Drawing == tool) {
            return &shortcut;
        }
    }
    return nullptr;
}

const DesignerShortcut* ShortcutFor(DesignerAction action) {
    for (const DesignerShortcut& shortcut : DesignerShortcuts()) {
        // The first match in the list wins. For an action with several keys, such as ChooseTile,
        // that is the arrow's shortcut, so ask for a certain tile or tool with the two functions
        // above.
        if (shortcut.Action == action) {
            return &shortcut;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

LevelDesign::LevelDesign(std::chrono::milliseconds hintBudget) : hint(hintBudget) {}

void LevelDesign::ForgetHistory() {
    undoSteps.clear();
    redoSteps.clear();
}

void LevelDesign::RememberForUndo(const MapSnapshot& before) {
    undoSteps.push_back(before);
    // The 201st step pushes out the oldest, so at most 200 map copies are kept.
    if (static_cast<int>(undoSteps.size()) > DesignerUndoSteps) {
        undoSteps.erase(undoSteps.begin());
    }
    // The steps to do again start from the map as it was before this change, so they no longer
    // fit.
    redoSteps.clear();
}

// The map differs from the level as saved: it is no longer tested, and the
// hint of the level saved before no longer speaks for it.
void LevelDesign::MapChanged() {
    // BlankLevel is left alone here because the callers differ: painting ends it, clearing sets
    // it, and undo brings back the remembered value.
    Modified = true;
    Level.SolveCount = 0;
    hint.Drop();
}

void LevelDesign::OpenLevel(int32_t number, const LevelRecord& level) {
    // A hint, the history, a stroke and a piece being pasted all belong to the map that is
    // leaving. The tool, the drawing tool, MapSetName and LevelsInSet are kept.
    hint.Drop();
    ForgetHistory();
    painting = false;
    pasting = false;
    selection = {};
    Level = level;
    LevelNumber = number;
    Modified = false;
    BlankLevel = false;
}

void LevelDesign::OpenBlankLevel() {
    hint.Drop();
    ForgetHistory();
    painting = false;
    pasting = false;
    selection = {};
    for (LevelRow& row : Level.Grid) {
        row.fill(TileEmpty);
    }
    Level.SolveCount = 0;
    BlankLevel = true;
    Modified = false;
    Tool = ToolArrow;
    // LevelsInSet must be right before this call: with 150 levels in the set the new one gets
    // number 151.
    LevelNumber = LevelsInSet + 1;
}

// ---------------------------------------------------------------------------
// Painting

void LevelDesign::BeginStroke(bool erase) {
    if (!CanStroke()) {
        return;
    }
    // A second press during a stroke, say of the other button, keeps the first snapshot and the
    // cells reached so far, so both parts are taken back as one step. Only the choice between
    // painting and erasing changes.
    if (!painting) {
        strokeStart = {Level.Grid, BlankLevel};
        strokeHasCell = false;
    }
    // A piece still being pasted is dropped, not placed, when a stroke begins.
    pasting = false;
    painting = true;
    erasing = erase;
}

uint8_t LevelDesign::StrokeTile() const { return erasing ? static_cast<uint8_t>(TileEmpty) : Tool; }

void LevelDesign::SetCell(int row, int col, uint8_t tile) {
    if (!OnMap(row, col)) {
        return;
    }
    Level.Grid[row][col] = tile;
    // Laying down the tile that is already there counts as a change too: the level becomes
    // modified and stops being blank.
    MapChanged();
    BlankLevel = false;
}

void LevelDesign::PaintCell(int row, int col) { SetCell(row, col, StrokeTile()); }

// The line or rectangle from the anchor to the cell, over the map as it was
// when the stroke began: the shape shown before goes.
void LevelDesign::DrawShape(int row, int col) {
    // The blank flag goes back together with the map, so a shape that lies wholly off the map
    // leaves a blank level blank.
    Level.Grid = strokeStart.Grid;
    BlankLevel = strokeStart.BlankLevel;
    if (Drawing == DrawingTool::Line) {
        ForEachLineCell(anchorRow, anchorCol, row, col, [this](int r, int c) { PaintCell(r, c); });
        return;
    }
    const CellArea area = CellArea::Between(anchorRow, anchorCol, row, col);
    // The last row and column are inclusive, so an area one cell high or wide is all edge and an
    // outline fills it.
    const int bottom = area.Top + area.Rows - 1;
    const int right = area.Left + area.Cols - 1;
    for (int r = area.Top; r <= bottom; ++r) {
        for (int c = area.Left; c <= right; ++c) {
            const bool edge = r == area.Top || r == bottom || c == area.Left || c == right;
            if (edge || Drawing == DrawingTool::FilledRectangle) {
                PaintCell(r, c);
            }
        }
    }
}

// The cell and every cell of the same kind joined to it by a side.
void LevelDesign::FloodFill(int row, int col) {
    if (!OnMap(row, col)) {
        return;
    }
    const uint8_t from = Level.Grid[row][col];
    const uint8_t to = StrokeTile();
    // Without this return a fill with the same tile would not end, as cells already filled would
    // still match and be queued again.
    if (from == to) {
        return;
    }
    std::vector<std::pair<int, int>> waiting{{row, col}};
    Level.Grid[row][col] = to;
    while (!waiting.empty()) {
        const auto [r, c] = waiting.back();
        waiting.pop_back();
        const std::pair<int, int> neighbours[] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& [nr, nc] : neighbours) {
            if (OnMap(nr, nc) && Level.Grid[nr][nc] == from) {
                // A cell is changed as it is queued, not when it is taken out. It then no longer
                // matches from, so no cell is queued twice.
                Level.Grid[nr][nc] = to;
                waiting.emplace_back(nr, nc);
            }
        }
    }
    MapChanged();
    BlankLevel = false;
}

bool LevelDesign::PaintTo(int row, int col) {
    if (!painting) {
        return false;
    }
    const bool first = !strokeHasCell;
    if (first) {
        // The anchor may lie off the map; shapes are reckoned from it as it stands and only the
        // cells on the map are painted.
        anchorRow = row;
        anchorCol = col;
    }
    switch (Drawing) {
        case DrawingTool::Pencil:
            if (first) {
                PaintCell(row, col);
            } else {
                // The line starts at the cell reached last. That gets painted again, which matters
                // when the second button has switched the stroke to erasing.
                ForEachLineCell(lastRow, lastCol, row, col, [this](int r, int c) { PaintCell(r, c); });
            }
            break;
        case DrawingTool::Line:
        case DrawingTool::Rectangle:
        case DrawingTool::FilledRectangle:
            DrawShape(row, col);
            break;
        case DrawingTool::Fill:
            // Only the first cell fills; dragging on with the button held does not start further
            // fills.
            if (first) {
                FloodFill(row, col);
            }
            break;
        case DrawingTool::Select:
            // Reckoned anew from the anchor at each move, so the selection shrinks as well as
            // grows. It is empty when the whole rectangle lies off the map.
            selection = ClippedToMap(CellArea::Between(anchorRow, anchorCol, row, col));
            break;
    }
    strokeHasCell = true;
    // Kept for cells off the map too, so that a pencil drag which leaves the map and comes back is
    // joined along the pointer's real path.
    lastRow = row;
    lastCol = col;
    return OnMap(row, col);
}

void LevelDesign::EndStroke() {
    if (!painting) {
        return;
    }
    painting = false;
    // A stroke that left the map as it was, such as any with the selection tool, adds no step and
    // keeps the steps to do again.
    if (Level.Grid != strokeStart.Grid) {
        RememberForUndo(strokeStart);
    }
}

// ---------------------------------------------------------------------------
// The clipboard and clearing

bool LevelDesign::CopyOrPaste() {
    if (!BlankLevel) {
        DesignerClipboard() = MapPiece::Take(Level.Grid, WholeMap);
        return false;
    }
    RememberForUndo({Level.Grid, BlankLevel});
    const MapPiece& piece = DesignerClipboard();
    // Needs no check against the map's edges, since Take has clipped From to the map.
    for (int r = 0; r < piece.From.Rows; ++r) {
        for (int c = 0; c < piece.From.Cols; ++c) {
            Level.Grid[piece.From.Top + r][piece.From.Left + c] = piece.At(r, c);
        }
    }
    MapChanged();
    return true;
}

void LevelDesign::CopySelection() {
    DesignerClipboard() = MapPiece::Take(Level.Grid, HasSelection() ? selection : WholeMap);
}

bool LevelDesign::CutSelection() {
    if (!HasSelection() || painting) {
        return false;
    }
    // The copy must come before the cells are emptied, or the clipboard would get empty tiles.
    CopySelection();
    const MapSnapshot before{Level.Grid, BlankLevel};
    for (int r = selection.Top; r < selection.Top + selection.Rows; ++r) {
        for (int c = selection.Left; c < selection.Left + selection.Cols; ++c) {
            Level.Grid[r][c] = TileEmpty;
        }
    }
    // Cutting cells that are already empty still fills the clipboard and returns true, but leaves
    // no step to take back. The selection stays in either case.
    if (Level.Grid != before.Grid) {
        RememberForUndo(before);
        MapChanged();
        BlankLevel = false;
    }
    return true;
}

bool LevelDesign::BeginPaste() {
    const MapPiece& piece = DesignerClipboard();
    if (piece.Empty() || painting) {
        return false;
    }
    pasteArea = piece.From;
    // Only the place comes from the selection; the size stays the piece's. A piece of 3 by 2
    // pasted with a selection of 4 by 4 at 1,1 covers 3 by 2 cells from 1,1.
    if (HasSelection()) {
        pasteArea.Top = selection.Top;
        pasteArea.Left = selection.Left;
    }
    pasting = true;
    return true;
}

void LevelDesign::MovePaste(int row, int col) {
    pasteArea.Top = row;
    pasteArea.Left = col;
}

LevelGrid LevelDesign::ShownGrid() const {
    // The piece is laid on a copy, so the level itself stays unchanged while the pointer moves.
    // Empty cells of the piece count as well and cover what is below them.
    LevelGrid grid = Level.Grid;
    if (pasting) {
        const MapPiece& piece = DesignerClipboard();
        for (int r = 0; r < pasteArea.Rows; ++r) {
            for (int c = 0; c < pasteArea.Cols; ++c) {
                // MovePaste takes any cell, negative ones included, so each cell is checked here.
                if (OnMap(pasteArea.Top + r, pasteArea.Left + c)) {
                    grid[pasteArea.Top + r][pasteArea.Left + c] = piece.At(r, c);
                }
            }
        }
    }
    return grid;
}

void LevelDesign::PlacePaste() {
    if (!pasting) {
        return;
    }
    // Must be read while pasting is still true, as ShownGrid leaves the piece out otherwise.
    const LevelGrid placed = ShownGrid();
    pasting = false;
    if (placed != Level.Grid) {
        RememberForUndo({Level.Grid, BlankLevel});
        Level.Grid = placed;
        MapChanged();
        BlankLevel = false;
    }
    // Done even when the piece changed nothing. A piece placed wholly off the map leaves no
    // selection.
    selection = ClippedToMap(pasteArea);
}

void LevelDesign::Clear() {
    RememberForUndo({Level.Grid, BlankLevel});
    for (LevelRow& row : Level.Grid) {
        row.fill(TileEmpty);
    }
    MapChanged();
    BlankLevel = true;
}

// ---------------------------------------------------------------------------
// Taking changes back

bool LevelDesign::Undo() {
    if (undoSteps.empty() || painting) {
        return false;
    }
    pasting = false;
    // Pushed directly, because RememberForUndo would clear the very steps that are being collected
    // to do again.
    redoSteps.push_back({Level.Grid, BlankLevel});
    const MapSnapshot snapshot = undoSteps.back();
    undoSteps.pop_back();
    Level.Grid = snapshot.Grid;
    // Going back to the map as it was saved still counts as a change: the level stays modified,
    // its solve count is 0 and the hint is gone.
    MapChanged();
    BlankLevel = snapshot.BlankLevel;
    return true;
}

bool LevelDesign::Redo() {
    if (redoSteps.empty() || painting) {
        return false;
    }
    pasting = false;
    // Needs no check of the limit: undo and redo only move steps between the two lists, and a new
    // change empties the redo list, so together they hold at most 200.
    undoSteps.push_back({Level.Grid, BlankLevel});
    const MapSnapshot snapshot = redoSteps.back();
    redoSteps.pop_back();
    Level.Grid = snapshot.Grid;
    MapChanged();
    BlankLevel = snapshot.BlankLevel;
    return true;
}

// ---------------------------------------------------------------------------
// Saving and the hint

void LevelDesign::Saved(int32_t levelsInSet) {
    // Set before the search starts, which is handed this Level. The history is kept, so changes
    // made before saving can still be taken back, and doing so marks the level as modified again.
    Level.SolveCount = 0;
    Modified = false;
    LevelsInSet = levelsInSet;
    hint.Start(Level);
}

WinHintSearch::Outcome LevelDesign::PollHint() { return hint.Poll(); }

}  // namespace vaskel

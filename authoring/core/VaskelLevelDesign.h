// SPDX-License-Identifier: MIT
// The level designer's model: the level on the map and the set it belongs
// to, the tile and the drawing tool in hand (pencil, line, rectangle, filled
// rectangle, flood fill, selection), strokes of painting, the selection and
// the piece being pasted, the steps to take back and do again, the clipboard
// shared by every designer of the run, the keyboard shortcuts, the counts the
// save checks rest on, and the hint whether the saved level can be won. It knows no window and no file: the
// designer window shows it, turns the mouse into cells, and reads and writes
// the map set file when the model says a level was opened or saved.
//
//     LevelDesign design;
//     design.OpenBlankLevel();          // an empty map after the set's last level
//     design.Tool = TileLadder;
//     design.BeginStroke(false);        // left button: paint; right button: erase
//     design.PaintTo(3, 4);
//     design.PaintTo(3, 9);             // a fast drag: 3,5 to 3,8 are painted too
//     design.EndStroke();               // the stroke is one step to take back
//     design.Undo();
//
//     design.Drawing = DrawingTool::Rectangle;
//     design.BeginStroke(false);
//     design.PaintTo(2, 2);             // the corner pressed
//     design.PaintTo(6, 9);             // the outline follows the pointer
//     design.EndStroke();               // the rectangle is one step to take back
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "authoring/core/VaskelValidate.h"
#include "authoring/core/VaskelWinHint.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

// The tool that paints nothing; the tile tools are the tile codes 0 to 9.
constexpr uint8_t ToolArrow = 12;

// How many map changes the designer can take back.
constexpr int DesignerUndoSteps = 200;

// How a stroke of the mouse changes the map. The tile in hand is what the
// drawing tools lay down; the selection tool lays nothing down and works
// whatever the tile.
enum class DrawingTool : uint8_t {
    Pencil,           // every cell the pointer passes over
    Line,             // a straight line from the pressed cell to the released one
    Rectangle,        // the outline of the rectangle between the two corners
    FilledRectangle,  // the whole rectangle between the two corners
    Fill,             // the pressed cell and every cell of its kind joined to it
    Select,           // marks a rectangle for cut and copy
};

// A rectangle of cells: its top left cell and its size.
struct CellArea {
    int Top = 0;
    int Left = 0;
    int Rows = 0;
    int Cols = 0;

    bool Empty() const { return Rows <= 0 || Cols <= 0; }
    bool Contains(int row, int col) const {
        return row >= Top && row < Top + Rows && col >= Left && col < Left + Cols;
    }
    // The rectangle with the two cells as opposite corners.
    static CellArea Between(int row1, int col1, int row2, int col2);
    bool operator==(const CellArea&) const = default;
};

// A piece of a map taken by Copy or Cut: its cells row by row, and the
// place it was taken from, where a paste first shows it.
struct MapPiece {
    CellArea From;
    std::vector<uint8_t> Cells;

    bool Empty() const { return From.Empty(); }
    uint8_t At(int row, int col) const { return Cells[static_cast<size_t>(row * From.Cols + col)]; }
    // The cells of the area of the map.
    static MapPiece Take(const LevelGrid& grid, const CellArea& area);
};

// The designer's clipboard: one for the whole run of the game, so that a
// piece copied in one designer window can be pasted after it has closed and
// the designer has been opened again, on another level or another set.
MapPiece& DesignerClipboard();

// What a key does in the designer.
enum class DesignerAction : uint8_t {
    None,
    ChooseTile,   // the tile of the shortcut (or the arrow) goes into the hand
    ChooseTool,   // the drawing tool of the shortcut
    SwitchGrid,   // the grid over the map on or off
    Save,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Drop,         // Esc: the piece being pasted, else the selection, is dropped
};

// One keyboard shortcut: a key (an upper-case letter, a digit, or Esc as
// 27) with or without Ctrl, and what it does.
struct DesignerShortcut {
    char Key;
    bool Ctrl;
    DesignerAction Action;
    uint8_t Tile;         // for ChooseTile: a tile code or ToolArrow
    DrawingTool Drawing;  // for ChooseTool
};

// Every shortcut of the designer.
const std::vector<DesignerShortcut>& DesignerShortcuts();
// The shortcut of a key; nullptr when the key does nothing.
const DesignerShortcut* FindDesignerShortcut(char key, bool ctrl);
// How the key of a shortcut is written in a tooltip: "L", "Ctrl+S", "Esc".
std::string ShortcutName(const DesignerShortcut& shortcut);
// The shortcut that chooses a tile or a drawing tool; nullptr when none does.
const DesignerShortcut* ShortcutForTile(uint8_t tile);
const DesignerShortcut* ShortcutForTool(DrawingTool tool);
const DesignerShortcut* ShortcutFor(DesignerAction action);

class LevelDesign {
public:
    explicit LevelDesign(std::chrono::milliseconds hintBudget = std::chrono::milliseconds(4000));

    // What is being edited. LevelNumber is LevelsInSet + 1 for a new level.
    LevelRecord Level;
    std::string MapSetName;
    int32_t LevelNumber = 0;
    int32_t LevelsInSet = 0;
    bool Modified = false;
    // The map is a new level (or was cleared) and nothing was painted on it
    // since: Copy pastes onto such a map instead of copying it.
    bool BlankLevel = false;
    // The tile in hand: a tile code, or the arrow, which paints nothing.
    uint8_t Tool = ToolArrow;
    // How a stroke lays the tile down.
    DrawingTool Drawing = DrawingTool::Pencil;

    // Level number of the set, read from its file, is now on the map. The
    // steps to take back are forgotten.
    void OpenLevel(int32_t number, const LevelRecord& level);
    // An empty map as the level after the last of the set, not tested, with
    // the arrow as the tool.
    void OpenBlankLevel();

    // Painting. A stroke runs from a press of a mouse button to its release
    // and is one step to take back, whatever the drawing tool. With the
    // pencil, PaintTo paints (or, in an erasing stroke, empties) the cell and
    // every cell on the straight line from the cell painted last in the
    // stroke, so that a quick drag leaves no gaps. With the line and the
    // rectangles the first cell of the stroke is the anchor and each PaintTo
    // shows the shape from it to the new cell, in place of the shape shown
    // before. Fill fills from the first cell of the stroke. Select marks the
    // rectangle from the first cell to the latest. Cells off the map are
    // left out. PaintTo returns whether a cell of the map was reached.
    // Outside a stroke, or with the arrow and a drawing tool, nothing happens.
    bool CanStroke() const { return Drawing == DrawingTool::Select || Tool != ToolArrow; }
    void BeginStroke(bool erasing);
    bool PaintTo(int row, int col);
    void EndStroke();
    bool Painting() const { return painting; }
    bool Erasing() const { return erasing; }

    // The Copy button: a blank map takes the clipboard (one step to take
    // back) and counts as blank until a cell is painted on it; any other map
    // is copied whole to the clipboard. Returns true when it pasted.
    bool CopyOrPaste();

    // The selection: a rectangle marked with the selection tool.
    bool HasSelection() const { return !selection.Empty(); }
    CellArea Selection() const { return selection; }
    void DropSelection() { selection = {}; }
    // Copy takes the selected cells to the clipboard, or the whole map when
    // nothing is selected. Cut takes the selected cells and empties them, as
    // one step to take back; it returns false when nothing is selected.
    void CopySelection();
    bool CutSelection();

    // Pasting shows the clipboard's piece on the map where it would land,
    // first at the place it was taken from (or at the selection's corner),
    // then with its top left cell under the pointer. The map itself changes
    // only when the piece is placed, as one step to take back; the placed
    // cells become the selection. Parts of the piece off the map are left
    // out. BeginPaste returns false when the clipboard is empty.
    bool BeginPaste();
    bool Pasting() const { return pasting; }
    CellArea PasteArea() const { return pasteArea; }
    void MovePaste(int row, int col);
    void PlacePaste();
    void DropPaste() { pasting = false; }
    // The map as it is shown: with the piece being pasted on it.
    LevelGrid ShownGrid() const;
    // Empties the map, as one step to take back; the map counts as blank.
    void Clear();

    // Taking map changes back and doing them again; nothing happens in the
    // middle of a stroke. Each returns whether the map changed.
    bool Undo();
    bool Redo();
    int UndoSteps() const { return static_cast<int>(undoSteps.size()); }
    int RedoSteps() const { return static_cast<int>(redoSteps.size()); }

    // The counts the save checks rest on, of the map as it is.
    LevelTileCounts Counts() const { return CountLevelTiles(Level.Grid); }

    // The level was written to the set, which now has levelsInSet levels:
    // not modified, and the search whether it can be won begins.
    void Saved(int32_t levelsInSet);
    // The hint of the level last saved; HintIdle once the map changed.
    WinHintSearch::Outcome PollHint();
    std::chrono::milliseconds HintBudget() const { return hint.Budget(); }
    // What the latest hint found: the route, the chests out of reach.
    WinHintSearch::Report HintReport() { return hint.LatestReport(); }

private:
    struct MapSnapshot {
        LevelGrid Grid;
        bool BlankLevel;
    };

    void ForgetHistory();
    void RememberForUndo(const MapSnapshot& before);
    void MapChanged();
    void PaintCell(int row, int col);
    void SetCell(int row, int col, uint8_t tile);
    void DrawShape(int row, int col);
    void FloodFill(int row, int col);
    uint8_t StrokeTile() const;

    std::vector<MapSnapshot> undoSteps;  // oldest first
    std::vector<MapSnapshot> redoSteps;
    bool painting = false;
    bool erasing = false;
    MapSnapshot strokeStart{};
    bool strokeHasCell = false;
    int lastRow = 0;
    int lastCol = 0;
    int anchorRow = 0;
    int anchorCol = 0;
    CellArea selection{};
    bool pasting = false;
    CellArea pasteArea{};
    WinHintSearch hint;
};

}  // namespace vaskel

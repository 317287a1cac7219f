// The level designer's model: the level on the map and the set it belongs
// to, the tool in hand, strokes of painting, the steps to take back and do
// again, the clipboard, the counts the save checks rest on, and the hint
// whether the saved level can be won. It knows no window and no file: the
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
    uint8_t Tool = ToolArrow;
    // What Copy took; an empty map at first.
    LevelGrid Clipboard{};

    // Level number of the set, read from its file, is now on the map. The
    // steps to take back are forgotten.
    void OpenLevel(int32_t number, const LevelRecord& level);
    // An empty map as the level after the last of the set, not tested, with
    // the arrow as the tool.
    void OpenBlankLevel();

    // Painting. A stroke runs from a press of a mouse button to its release
    // and is one step to take back. PaintTo paints (or, in an erasing
    // stroke, empties) the cell and every cell on the straight line from the
    // cell painted last in the stroke, so that a quick drag leaves no gaps;
    // cells off the map are left out. It returns whether a cell of the map
    // was reached. Outside a stroke, or with the arrow, it does nothing.
    void BeginStroke(bool erasing);
    bool PaintTo(int row, int col);
    void EndStroke();
    bool Painting() const { return painting; }
    bool Erasing() const { return erasing; }

    // Copy: a blank map takes the clipboard (one step to take back) and
    // counts as blank until a cell is painted on it; any other map is copied
    // to the clipboard. Returns true when it pasted.
    bool CopyOrPaste();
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

    std::vector<MapSnapshot> undoSteps;  // oldest first
    std::vector<MapSnapshot> redoSteps;
    bool painting = false;
    bool erasing = false;
    MapSnapshot strokeStart{};
    bool strokeHasCell = false;
    int lastRow = 0;
    int lastCol = 0;
    WinHintSearch hint;
};

}  // namespace vaskel

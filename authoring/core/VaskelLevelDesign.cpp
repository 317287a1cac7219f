// The level designer's model: painting strokes, the steps to take back, the
// clipboard and the hint whether a saved level can be won.

#include "authoring/core/VaskelLevelDesign.h"

#include <cstdlib>

namespace vaskel {

LevelDesign::LevelDesign(std::chrono::milliseconds hintBudget) : hint(hintBudget) {
    for (LevelRow& row : Clipboard) {
        row.fill(TileEmpty);
    }
}

void LevelDesign::ForgetHistory() {
    undoSteps.clear();
    redoSteps.clear();
}

void LevelDesign::RememberForUndo(const MapSnapshot& before) {
    undoSteps.push_back(before);
    if (static_cast<int>(undoSteps.size()) > DesignerUndoSteps) {
        undoSteps.erase(undoSteps.begin());
    }
    redoSteps.clear();
}

// The map differs from the level as saved: it is no longer tested, and the
// hint of the level saved before no longer speaks for it.
void LevelDesign::MapChanged() {
    Modified = true;
    Level.SolveCount = 0;
    hint.Drop();
}

void LevelDesign::OpenLevel(int32_t number, const LevelRecord& level) {
    hint.Drop();
    ForgetHistory();
    painting = false;
    Level = level;
    LevelNumber = number;
    Modified = false;
    BlankLevel = false;
}

void LevelDesign::OpenBlankLevel() {
    hint.Drop();
    ForgetHistory();
    painting = false;
    for (LevelRow& row : Level.Grid) {
        row.fill(TileEmpty);
    }
    Level.SolveCount = 0;
    BlankLevel = true;
    Modified = false;
    Tool = ToolArrow;
    LevelNumber = LevelsInSet + 1;
}

// ---------------------------------------------------------------------------
// Painting

void LevelDesign::BeginStroke(bool erase) {
    if (Tool == ToolArrow) {
        return;
    }
    if (!painting) {
        strokeStart = {Level.Grid, BlankLevel};
        strokeHasCell = false;
    }
    painting = true;
    erasing = erase;
}

void LevelDesign::PaintCell(int row, int col) {
    if (row < 0 || row >= LevelRows || col < 0 || col >= LevelCols) {
        return;
    }
    Level.Grid[row][col] = erasing ? static_cast<uint8_t>(TileEmpty) : Tool;
    MapChanged();
    BlankLevel = false;
}

bool LevelDesign::PaintTo(int row, int col) {
    if (!painting) {
        return false;
    }
    if (strokeHasCell) {
        // The cells of the line between the two, one step along the longer
        // side at a time, so that neighbours touch at least at a corner.
        const int rows = row - lastRow;
        const int cols = col - lastCol;
        const int steps = std::max(std::abs(rows), std::abs(cols));
        for (int i = 1; i < steps; ++i) {
            // Rounded to the nearest cell, halves away from the start.
            const int r = lastRow + (2 * rows * i + (rows >= 0 ? steps : -steps)) / (2 * steps);
            const int c = lastCol + (2 * cols * i + (cols >= 0 ? steps : -steps)) / (2 * steps);
            PaintCell(r, c);
        }
    }
    PaintCell(row, col);
    strokeHasCell = true;
    lastRow = row;
    lastCol = col;
    return row >= 0 && row < LevelRows && col >= 0 && col < LevelCols;
}

void LevelDesign::EndStroke() {
    if (!painting) {
        return;
    }
    painting = false;
    if (Level.Grid != strokeStart.Grid) {
        RememberForUndo(strokeStart);
    }
}

// ---------------------------------------------------------------------------
// The clipboard and clearing

bool LevelDesign::CopyOrPaste() {
    if (!BlankLevel) {
        Clipboard = Level.Grid;
        return false;
    }
    RememberForUndo({Level.Grid, BlankLevel});
    Level.Grid = Clipboard;
    MapChanged();
    return true;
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
    redoSteps.push_back({Level.Grid, BlankLevel});
    const MapSnapshot snapshot = undoSteps.back();
    undoSteps.pop_back();
    Level.Grid = snapshot.Grid;
    MapChanged();
    BlankLevel = snapshot.BlankLevel;
    return true;
}

bool LevelDesign::Redo() {
    if (redoSteps.empty() || painting) {
        return false;
    }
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
    Level.SolveCount = 0;
    Modified = false;
    LevelsInSet = levelsInSet;
    hint.Start(Level);
}

WinHintSearch::Outcome LevelDesign::PollHint() { return hint.Poll(); }

}  // namespace vaskel

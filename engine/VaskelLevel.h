// SPDX-License-Identifier: MIT
// The level being played: screen geometry, the movement flags of every cell,
// the stepping of figures from cell to cell, small queries on the grid and the
// figures, and the start of a level.
#pragma once

#include <cassert>
#include <string>

#include "global/VaskelGlobal.h"

namespace vaskel {

struct PixelPoint {
    int X = 0;
    int Y = 0;
};

struct CellPoint {
    int Row = 0;
    int Col = 0;
};

// An inclusive rectangle of screen pixels.
struct PixelBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// These small questions are asked many times in every tick, so they are
// defined here, where every caller can have them inline.

// Top left corner of cell (row, col) on the screen.
inline PixelPoint CellToPixel(int row, int col) {
    return PixelPoint{PlayFieldLeft + CellWidth * col, PlayFieldTop + CellHeight * row};
}
// The cell that contains a screen pixel (division truncates toward zero, as
// the play field wants).
inline CellPoint PixelToCell(int x, int y) {
    return CellPoint{(y - PlayFieldTop) / CellHeight, (x - PlayFieldLeft) / CellWidth};
}
// The cell of a figure: the cell of its top left corner.
inline CellPoint FigureCell(const FigureRecord& figure) {
    return PixelToCell(figure.X, figure.Y);
}

// Pixel offset of one movement step: 6 across or 8 up/down at phase 0, 7 at phases 1 and 2.
PixelPoint StepOffset(Direction direction, int phase);
// Moves a figure by one step.
void StepFigure(FigureRecord& figure, Direction direction, int phase);
// The direction in which a figure in this state keeps moving between two cells.
Direction DirectionOfState(FigureState state);
// One step of a figure that is between two cells: on in the direction of its
// state, arriving on the next cell after the step with phase 2.
void ContinueStep(FigureRecord& figure);

// Whether (row, col) is a cell of the grid: row 0 to 15, column 0 to 27.
inline bool IsInsideGrid(int row, int col) { return row >= 0 && row < LevelRows && col >= 0 && col < LevelCols; }

// Tile at (row, col) of the level being played; the caller keeps inside the
// grid, which builds with assertions check.
inline uint8_t TileAt(const GameState& g, int row, int col) {
    assert(IsInsideGrid(row, col));
    return g.CurrentLevel.Grid[row][col];
}
inline void SetTile(GameState& g, int row, int col, uint8_t tile) {
    assert(IsInsideGrid(row, col));
    g.CurrentLevel.Grid[row][col] = tile;
}
inline CellFlags FlagsAt(const GameState& g, int row, int col) {
    assert(IsInsideGrid(row, col));
    return g.Flags[row][col];
}

// The number of hero start tiles in a stored level.
int CountHeroTiles(const LevelGrid& grid);

// Why a stored level cannot be played: "Level N of map set NAME has no hero"
// or "... has more than one hero", with N its record number in the set; the
// empty text for a level with exactly one hero.
std::string PlayableLevelProblem(const LevelGrid& grid, int32_t record, const std::string& mapSetName);

// Tiles a figure standing on a guard's head can run into from the side.
bool CanRunOffHeadInto(uint8_t tile);

// Rebuilds the movement flags of every cell from the grid.
void ComputeCellFlags(GameState& g);
// Rebuilds the movement flags after the tile at (row, col) alone has changed:
// that cell and its four neighbours, the only cells that look at it. The
// flags of the rest of the grid must already match the grid.
void ComputeCellFlagsAround(GameState& g, int row, int col);

bool HeroAt(const GameState& g, int row, int col);
// Whether a guard in play stands in the cell below (row, col).
bool GuardBelow(const GameState& g, int row, int col);
// The lowest guard number whose cell is (row, col), or NoGuard.
int GuardAtCell(const GameState& g, int row, int col);
// Whether any guard's box overlaps the box of cell (row, col).
bool GuardOverlapsCell(const GameState& g, int row, int col);
inline bool BoxesOverlap(const PixelBox& a, const PixelBox& b) {
    return a.Left <= b.Right && a.Right >= b.Left && a.Top <= b.Bottom && a.Bottom >= b.Top;
}

// Takes the hero and the guards out of the freshly loaded grid, counts the
// chests and computes the flags: the level is ready to be played.
void StartLevel(GameState& g);

// Takes every guard out of play (used for solvability runs without guards).
void RemoveGuards(GameState& g);

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// The generous walk over a level's cells that tells the chests out of reach.
#include "authoring/core/VaskelChestReach.h"

#include <deque>

namespace vaskel {

namespace {

bool Inside(int row, int col) { return row >= 0 && row < LevelRows && col >= 0 && col < LevelCols; }

bool IsFloor(uint8_t tile) { return tile == TileDiggableFloor || tile == TileSolidFloor; }

bool IsLadder(uint8_t tile) { return tile == TileLadder || tile == TileHiddenLadder; }

// A cell the hero's body can be in. A hole he dug is one too: the walk
// puts him there only by digging.
bool Open(const LevelGrid& grid, int row, int col) { return Inside(row, col) && !IsFloor(grid[row][col]); }

}  // namespace

ReachMap ReachableCells(const LevelGrid& grid) {
    ReachMap reached{};
    std::deque<LevelCell> todo;
    int heroes = 0;
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            if (grid[r][c] == TileHero) {
                ++heroes;
                reached[r][c] = true;
                todo.emplace_back(r, c);
            }
        }
    }
    if (heroes != 1) {
        return ReachMap{};
    }
    const auto go = [&](int row, int col) {
        if (Inside(row, col) && !reached[row][col]) {
            reached[row][col] = true;
            todo.emplace_back(row, col);
        }
    };
    while (!todo.empty()) {
        const auto [r, c] = todo.front();
        todo.pop_front();
        const uint8_t here = grid[r][c];
        // In a dug hole he stands on what is below it, like anywhere else.
        const bool heldUp = IsLadder(here) || here == TileRope || r == LevelRows - 1 ||
                            IsFloor(grid[r + 1][c]) || IsLadder(grid[r + 1][c]);
        if (!heldUp) {
            go(r + 1, c);  // falls; nothing else is in his hands
            continue;
        }
        for (const int side : {-1, 1}) {
            if (Open(grid, r, c + side)) {
                go(r, c + side);
                // Digs the floor below the open cell beside him and drops in.
                if (Inside(r + 1, c + side) && grid[r + 1][c + side] == TileDiggableFloor) {
                    go(r + 1, c + side);
                }
            }
        }
        if (IsLadder(here) && Open(grid, r - 1, c)) {
            go(r - 1, c);
        }
        if (Open(grid, r + 1, c)) {
            go(r + 1, c);  // climbs down, or lets go of a rope
        }
    }
    return reached;
}

std::vector<LevelCell> UnreachableChests(const LevelGrid& grid) {
    const ReachMap reached = ReachableCells(grid);
    std::vector<LevelCell> chests;
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            if (grid[r][c] == TileTreasure && !reached[r][c]) {
                chests.emplace_back(r, c);
            }
        }
    }
    return chests;
}

}  // namespace vaskel

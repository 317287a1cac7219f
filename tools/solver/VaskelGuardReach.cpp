// SPDX-License-Identifier: MIT
// The guards' generous map of the level: breadth first from every cell.
#include "tools/solver/VaskelGuardReach.h"

#include <array>

#include "engine/VaskelHoles.h"
#include "engine/VaskelLevel.h"

namespace vaskel {

namespace {

// Breadth first from the given cells over the generous moves.
void Spread(const LevelGrid& grid, const std::vector<int>& starts, int16_t* out) {
    std::array<int16_t, LevelCells> queue{};
    int head = 0;
    int tail = 0;
    for (const int start : starts) {
        if (out[start] == GuardReach::Never) {
            out[start] = 0;
            queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(start);
        }
    }
    const auto enterable = [&](int r, int c) {
        const uint8_t t = grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
        return t != TileSolidFloor && t != TileTrapDoor;
    };
    while (head < tail) {
        const int cell = queue[static_cast<size_t>(head++)];
        const int r = cell / LevelCols;
        const int c = cell % LevelCols;
        const uint8_t t = grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
        int next[4];
        int count = 0;
        if (c > 0 && enterable(r, c - 1)) next[count++] = cell - 1;
        if (c + 1 < LevelCols && enterable(r, c + 1)) next[count++] = cell + 1;
        // Up a ladder, or out of a hole.
        const bool climbs = t == TileLadder || t == TileHiddenLadder || t == TileDiggableFloor ||
                            t == TileTrappedGuard || t == TileOpenHole;
        if (climbs && r > 0 && enterable(r - 1, c)) next[count++] = cell - LevelCols;
        // Down a ladder, through a trap door, into a hole, or falling.
        if (r + 1 < LevelRows && grid[static_cast<size_t>(r + 1)][static_cast<size_t>(c)] != TileSolidFloor) {
            next[count++] = cell + LevelCols;
        }
        for (int k = 0; k < count; ++k) {
            const int n = next[k];
            if (out[n] == GuardReach::Never) {
                out[n] = static_cast<int16_t>(out[cell] + 1);
                queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(n);
            }
        }
    }
}

}  // namespace

GuardReach::GuardReach(const LevelGrid& grid)
    : distance(static_cast<size_t>(LevelCells) * LevelCells, Never), fromRespawn(LevelCells, Never) {
    for (int from = 0; from < LevelCells; ++from) {
        Spread(grid, {from}, &distance[static_cast<size_t>(from) * LevelCells]);
    }
    // A killed guard comes back on the highest row below the top that has an
    // empty cell (or a hidden ladder); a row of chests may become one. With
    // no such row, he comes back in the top left corner.
    std::vector<int> respawn;
    bool found = false;
    for (int r = 1; r < LevelRows && !found; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            const uint8_t t = grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (t == TileEmpty || t == TileHiddenLadder || t == TileTreasure || t == TileGuard || t == TileHero) {
                respawn.push_back(r * LevelCols + c);
                found |= t != TileTreasure;
            }
        }
    }
    if (!found) {
        respawn.push_back(0);
    }
    Spread(grid, respawn, fromRespawn.data());
}

int GuardReach::CellsWhileHoleOpen() { return (HoleDigTicks + HoleOpenTicks + HoleFillTicks) / 6 + 1; }

bool GuardReach::GuardCanComeInTime(const GameState& g, int row, int col, int reach) const {
    const int hole = row * LevelCols + col;
    const int above = hole - LevelCols;
    for (int i = 0; i < g.Game.GuardCount; ++i) {
        const GuardRecord& guard = g.Game.Guards[i];
        const int16_t* from = nullptr;
        if (guard.State == FigureState::Respawning) {
            from = fromRespawn.data();
        } else {
            const CellPoint cell = FigureCell(guard);
            if (!IsInsideGrid(cell.Row, cell.Col)) {
                return true;
            }
            from = &distance[static_cast<size_t>(cell.Row * LevelCols + cell.Col) * LevelCells];
        }
        if (from[hole] <= reach || (above >= 0 && from[above] <= reach)) {
            return true;
        }
    }
    return false;
}

}  // namespace vaskel

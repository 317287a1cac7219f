// SPDX-License-Identifier: MIT
#include "tools/levelstats/VaskelLevelStats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>

#include "tools/levelpack/VaskelLevelReplay.h"
#include "tools/solver/VaskelSolver.h"

namespace vaskel {

// Measures levels in two ways: from the tile grid alone, and by playing scripts through
// ReplayLevel. Questions of reach share one path: PlayingField turns the stored grid into the
// board as play sees it, BuildMoves makes a graph of moves from that board, and Reach floods the
// graph from a cell. Cells are numbered row * LevelCols + col throughout, so cell sets, graph
// entries and distance arrays share one index. The graph knows nothing of timing, so its answers
// concern where figures can go, while PlayRoute and MeasureDifficulty watch a running game.
bool IsLayoutTile(uint8_t tile) {
    switch (tile) {
        case TileDiggableFloor:
        case TileSolidFloor:
        case TileLadder:
        case TileRope:
        case TileTrapDoor:
        case TileHiddenLadder:
            return true;
        default:
            return false;
    }
}

// The share of equal cells among those where at least one level has a layout tile. With 10 such
// cells, 6 of them holding the same tile in both, the result is 0.6. Cells that are empty, or hold
// a chest or a figure, in both levels are left out, since large open spaces would otherwise make
// unlike levels look alike.
double LevelSimilarity(const LevelGrid& a, const LevelGrid& b) {
    int either = 0;
    int same = 0;
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            const uint8_t ta = a[r][c];
            const uint8_t tb = b[r][c];
            if (!IsLayoutTile(ta) && !IsLayoutTile(tb)) {
                continue;
            }
            ++either;
            if (ta == tb) {
                ++same;
            }
        }
    }
    // Two levels without any layout tile would divide by zero; they count as unlike.
    return either == 0 ? 0.0 : static_cast<double>(same) / either;
}

namespace {

uint8_t WithoutFigures(uint8_t tile) {
    return tile == TileHero || tile == TileGuard ? static_cast<uint8_t>(TileEmpty) : tile;
}

}  // namespace

// Compares the left half with the right half read backwards, so column 0 is held against column
// LevelCols - 1. Figures count as empty, because a single hero would otherwise spoil nearly every
// mirrored level; chests do have to match.
bool IsMirrorSymmetric(const LevelGrid& grid) {
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols / 2; ++c) {
            if (WithoutFigures(grid[r][c]) != WithoutFigures(grid[r][LevelCols - 1 - c])) {
                return false;
            }
        }
    }
    return true;
}

// Packs the rows with long floors into a bit mask, bit r for row r. Long floors in rows 3 and 7
// give 8 + 128 = 136, so two levels have the same template exactly when their long floors lie in
// the same rows.
uint16_t StoreyTemplate(const LevelGrid& grid) {
    uint16_t rows = 0;
    // The bottom row is the ground every level stands on, not a storey.
    for (int r = 0; r < LevelRows - 1; ++r) {
        const auto floors = std::count_if(grid[r].begin(), grid[r].end(), [](uint8_t tile) {
            return tile == TileDiggableFloor || tile == TileSolidFloor;
        });
        // The 14 floor tiles are counted over the whole row and need not be next to each other, so
        // a floor broken by ladders still counts.
        if (floors >= 14) {
            rows = static_cast<uint16_t>(rows | (1u << r));
        }
    }
    return rows;
}

namespace {

// Ranks count from 0, and equal values share the mean of the places they take up. For {5, 3, 5}
// the sorted order is 3, 5, 5: the 3 gets rank 0 and both fives get (1 + 2) / 2 = 1.5, so the
// result is {1.5, 0, 1.5}.
std::vector<double> Ranks(const std::vector<double>& values) {
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        // Moves j to the last place of the run of equal values that starts at i.
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) {
            ++j;
        }
        const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2.0;
        for (size_t k = i; k <= j; ++k) {
            ranks[order[k]] = mean;
        }
        i = j + 1;
    }
    return ranks;
}

// Needs at least one value and a y as long as x: it divides by the number of values and reads both
// by the same index.
double Pearson(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    const double mx = std::accumulate(x.begin(), x.end(), 0.0) / n;
    const double my = std::accumulate(y.begin(), y.end(), 0.0) / n;
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    // If one side never varies there is no trend to measure, and the division below would be 0 /
    // 0.
    if (sxx == 0 || syy == 0) {
        return 0.0;
    }
    return sxy / std::sqrt(sxx * syy);
}

}  // namespace

// Tells whether the values rise or fall along the list, by correlating their ranks with their
// positions. {1, 2, 3} gives 1 and {3, 2, 1} gives -1. Only the order matters, so {1, 2, 300}
// gives 1 as well.
double RankCorrelation(const std::vector<double>& values) {
    if (values.size() < 2) {
        return 0.0;
    }
    std::vector<double> positions(values.size());
    std::iota(positions.begin(), positions.end(), 0.0);
    return Pearson(positions, Ranks(values));
}

namespace {

// The level as the rules see it once play starts: figures off the grid, the
// hidden ladders either not there yet or shown.
GameState PlayingField(const LevelGrid& grid, bool showHiddenLadders) {
    GameState g;
    g.CurrentLevel.Grid = grid;
    for (auto& row : g.CurrentLevel.Grid) {
        for (uint8_t& tile : row) {
            if (tile == TileHero || tile == TileGuard) {
                tile = TileEmpty;
            } else if (tile == TileHiddenLadder) {
                tile = showHiddenLadders ? TileLadder : TileEmpty;
            }
        }
    }
    // The flags have to be worked out after the tiles are replaced, since BuildMoves reads grid
    // and flags together and both must describe the same board.
    ComputeCellFlags(g);
    return g;
}

// Every cell's next cells, by the movement flags (and the hero's digs), and
// what each move costs the player: a fall costs nothing (he does not choose
// where it ends), a step one command, a dig two (the dig and the step into
// the hole).
struct MoveGraph {
    // Six places are enough: left, right, up and down, and a dig on either side. Only the first
    // Count entries of a cell mean anything; the rest are zeros, which would read as moves to cell
    // 0.
    std::array<std::array<int16_t, 6>, LevelCells> Next{};
    std::array<std::array<uint8_t, 6>, LevelCells> Cost{};
    std::array<uint8_t, LevelCells> Count{};
};

// How the hero digs: not at all (a guard), into floor under an empty cell
// beside him, or also on through a second floor from inside his own hole (a
// trench two wide, the neighbouring floor cell dug open first) and beside a
// chest he may have taken already.
enum class Digging { None, Plain, Trenches };

MoveGraph BuildMoves(const GameState& g, Digging digging) {
    MoveGraph graph;
    const LevelGrid& grid = g.CurrentLevel.Grid;
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            const int cell = r * LevelCols + c;
            auto add = [&](int rr, int cc, uint8_t cost) {
                // Moves off the grid are dropped here, so the callers below need not check the
                // edges themselves.
                if (rr >= 0 && rr < LevelRows && cc >= 0 && cc < LevelCols) {
                    graph.Next[cell][graph.Count[cell]] = static_cast<int16_t>(rr * LevelCols + cc);
                    graph.Cost[cell][graph.Count[cell]++] = cost;
                }
            };
            // Drops into floor dug beside him; `besideMayBeDug` lets the cell
            // beside be floor he opened before.
            auto addDigs = [&](bool besideMayBeDug) {
                for (const int side : {-1, 1}) {
                    const int cc = c + side;
                    // The bounds are tested first, because the grid is read at the row below only
                    // if they hold.
                    if (cc < 0 || cc >= LevelCols || r + 1 >= LevelRows || grid[r + 1][cc] != TileDiggableFloor) {
                        continue;
                    }
                    const uint8_t beside = grid[r][cc];
                    if (beside == TileEmpty ||
                        (besideMayBeDug && (beside == TileDiggableFloor || beside == TileTreasure))) {
                        add(r + 1, cc, 2);
                    }
                }
            };
            const uint8_t tile = grid[r][c];
            const CellFlags f = g.Flags[r][c];
            if (tile == TileDiggableFloor) {
                // Only the hero's hole is ever here: he falls on if nothing
                // holds him, else he may step out sideways.
                if (r + 1 < LevelRows && (g.Flags[r][c] & FlagNoFloor)) {
                    add(r + 1, c, 0);
                } else {
                    if (f & FlagRunLeft) add(r, c - 1, 1);
                    if (f & FlagRunRight) add(r, c + 1, 1);
                    if (digging == Digging::Trenches) addDigs(true);
                }
                continue;
            }
            if (tile == TileSolidFloor) {
                continue;
            }
            if (tile == TileTrapDoor && (f & FlagNoFloor)) {
                // A figure that steps onto it drops through; over a floor he
                // stands in it as in any empty cell.
                add(r + 1, c, 0);
                continue;
            }
            // Ladders and ropes hold a figure up even with no floor beneath. Elsewhere a figure
            // without a floor can do nothing but fall, so the fall is the cell's only move.
            const bool falling = (f & FlagNoFloor) != 0 && tile != TileLadder && tile != TileRope;
            if (falling) {
                add(r + 1, c, 0);
                continue;
            }
            if (f & (FlagRunLeft | FlagRopeLeft)) add(r, c - 1, 1);
            if (f & (FlagRunRight | FlagRopeRight)) add(r, c + 1, 1);
            if (f & FlagClimbUp) add(r - 1, c, 1);
            // With no floor below, only a ladder or a rope gets this far, so this is climbing down
            // or letting go of the rope. It is chosen by the player and costs one, unlike the
            // falls above.
            if (f & (FlagNoFloor | FlagLadderBelow)) add(r + 1, c, 1);
            if (digging != Digging::None) addDigs(digging == Digging::Trenches);
        }
    }
    return graph;
}

// The short form for callers that only tell hero from guard; it never allows trenches.
MoveGraph BuildMoves(const GameState& g, bool heroDigs) {
    return BuildMoves(g, heroDigs ? Digging::Plain : Digging::None);
}

// Cells reachable from `from` without ever entering `avoid` (a chest left
// where it is; -1 avoids nothing).
CellSet ReachAvoiding(const MoveGraph& graph, int from, int avoid) {
    CellSet seen;
    std::array<int16_t, LevelCells> queue{};
    int head = 0;
    int tail = 0;
    seen.set(static_cast<size_t>(from));
    queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(from);
    while (head < tail) {
        const int cell = queue[static_cast<size_t>(head++)];
        for (int k = 0; k < graph.Count[static_cast<size_t>(cell)]; ++k) {
            const int n = graph.Next[static_cast<size_t>(cell)][static_cast<size_t>(k)];
            if (n != avoid && !seen.test(static_cast<size_t>(n))) {
                seen.set(static_cast<size_t>(n));
                queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(n);
            }
        }
    }
    return seen;
}

CellSet Reach(const MoveGraph& graph, int from) {
    return ReachAvoiding(graph, from, -1);
}

// Cells come in reading order, row by row. Callers that need one hero take the first.
std::vector<CellPoint> CellsOf(const LevelGrid& grid, uint8_t tile) {
    std::vector<CellPoint> cells;
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            if (grid[r][c] == tile) {
                cells.push_back(CellPoint{r, c});
            }
        }
    }
    return cells;
}

int Index(const CellPoint& cell) { return cell.Row * LevelCols + cell.Col; }

}  // namespace

// The start cell itself counts as reached. The grid may still hold its figures, since PlayingField
// clears them.
CellSet ReachableCells(const LevelGrid& grid, int row, int col, bool heroDigs, bool showHiddenLadders) {
    const GameState g = PlayingField(grid, showHiddenLadders);
    return Reach(BuildMoves(g, heroDigs), row * LevelCols + col);
}

// A guard is walled in when no cell he can get to is also open to the hero. A level without a hero
// gives an empty list, as there is nothing to compare with.
std::vector<CellPoint> WalledInGuards(const LevelGrid& grid) {
    std::vector<CellPoint> walledIn;
    const std::vector<CellPoint> heroes = CellsOf(grid, TileHero);
    if (heroes.empty()) {
        return walledIn;
    }
    // The hero gets his widest reach here, with digging and with the hidden ladders shown, while
    // the guards get the board without those ladders.
    const CellSet hero = ReachableCells(grid, heroes[0].Row, heroes[0].Col, true, true);
    const MoveGraph guardMoves = BuildMoves(PlayingField(grid, false), false);
    for (const CellPoint& guard : CellsOf(grid, TileGuard)) {
        if ((Reach(guardMoves, Index(guard)) & hero).none()) {
            walledIn.push_back(guard);
        }
    }
    return walledIn;
}

// Finds the chests a guard can get to from whose cell guard moves lead to no place the hero can
// visit and return from. It first works out the hero's home, then the cells with a way back to it,
// and last tests the chests against the guards' reach. All of it is reckoned with the hidden
// ladders not yet there.
std::vector<CellPoint> ChestsThatCanBeLockedAway(const LevelGrid& grid) {
    std::vector<CellPoint> locked;
    const std::vector<CellPoint> heroes = CellsOf(grid, TileHero);
    if (heroes.empty()) {
        return locked;
    }
    // The hero's home: the largest area he can get to and move about in
    // freely, every cell of it reachable from every other.
    const MoveGraph heroMoves = BuildMoves(PlayingField(grid, false), true);
    // One flood from each cell, kept because the search for the home asks about reach in both
    // directions for many pairs of cells.
    std::array<CellSet, LevelCells> heroFrom;
    for (int cell = 0; cell < LevelCells; ++cell) {
        heroFrom[static_cast<size_t>(cell)] = Reach(heroMoves, cell);
    }
    const CellSet& start = heroFrom[static_cast<size_t>(Index(heroes[0]))];
    CellSet home;
    for (int cell = 0; cell < LevelCells; ++cell) {
        if (!start.test(static_cast<size_t>(cell))) {
            continue;
        }
        CellSet area;
        for (int other = 0; other < LevelCells; ++other) {
            // Moves are often one way, a fall above all, so reach has to be tested both ways. A
            // ledge the hero can drop from but not climb back to is in a different area from the
            // floor below it.
            if (heroFrom[static_cast<size_t>(cell)].test(static_cast<size_t>(other)) &&
                heroFrom[static_cast<size_t>(other)].test(static_cast<size_t>(cell))) {
                area.set(static_cast<size_t>(other));
            }
        }
        // Among areas of equal size the one found first in reading order stays.
        if (area.count() > home.count()) {
            home = area;
        }
    }
    // Cells the hero can go to from home and come back from.
    CellSet roundTrip;
    for (int cell = 0; cell < LevelCells; ++cell) {
        if (!start.test(static_cast<size_t>(cell))) {
            continue;
        }
        // The start reaches every cell that gets here, so all that is left to ask is whether the
        // cell leads back into the home area. One common cell is enough, since the home is
        // connected both ways.
        if ((heroFrom[static_cast<size_t>(cell)] & home).any()) {
            roundTrip.set(static_cast<size_t>(cell));
        }
    }

    const MoveGraph guardMoves = BuildMoves(PlayingField(grid, false), false);
    std::vector<CellSet> guards;
    for (const CellPoint& guard : CellsOf(grid, TileGuard)) {
        guards.push_back(Reach(guardMoves, Index(guard)));
    }
    for (const CellPoint& chest : CellsOf(grid, TileTreasure)) {
        const size_t at = static_cast<size_t>(Index(chest));
        bool reachedByGuard = false;
        for (const CellSet& guard : guards) {
            reachedByGuard |= guard.test(at);
        }
        // The flood starts at the chest's own cell, so a chest that lies on the hero's round trip
        // is never listed. A chest no guard can get to is left out too, whether or not the hero
        // can fetch it.
        if (reachedByGuard && (Reach(guardMoves, Index(chest)) & roundTrip).none()) {
            locked.push_back(chest);
        }
    }
    return locked;
}

namespace {

// Fewest moves from `from` to every cell (falls free, steps one, digs two);
// -1 where the hero never gets.
std::array<int, LevelCells> FewestMoves(const MoveGraph& graph, int from) {
    // Falls are free, so the first way found to a cell need not be the cheapest, and a plain
    // breadth-first count would be wrong. A step, a dig and a fall together cost 1 + 2 + 0 = 3.
    std::array<int, LevelCells> moves;
    moves.fill(-1);
    moves[static_cast<size_t>(from)] = 0;
    // Costs are small (0 to 2): relax until nothing changes.
    bool changed = true;
    // This ends because a cell's number only ever goes down once set and, with no negative costs,
    // cannot drop below 0.
    while (changed) {
        changed = false;
        for (int cell = 0; cell < LevelCells; ++cell) {
            const int here = moves[static_cast<size_t>(cell)];
            if (here < 0) {
                continue;
            }
            for (int k = 0; k < graph.Count[static_cast<size_t>(cell)]; ++k) {
                const size_t n = static_cast<size_t>(graph.Next[static_cast<size_t>(cell)][static_cast<size_t>(k)]);
                const int there = here + graph.Cost[static_cast<size_t>(cell)][static_cast<size_t>(k)];
                if (moves[n] < 0 || there < moves[n]) {
                    moves[n] = there;
                    changed = true;
                }
            }
        }
    }
    return moves;
}

bool ReachesTopRow(const CellSet& cells) {
    for (int c = 0; c < LevelCols; ++c) {
        // Row 0 comes first in the numbering, so there the column is the cell index.
        if (cells.test(static_cast<size_t>(c))) {
            return true;
        }
    }
    return false;
}

// The hero's moves. Where he can get to from the start is reckoned by the
// plain rules (Sure), so a cell called stranding is one he really gets to;
// where he can go on to from there with everything he might do (Before the
// last chest, After it with the hidden ladders shown), so it is one he really
// cannot win from.
struct HeroMoves {
    MoveGraph Sure;
    MoveGraph Before;
    MoveGraph After;
};

// Sure and Before share one board and differ only in digging; After needs a board of its own,
// since the shown ladders change its tiles and flags.
HeroMoves HeroMovesOf(const LevelGrid& grid) {
    const GameState field = PlayingField(grid, false);
    return HeroMoves{BuildMoves(field, Digging::Plain), BuildMoves(field, Digging::Trenches),
                     BuildMoves(PlayingField(grid, true), Digging::Trenches)};
}

}  // namespace

// Checks that each chest can be reached from the start and that the top row can be reached once
// the hidden ladders are shown. The chests are tested one by one, not as a single route, so false
// means the moves offer no win, while true does not prove that one run can collect them all.
bool WinWithinReachFromStart(const LevelGrid& grid) {
    const std::vector<CellPoint> heroes = CellsOf(grid, TileHero);
    if (heroes.empty()) {
        return false;
    }
    const HeroMoves moves = HeroMovesOf(grid);
    const int start = Index(heroes[0]);
    const CellSet reach = Reach(moves.Before, start);
    for (const CellPoint& chest : CellsOf(grid, TileTreasure)) {
        if (!reach.test(static_cast<size_t>(Index(chest)))) {
            return false;
        }
    }
    // The climb is reckoned from the start cell, not from wherever the last chest was taken.
    return ReachesTopRow(Reach(moves.After, start));
}

// Lists the cells the hero can get to but not win from: he cannot return to the start, and either
// the top row or a chest he may not have taken yet is out of reach. The result is in reading
// order, which StrandingAreas relies on. Without a hero it is empty.
std::vector<StrandingCell> StrandingCells(const LevelGrid& grid) {
    std::vector<StrandingCell> stranding;
    const std::vector<CellPoint> heroes = CellsOf(grid, TileHero);
    if (heroes.empty()) {
        return stranding;
    }
    const HeroMoves moves = HeroMovesOf(grid);
    const int start = Index(heroes[0]);
    const CellSet fromStart = Reach(moves.Sure, start);
    const std::array<int, LevelCells> distance = FewestMoves(moves.Sure, start);
    const std::vector<CellPoint> chests = CellsOf(grid, TileTreasure);
    std::vector<CellSet> withoutChest;
    for (const CellPoint& chest : chests) {
        // The cells he can get to while leaving this chest where it is. A cell missing from the
        // set can only be reached by way of the chest.
        withoutChest.push_back(ReachAvoiding(moves.Sure, start, Index(chest)));
    }
    for (int cell = 0; cell < LevelCells; ++cell) {
        // A hole of his own that he cannot leave is not the level's doing:
        // it fills in on him and costs a life, whatever the level.
        if (cell == start || !fromStart.test(static_cast<size_t>(cell)) ||
            grid[cell / LevelCols][cell % LevelCols] == TileDiggableFloor) {
            continue;
        }
        const CellSet onward = Reach(moves.Before, cell);
        if (onward.test(static_cast<size_t>(start))) {
            continue;  // he can go back
        }
        StrandingCell found;
        found.Cell = CellPoint{cell / LevelCols, cell % LevelCols};
        found.Moves = distance[static_cast<size_t>(cell)];
        // Uses the board with the hidden ladders shown, so a cell is blamed only if even they do
        // not lead up from it.
        found.NoWayUp = !ReachesTopRow(Reach(moves.After, cell));
        bool stranded = found.NoWayUp;
        // Stops at the first chest that strands him, so one chest is named even if several are
        // lost. When there is no way up the loop does not run and no chest is recorded.
        for (size_t i = 0; i < chests.size() && !stranded; ++i) {
            const size_t chest = static_cast<size_t>(Index(chests[i]));
            // Both halves are needed: a chest he must have passed to get here is already taken,
            // and being unable to go back to it does no harm.
            if (withoutChest[i].test(static_cast<size_t>(cell)) && !onward.test(chest)) {
                found.ChestOutOfReach = chests[i];
                stranded = true;
            }
        }
        if (stranded) {
            stranding.push_back(found);
        }
    }
    return stranding;
}

// Joins stranding cells that touch by a side into areas, by flooding from each cell not yet taken.
// Cells that touch only at a corner end up in separate areas.
std::vector<StrandingArea> StrandingAreas(const std::vector<StrandingCell>& cells) {
    std::vector<StrandingArea> areas;
    // Maps a grid cell to its place in the list, -1 for a cell that is not stranding, so a
    // neighbour is found without a search.
    std::array<int, LevelCells> at;
    at.fill(-1);
    for (size_t i = 0; i < cells.size(); ++i) {
        at[static_cast<size_t>(Index(cells[i].Cell))] = static_cast<int>(i);
    }
    std::vector<bool> taken(cells.size(), false);
    // The cells come in reading order, so each area starts at its first cell.
    for (size_t i = 0; i < cells.size(); ++i) {
        if (taken[i]) {
            continue;
        }
        StrandingArea area;
        area.First = cells[i].Cell;
        area.FewestMoves = cells[i].Moves;
        // The chest is the first cell's alone; the fewest moves and the missing way up are
        // gathered from the whole area below.
        area.ChestOutOfReach = cells[i].ChestOutOfReach;
        // Cells are taken from the back, so this works as a stack. The order does not matter, as
        // the area only counts and combines.
        std::vector<size_t> queue{i};
        taken[i] = true;
        while (!queue.empty()) {
            const StrandingCell& cell = cells[queue.back()];
            queue.pop_back();
            ++area.Cells;
            area.FewestMoves = std::min(area.FewestMoves, cell.Moves);
            area.NoWayUp |= cell.NoWayUp;
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& step : steps) {
                const int r = cell.Cell.Row + step[0];
                const int c = cell.Cell.Col + step[1];
                if (r < 0 || r >= LevelRows || c < 0 || c >= LevelCols) {
                    continue;
                }
                const int other = at[static_cast<size_t>(r * LevelCols + c)];
                if (other >= 0 && !taken[static_cast<size_t>(other)]) {
                    // Marked when it is put in, not when it is taken out, so a cell with two
                    // neighbours in the area is not counted twice.
                    taken[static_cast<size_t>(other)] = true;
                    queue.push_back(static_cast<size_t>(other));
                }
            }
        }
        areas.push_back(area);
    }
    return areas;
}

// Lists the cells of the bottom row that are not floor and that the hero or a guard can get to.
// Both are given the hidden ladders, so a cell that opens only late in the level is listed as
// well. Without a hero the guards alone decide.
std::vector<CellPoint> CellsOnTheBottomEdge(const LevelGrid& grid) {
    std::vector<CellPoint> edge;
    CellSet reach;
    const std::vector<CellPoint> heroes = CellsOf(grid, TileHero);
    if (!heroes.empty()) {
        reach = ReachableCells(grid, heroes[0].Row, heroes[0].Col, true, true);
    }
    const MoveGraph guardMoves = BuildMoves(PlayingField(grid, true), false);
    for (const CellPoint& guard : CellsOf(grid, TileGuard)) {
        reach |= Reach(guardMoves, Index(guard));
    }
    const int bottom = LevelRows - 1;
    for (int c = 0; c < LevelCols; ++c) {
        const uint8_t tile = grid[bottom][c];
        if (tile != TileDiggableFloor && tile != TileSolidFloor && reach.test(static_cast<size_t>(bottom * LevelCols + c))) {
            edge.push_back(CellPoint{bottom, c});
        }
    }
    return edge;
}

// Gathers the figures that show how alike the levels of a set are: mirrored levels, the commonest
// storey template and the most similar pair. Every pair is compared once, so 10 levels take 45
// comparisons.
SetFigures MeasureSet(const std::vector<LevelGrid>& levels) {
    SetFigures figures;
    std::map<uint16_t, int> templates;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (IsMirrorSymmetric(levels[i])) {
            ++figures.MirrorSymmetric;
        }
        const uint16_t storeys = StoreyTemplate(levels[i]);
        // A level without any long floor follows no template.
        if (storeys != 0) {
            const int count = ++templates[storeys];
            // Only a higher count replaces the template, so in a tie the one that got to that
            // count first stays: for A, B, B, A it is B.
            if (count > figures.CommonestTemplateCount) {
                figures.CommonestTemplateCount = count;
                figures.CommonestTemplate = storeys;
            }
        }
        for (size_t j = i + 1; j < levels.size(); ++j) {
            const double similarity = LevelSimilarity(levels[i], levels[j]);
            if (similarity > figures.LargestSimilarity) {
                figures.LargestSimilarity = similarity;
                // The list counts from 0 and levels from 1, hence the added one; the numbers are
                // right only if the list holds the levels in order from the first.
                figures.LargestSimilarityFirst = static_cast<int>(i) + 1;
                figures.LargestSimilaritySecond = static_cast<int>(j) + 1;
            }
        }
    }
    return figures;
}

// Lets the solver look for a win with neither guards nor digging. Running out of the budget also
// counts as not solved, so true means that no such win was found within the budget, while false
// means that there is one.
bool NeedsDigging(const std::filesystem::path& programFolder, const std::string& set, int number, int budget) {
    SolverLimits limits;
    limits.MaxExpansions = budget;
    limits.Guards = false;
    limits.Digging = false;
    return !SolveLevel(programFolder, set, number, limits).Solved;
}

// Replays a script and watches the guards through the callback after every tick: the cells each
// one visits, whether he was ever in a hole, and how often he is close to the hero. The callback
// writes to local variables by reference, which works because ReplayLevel has finished with it
// before they are read.
RoutePlay PlayRoute(const std::filesystem::path& programFolder, const std::string& set, int number,
                    const std::vector<ScriptCommand>& script, bool guards, uint32_t seed) {
    RoutePlay play;
    std::vector<CellSet> visited;
    std::vector<bool> trapped;
    ReplaySetup setup;
    setup.Guards = guards;
    setup.Seed = seed;
    setup.EveryTick = [&](const GameState& g) {
        const size_t count = static_cast<size_t>(g.Game.GuardCount);
        // The number of guards is known only once the level has started, so the lists grow at the
        // first tick that shows them.
        if (visited.size() < count) {
            visited.resize(count);
            trapped.resize(count, false);
        }
        const CellPoint hero = FigureCell(g.Game.Hero);
        for (size_t i = 0; i < count; ++i) {
            const GuardRecord& guard = g.Game.Guards[i];
            // A respawning guard is skipped altogether: he adds no cell and does not count as
            // close.
            if (guard.State == FigureState::Respawning) {
                continue;
            }
            const CellPoint at = FigureCell(guard);
            // A figure's cell may lie outside the grid, and its index would then name a wrong cell
            // or none.
            if (at.Row >= 0 && at.Row < LevelRows && at.Col >= 0 && at.Col < LevelCols) {
                visited[i].set(static_cast<size_t>(Index(at)));
            }
            if (guard.State == FigureState::InHole) {
                trapped[i] = true;
            }
            // Close means the hero's own cell or one of the eight around it. This is counted per
            // guard, so two guards beside him add 2 in a single tick.
            if (std::abs(at.Row - hero.Row) <= 1 && std::abs(at.Col - hero.Col) <= 1) {
                ++play.CloseTicks;
            }
        }
    };
    play.Outcome = ReplayLevel(programFolder, set, number, script, 3000, setup);
    play.Won = play.Outcome.Won && !play.Outcome.Died;
    play.Ticks = play.Outcome.Ticks;
    // Counts guards, not falls: one who is caught three times still adds one.
    play.GuardsTrapped = static_cast<int>(std::count(trapped.begin(), trapped.end(), true));
    for (const CellSet& cells : visited) {
        play.GuardCells.push_back(static_cast<int>(cells.count()));
    }
    return play;
}

// Adds up the figures in units that can be compared. 1200 ticks, 50 close ticks, 2 trapped guards
// and 6 wins from 8 seeds give 12 + 2 + 4 + 10 * 0.25 = 20.5. With no seeds tried the lost share
// is 0, which also avoids dividing by zero.
double LevelDifficulty::Combined() const {
    const double lost = SeedsTried == 0 ? 0.0 : 1.0 - static_cast<double>(SeedsWon) / SeedsTried;
    return Ticks / 100.0 + CloseTicks / 25.0 + 2.0 * GuardsTrapped + 10.0 * lost;
}

// Takes the tick, closeness and trap figures from one run under the shipped seed, and the share of
// wins from further runs under seeds 1 to `seeds`. The guard-free script is then tried under its
// own run of seeds. Each run is a full replay, so 20 and 10 seeds make 31 replays.
LevelDifficulty MeasureDifficulty(const std::filesystem::path& programFolder, const std::string& set, int number,
                                  const std::vector<ScriptCommand>& shipped, uint32_t shippedSeed,
                                  const std::vector<ScriptCommand>& guardFree, int seeds, int guardFreeSeeds) {
    LevelDifficulty difficulty;
    const RoutePlay play = PlayRoute(programFolder, set, number, shipped, true, shippedSeed);
    difficulty.Ticks = play.Ticks;
    difficulty.CloseTicks = play.CloseTicks;
    difficulty.GuardsTrapped = play.GuardsTrapped;
    difficulty.SeedsTried = seeds;
    for (int seed = 1; seed <= seeds; ++seed) {
        // A win adds 1 and a loss 0. It counts as a win only if no life was lost on the way.
        difficulty.SeedsWon += PlayRoute(programFolder, set, number, shipped, true, static_cast<uint32_t>(seed)).Won;
    }
    // Without a guard-free script both of its figures keep their starting values.
    if (!guardFree.empty()) {
        difficulty.GuardFreeTried = guardFreeSeeds;
        for (int seed = 1; seed <= guardFreeSeeds; ++seed) {
            // The script made without guards is played here with them in play, so this counts how
            // often they spoil the route.
            difficulty.GuardFreeLost +=
                !PlayRoute(programFolder, set, number, guardFree, true, static_cast<uint32_t>(seed)).Won;
        }
    }
    return difficulty;
}

}  // namespace vaskel

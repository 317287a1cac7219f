// SPDX-License-Identifier: MIT
#include "tools/levelstats/VaskelLevelStats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

#include "tools/solver/VaskelSolver.h"

namespace vaskel {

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
    return either == 0 ? 0.0 : static_cast<double>(same) / either;
}

namespace {

uint8_t WithoutFigures(uint8_t tile) {
    return tile == TileHero || tile == TileGuard ? static_cast<uint8_t>(TileEmpty) : tile;
}

}  // namespace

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

uint16_t StoreyTemplate(const LevelGrid& grid) {
    uint16_t rows = 0;
    for (int r = 0; r < LevelRows; ++r) {
        const auto floors = std::count_if(grid[r].begin(), grid[r].end(), [](uint8_t tile) {
            return tile == TileDiggableFloor || tile == TileSolidFloor;
        });
        if (floors >= 14) {
            rows = static_cast<uint16_t>(rows | (1u << r));
        }
    }
    return rows;
}

namespace {

std::vector<double> Ranks(const std::vector<double>& values) {
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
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
    if (sxx == 0 || syy == 0) {
        return 0.0;
    }
    return sxy / std::sqrt(sxx * syy);
}

}  // namespace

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
    ComputeCellFlags(g);
    return g;
}

// Every cell's next cells, by the movement flags (and the hero's digs).
struct MoveGraph {
    std::array<std::array<int16_t, 6>, LevelCells> Next{};
    std::array<uint8_t, LevelCells> Count{};
};

MoveGraph BuildMoves(const GameState& g, bool heroDigs) {
    MoveGraph graph;
    const LevelGrid& grid = g.CurrentLevel.Grid;
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            const int cell = r * LevelCols + c;
            auto add = [&](int rr, int cc) {
                if (rr >= 0 && rr < LevelRows && cc >= 0 && cc < LevelCols) {
                    graph.Next[cell][graph.Count[cell]++] = static_cast<int16_t>(rr * LevelCols + cc);
                }
            };
            const uint8_t tile = grid[r][c];
            const CellFlags f = g.Flags[r][c];
            if (tile == TileDiggableFloor) {
                // Only the hero's hole is ever here: he falls on if nothing
                // holds him, else he may step out sideways.
                if (r + 1 < LevelRows && (g.Flags[r][c] & FlagNoFloor)) {
                    add(r + 1, c);
                } else {
                    if (f & FlagRunLeft) add(r, c - 1);
                    if (f & FlagRunRight) add(r, c + 1);
                }
                continue;
            }
            if (tile == TileSolidFloor) {
                continue;
            }
            if (tile == TileTrapDoor) {
                // A figure that steps onto it drops through.
                add(r + 1, c);
                continue;
            }
            const bool falling = (f & FlagNoFloor) != 0 && tile != TileLadder && tile != TileRope;
            if (falling) {
                add(r + 1, c);
                continue;
            }
            if (f & (FlagRunLeft | FlagRopeLeft)) add(r, c - 1);
            if (f & (FlagRunRight | FlagRopeRight)) add(r, c + 1);
            if (f & FlagClimbUp) add(r - 1, c);
            if (f & (FlagNoFloor | FlagLadderBelow)) add(r + 1, c);
            if (heroDigs && r + 1 < LevelRows - 0) {
                for (const int side : {-1, 1}) {
                    const int cc = c + side;
                    if (cc >= 0 && cc < LevelCols && r + 1 < LevelRows && grid[r + 1][cc] == TileDiggableFloor &&
                        grid[r][cc] == TileEmpty) {
                        add(r + 1, cc);
                    }
                }
            }
        }
    }
    return graph;
}

CellSet Reach(const MoveGraph& graph, int from) {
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
            if (!seen.test(static_cast<size_t>(n))) {
                seen.set(static_cast<size_t>(n));
                queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(n);
            }
        }
    }
    return seen;
}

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

CellSet ReachableCells(const LevelGrid& grid, int row, int col, bool heroDigs, bool showHiddenLadders) {
    const GameState g = PlayingField(grid, showHiddenLadders);
    return Reach(BuildMoves(g, heroDigs), row * LevelCols + col);
}

std::vector<CellPoint> WalledInGuards(const LevelGrid& grid) {
    std::vector<CellPoint> walledIn;
    const std::vector<CellPoint> heroes = CellsOf(grid, TileHero);
    if (heroes.empty()) {
        return walledIn;
    }
    const CellSet hero = ReachableCells(grid, heroes[0].Row, heroes[0].Col, true, true);
    const MoveGraph guardMoves = BuildMoves(PlayingField(grid, false), false);
    for (const CellPoint& guard : CellsOf(grid, TileGuard)) {
        if ((Reach(guardMoves, Index(guard)) & hero).none()) {
            walledIn.push_back(guard);
        }
    }
    return walledIn;
}

std::vector<CellPoint> ChestsThatCanBeLockedAway(const LevelGrid& grid) {
    std::vector<CellPoint> locked;
    const std::vector<CellPoint> heroes = CellsOf(grid, TileHero);
    if (heroes.empty()) {
        return locked;
    }
    // The hero's home: the largest area he can get to and move about in
    // freely, every cell of it reachable from every other.
    const MoveGraph heroMoves = BuildMoves(PlayingField(grid, false), true);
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
            if (heroFrom[static_cast<size_t>(cell)].test(static_cast<size_t>(other)) &&
                heroFrom[static_cast<size_t>(other)].test(static_cast<size_t>(cell))) {
                area.set(static_cast<size_t>(other));
            }
        }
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
        if (reachedByGuard && (Reach(guardMoves, Index(chest)) & roundTrip).none()) {
            locked.push_back(chest);
        }
    }
    return locked;
}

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
            if (count > figures.CommonestTemplateCount) {
                figures.CommonestTemplateCount = count;
                figures.CommonestTemplate = storeys;
            }
        }
        for (size_t j = i + 1; j < levels.size(); ++j) {
            const double similarity = LevelSimilarity(levels[i], levels[j]);
            if (similarity > figures.LargestSimilarity) {
                figures.LargestSimilarity = similarity;
                figures.LargestSimilarityFirst = static_cast<int>(i) + 1;
                figures.LargestSimilaritySecond = static_cast<int>(j) + 1;
            }
        }
    }
    return figures;
}

bool NeedsDigging(const std::filesystem::path& programFolder, const std::string& set, int number, int budget) {
    SolverLimits limits;
    limits.MaxExpansions = budget;
    limits.Guards = false;
    limits.Digging = false;
    return !SolveLevel(programFolder, set, number, limits).Solved;
}

}  // namespace vaskel

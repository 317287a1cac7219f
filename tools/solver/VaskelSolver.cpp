// SPDX-License-Identifier: MIT
#include "tools/solver/VaskelSolver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <queue>
#include <random>

#include "data/VaskelMapSet.h"
#include "engine/VaskelHoles.h"
#include "engine/VaskelKeys.h"
#include "session/VaskelSession.h"
#include "tools/solver/VaskelGuardReach.h"

namespace vaskel {

namespace {

// The level being searched, as level `number` of a set held in memory.
class OneLevel : public MapSetSource {
public:
    OneLevel(const LevelRecord& level, int number) : level(level), number(number) {}
    int32_t LevelCount(const std::string&) override { return number; }
    bool LoadLevel(const std::string&, int32_t n, LevelRecord& out) override {
        if (n != number) {
            return false;
        }
        out = level;
        return true;
    }

private:
    const LevelRecord& level;
    int number;
};

// Whether the events of the ticks played since they were last looked at
// hold the win (the level-complete sound), forgetting them.
bool TakeWin(GameState& g) {
    bool won = false;
    for (const GameEvent& event : g.Events) {
        won |= event.Kind == GameEventKind::Sound && event.Effect == SoundLevelComplete;
    }
    g.Events.clear();
    return won;
}

struct QueueEntry {
    long long Priority = 0;
    int Node = 0;   // the trace of the point: of two alike, the one found first goes first
    int Place = 0;  // where its game waits
    bool operator>(const QueueEntry& other) const {
        return Priority != other.Priority ? Priority > other.Priority : Node > other.Node;
    }
};

// The moves tried at each decision. A step gives one command and lets the
// hero carry it out to the next decision. A dig-and-drop digs beside him and,
// when the hole is open, steps into it, so that he falls through the floor at
// once: without guards a hole is good for nothing else, apart from the pits
// of a two-wide trench through thick floor, which the plain digs make.
enum class MoveKind : uint8_t { Step, Dig, DigDrop, Wait };

struct Move {
    MoveKind Kind;
    GameCommand Command;
    HeroCommand Pending;     // the hero's pending command that Command sets
    GameCommand FollowUp;    // given once the dig is done (dig-and-drop)
};
constexpr Move Moves[] = {
    {MoveKind::Step, cmdMoveLeft, HeroCommand::Left, cmdNone},
    {MoveKind::Step, cmdMoveRight, HeroCommand::Right, cmdNone},
    {MoveKind::Step, cmdMoveUp, HeroCommand::Up, cmdNone},
    {MoveKind::Step, cmdMoveDown, HeroCommand::Down, cmdNone},
    {MoveKind::DigDrop, cmdDigLeft, HeroCommand::DigLeft, cmdMoveLeft},
    {MoveKind::DigDrop, cmdDigRight, HeroCommand::DigRight, cmdMoveRight},
    {MoveKind::Dig, cmdDigLeft, HeroCommand::DigLeft, cmdNone},
    {MoveKind::Dig, cmdDigRight, HeroCommand::DigRight, cmdNone},
    {MoveKind::Wait, cmdNone, HeroCommand::Stop, cmdNone},
};
constexpr int WaitTicks = 12;

// How many numbers the generator drew since it stood at `before`; the game
// draws a handful a move, a guard carrying a chest one a step.
uint32_t DrawsSince(std::mt19937 before, const std::mt19937& now) {
    uint32_t draws = 0;
    while (!(before == now) && draws < (1u << 24)) {
        before.discard(1);
        ++draws;
    }
    return draws;
}

bool InFreeFall(const GameState& g) {
    const CellPoint cell = FigureCell(g.Game.Hero);
    if (cell.Row < 0 || cell.Row >= LevelRows || cell.Col < 0 || cell.Col >= LevelCols) {
        return false;
    }
    const uint8_t tile = TileAt(g, cell.Row, cell.Col);
    return (FlagsAt(g, cell.Row, cell.Col) & FlagNoFloor) != 0 && tile != TileLadder && tile != TileRope &&
           !GuardBelow(g, cell.Row, cell.Col);
}

// The hero stands on a cell and his next step comes in the next tick: a
// command given now is what he acts on.
bool AtDecision(const GameState& g) {
    const HeroRecord& hero = g.Game.Hero;
    return g.Game.Status == GameStatus::Playing && hero.StepPhase == 0 &&
           (hero.TickCounter == 1 || hero.State == FigureState::Idle) && !InFreeFall(g);
}

// Waiting only matters beside a hole that will close (or a hole being dug).
bool NextToOpenHole(const GameState& g) {
    const CellPoint hero = FigureCell(g.Game.Hero);
    for (const HoleRecord& hole : g.Game.Holes) {
        if (std::abs(hole.Row - hero.Row) <= 2 && std::abs(hole.Col - hero.Col) <= 2) {
            return true;
        }
    }
    return false;
}

// Waiting for a guard only makes sense with one close by.
bool GuardNear(const GameState& g) {
    const CellPoint hero = FigureCell(g.Game.Hero);
    for (int i = 0; i < g.Game.GuardCount; ++i) {
        const CellPoint guard = FigureCell(g.Game.Guards[i]);
        if (std::abs(guard.Row - hero.Row) + std::abs(guard.Col - hero.Col) <= 8) {
            return true;
        }
    }
    return false;
}

// What is under the cell the hero would dig: -1 when he cannot dig there at
// all (standing on the bottom row, at the edge), else the tile below that
// cell. The bottom row is dug like any floor, and under it lies the floor of
// the play field, which holds like solid floor.
int TileUnderDig(const GameState& g, GameCommand dig) {
    const CellPoint hero = FigureCell(g.Game.Hero);
    const int row = hero.Row + 1;
    const int col = hero.Col + (dig == cmdDigLeft ? -1 : 1);
    if (row < 1 || row >= LevelRows || col < 0 || col >= LevelCols) {
        return -1;
    }
    return row == LevelRows - 1 ? int{TileSolidFloor} : int{TileAt(g, row + 1, col)};
}

// Whether a hole dug at (row, col) opens a way out sideways along its own
// row: the hero who steps into it can walk on into a passage beside it.
bool HoleOpensSideways(const GameState& g, int row, int col, int heroCol) {
    for (const int side : {-1, 1}) {
        const int c = col + side;
        if (c == heroCol || c < 0 || c >= LevelCols) {
            continue;
        }
        const uint8_t beside = TileAt(g, row, c);
        if (beside != TileDiggableFloor && beside != TileSolidFloor && beside != TileTrapDoor) {
            return true;
        }
    }
    return false;
}

// A dig-and-drop needs a way on below the hole; a plain dig is the first pit
// of a trench, on top of more diggable floor, or a pit the hero steps into to
// walk on sideways.
// With guards in play a wait lets a guard go by, and a plain dig is a trap
// for one: worth digging only where a guard can come while the hole is open.
// A try of the search may look only at traps for a guard close by, within
// `trapCells` cells of the hole (0: any guard who can come before it closes;
// below 0: at no traps at all).
bool MoveFits(const GameState& g, const Move& move, const SolverLimits& limits, const GuardReach& reach,
              int trapCells) {
    if (move.Kind == MoveKind::Wait) {
        return (limits.Guards && GuardNear(g)) || NextToOpenHole(g);
    }
    if (move.Kind == MoveKind::Step) {
        return true;
    }
    if (!limits.Digging) {
        return false;
    }
    const int under = TileUnderDig(g, move.Command);
    if (under < 0) {
        return false;
    }
    if (move.Kind == MoveKind::Dig) {
        if (under == TileDiggableFloor) {
            return true;
        }
        if (!limits.Guards) {
            return false;
        }
        if (trapCells < 0) {
            return false;
        }
        const CellPoint hero = FigureCell(g.Game.Hero);
        const int holeCol = hero.Col + (move.Command == cmdDigLeft ? -1 : 1);
        if (!limits.SkipUselessTraps) {
            return true;
        }
        return HoleOpensSideways(g, hero.Row + 1, holeCol, hero.Col) ||
               reach.GuardCanComeInTime(g, hero.Row + 1, holeCol,
                                        trapCells > 0 ? trapCells : GuardReach::CellsWhileHoleOpen());
    }
    return under != TileDiggableFloor && under != TileSolidFloor && under != TileTrappedGuard;
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h * 0x100000001b3ULL;
}

// A 64-bit print of the grid, eight cells at a time.
uint64_t GridPrint(const LevelGrid& grid) {
    static_assert(sizeof(LevelGrid) == LevelCells && LevelCells % 8 == 0, "the grid is one block of cells");
    const auto* cells = reinterpret_cast<const unsigned char*>(grid.data());
    uint64_t print = 0x84222325CBF29CE4ULL;
    for (size_t k = 0; k < LevelCells; k += 8) {
        uint64_t word = 0;
        std::memcpy(&word, cells + k, 8);
        print = (print ^ word) * 0x9E3779B97F4A7C15ULL;
        print ^= print >> 32;
    }
    return print;
}

uint64_t StateHash(const GameState& g) {
    const GameRecord& game = g.Game;
    uint64_t h = 1469598103934665603ULL;
    h = Mix(h, static_cast<uint32_t>(game.Hero.X));
    h = Mix(h, static_cast<uint32_t>(game.Hero.Y));
    h = Mix(h, static_cast<uint32_t>(game.Hero.State));
    h = Mix(h, static_cast<uint32_t>(game.Hero.StepPhase));
    h = Mix(h, static_cast<uint32_t>(game.Hero.TickCounter));
    h = Mix(h, static_cast<uint32_t>(game.Status));
    h = Mix(h, static_cast<uint32_t>(game.TreasureLeft));
    for (int i = 0; i < game.GuardCount; ++i) {
        const GuardRecord& guard = game.Guards[i];
        // Guards by their cell: a guard a few pixels on makes no other game.
        const CellPoint cell = FigureCell(guard);
        h = Mix(h, static_cast<uint32_t>(cell.Row * 64 + cell.Col));
        h = Mix(h, static_cast<uint32_t>(guard.State) * 4u + (guard.CarriesTreasure ? 2u : 0u) +
                       (guard.ClimbingOut ? 1u : 0u));
        h = Mix(h, static_cast<uint32_t>(guard.HoleTimer / 8) * 4096u + static_cast<uint32_t>(guard.RespawnTimer / 8));
    }
    for (const HoleRecord& hole : game.Holes) {
        h = Mix(h, static_cast<uint32_t>(hole.Row * 64 + hole.Col));
        // Open holes a few ticks apart lead to the same plays: their timers are
        // compared coarsely, which keeps the search from drowning in them.
        h = Mix(h, static_cast<uint32_t>(hole.OpenTimer / 100));
        h = Mix(h, static_cast<uint32_t>(hole.Phase * 1024 + hole.PhaseTimer));
        h = Mix(h, static_cast<uint32_t>(hole.Digging * 4 + hole.Closing * 2 + hole.Done));
    }
    return Mix(h, GridPrint(g.CurrentLevel.Grid));
}

// The cells the hero can go to next from a cell with the level as it
// stands, by the movement flags alone (no digging).
int WalkingMoves(const GameState& g, int cell, int* next) {
    const int r = cell / LevelCols;
    const int c = cell % LevelCols;
    const uint8_t tile = g.CurrentLevel.Grid[r][c];
    const CellFlags f = g.Flags[r][c];
    const bool falling = (f & FlagNoFloor) != 0 && tile != TileLadder && tile != TileRope;
    int count = 0;
    if (falling) {
        next[count++] = cell + LevelCols;
    } else {
        if (f & (FlagRunLeft | FlagRopeLeft)) next[count++] = cell - 1;
        if (f & (FlagRunRight | FlagRopeRight)) next[count++] = cell + 1;
        if (f & FlagClimbUp) next[count++] = cell - LevelCols;
        if (f & (FlagNoFloor | FlagLadderBelow)) next[count++] = cell + LevelCols;
    }
    return count;
}

// The same with digging taken generously: down beside him into any diggable
// floor, from wherever he stands or lies in a hole (a trench is dug pit by
// pit); across a trapped guard's head, and across an open hole, which closes
// again or takes a guard.
int DiggingMoves(const GameState& g, int cell, int* next) {
    const LevelGrid& grid = g.CurrentLevel.Grid;
    const int r = cell / LevelCols;
    const int c = cell % LevelCols;
    const uint8_t tile = grid[r][c];
    int count = 0;
    if (tile == TileDiggableFloor || tile == TileSolidFloor || tile == TileTrapDoor || tile == TileTrappedGuard) {
        // Only a hole the hero digs is ever here: on down if nothing
        // holds him, else out sideways.
        if (r + 1 < LevelRows && (grid[r + 1][c] == TileEmpty || grid[r + 1][c] == TileTreasure ||
                                  grid[r + 1][c] == TileRope || grid[r + 1][c] == TileHiddenLadder ||
                                  grid[r + 1][c] == TileTrapDoor || grid[r + 1][c] == TileOpenHole)) {
            next[count++] = cell + LevelCols;
        } else {
            if (c > 0 && grid[r][c - 1] != TileSolidFloor && grid[r][c - 1] != TileTrapDoor) {
                next[count++] = cell - 1;
            }
            if (c + 1 < LevelCols && grid[r][c + 1] != TileSolidFloor && grid[r][c + 1] != TileTrapDoor) {
                next[count++] = cell + 1;
            }
        }
    } else {
        count = WalkingMoves(g, cell, next);
    }
    const bool overHole = r + 1 < LevelRows && grid[r + 1][c] == TileOpenHole;
    for (const int side : {-1, 1}) {
        const int cc = c + side;
        if (cc < 0 || cc >= LevelCols) {
            continue;
        }
        const uint8_t beside = grid[r][cc];
        if (overHole && beside != TileDiggableFloor && beside != TileSolidFloor && beside != TileTrapDoor) {
            next[count++] = cell + side;
        }
        if (r + 1 < LevelRows && grid[r + 1][cc] == TileDiggableFloor) {
            next[count++] = cell + LevelCols + side;
        }
        if (grid[r][cc] == TileTrappedGuard || (r + 1 < LevelRows && grid[r + 1][cc] == TileTrappedGuard)) {
            next[count++] = cell + side;
        }
    }
    return count;
}

constexpr int MaxMoves = 12;
using MoveList = int (*)(const GameState&, int, int*);

// For every cell, the number of cells to the nearest goal (a chest, or the
// top row once all are taken) over the moves, or -1 when none can be got to:
// breadth first from the goals over the moves turned round.
void GoalDistances(const GameState& g, bool toTop, MoveList moves, std::array<int16_t, LevelCells>& distance) {
    // The moves turned round, as lists into one array.
    std::array<int16_t, LevelCells + 1> firstInto{};
    std::array<int16_t, LevelCells * MaxMoves> from{};
    std::array<std::array<int, MaxMoves>, LevelCells> next;
    std::array<int, LevelCells> count{};
    for (int cell = 0; cell < LevelCells; ++cell) {
        count[static_cast<size_t>(cell)] = moves(g, cell, next[static_cast<size_t>(cell)].data());
        for (int k = 0; k < count[static_cast<size_t>(cell)]; ++k) {
            const int n = next[static_cast<size_t>(cell)][static_cast<size_t>(k)];
            if (n >= 0 && n < LevelCells) {
                ++firstInto[static_cast<size_t>(n) + 1];
            }
        }
    }
    for (int cell = 0; cell < LevelCells; ++cell) {
        firstInto[static_cast<size_t>(cell) + 1] =
            static_cast<int16_t>(firstInto[static_cast<size_t>(cell) + 1] + firstInto[static_cast<size_t>(cell)]);
    }
    std::array<int16_t, LevelCells> filled{};
    for (int cell = 0; cell < LevelCells; ++cell) {
        for (int k = 0; k < count[static_cast<size_t>(cell)]; ++k) {
            const int n = next[static_cast<size_t>(cell)][static_cast<size_t>(k)];
            if (n >= 0 && n < LevelCells) {
                from[static_cast<size_t>(firstInto[static_cast<size_t>(n)] + filled[static_cast<size_t>(n)]++)] =
                    static_cast<int16_t>(cell);
            }
        }
    }
    distance.fill(-1);
    std::array<int16_t, LevelCells> queue{};
    int head = 0;
    int tail = 0;
    for (int cell = 0; cell < LevelCells; ++cell) {
        if (toTop ? cell < LevelCols : g.CurrentLevel.Grid[cell / LevelCols][cell % LevelCols] == TileTreasure) {
            distance[static_cast<size_t>(cell)] = 0;
            queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(cell);
        }
    }
    while (head < tail) {
        const int cell = queue[static_cast<size_t>(head++)];
        for (int k = firstInto[static_cast<size_t>(cell)]; k < firstInto[static_cast<size_t>(cell) + 1]; ++k) {
            const int before = from[static_cast<size_t>(k)];
            if (distance[static_cast<size_t>(before)] < 0) {
                distance[static_cast<size_t>(before)] = static_cast<int16_t>(distance[static_cast<size_t>(cell)] + 1);
                queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(before);
            }
        }
    }
}

// The goal distances of the grids met lately, walking and digging, worked out
// when first asked: the hero walks about a grid many times over before a hole
// or a chest changes it. A small table keyed by a print of the grid.
class GoalDistanceCache {
public:
    GoalDistanceCache() : entries(Size) {}

    // The hero's distance to the nearest goal, walking (or digging), or -1.
    int Walking(const GameState& g) { return Lookup(g, false); }
    int Digging(const GameState& g) { return Lookup(g, true); }

private:
    struct Entry {
        uint64_t Print = 0;
        bool HasWalking = false;
        bool HasDigging = false;
        std::array<int16_t, LevelCells> Walking{};
        std::array<int16_t, LevelCells> Digging{};
    };
    static constexpr size_t Size = 512;

    int Lookup(const GameState& g, bool digging) {
        const CellPoint hero = FigureCell(g.Game.Hero);
        if (!IsInsideGrid(hero.Row, hero.Col)) {
            return digging ? 0 : -1;
        }
        const bool toTop = g.Game.TreasureLeft <= 0;
        const uint64_t print = (GridPrint(g.CurrentLevel.Grid) ^ (toTop ? 0x2545F4914F6CDD1DULL : 0)) | 1;
        Entry& entry = entries[static_cast<size_t>(print % Size)];
        if (entry.Print != print) {
            entry.Print = print;
            entry.HasWalking = false;
            entry.HasDigging = false;
        }
        if (digging && !entry.HasDigging) {
            GoalDistances(g, toTop, DiggingMoves, entry.Digging);
            entry.HasDigging = true;
        }
        if (!digging && !entry.HasWalking) {
            GoalDistances(g, toTop, WalkingMoves, entry.Walking);
            entry.HasWalking = true;
        }
        const size_t cell = static_cast<size_t>(hero.Row * LevelCols + hero.Col);
        return digging ? entry.Digging[cell] : entry.Walking[cell];
    }

    std::vector<Entry> entries;
};

// Whether anything is left to go for: a goal the hero can still get to by
// walking, climbing, falling and digging, or a chest a guard carries (he may
// drop it). A hero shut in a pit with chests still out, or stranded below the
// way out, has lost already, however long the guards let him live.
// When there is, `estimate` is set to the ticks still needed, as a guess:
// walking to the nearest chest and a share for each chest after it, or to the
// top row once all are taken. A goal that cannot be walked to needs digging:
// the way over the digs and a surcharge, or its straight distance.
bool GoalStillReachable(const GameState& g, GoalDistanceCache& distances, long long& estimate) {
    int distance = distances.Walking(g);
    if (distance < 0) {
        distance = distances.Digging(g);
        if (distance < 0) {
            bool carried = false;
            if (g.Game.TreasureLeft > 0) {
                for (int i = 0; i < g.Game.GuardCount; ++i) {
                    carried |= g.Game.Guards[i].CarriesTreasure;
                }
            }
            if (!carried) {
                return false;
            }
            distance = LevelRows + LevelCols;
        } else {
            distance += 10;
        }
    }
    estimate = 6LL * distance + 150LL * std::max(0, g.Game.TreasureLeft);
    return true;
}

long long Estimate(const GameState& g, GoalDistanceCache& distances) {
    long long estimate = 6LL * (LevelRows + LevelCols) + 150LL * std::max(0, g.Game.TreasureLeft);
    GoalStillReachable(g, distances, estimate);
    return estimate;
}

}  // namespace

namespace {

// How much a hole weighs in the search order: for every hole dug on the way,
// and for every hole open now.
struct DigWeights {
    long long PerDig = 0;
    long long PerOpenHole = 0;
};

// How the search got to a decision point: kept for every point found, so the
// winning script can be read back along the parents. Small: the game itself
// is kept only while the point waits to be searched.
struct Trace {
    int32_t Parent = -1;
    int16_t Digs = 0;          // holes dug on the way here
    uint8_t CommandCount = 0;
    std::array<ScriptCommand, 2> Commands{};  // delivered on the way here
};

// A decision point waiting to be searched: the game as it stands there, its
// grid packed two cells a byte (no tile needs more than four bits).
struct WaitingGame {
    GameRecord Game;
    std::array<uint8_t, LevelCells / 2> Grid{};
    int32_t NextTick = 0;   // index of the next tick of the replay
    uint32_t Draws = 0;     // numbers drawn from the random generator since it was seeded
    int32_t Node = 0;       // its trace
};

void PackGrid(const LevelGrid& grid, std::array<uint8_t, LevelCells / 2>& packed) {
    for (int cell = 0; cell < LevelCells; cell += 2) {
        const uint8_t a = grid[cell / LevelCols][cell % LevelCols];
        const uint8_t b = grid[(cell + 1) / LevelCols][(cell + 1) % LevelCols];
        packed[static_cast<size_t>(cell / 2)] = static_cast<uint8_t>(a | (b << 4));
    }
}

void UnpackGrid(const std::array<uint8_t, LevelCells / 2>& packed, LevelGrid& grid) {
    for (int cell = 0; cell < LevelCells; cell += 2) {
        const uint8_t both = packed[static_cast<size_t>(cell / 2)];
        grid[cell / LevelCols][cell % LevelCols] = both & 0x0F;
        grid[(cell + 1) / LevelCols][(cell + 1) % LevelCols] = both >> 4;
    }
}

// The movement flags of the grids met lately, by their packed grid: the
// points searched one after another mostly stand on a few grids, and the
// flags of a grid are worked out anew only when it is not among them.
class FlagsCache {
public:
    FlagsCache() : entries(Size) {}

    // Sets g's flags for its grid, which is `packed` packed.
    void SetFlags(GameState& g, const std::array<uint8_t, LevelCells / 2>& packed) {
        uint64_t print = 0x84222325CBF29CE4ULL;
        for (size_t k = 0; k < packed.size(); k += 8) {
            uint64_t word = 0;
            std::memcpy(&word, packed.data() + k, 8);
            print = (print ^ word) * 0x100000001B3ULL;
            print ^= print >> 31;
        }
        Entry& entry = entries[static_cast<size_t>(print % Size)];
        if (entry.Filled && entry.Grid == packed) {
            g.Flags = entry.Flags;
            return;
        }
        ComputeCellFlags(g);
        entry.Filled = true;
        entry.Grid = packed;
        entry.Flags = g.Flags;
    }

private:
    struct Entry {
        bool Filled = false;
        std::array<uint8_t, LevelCells / 2> Grid{};
        CellFlagGrid Flags{};
    };
    static constexpr size_t Size = 1021;
    std::vector<Entry> entries;
};

// The games met before, by a 64-bit print of each, in a table of fixed size:
// when the few places a print may go are all taken, it takes the place of an
// older one, so memory stays the same however long the search runs; a game
// forgotten that way may be searched twice, which costs time, never a win.
class SeenGames {
public:
    explicit SeenGames(size_t places) : table(places, 0) {}
    // True when the print is new (and keeps it), false when it was met before.
    bool Insert(uint64_t print) {
        print |= 1;  // 0 marks a free place
        const size_t mask = table.size() - 1;
        const size_t home = static_cast<size_t>(print * 0x9E3779B97F4A7C15ULL >> 20) & mask;
        for (size_t k = 0; k < Probes; ++k) {
            uint64_t& place = table[(home + k) & mask];
            if (place == print) {
                return false;
            }
            if (place == 0) {
                place = print;
                return true;
            }
        }
        table[(home + (print >> 40) % Probes) & mask] = print;
        return true;
    }

private:
    static constexpr size_t Probes = 8;
    std::vector<uint64_t> table;
};

// The search keeps at most this many points waiting: when there are more,
// the less promising part is let go. With the games met before (16 MB) and
// the traces, a search stays under 100 MB, and two run side by side under
// 200 MB.
constexpr size_t MaxWaiting = 60000;
constexpr size_t SeenPlaces = size_t{1} << 21;  // the most the table of games met before takes

SolverResult Search(const LevelRecord& level, int number, const SolverLimits& limits, const DigWeights& weights,
                    const GuardReach& reach, int trapCells) {
    SolverResult result;
    result.Seed = limits.Seed;
    OneLevel levels(level, number);
    GameState g;
    g.Levels = &levels;
    g.Random.seed(limits.Seed);
    g.Options.SoundOn = true;
    InitGameScreen(g);
    g.Game.MapSetName = "Solver";
    g.Game.LevelNumber = number;
    PlayDesignerLevel(g);
    g.Events.clear();

    // The wipe opens over the level; without guards they go when it starts.
    // Ticks are counted as the runner counts them: the first frame is tick 1.
    // Two more ticks of grace before the first command.
    int tick = 1;
    for (; tick < 1000 && g.Game.Status != GameStatus::Ready; ++tick) {
        const GameStatus before = g.Game.Status;
        RunFrameTick(g);
        g.Events.clear();
        if (!limits.Guards && before == GameStatus::Loading && g.Game.Status == GameStatus::Ready) {
            RemoveGuards(g);
        }
    }
    if (g.Game.Status != GameStatus::Ready) {
        return result;
    }
    for (int k = 0; k < 2; ++k, ++tick) {
        RunFrameTick(g);
    }
    g.Events.clear();

    // The traces grow in blocks, never copied to a larger place (which would
    // hold both for a moment); the places of the waiting games are taken
    // once, for as many as may wait.
    std::deque<Trace> traces;
    std::vector<WaitingGame> games;  // places for the waiting points; free ones listed in freeGames
    games.reserve(MaxWaiting + std::size(Moves) + 1);
    std::vector<int32_t> freeGames;
    // Room for every game a search of this budget can meet, twice over, up
    // to the most the table ever takes.
    size_t places = size_t{1} << 16;
    while (places < SeenPlaces && places < static_cast<size_t>(std::max(limits.MaxExpansions, 0)) * 16) {
        places *= 2;
    }
    SeenGames seen(places);
    GoalDistanceCache distances;
    FlagsCache flags;
    std::vector<QueueEntry> open;  // a heap on Priority, best first
    open.reserve(MaxWaiting + std::size(Moves) + 1);
    const auto byPriority = std::greater<QueueEntry>();

    // What --explain draws: every cell the hero stood on at a decision, and
    // the grid of the point with the fewest chests left.
    std::array<std::array<char, LevelCols>, LevelRows> seenCells{};
    for (auto& row : seenCells) row.fill('.');
    LevelGrid bestGrid = g.CurrentLevel.Grid;
    int32_t bestTreasure = g.Game.TreasureLeft;
    std::array<int, 32> byDigs{};
    std::array<int, 32> byTreasure{};
    const auto noteForExplain = [&](const GameState& at, int digs) {
        if (!limits.Explain) {
            return;
        }
        const CellPoint cell = FigureCell(at.Game.Hero);
        if (IsInsideGrid(cell.Row, cell.Col)) {
            seenCells[static_cast<size_t>(cell.Row)][static_cast<size_t>(cell.Col)] = '*';
        }
        if (at.Game.TreasureLeft < bestTreasure) {
            bestTreasure = at.Game.TreasureLeft;
            bestGrid = at.CurrentLevel.Grid;
        }
        ++byDigs[static_cast<size_t>(std::min(digs, 31))];
        ++byTreasure[static_cast<size_t>(std::clamp(at.Game.TreasureLeft, 0, 31))];
    };

    // Keeps the game as it stands as a point waiting to be searched.
    const auto wait = [&](const GameState& at, int node, int nextTick, uint32_t draws, long long priority) {
        int32_t place;
        if (!freeGames.empty()) {
            place = freeGames.back();
            freeGames.pop_back();
        } else {
            place = static_cast<int32_t>(games.size());
            games.emplace_back();
        }
        WaitingGame& waiting = games[static_cast<size_t>(place)];
        waiting.Game = at.Game;
        PackGrid(at.CurrentLevel.Grid, waiting.Grid);
        waiting.NextTick = nextTick;
        waiting.Draws = draws;
        waiting.Node = node;
        open.push_back({priority, node, place});
        std::push_heap(open.begin(), open.end(), byPriority);
        if (open.size() > MaxWaiting) {
            // Keeps the best two thirds.
            std::sort(open.begin(), open.end(), [](const QueueEntry& a, const QueueEntry& b) { return b > a; });
            const size_t keep = MaxWaiting / 3 * 2;
            for (size_t k = keep; k < open.size(); ++k) {
                games[static_cast<size_t>(open[k].Place)].Game.Holes = {};
                freeGames.push_back(open[k].Place);
            }
            open.resize(keep);
            std::make_heap(open.begin(), open.end(), byPriority);
        }
    };

    traces.push_back(Trace{});
    seen.Insert(StateHash(g));
    noteForExplain(g, 0);
    wait(g, 0, tick, DrawsSince(std::mt19937(limits.Seed), g.Random), Estimate(g, distances));

    // The point being searched, set up once; each move starts from a copy.
    GameRecord baseGame;
    LevelGrid baseGrid{};
    CellFlagGrid baseFlags{};
    std::mt19937 baseRandom;

    int winner = -1;
    int winningTick = 0;
    while (!open.empty() && winner < 0 && result.Expansions < limits.MaxExpansions && !SolverShouldStop(limits)) {
        std::pop_heap(open.begin(), open.end(), byPriority);
        const int32_t place = open.back().Place;
        open.pop_back();
        ++result.Expansions;

        WaitingGame& from = games[static_cast<size_t>(place)];
        const int current = from.Node;
        const int startTick = from.NextTick;
        const uint32_t drawsBefore = from.Draws;
        const int currentDigs = traces[static_cast<size_t>(current)].Digs;
        baseGame = std::move(from.Game);
        from.Game.Holes = {};
        UnpackGrid(from.Grid, baseGrid);
        freeGames.push_back(place);
        g.Game = baseGame;
        g.CurrentLevel.Grid = baseGrid;
        flags.SetFlags(g, from.Grid);
        baseFlags = g.Flags;
        g.Random.seed(limits.Seed);
        g.Random.discard(drawsBefore);
        baseRandom = g.Random;
        bool changed = false;  // g no longer stands at the point

        for (const Move& move : Moves) {
            if (winner >= 0) {
                break;
            }
            const bool waiting = move.Kind == MoveKind::Wait;
            if (changed) {
                g.Game = baseGame;
                g.CurrentLevel.Grid = baseGrid;
                g.Flags = baseFlags;
                g.Random = baseRandom;
                changed = false;
            }
            if (!MoveFits(g, move, limits, reach, trapCells)) {
                continue;
            }
            changed = true;
            const int startX = g.Game.Hero.X;
            const int startY = g.Game.Hero.Y;
            const int32_t startTreasure = g.Game.TreasureLeft;
            std::array<ScriptCommand, 2> given{};
            int givenCount = 0;

            // A command the hero holds already need not be given again.
            if (!(g.Game.Status == GameStatus::Playing && g.Game.Hero.Command == move.Pending)) {
                HandleGameCommand(g, move.Command);
                given[static_cast<size_t>(givenCount++)] = ScriptCommand{startTick, move.Command};
            }
            bool won = false;
            g.Events.clear();
            bool dug = false;
            bool followed = move.Kind != MoveKind::DigDrop;
            bool arrived = false;
            bool lost = false;
            int ticks = 0;
            while (ticks < limits.MaxTicksPerMove) {
                RunFrameTick(g);
                ++ticks;
                won = TakeWin(g);
                if (won) {
                    winningTick = startTick + ticks - 1;
                    break;
                }
                const GameStatus status = g.Game.Status;
                dug |= status == GameStatus::DiggingLeft || status == GameStatus::DiggingRight;
                if (status != GameStatus::Playing && status != GameStatus::DiggingLeft &&
                    status != GameStatus::DiggingRight) {
                    lost = true;
                    break;
                }
                if ((!waiting || ticks >= WaitTicks) && AtDecision(g)) {
                    if (!followed && dug) {
                        HandleGameCommand(g, move.FollowUp);
                        given[static_cast<size_t>(givenCount++)] = ScriptCommand{startTick + ticks, move.FollowUp};
                        followed = true;
                        continue;
                    }
                    arrived = true;
                    break;
                }
            }
            if (!won && (lost || !arrived)) {
                continue;
            }
            // A move that went nowhere is a wait in disguise.
            if (!won && !waiting && !dug && g.Game.Hero.X == startX && g.Game.Hero.Y == startY &&
                g.Game.TreasureLeft == startTreasure) {
                continue;
            }
            long long estimate = 0;
            if (!won && !GoalStillReachable(g, distances, estimate)) {
                continue;
            }
            if (!won && !seen.Insert(StateHash(g))) {
                continue;
            }
            Trace next;
            next.Parent = current;
            next.Digs = static_cast<int16_t>(std::min(currentDigs + (dug ? 1 : 0), int{INT16_MAX}));
            next.Commands = given;
            next.CommandCount = static_cast<uint8_t>(givenCount);
            traces.push_back(next);
            const int index = static_cast<int>(traces.size()) - 1;
            if (won) {
                winner = index;
                break;
            }
            noteForExplain(g, next.Digs);
            wait(g, index, startTick + ticks, drawsBefore + DrawsSince(baseRandom, g.Random),
                 static_cast<long long>(startTick + ticks) + (limits.Guards ? 4 : 2) * estimate +
                     weights.PerDig * next.Digs + weights.PerOpenHole * static_cast<long long>(g.Game.Holes.size()));
        }
    }
    if (winner < 0) {
        if (limits.Explain) {
            for (const auto& row : seenCells) {
                std::fprintf(stderr, "%.*s\n", LevelCols, row.data());
            }
            for (int r = 0; r < LevelRows; ++r) {
                for (int c = 0; c < LevelCols; ++c) {
                    if (bestGrid[r][c] == TileTreasure) {
                        std::fprintf(stderr, "chest left at %d,%d\n", r, c);
                    }
                }
            }
            for (int k = 0; k < 32; ++k) {
                if (byDigs[k] || byTreasure[k]) {
                    std::fprintf(stderr, "%2d: %7d nodes with as many digs, %7d with as many chests left\n", k,
                                 byDigs[k], byTreasure[k]);
                }
            }
        }
        return result;
    }
    result.Solved = true;
    result.Ticks = winningTick;
    for (int n = winner; n >= 0; n = traces[static_cast<size_t>(n)].Parent) {
        const Trace& node = traces[static_cast<size_t>(n)];
        for (int k = node.CommandCount - 1; k >= 0; --k) {
            result.Script.push_back(node.Commands[static_cast<size_t>(k)]);
        }
    }
    std::reverse(result.Script.begin(), result.Script.end());
    return result;
}

}  // namespace

bool SolverShouldStop(const SolverLimits& limits) {
    if (limits.Cancel && limits.Cancel->load(std::memory_order_relaxed)) {
        return true;
    }
    return std::chrono::steady_clock::now() >= limits.Deadline;
}

SolverResult SolveLevel(const std::filesystem::path& programFolder, const std::string& set, int number,
                        const SolverLimits& limits) {
    LevelRecord level;
    if (!LoadLevel(programFolder, set, number, level)) {
        return SolverResult{};
    }
    return SolveLevel(level, number, limits);
}

namespace {

// The orders of the search: as if holes were dear, which finds walks and
// short digs at once; with open holes cheap, which lets long chains of
// digging through; with every hole dug a little dear. Each try takes its
// share of the expansions, briefly first, at length only when no seed gave
// a win in the brief tries: a level that one order does not win is mostly
// won early by another, under one seed or another. The first two brief
// orders are tried under the first seed before the others, under the other
// seeds only after them: they win at once or seldom at all. The brief tries
// dig traps only for a guard close by, or none at all, so that a floor where
// a guard walks about does not drown the search in holes; the long ones dig
// them for any guard who can come in time.
struct SearchTry {
    DigWeights Weights;
    int BudgetPercent;
    enum Seeds : uint8_t { First, Others, All } Under;
    int TrapCells;  // see MoveFits
};
constexpr DigWeights HolesDear{1000, 0};
constexpr DigWeights OpenHolesCheap{0, 40};
constexpr DigWeights DigsLittleDear{150, 0};
constexpr int GuardCloseBy = 10;
constexpr int NoTraps = -1;
constexpr int AnyGuardInTime = 0;
constexpr SearchTry SearchTries[] = {
    {HolesDear, 8, SearchTry::First, GuardCloseBy},
    {OpenHolesCheap, 8, SearchTry::First, NoTraps},
    {OpenHolesCheap, 25, SearchTry::All, GuardCloseBy},
    {DigsLittleDear, 25, SearchTry::All, GuardCloseBy},
    {HolesDear, 8, SearchTry::Others, GuardCloseBy},
    {OpenHolesCheap, 8, SearchTry::Others, NoTraps},
    {OpenHolesCheap, 100, SearchTry::All, AnyGuardInTime},
    {DigsLittleDear, 100, SearchTry::All, AnyGuardInTime}};

}  // namespace

SolverResult SolveLevel(const LevelRecord& level, int number, const SolverLimits& limits) {
    return SolveLevelUnderSeeds(level, number, limits, {limits.Seed});
}

SolverResult SolveLevelUnderSeeds(const LevelRecord& level, int number, const SolverLimits& limits,
                                  const std::vector<uint32_t>& seeds,
                                  const std::function<bool(const SolverResult&)>& accept) {
    // The search keeps its grids packed, four bits a cell: a level holding a
    // code no tile has (a damaged file) is not searched.
    for (const LevelRow& row : level.Grid) {
        for (const uint8_t tile : row) {
            if (tile > 0x0F) {
                SolverResult none;
                none.Seed = seeds.empty() ? limits.Seed : seeds.front();
                return none;
            }
        }
    }
    const GuardReach reach(level.Grid);
    SolverResult result;
    int expansions = 0;
    // Every seed gets the brief tries before any gets a long one: a level
    // won under its third seed costs little more than one won under its first.
    for (const SearchTry& order : SearchTries) {
        for (size_t k = 0; k < seeds.size(); ++k) {
            if ((order.Under == SearchTry::First && k > 0) || (order.Under == SearchTry::Others && k == 0)) {
                continue;
            }
            SolverLimits share = limits;
            share.Seed = seeds[k];
            share.MaxExpansions = limits.MaxExpansions / 100 * order.BudgetPercent;
            result = Search(level, number, share, order.Weights, reach, order.TrapCells);
            expansions += result.Expansions;
            if (result.Solved && (!accept || accept(result))) {
                result.Expansions = expansions;
                return result;
            }
            if (SolverShouldStop(limits)) {
                result = SolverResult{};
                result.Expansions = expansions;
                return result;
            }
        }
    }
    result = SolverResult{};
    result.Seed = seeds.empty() ? limits.Seed : seeds.back();
    result.Expansions = expansions;
    return result;
}

std::string FormatSolution(const std::vector<std::string>& heading, const std::vector<ScriptCommand>& script) {
    std::string text;
    for (const std::string& line : heading) {
        text += "# " + line + "\n";
    }
    for (const ScriptCommand& command : script) {
        text += std::to_string(command.Tick) + " " + GameCommandName(command.Command) + "\n";
    }
    return text;
}

}  // namespace vaskel

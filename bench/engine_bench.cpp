// SPDX-License-Identifier: MIT
// Speed of one tick of a running level: five guards chase the hero over
// floors, ladders and ropes while he keeps digging holes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "data/VaskelLevelText.h"
#include "session/VaskelSession.h"

// Every heap allocation of the program is counted, so that the benchmark can
// report those made inside the timed ticks.
namespace {
std::atomic<int64_t> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace vaskel;

const char* const ChaseLevel =
    "............................\n"
    "..$...G..H.........-----....\n"
    "#########H####.....#####H###\n"
    ".........H..............H...\n"
    "..G......H------........H.G.\n"
    "####H#########....#######H##\n"
    "....H.....................H.\n"
    "....H.G.....$.....G.......H.\n"
    "##########H######H##########\n"
    "..........H......H..........\n"
    "..--------H......H----------\n"
    "..........H......H..........\n"
    "###H######H##.####H####H####\n"
    "...H...................H....\n"
    "...H.......P...........H..$.\n"
    "############################\n";

void StartChase(GameState& g) {
    InitGameScreen(g);
    g.Options.SoundOn = true;
    g.Random.seed(1);
    ParseLevelText(ChaseLevel, g.CurrentLevel.Grid);
    StartLevel(g);
    g.Game.Status = GameStatus::Ready;
    g.Game.Lives = 1000000;
}

// The hero flees from the nearest guard on his row and digs a hole in its
// way; otherwise he wanders by a fixed pattern. The guards chase him.
void SteerHero(GameState& g, int64_t tick) {
    static constexpr GameCommand pattern[] = {cmdMoveLeft, cmdDigRight, cmdMoveUp,   cmdMoveRight,
                                              cmdDigLeft,  cmdMoveDown, cmdMoveRight, cmdDigRight,
                                              cmdMoveUp,   cmdMoveLeft, cmdDigLeft,   cmdMoveDown};
    const HeroRecord& hero = g.Game.Hero;
    if (hero.StepPhase != 0) {
        return;
    }
    const CellPoint cell = FigureCell(hero);
    for (int i = 0; i < g.Game.GuardCount; ++i) {
        const CellPoint guard = FigureCell(g.Game.Guards[i]);
        const int gap = guard.Col - cell.Col;
        if (guard.Row == cell.Row && gap != 0 && gap >= -4 && gap <= 4) {
            const bool left = gap < 0;
            const bool canDig = left ? CanDigLeft(g, cell.Row, cell.Col) : CanDigRight(g, cell.Row, cell.Col);
            if (canDig && (gap == -2 || gap == 2)) {
                HandleGameCommand(g, left ? cmdDigLeft : cmdDigRight);
            } else {
                HandleGameCommand(g, left ? cmdMoveRight : cmdMoveLeft);
            }
            return;
        }
    }
    if (tick % 30 == 0) {
        HandleGameCommand(g, pattern[(tick / 30) % 12]);
    }
}

void BM_ChaseTick(benchmark::State& state) {
    GameState g;
    StartChase(g);
    HandleGameCommand(g, cmdMoveLeft);
    int64_t tick = 0;
    int64_t restarts = 0;
    int64_t tickAllocations = 0;
    int64_t holesDug = 0;
    int64_t guardSteps = 0;
    for (auto _ : state) {
        const int64_t allocationsBefore = allocations.load(std::memory_order_relaxed);
        SteerHero(g, tick);
        const size_t holesBefore = g.Game.Holes.size();
        const int guardX = g.Game.Guards[0].X + g.Game.Guards[1].Y;
        RunFrameTick(g);
        g.Events.clear();  // what a screen would carry out
        holesDug += g.Game.Holes.size() > holesBefore ? 1 : 0;
        guardSteps += guardX != g.Game.Guards[0].X + g.Game.Guards[1].Y ? 1 : 0;
        tickAllocations += allocations.load(std::memory_order_relaxed) - allocationsBefore;
        ++tick;
        // A caught hero or a won level ends play: start the level afresh, outside the timing.
        if (g.Game.Status != GameStatus::Playing && g.Game.Status != GameStatus::DiggingLeft &&
            g.Game.Status != GameStatus::DiggingRight && g.Game.Status != GameStatus::Ready) {
            state.PauseTiming();
            StartChase(g);
            HandleGameCommand(g, cmdMoveLeft);
            ++restarts;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(g.Game.Hero.X);
    }
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["holes"] = static_cast<double>(holesDug);
    // Allocations made by the ticks themselves; the hole list is reserved, so this stays 0.
    state.counters["tickAllocs"] = static_cast<double>(tickAllocations);
    state.counters["guardMoves"] = static_cast<double>(guardSteps);
}
BENCHMARK(BM_ChaseTick);

}  // namespace

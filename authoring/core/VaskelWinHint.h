// SPDX-License-Identifier: MIT
// The designer's hint whether a level can be won: the project's solver run on
// a copy of the level in a worker thread, first with the guards taken out,
// then, once that is won, with the guards in play too.
//
// Four answers: the level can be won (and the route that wins it, step by
// step), it cannot be won (every way was tried; the chests that cannot be
// reached at all are named), nothing is known because the time was over
// first, and it is won with the guards in play too.
//
// The worker has a copy of the level, a program folder of its own and its own
// game state, so it shares nothing with the window but two atomic flags and
// the report it leaves before it says it is done. A search is given up after
// its time budget and dropped as soon as the level changes; the window asks
// for the outcome with Poll and never waits for it.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "authoring/core/VaskelValidate.h"
#include "global/VaskelGlobal.h"
#include "session/VaskelScript.h"

namespace vaskel {

// One step of a winning route: the command given at a tick, and the cell
// (row, column from 0) the hero stood in when it was given.
struct RouteStep {
    int Tick = 0;
    GameCommand Command = cmdNone;
    int Row = 0;
    int Col = 0;
};

// Replays the script on the level, guards in play or not, as the solver and
// the runner play it, and notes where the hero stood at each command.
std::vector<RouteStep> TraceRoute(const LevelRecord& level, const std::vector<ScriptCommand>& script, bool guards,
                                  uint32_t seed = 1);

// The route as lines for the designer: "3. at (9,15): run right", cells
// counted from 1 as (column,row).
std::vector<std::string> RouteLines(const std::vector<RouteStep>& route);

class WinHintSearch {
public:
    // HintWon: a win without the guards was found (with the guards either
    // none was found in the time left or the level has none).
    // HintNotWon: the search ran out of moves to try. HintGaveUp: its time
    // or its share of moves was over first, so nothing is known.
    // HintWonWithGuards: won with the guards in play too.
    enum Outcome { HintIdle, HintSearching, HintWon, HintNotWon, HintGaveUp, HintWonWithGuards };

    // What the search found, for the window to show on request.
    struct Report {
        Outcome Result = HintIdle;
        std::vector<RouteStep> Route;  // the win found; with the guards when that was won
        // When not won: the chests the hero cannot reach at all.
        std::vector<LevelCell> UnreachableChests;
        bool LevelHasGuards = false;
    };

    explicit WinHintSearch(std::chrono::milliseconds budget = std::chrono::milliseconds(4000));
    // Cancels every search still running and waits for it (a cancelled search
    // stops within one step of the solver).
    ~WinHintSearch();
    WinHintSearch(const WinHintSearch&) = delete;
    WinHintSearch& operator=(const WinHintSearch&) = delete;

    // Starts a search on a copy of the level, dropping the one before.
    void Start(const LevelRecord& level);
    // The level changed: the running search is cancelled and forgotten.
    void Drop();
    // The outcome of the latest search; HintIdle when none was started since
    // the last Drop.
    Outcome Poll();
    // How long a search may take.
    std::chrono::milliseconds Budget() const { return budget; }
    // The report of the latest search once Poll gives its outcome; an empty
    // report (HintIdle) before that.
    Report LatestReport();

    // The search itself, in the calling thread: what a worker runs. Stops
    // at the end of the budget or as soon as *cancel turns true.
    static Report Search(LevelRecord level, std::chrono::milliseconds budget,
                         const std::atomic<bool>* cancel = nullptr);

private:
    struct Job {
        std::atomic<bool> Cancel{false};
        std::atomic<int> State{HintSearching};
        std::thread Worker;
        Report Found;  // written by the worker before State
    };
    static void Run(Job& job, LevelRecord level, std::chrono::milliseconds budget);
    void ReapFinished();

    std::chrono::milliseconds budget;
    std::vector<std::unique_ptr<Job>> jobs;  // the current job is the last one
    bool current = false;
};

}  // namespace vaskel

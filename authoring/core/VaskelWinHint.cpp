// SPDX-License-Identifier: MIT
#include "authoring/core/VaskelWinHint.h"

#include <exception>
#include <string>

#include "authoring/core/VaskelChestReach.h"
#include "engine/VaskelMapSetInMemory.h"
#include "session/VaskelFrame.h"
#include "session/VaskelGameFlow.h"
#include "tools/solver/VaskelSolver.h"

namespace vaskel {

std::vector<RouteStep> TraceRoute(const LevelRecord& level, const std::vector<ScriptCommand>& script, bool guards,
                                  uint32_t seed) {
    std::vector<RouteStep> route;
    if (script.empty()) {
        return route;
    }
    // Set up as the solver and the runner set up a test game of one level.
    MapSetInMemory levels("Hint", {level});
    GameState g;
    // g keeps only a pointer, so levels has to live as long as g is used.
    g.Levels = &levels;
    // The seed and the guards flag have to be those the script was found with; otherwise the
    // replay can take another course and the noted cells would be wrong.
    g.Random.seed(seed);
    g.Options.SoundOn = true;
    InitGameScreen(g);
    g.Game.MapSetName = "Hint";
    g.Game.LevelNumber = 1;
    PlayDesignerLevel(g);
    g.Events.clear();
    ScriptPlayer player(script, !guards);
    size_t next = 0;
    const int lastTick = script.back().Tick;
    // The script must be in rising order of Tick, starting at 1 or later. next only moves forward,
    // so a command whose tick has already passed would never match, and no later step would be
    // noted.
    for (int tick = 1; tick <= lastTick && next < script.size(); ++tick) {
        for (; next < script.size() && script[next].Tick == tick; ++next) {
            RouteStep step;
            step.Tick = tick;
            step.Command = script[next].Command;
            // The position is taken before RunTick plays this tick. Adding half a cell rounds to
            // the nearest one: with cells 20 wide, 49 from the left edge gives column 2 and 50
            // gives column 3.
            step.Col = (g.Game.Hero.X - PlayFieldLeft + CellWidth / 2) / CellWidth;
            step.Row = (g.Game.Hero.Y - PlayFieldTop + CellHeight / 2) / CellHeight;
            route.push_back(step);
        }
        player.RunTick(g, tick);
        g.Events.clear();
    }
    return route;
}

std::vector<std::string> RouteLines(const std::vector<RouteStep>& route) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < route.size(); ++i) {
        const RouteStep& step = route[i];
        const char* what = "wait";
        switch (step.Command) {
            case cmdMoveLeft: what = "run left"; break;
            case cmdMoveRight: what = "run right"; break;
            case cmdMoveUp: what = "climb up"; break;
            case cmdMoveDown: what = "go down"; break;
            case cmdDigLeft: what = "dig left"; break;
            case cmdDigRight: what = "dig right"; break;
            default: break;
        }
        lines.push_back(std::to_string(i + 1) + ". at (" + std::to_string(step.Col + 1) + "," +
                        std::to_string(step.Row + 1) + "): " + what);
    }
    return lines;
}

WinHintSearch::WinHintSearch(std::chrono::milliseconds budget_) : budget(budget_) {}

WinHintSearch::~WinHintSearch() {
    // All jobs are told to stop before the first join, so they wind down side by side. Each
    // running thread must be joined, since destroying a joinable std::thread ends the program.
    for (auto& job : jobs) {
        job->Cancel = true;
    }
    for (auto& job : jobs) {
        if (job->Worker.joinable()) {
            job->Worker.join();
        }
    }
}

void WinHintSearch::Start(const LevelRecord& level) {
    Drop();
    ReapFinished();
    // The worker keeps a reference to its Job, so each Job has its own allocation and does not
    // move when the vector grows. The level is copied into the thread.
    jobs.push_back(std::make_unique<Job>());
    Job& job = *jobs.back();
    job.Worker = std::thread(&WinHintSearch::Run, std::ref(job), level, budget);
    current = true;
}

void WinHintSearch::Drop() {
    if (current) {
        // Only the flag is set, without waiting; the job stays in the list until ReapFinished or
        // the destructor joins it.
        jobs.back()->Cancel = true;
        current = false;
    }
}

WinHintSearch::Outcome WinHintSearch::Poll() {
    if (!current) {
        return HintIdle;
    }
    return static_cast<Outcome>(jobs.back()->State.load());
}

WinHintSearch::Report WinHintSearch::LatestReport() {
    const Outcome outcome = Poll();
    if (outcome == HintIdle || outcome == HintSearching) {
        return Report{};
    }
    return jobs.back()->Found;  // written before the state that Poll read
}

// Run stores the final state as its last act, so the join hardly waits. The current job must be
// dropped first, as Start does, or jobs.back() could stand for another search.
void WinHintSearch::ReapFinished() {
    for (auto it = jobs.begin(); it != jobs.end();) {
        if ((*it)->State.load() != HintSearching) {
            if ((*it)->Worker.joinable()) {
                (*it)->Worker.join();
            }
            it = jobs.erase(it);
        } else {
            ++it;
        }
    }
}

WinHintSearch::Report WinHintSearch::Search(LevelRecord level, std::chrono::milliseconds budget,
                                            const std::atomic<bool>* cancel) {
    // The solver plays the level from memory: nothing is written.
    Report report;
    report.Result = HintGaveUp;
    try {
        level.SolveCount = 0;
        report.LevelHasGuards = CountTiles(level.Grid, TileGuard, LevelRows) > 0;
        SolverLimits limits;
        limits.MaxExpansions = 1000000;
        // One deadline serves both solver runs: if the first takes 1500 of 4000 ms, the run with
        // guards has 2500 left.
        limits.Deadline = std::chrono::steady_clock::now() + budget;
        limits.Cancel = cancel;
        const SolverResult result = SolveLevel(level, 1, limits);
        if (result.Solved) {
            report.Result = HintWon;
            report.Route = TraceRoute(level, result.Script, false, limits.Seed);
            // When the run with guards finds nothing, the result and the route of the first run
            // stay.
            if (report.LevelHasGuards && !SolverShouldStop(limits)) {
                // The rest of the time goes to a win with the guards in play.
                limits.Guards = true;
                const SolverResult guarded = SolveLevel(level, 1, limits);
                if (guarded.Solved) {
                    report.Result = HintWonWithGuards;
                    report.Route = TraceRoute(level, guarded.Script, true, limits.Seed);
                }
            }
        } else if (result.Expansions < limits.MaxExpansions && !SolverShouldStop(limits)) {
            // Every way was tried before the time was over.
            report.Result = HintNotWon;
        }
        if (report.Result == HintNotWon || report.Result == HintGaveUp) {
            report.UnreachableChests = UnreachableChests(level.Grid);
        }
    } catch (const std::exception&) {
        report = Report{};
        report.Result = HintGaveUp;  // a hint that cannot be worked out is no hint
    }
    return report;
}

void WinHintSearch::Run(Job& job, LevelRecord level, std::chrono::milliseconds budget) {
    // The store to the atomic State publishes Found. In the other order the window could copy a
    // report still being written. State is set after a cancelled search too, so ReapFinished can
    // remove its job.
    job.Found = Search(level, budget, &job.Cancel);
    job.State = job.Found.Result;
}

}  // namespace vaskel

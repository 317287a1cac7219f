// The designer's hint whether a level can be won: the project's solver run on
// a copy of the level in a worker thread, with the guards taken out.
//
// The worker has a copy of the level, a program folder of its own and its own
// game state, so it shares nothing with the window but two atomic flags. A
// search is given up after its time budget and dropped as soon as the level
// changes; the window asks for the outcome with Poll and never waits for it.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

class WinHintSearch {
public:
    // HintNotWon: the search ran out of moves to try. HintGaveUp: its time
    // or its share of moves was over first, so nothing is known.
    enum Outcome { HintIdle, HintSearching, HintWon, HintNotWon, HintGaveUp };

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

private:
    struct Job {
        std::atomic<bool> Cancel{false};
        std::atomic<int> State{HintSearching};
        std::thread Worker;
    };
    static void Run(Job& job, LevelRecord level, std::chrono::milliseconds budget);
    void ReapFinished();

    std::chrono::milliseconds budget;
    std::vector<std::unique_ptr<Job>> jobs;  // the current job is the last one
    bool current = false;
};

}  // namespace vaskel

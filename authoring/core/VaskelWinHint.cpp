#include "authoring/core/VaskelWinHint.h"

#include <exception>
#include <string>

#include "tools/solver/VaskelSolver.h"

namespace vaskel {

WinHintSearch::WinHintSearch(std::chrono::milliseconds budget_) : budget(budget_) {}

WinHintSearch::~WinHintSearch() {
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
    jobs.push_back(std::make_unique<Job>());
    Job& job = *jobs.back();
    job.Worker = std::thread(&WinHintSearch::Run, std::ref(job), level, budget);
    current = true;
}

void WinHintSearch::Drop() {
    if (current) {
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

void WinHintSearch::Run(Job& job, LevelRecord level, std::chrono::milliseconds budget) {
    // The solver plays the level from memory: nothing is written.
    Outcome outcome = HintGaveUp;
    try {
        level.SolveCount = 0;
        SolverLimits limits;
        limits.MaxExpansions = 1000000;
        limits.Deadline = std::chrono::steady_clock::now() + budget;
        limits.Cancel = &job.Cancel;
        const SolverResult result = SolveLevel(level, 1, limits);
        if (result.Solved) {
            outcome = HintWon;
        } else if (result.Expansions < limits.MaxExpansions && !SolverShouldStop(limits)) {
            // Every way was tried before the time was over.
            outcome = HintNotWon;
        }
    } catch (const std::exception&) {
        outcome = HintGaveUp;  // a hint that cannot be worked out is no hint
    }
    job.State = outcome;
}

}  // namespace vaskel

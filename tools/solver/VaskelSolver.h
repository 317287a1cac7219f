// SPDX-License-Identifier: MIT
// Finds a command script that wins a level, by searching the real rules,
// with the guards in play or taken out.
//
// The search branches where the hero takes a decision: standing exactly on a
// cell, not in a free fall, the tick before his next step. From there each
// move is played on a copy of the game until the next such point: a step
// (left, right, up, down), a dig-and-drop (dig beside him, then step into the
// hole and fall through), a plain dig (the first pit of a two-wide trench
// through thick floor, or a pit he steps into to walk on sideways), or a wait
// beside an open hole. The bottom row is dug like any floor, as the game
// allows. Game states met before (the hero, the grid, the holes with their
// timers taken coarsely) are not searched again: their prints are kept in a
// table of fixed size, and the points still waiting to be searched are
// capped, so a search stays under about 100 MB however long it runs. A
// best-first order prefers fewer chests left, a short walk to the next chest
// (or to the top row once all are taken), fewer ticks and fewer holes; it is
// tried with holes dear, with open holes cheap and with holes a little dear,
// each first briefly under every seed, then at length.
//
// With the guards in play the game is still deterministic: the one random
// generator is seeded as the runner seeds it, and each decision point keeps
// how many numbers were drawn on the way, so it can be set up again. A move
// in which the hero loses a life is dropped, so a win found is a win without
// a death. Waiting (for a guard to pass or to fall into a hole) is tried
// wherever a guard is near. A hole dug as a trap is tried only where some
// guard could come to it before it closes, by a map of where the guards can
// go that is worked out once for the level (tools/solver/VaskelGuardReach.h);
// the brief tries dig traps only for a guard close by, or none.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "session/VaskelScript.h"

namespace vaskel {

struct SolverLimits {
    int MaxExpansions = 200000;  // decision points searched before giving up
    int MaxTicksPerMove = 600;   // a command that leads nowhere in this many ticks is dropped
    bool Explain = false;        // on failure, draw on stderr where the hero got and what was left
    bool Guards = false;         // true plays with the guards; false takes them out when the level starts
    uint32_t Seed = 1;           // the random generator's seed, as the runner's --seed
    bool Digging = true;         // false: the hero never digs (does the level need digging?)
    // false: a trap is dug wherever the hero stands, also where no guard can
    // come before the hole closes (what the search did before it knew that).
    bool SkipUselessTraps = true;
    // The search also gives up at this time, or as soon as *Cancel turns true
    // (a search run beside the level designer is dropped when the level changes).
    std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
    const std::atomic<bool>* Cancel = nullptr;
};

// Whether the limits say to stop now, before the expansions are used up.
bool SolverShouldStop(const SolverLimits& limits);

struct SolverResult {
    bool Solved = false;
    int Ticks = 0;          // tick in which the level was won
    int Expansions = 0;     // decision points searched
    uint32_t Seed = 1;      // the seed the script wins under
    std::vector<ScriptCommand> Script;
};

// Searches a win of the level, played from memory as level `number` of a
// test game (the number is what the game shows; it changes nothing in play).
// Nothing is read or written.
SolverResult SolveLevel(const LevelRecord& level, int number, const SolverLimits& limits);

// The same under each of the seeds, until a win is found that `accept` (when
// given) takes; the result names the seed. The cheap first order of the
// search is tried under every seed before the dearer ones, so a level that
// one seed makes hard costs little when another makes it easy. The
// expansions are counted over all the tries.
SolverResult SolveLevelUnderSeeds(const LevelRecord& level, int number, const SolverLimits& limits,
                                  const std::vector<uint32_t>& seeds,
                                  const std::function<bool(const SolverResult&)>& accept = {});

// The same for level `number` of the set whose file lies in the program
// folder (as "Level Maps/<set>.lms"), read once; a level that cannot be
// read is not won.
SolverResult SolveLevel(const std::filesystem::path& programFolder, const std::string& set, int number,
                        const SolverLimits& limits);

// The script as the text of a solution file, with comment lines on top.
std::string FormatSolution(const std::vector<std::string>& heading, const std::vector<ScriptCommand>& script);

}  // namespace vaskel

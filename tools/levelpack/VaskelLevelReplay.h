// SPDX-License-Identifier: MIT
// Plays a level of a map set file with a command script the way the headless
// runner does with --level N --seed S (and --no-guards for a guard-free
// proof): a fresh game screen with the generator seeded, the designer's test
// game of that level, then from tick 1 on, tick by tick, the script's commands
// of the tick followed by one frame tick.
//
// The map set file is copied into a temporary program folder first, since a
// won level writes its solve count back into the file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "session/VaskelScript.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

// A program folder of its own under the system's temporary folder, holding
// "Level Maps"; removed with everything in it when the object goes.
class ScratchProgramFolder {
public:
    ScratchProgramFolder();
    ~ScratchProgramFolder();
    ScratchProgramFolder(const ScratchProgramFolder&) = delete;
    ScratchProgramFolder& operator=(const ScratchProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Copies a map set file in as "Level Maps/<set>.lms".
    void AddMapSet(const std::filesystem::path& lmsFile, const std::string& set) const;

private:
    std::filesystem::path path_;
};

struct ReplayOutcome {
    bool Won = false;            // CompleteLevel ran: the "LevelComplete" sound was played
    bool Died = false;           // the hero lost a life
    int Ticks = 0;               // ticks run until the level ended or the replay gave up
    GameStatus FinalStatus = GameStatus::None;  // the game status when the replay stopped
    int32_t SolveCountBefore = 0;
    int32_t SolveCountAfter = 0;  // the record's solve count in the file after the replay
};

struct ReplaySetup {
    bool Guards = false;  // false: the guards are taken out when the level starts
    uint32_t Seed = 1;    // the random generator's seed
    // When set, shown the game after every tick played (to measure a route).
    std::function<void(const GameState&)> EveryTick;
};

// Replays the script on level `number` of the set in the program folder.
// Gives up extraTicks after the script's last command.
ReplayOutcome ReplayLevel(const std::filesystem::path& programFolder, const std::string& set, int number,
                          const std::vector<ScriptCommand>& script, int extraTicks = 3000,
                          const ReplaySetup& setup = ReplaySetup());

}  // namespace vaskel

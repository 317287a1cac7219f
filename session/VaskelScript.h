// SPDX-License-Identifier: MIT
// Command scripts: lines "TICK COMMAND" that say which game command reaches the
// game screen before which tick. Blank lines and lines starting with # are ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

struct ScriptCommand {
    int Tick = 0;
    GameCommand Command = cmdNone;
};

struct ScriptError {
    int Line = 0;          // 1-based line number of the bad line
    std::string Message;   // names the line
};

// Parses a script. Returns false and fills error at the first bad line.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError* error = nullptr);

// Replays a script against a game one tick at a time, as the runner does.
class ScriptPlayer {
public:
    // noGuards takes the guards out of play at every level start.
    ScriptPlayer(std::vector<ScriptCommand> commands, bool noGuards);

    // Delivers every command of tick (in script order), then runs one tick.
    // Ticks normally come one after the other; the commands are then found
    // by walking the script once.
    void RunTick(GameState& g, int tick);

private:
    std::vector<ScriptCommand> commands_;  // by tick, script order within a tick
    size_t next_ = 0;                      // first command not yet passed
    bool noGuards_ = false;
};

}  // namespace vaskel

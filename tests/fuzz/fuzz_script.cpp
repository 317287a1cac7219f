// SPDX-License-Identifier: MIT
// Command scripts of any text: a script that parses writes back to text that
// parses to the same commands.
#include "engine/VaskelKeys.h"
#include "session/VaskelScript.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vaskel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    ScriptError error;
    if (!ParseScript(text, commands, &error)) {
        // A refused text is a normal outcome as long as the error names a line, counted from 1,
        // and a message.
        fuzz::Check(error.Line >= 1 && !error.Message.empty(), "a refusal without a line");
        return 0;
    }
    std::string written;
    for (const ScriptCommand& command : commands) {
        fuzz::Check(command.Tick >= 0, "tick");
        // One command to a line, tick first: a move left at tick 70 becomes "70 cmdMoveLeft".
        written += std::to_string(command.Tick) + " " + GameCommandName(command.Command) + "\n";
    }
    std::vector<ScriptCommand> again;
    fuzz::Check(ParseScript(written, again, &error), "written script parses");
    // Equal counts are needed before the loop, which indexes again by the size of commands.
    fuzz::Check(again.size() == commands.size(), "script read again");
    for (size_t i = 0; i < commands.size(); ++i) {
        // Only the commands are compared, not the texts.
        fuzz::Check(again[i].Tick == commands[i].Tick && again[i].Command == commands[i].Command, "command");
    }
    return 0;
}

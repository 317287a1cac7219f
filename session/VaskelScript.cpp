// SPDX-License-Identifier: MIT
#include "session/VaskelScript.h"

#include <algorithm>
#include <charconv>

#include "engine/VaskelEvents.h"
#include "engine/VaskelKeys.h"
#include "engine/VaskelLevel.h"
#include "session/VaskelControls.h"
#include "session/VaskelFrame.h"

namespace vaskel {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError* error) {
    std::vector<ScriptCommand> parsed;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = Trim(text.substr(start, end - start));
        ++lineNumber;
        start = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto fail = [&](const std::string& why) {
            if (error) {
                error->Line = lineNumber;
                error->Message = "line " + std::to_string(lineNumber) + ": " + why + ": " + std::string(line);
            }
            return false;
        };
        size_t gap = 0;
        while (gap < line.size() && !IsBlank(line[gap])) {
            ++gap;
        }
        const std::string_view tickText = line.substr(0, gap);
        const std::string_view name = Trim(line.substr(gap));
        int tick = 0;
        const auto result = std::from_chars(tickText.data(), tickText.data() + tickText.size(), tick);
        if (result.ec != std::errc() || result.ptr != tickText.data() + tickText.size() || tick < 0) {
            return fail("expected a tick number");
        }
        GameCommand command = cmdNone;
        if (name.empty() || !GameCommandFromName(name, command)) {
            return fail("expected a command name");
        }
        parsed.push_back(ScriptCommand{tick, command});
    }
    commands = std::move(parsed);
    return true;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, bool noGuards)
    : commands_(std::move(commands)), noGuards_(noGuards) {
    // Every command is sent at its own tick, wherever it stands in the
    // script; the commands of one tick keep the script's order.
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.Tick < b.Tick; });
}

namespace {

// As on the game screen, a file that cannot be written abandons the one action
// that wrote it; the player sees the message and the game goes on.
template <typename Action>
void ReportFileErrors(GameState& g, Action action) {
    try {
        action();
    } catch (const FileError& error) {
        ReportMessage(g, error.what());
    }
}

}  // namespace

void ScriptPlayer::RunTick(GameState& g, int tick) {
    const auto earlier = [](const ScriptCommand& command, int t) { return command.Tick < t; };
    if (next_ > 0 && commands_[next_ - 1].Tick >= tick) {
        // A tick again or further back: look it up.
        next_ = static_cast<size_t>(
            std::lower_bound(commands_.begin(), commands_.end(), tick, earlier) - commands_.begin());
    }
    while (next_ < commands_.size() && commands_[next_].Tick < tick) {
        ++next_;
    }
    while (next_ < commands_.size() && commands_[next_].Tick == tick) {
        const GameCommand command = commands_[next_].Command;
        ++next_;
        ReportFileErrors(g, [&] { HandleGameCommand(g, command); });
    }
    const GameStatus before = g.Game.Status;
    ReportFileErrors(g, [&] { RunFrameTick(g); });
    // A level starts in the tick that ends the wipe-in.
    if (noGuards_ && before == GameStatus::Loading && g.Game.Status == GameStatus::Ready) {
        RemoveGuards(g);
    }
}

}  // namespace vaskel

// The program's command line: a few options read before any window opens.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vaskel {

struct CommandLine {
    enum class Action {
        Play,     // start the game
        Help,     // print the usage and end (exit 0)
        Version,  // print the version and end (exit 0)
        Misuse,   // print the problem and the usage and end (exit 2)
    };
    Action What = Action::Play;
    // The display mode for this run only; the stored choice when empty.
    std::optional<bool> FullScreen;
    // What was wrong with the command line, for Misuse.
    std::string Problem;
};

// Reads the arguments that follow the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string UsageText(const std::string& programName);
// The text of --version.
std::string VersionText();

}  // namespace vaskel

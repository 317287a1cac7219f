// SPDX-License-Identifier: MIT
// The program's command line: a few options read before any window opens,
// and the window toolkit's own options (-platform, --display, ...) passed on
// to it, so that "vaskel -platform offscreen" works as for any Qt program.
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
        Misuse,   // print the problem on one line and end (exit 2)
    };
    Action What = Action::Play;
    // The display mode for this run only; the stored choice when empty.
    std::optional<bool> FullScreen;
    // What was wrong with the command line, for Misuse.
    std::string Problem;
    // The toolkit's options given, each as "-name" followed by its value if
    // it takes one, in the order given: the arguments the toolkit is started
    // with after the program's name.
    std::vector<std::string> ToolkitArguments;
};

// Reads the arguments that follow the program's name. --help (or -h)
// anywhere asks for the help, whatever else is wrong; options may be
// written with one dash or two, a value after the option or after "=".
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The program's name for messages: the last part of how it was started
// ("/usr/games/vaskel" gives "vaskel"), "vaskel" when that is empty.
std::string ProgramName(const std::string& startedAs);

// The text of --help.
std::string UsageText(const std::string& programName);
// The one line printed for a misuse: the problem and where to look.
std::string MisuseText(const std::string& programName, const std::string& problem);
// The text of --version: the version and the licence.
std::string VersionText();

}  // namespace vaskel

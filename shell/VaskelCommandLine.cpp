#include "shell/VaskelCommandLine.h"

#ifndef VASKEL_VERSION
#define VASKEL_VERSION "unknown"
#endif

namespace vaskel {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            line.What = CommandLine::Action::Help;
            return line;
        }
        if (argument == "--version") {
            line.What = CommandLine::Action::Version;
            return line;
        }
        if (argument == "--windowed" || argument == "--fullscreen") {
            const bool fullScreen = argument == "--fullscreen";
            if (line.FullScreen && *line.FullScreen != fullScreen) {
                line.What = CommandLine::Action::Misuse;
                line.Problem = "choose either --windowed or --fullscreen, not both";
                return line;
            }
            line.FullScreen = fullScreen;
            continue;
        }
        line.What = CommandLine::Action::Misuse;
        line.Problem = (argument.size() > 1 && argument[0] == '-' ? "unknown option: " : "unexpected argument: ") +
                       argument;
        return line;
    }
    return line;
}

std::string UsageText(const std::string& programName) {
    return "Usage: " + programName +
           " [--windowed | --fullscreen]\n"
           "Vaskel: run, climb and dig for the chests while the guards give chase.\n"
           "\n"
           "Options:\n"
           "  --windowed     play in a window this time, whatever was chosen on the intro screen\n"
           "  --fullscreen   play on the whole screen this time\n"
           "  --help         show this text and end\n"
           "  --version      show the version and end\n"
           "\n"
           "The settings, high scores, saved games and map sets are kept beside the\n"
           "program where it may write there, otherwise in $XDG_DATA_HOME/vaskel\n"
           "(~/.local/share/vaskel when XDG_DATA_HOME is not set).\n";
}

std::string VersionText() { return std::string("Vaskel ") + VASKEL_VERSION + "\n"; }

}  // namespace vaskel

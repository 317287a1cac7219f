// SPDX-License-Identifier: MIT
// The program's command line, read with Qt's parser before the application
// object exists: --help and --version need no display. The toolkit's own
// options are known here too, so that they are not taken for mistakes, and
// handed on to the toolkit in the one form it reads ("-name value").
#include "shell/VaskelCommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#ifndef VASKEL_VERSION
// Used when the build defines no version itself; VersionText then prints "Vaskel unknown".
#define VASKEL_VERSION "unknown"
#endif

namespace vaskel {

namespace {

// Name is written without dashes, as OptionName returns it, so the two can be compared directly.
// TakesValue decides whether the argument after the option belongs to it.
struct ToolkitOption {
    const char* Name;
    bool TakesValue;
};

// The options Qt's application objects read on every platform, and those of
// the X11 platform the game runs on.
constexpr ToolkitOption ToolkitOptions[] = {
    {"platform", true},      {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},    {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},       {"style", true},              {"stylesheet", true},    {"display", true},
    {"geometry", true},      {"title", true},              {"name", true},          {"visual", true},
    {"reverse", false},      {"widgetcount", false},       {"nograb", false},       {"dograb", false},
    {"sync", false},
};

// Q and S use the locale's 8-bit encoding in both directions, so text from the command line goes
// through Qt and back in the encoding it came in.
QString Q(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }
std::string S(const QString& text) { return text.toLocal8Bit().toStdString(); }

// An option's name as written: without its one or two dashes and any "=value".
std::string OptionName(const std::string& argument) {
    // rfind with position 0 tests only the start of the string. For "--style=x" start is 2 and "="
    // stands at 7, so 5 characters are taken: "style".
    const size_t start = argument.rfind("--", 0) == 0 ? 2 : 1;
    return argument.substr(start, argument.find('=') == std::string::npos ? std::string::npos
                                                                          : argument.find('=') - start);
}

// A lone "-" is an ordinary argument, and "--" ends the options.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-' && argument != "--"; }

}  // namespace

// The checks run in a fixed order and each returns at once: help, a failed parse, a stray
// argument, the version, both display switches together. So "--version extra" is a misuse, while
// "--version --windowed --fullscreen" gives the version. ToolkitArguments is filled only when the
// action stays Play.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    QCommandLineParser parser;
    // "-platform" is one option, as Qt programs write it, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption windowed(QStringLiteral("windowed"));
    const QCommandLineOption fullScreen(QStringLiteral("fullscreen"));
    for (const QCommandLineOption* option : {&help, &version, &windowed, &fullScreen}) {
        parser.addOption(*option);
    }
    // Built in the order of ToolkitOptions, so that toolkit[k] and ToolkitOptions[k] are the same
    // option; the last loop relies on this.
    std::vector<QCommandLineOption> toolkit;
    for (const ToolkitOption& option : ToolkitOptions) {
        toolkit.emplace_back(QString::fromLatin1(option.Name));
        if (option.TakesValue) {
            // The value name is what makes the parser expect a value; without one the option is a
            // plain switch. The word itself is not shown, since UsageText writes the help.
            toolkit.back().setValueName(QStringLiteral("value"));
        }
        parser.addOption(toolkit.back());
    }

    // The parser takes the first entry for the program's name and skips it; without this one the
    // first real argument would be lost.
    QStringList all{QStringLiteral("vaskel")};
    for (const std::string& argument : arguments) {
        all << Q(argument);
    }
    // Unlike process(), parse() only reports failure and leaves the message and the exit to the
    // caller.
    const bool parsed = parser.parse(all);

    // --help anywhere wins, even over a mistake elsewhere on the line.
    for (const std::string& argument : arguments) {
        // After "--" everything is a plain argument, so a "--help" there asks for nothing.
        if (argument == "--") {
            break;
        }
        if (argument == "-h" || argument == "--h" || argument == "-help" || argument == "--help") {
            line.What = CommandLine::Action::Help;
            return line;
        }
    }

    if (!parsed) {
        line.What = CommandLine::Action::Misuse;
        // The first argument at fault, as the player wrote it.
        const QStringList unknown = parser.unknownOptionNames();
        // Stops at the first problem found. The walk has to pair options with their values as the
        // parser did, or it would blame the wrong argument.
        for (size_t i = 0; i < arguments.size() && line.Problem.empty(); ++i) {
            const std::string& argument = arguments[i];
            if (argument == "--") {
                break;
            }
            if (!IsOption(argument)) {
                continue;
            }
            const std::string name = OptionName(argument);
            const bool hasValue = argument.find('=') != std::string::npos;
            if (unknown.contains(Q(name))) {
                line.Problem = "unknown option: " + argument;
                continue;
            }
            // The parser knows these names, so "--windowed=yes" is not among the unknown ones and
            // must be caught here.
            for (const QCommandLineOption* option : {&help, &version, &windowed, &fullScreen}) {
                if (hasValue && option->names().contains(Q(name))) {
                    line.Problem = "unknown option: " + argument;  // a switch with a value
                }
            }
            for (const ToolkitOption& option : ToolkitOptions) {
                if (name != option.Name) {
                    continue;
                }
                if (!option.TakesValue && hasValue) {
                    line.Problem = "unknown option: " + argument;
                } else if (option.TakesValue && !hasValue && i + 1 == arguments.size()) {
                    // Only an option at the very end can lack its value; anywhere else the next
                    // argument is taken for it, even one that starts with a dash.
                    line.Problem = "the option " + argument + " needs a value";
                } else if (option.TakesValue && !hasValue) {
                    // In "-title -style --bad" this steps over "-style", the title, and the walk
                    // goes on to report "--bad".
                    ++i;  // its value
                }
            }
        }
        // When the walk blames no argument, the parser's own message is used.
        if (line.Problem.empty()) {
            line.Problem = S(parser.errorText());
        }
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.What = CommandLine::Action::Misuse;
        line.Problem = "unexpected argument: " + S(parser.positionalArguments().first());
        return line;
    }
    if (parser.isSet(version)) {
        line.What = CommandLine::Action::Version;
        return line;
    }
    if (parser.isSet(windowed) && parser.isSet(fullScreen)) {
        line.What = CommandLine::Action::Misuse;
        line.Problem = "choose either --windowed or --fullscreen, not both";
        return line;
    }
    // At most one of the two is set by now. With neither, FullScreen stays empty, which is
    // different from false.
    if (parser.isSet(windowed) || parser.isSet(fullScreen)) {
        line.FullScreen = parser.isSet(fullScreen);
    }
    for (size_t k = 0; k < toolkit.size(); ++k) {
        if (!parser.isSet(toolkit[k])) {
            continue;
        }
        // One dash, whichever form was typed: "--style=x" is handed on as "-style" and "x".
        const std::string dashed = std::string("-") + ToolkitOptions[k].Name;
        if (!ToolkitOptions[k].TakesValue) {
            line.ToolkitArguments.push_back(dashed);
            continue;
        }
        // An option given more than once yields a pair for each value, so none is dropped here.
        for (const QString& value : parser.values(toolkit[k])) {
            line.ToolkitArguments.push_back(dashed);
            line.ToolkitArguments.push_back(S(value));
        }
    }
    return line;
}

// A path ending in a slash leaves an empty name, which also becomes "vaskel".
std::string ProgramName(const std::string& startedAs) {
    const size_t slash = startedAs.find_last_of('/');
    const std::string name = slash == std::string::npos ? startedAs : startedAs.substr(slash + 1);
    return name.empty() ? std::string("vaskel") : name;
}

// The option list is plain text, not drawn from the parser: an option added to ParseCommandLine
// has to be added here by hand.
std::string UsageText(const std::string& programName) {
    return "Usage: " + programName +
           " [--windowed | --fullscreen] [Qt options]\n"
           "Vaskel: run, climb and dig for the chests while the guards give chase.\n"
           "\n"
           "Options:\n"
           "  --windowed     play in a window this time, whatever was chosen on the intro screen\n"
           "  --fullscreen   play on the whole screen this time\n"
           "  -h, --help     show this text and end\n"
           "  --version      show the version and the licence and end\n"
           "\n"
           "Qt's own options are accepted as well, such as -platform NAME,\n"
           "--display HOST:SCREEN, -style NAME and -reverse.\n"
           "\n"
           "A copy of the game that may write in its own folder keeps everything\n"
           "there. An installed game keeps its settings in $XDG_CONFIG_HOME/vaskel\n"
           "(~/.config/vaskel when XDG_CONFIG_HOME is not set) and the high scores,\n"
           "saved games and map sets in $XDG_DATA_HOME/vaskel (~/.local/share/vaskel).\n";
}

// A stray "foo" gives "vaskel: unexpected argument: foo (see vaskel --help)".
std::string MisuseText(const std::string& programName, const std::string& problem) {
    return programName + ": " + problem + " (see " + programName + " --help)\n";
}

std::string VersionText() {
    // The first piece must be a std::string, because two string literals cannot be joined with +.
    return std::string("Vaskel ") + VASKEL_VERSION +
           "\n"
           "The program is free software under the MIT licence; its pictures, sounds,\n"
           "music and levels are under the Creative Commons Attribution 4.0 licence\n"
           "(CC BY 4.0). The texts come with the game: LICENSE beside its sources,\n"
           "/usr/share/doc/vaskel/copyright in its package.\n";
}

}  // namespace vaskel

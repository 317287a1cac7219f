// SPDX-License-Identifier: MIT
// vaskel-runner: the game without a window.
//
//   vaskel-runner --data DIR --set NAME [--level N] [--seed S] [--ticks T]
//                 [--script FILE] [--no-guards] [--grid] [--name TEXT]
//
// DIR is laid out like the game's folder ("Level Maps/NAME.lms"; high scores go
// to "High Scores/"). Without --level the game starts as the new-game button
// starts it, with --level N as the designer's test game of level N. The state is
// printed after the start as tick 0 and after every tick, one JSON object a line.
// Sound effects are on (they appear as events), music is off, the game speed
// and the keys are the defaults; the options file is written only when a
// command changes a setting.
//
// Options are read with Qt's parser: one dash or two, a value after the
// option or after "="; --help anywhere prints the usage and ends with 0.
// Numbers are range-checked, a set name is at most 20 characters long as
// the game stores it, and the script must be a regular file of at
// most 16 MB.
//
// Exit codes: 0 done, 2 bad arguments or script, 3 map set missing or
// unreadable, or its starting level without exactly one hero.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include "data/VaskelFileIO.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelOptions.h"
#include "engine/VaskelKeys.h"
#include "session/VaskelSession.h"
#include "session/VaskelHeadlessScreen.h"
#include "tools/runner/VaskelRunnerOutput.h"

namespace {

using namespace vaskel;

struct RunnerOptions {
    std::string DataDir;
    std::string SetName;
    int Level = 0;  // 0: a new game from level 1
    unsigned long Seed = 1;
    long Ticks = 1000;
    std::string ScriptFile;
    bool NoGuards = false;
    bool Grid = false;
    std::string Name;
};

constexpr const char* UsageText =
    "Usage: vaskel-runner --data DIR --set NAME [--level N] [--seed S] [--ticks T]\n"
    "                     [--script FILE] [--no-guards] [--grid] [--name TEXT]\n"
    "Plays a level of a map set without a window and prints the state after\n"
    "every tick as one JSON object a line.\n"
    "\n"
    "  --data DIR      the game's folder: Level Maps/NAME.lms, High Scores/\n"
    "  --set NAME      the map set, at most 20 characters\n"
    "  --level N       the designer's test game of level N (default: a new game)\n"
    "  --seed S        the random seed, 0 to 4294967295 (default 1)\n"
    "  --ticks T       the ticks to play (default 1000)\n"
    "  --script FILE   the commands to give: lines of \"TICK COMMAND\"\n"
    "  --no-guards     the level without its guards\n"
    "  --grid          the level's cells in every line\n"
    "  --name TEXT     the name a high score is entered with\n"
    "  -h, --help      show this text and end\n"
    "\n"
    "Exit codes: 0 done, 2 bad arguments or script, 3 map set missing or\n"
    "unreadable, or its starting level without exactly one hero.\n";

// A mistake on the command line: one line on the standard error.
void Misuse(const std::string& problem) {
    std::cerr << "vaskel-runner: " << problem << " (see vaskel-runner --help)\n";
}

// The largest script the runner reads: far more than a run of the longest
// level needs, and a limit for a file that is no script at all.
constexpr size_t MaxScriptBytes = 16 * 1024 * 1024;

// A whole number written with digits only (no sign, no spaces) from min to
// max; anything else, a number too large for any type included, is refused.
bool ParseNumber(const char* text, uint64_t min, uint64_t max, uint64_t& value) {
    if (*text == '\0') {
        return false;
    }
    value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            return false;
        }
        const unsigned digit = static_cast<unsigned>(*c - '0');
        if (digit > max || value > (max - digit) / 10) {
            return false;  // past max, before it could wrap
        }
        value = value * 10 + digit;
    }
    return value >= min;
}

struct NumberOption {
    const char* Name;
    uint64_t Min;
    uint64_t Max;
};

// The numbers the runner takes, each with the range the game can hold: a
// level number and a tick are 32-bit counts, the seed seeds a 32-bit generator.
constexpr NumberOption NumberOptions[] = {
    {"--level", 1, INT32_MAX},
    {"--seed", 0, UINT32_MAX},
    {"--ticks", 0, INT32_MAX},
};

enum class Parsed { Run, Help, Misuse };

// Reads the command line with Qt's parser; --help anywhere wins. A mistake
// is reported on the standard error.
Parsed ParseArguments(int argc, char** argv, RunnerOptions& options) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption set(QStringLiteral("set"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption script(QStringLiteral("script"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption name(QStringLiteral("name"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption noGuards(QStringLiteral("no-guards"));
    const QCommandLineOption grid(QStringLiteral("grid"));
    std::vector<QCommandLineOption> numbers;
    for (const NumberOption& option : NumberOptions) {
        numbers.emplace_back(QString::fromLatin1(option.Name + 2), QString(), QStringLiteral("N"));
    }
    for (const QCommandLineOption* option : {&help, &data, &set, &script, &name, &noGuards, &grid}) {
        parser.addOption(*option);
    }
    for (const QCommandLineOption& option : numbers) {
        parser.addOption(option);
    }
    const bool parsed = parser.parse(arguments);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            break;
        }
        if (arg == "-h" || arg == "--h" || arg == "-help" || arg == "--help") {
            return Parsed::Help;
        }
    }
    if (!parsed) {
        std::string problem = parser.errorText().toLocal8Bit().toStdString();
        if (!problem.empty() && problem.back() == '.') {
            problem.pop_back();  // the line goes on after it
        }
        Misuse(problem);
        return Parsed::Misuse;
    }
    if (!parser.positionalArguments().isEmpty()) {
        Misuse("unexpected argument: " + parser.positionalArguments().first().toLocal8Bit().toStdString());
        return Parsed::Misuse;
    }
    const auto text = [&parser](const QCommandLineOption& option) {
        return parser.value(option).toLocal8Bit().toStdString();
    };
    options.DataDir = text(data);
    options.SetName = text(set);
    options.ScriptFile = text(script);
    options.Name = text(name);
    options.NoGuards = parser.isSet(noGuards);
    options.Grid = parser.isSet(grid);
    for (size_t k = 0; k < numbers.size(); ++k) {
        if (!parser.isSet(numbers[k])) {
            continue;
        }
        const NumberOption& option = NumberOptions[k];
        const std::string value = text(numbers[k]);
        uint64_t number = 0;
        if (!ParseNumber(value.c_str(), option.Min, option.Max, number)) {
            Misuse(std::string(option.Name) + " needs a number from " + std::to_string(option.Min) + " to " +
                   std::to_string(option.Max) + ", not \"" + value + "\"");
            return Parsed::Misuse;
        }
        if (k == 0) {
            options.Level = static_cast<int>(number);
        } else if (k == 1) {
            options.Seed = static_cast<unsigned long>(number);
        } else {
            options.Ticks = static_cast<long>(number);
        }
    }
    if (!parser.isSet(data) || !parser.isSet(set)) {
        Misuse("--data and --set are required");
        return Parsed::Misuse;
    }
    if (options.SetName.size() > ShortStringCapacity) {
        // The game stores a set's name in 20 bytes: a longer one would play
        // (and score) the set of its first 20 characters.
        Misuse("the map set name \"" + options.SetName + "\" is longer than " +
               std::to_string(ShortStringCapacity) + " characters");
        return Parsed::Misuse;
    }
    return Parsed::Run;
}

// Reads the script: a regular file of at most MaxScriptBytes. A named pipe,
// a device or a folder is refused without waiting on it. Returns false with
// the message in problem.
bool ReadScript(const std::string& file, std::string& text, std::string& problem) {
    std::vector<uint8_t> bytes;
    int err = 0;
    if (!ReadFileStart(file, MaxScriptBytes + 1, bytes, &err)) {
        problem = "cannot read the script " + file + ": " + FileReasonText(err);
        return false;
    }
    if (bytes.size() > MaxScriptBytes) {
        problem = "the script " + file + " is larger than " + std::to_string(MaxScriptBytes) + " bytes";
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    RunnerOptions options;
    switch (ParseArguments(argc, argv, options)) {
        case Parsed::Help:
            std::cout << UsageText;
            return 0;
        case Parsed::Misuse:
            return 2;
        case Parsed::Run:
            break;
    }

    std::vector<ScriptCommand> commands;
    if (!options.ScriptFile.empty()) {
        std::string text;
        std::string problem;
        if (!ReadScript(options.ScriptFile, text, problem)) {
            std::cerr << "vaskel-runner: " << problem << "\n";
            return 2;
        }
        ScriptError error;
        if (!ParseScript(text, commands, &error)) {
            std::cerr << "vaskel-runner: " << options.ScriptFile << ": " << error.Message << "\n";
            return 2;
        }
    }

    HeadlessScreen view;
    view.HighScoreName = options.Name;
    GameState g;
    view.Attach(g);
    g.ProgramFolder = options.DataDir;
    g.Random.seed(static_cast<std::mt19937::result_type>(options.Seed));
    g.Options.SoundOn = true;
    g.Options.MusicOn = false;
    g.Options.GameSpeed = DefaultGameSpeed;
    SetDefaultKeyBindings(g.Options);

    InitGameScreen(g);
    g.Game.MapSetName = ShortString(options.SetName);

    try {
        LevelCount(g.ProgramFolder, g.Game.MapSetName);
    } catch (const FileError& error) {
        std::cerr << "vaskel-runner: map set \"" << options.SetName << "\": " << error.what() << "\n";
        return 3;
    }
    {
        // The game would refuse to play it: say why and stop.
        const int32_t record = options.Level > 0 ? options.Level : 1;
        LevelRecord first;
        if (LoadLevel(g.ProgramFolder, g.Game.MapSetName, record, first)) {
            const std::string problem = PlayableLevelProblem(first.Grid, record, g.Game.MapSetName);
            if (!problem.empty()) {
                std::cerr << "vaskel-runner: " << problem << "\n";
                return 3;
            }
        }
    }

    try {
        if (options.Level > 0) {
            g.Game.LevelNumber = options.Level;
            PlayDesignerLevel(g);
        } else {
            NewGame(g);
        }
    } catch (const FileError& error) {
        // As on the game screen: the player sees the message, the game does not start.
        view.CarryOut();
        view.Events.push_back(std::string("message: ") + error.what());
    }
    view.CarryOut();
    // The events of a tick are written and forgotten; the list keeps its room.
    JsonLineWriter writer(stdout);
    writer.WriteState(0, g, view.Events, options.Grid);
    view.Events.clear();

    ScriptPlayer player(std::move(commands), options.NoGuards);
    for (long tick = 1; tick <= options.Ticks; ++tick) {
        player.RunTick(g, static_cast<int>(tick));
        view.CarryOut();
        writer.WriteState(tick, g, view.Events, options.Grid);
        view.Events.clear();
    }
    return writer.Flush() ? 0 : 1;
}

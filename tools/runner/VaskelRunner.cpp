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
// Exit codes: 0 done, 2 bad arguments or script, 3 map set missing or
// unreadable, or its starting level without exactly one hero.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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

void Usage() {
    std::cerr << "usage: vaskel-runner --data DIR --set NAME [--level N] [--seed S] [--ticks T]\n"
                 "                     [--script FILE] [--no-guards] [--grid] [--name TEXT]\n";
}

bool ParseNumber(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

bool ParseArguments(int argc, char** argv, RunnerOptions& options) {
    bool haveData = false;
    bool haveSet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long number = 0;
        if (arg == "--no-guards") {
            options.NoGuards = true;
        } else if (arg == "--grid") {
            options.Grid = true;
        } else if (!hasValue) {
            std::cerr << "vaskel-runner: " << arg << ": unknown option or missing value\n";
            return false;
        } else if (arg == "--data") {
            options.DataDir = argv[++i];
            haveData = true;
        } else if (arg == "--set") {
            options.SetName = argv[++i];
            haveSet = true;
        } else if (arg == "--script") {
            options.ScriptFile = argv[++i];
        } else if (arg == "--name") {
            options.Name = argv[++i];
        } else if (arg == "--level" || arg == "--seed" || arg == "--ticks") {
            if (!ParseNumber(argv[++i], number) || number < (arg == "--level" ? 1 : 0)) {
                std::cerr << "vaskel-runner: " << arg << " needs a number, not \"" << argv[i] << "\"\n";
                return false;
            }
            if (arg == "--level") {
                options.Level = static_cast<int>(number);
            } else if (arg == "--seed") {
                options.Seed = static_cast<unsigned long>(number);
            } else {
                options.Ticks = number;
            }
        } else {
            std::cerr << "vaskel-runner: unknown option " << arg << "\n";
            return false;
        }
    }
    if (!haveData || !haveSet) {
        std::cerr << "vaskel-runner: --data and --set are required\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    RunnerOptions options;
    if (!ParseArguments(argc, argv, options)) {
        Usage();
        return 2;
    }

    std::vector<ScriptCommand> commands;
    if (!options.ScriptFile.empty()) {
        std::ifstream file(options.ScriptFile, std::ios::binary);
        if (!file) {
            std::cerr << "vaskel-runner: cannot read the script " << options.ScriptFile << "\n";
            return 2;
        }
        std::stringstream text;
        text << file.rdbuf();
        ScriptError error;
        if (!ParseScript(text.str(), commands, &error)) {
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

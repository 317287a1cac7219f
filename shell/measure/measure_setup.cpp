// SPDX-License-Identifier: MIT
// Sets up a copy of the game for scripts/measure.sh: the game speed, the
// music and the sound in its options file and the window's size in its
// display settings, as a player would have left them and written as the game
// writes them (the keys stay the defaults); and the copy's Vaskel map set,
// the one a new game begins on, replaced by one level of the measurements'
// own, where five guards chase a hero they can never reach. Played with
// nothing but moves, that game stays in play as long as it is measured: the
// hero steps and climbs about his walled ledge, the guards run at him, drop
// through the trap doors and climb back, and nobody dies and nothing is won.
//
//   measure-setup FOLDER --speed N --music on|off --scale N
//
// FOLDER is the copy's folder, which keeps its settings and its map sets
// beside the program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelOptions.h"
#include "global/VaskelGlobal.h"
#include "shell/VaskelDisplaySettings.h"

namespace {

// The hero stands between two walls on the top floor, a ladder beside him.
// The guards, on either side, run at him over trap doors they take for
// floor, fall into the hall below and climb its ladders back up; the one
// chest is walled in under the hall's floor, so that the level is never won.
const char* const ChaseLevel =
    ".............H..............\n"
    "..G..G.....=PH=.....G..G..G.\n"
    "=H=======T=======T=======H==\n"
    ".H.......................H..\n"
    ".H.......................H..\n"
    ".H.......................H..\n"
    ".H.......................H..\n"
    ".H.......................H..\n"
    ".H.......................H..\n"
    ".H.......................H..\n"
    ".H.......................H..\n"
    ".H.......................H..\n"
    ".H.......................H..\n"
    ".H.......................H..\n"
    "============================\n"
    "=============$==============\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace vaskel;
    if (argc != 8 || std::strcmp(argv[2], "--speed") != 0 || std::strcmp(argv[4], "--music") != 0 ||
        std::strcmp(argv[6], "--scale") != 0) {
        std::fprintf(stderr, "Usage: measure-setup FOLDER --speed N --music on|off --scale N\n");
        return 2;
    }
    const int speed = std::atoi(argv[3]);
    const bool music = std::strcmp(argv[5], "on") == 0;
    const int scale = std::atoi(argv[7]);
    if (speed < SlowestGameSpeed || speed > FastestGameSpeed || (!music && std::strcmp(argv[5], "off") != 0) ||
        scale < 1 || scale > 4) {
        std::fprintf(stderr, "measure-setup: the speed is 1 to 5, the music on or off, the scale 1 to 4\n");
        return 2;
    }
    try {
        static GameState g;
        g.ProgramFolder = argv[1];
        g.ConfigFolder = argv[1];
        LoadOptions(g);
        g.Options.GameSpeed = speed;
        g.Options.MusicOn = music;
        g.Options.SoundOn = true;
        g.Options.FullScreen = false;
        SaveOptions(g);
        DisplaySettings display;
        display.WindowScale = scale;
        WriteDisplaySettings(DisplaySettingsFile(argv[1]), display);
        LevelRecord level;
        std::string problem;
        if (!ParseLevelText(ChaseLevel, level.Grid, &problem) || !RewriteMapSet(argv[1], "Vaskel", {level})) {
            std::fprintf(stderr, "measure-setup: cannot write the measuring level %s\n", problem.c_str());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "measure-setup: %s\n", error.what());
        return 1;
    }
    return 0;
}

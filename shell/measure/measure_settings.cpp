// SPDX-License-Identifier: MIT
// Sets up a copy of the game for scripts/measure.sh as a player would have
// left it: the game speed, the music and the sound in its options file, and
// the window's size in its display settings, both written as the game
// writes them. The player's other settings (the keys) stay the defaults.
//
//   measure-settings FOLDER --speed N --music on|off --scale N
//
// FOLDER is the folder the copy of the game keeps its settings in (the one
// beside the program, for a copy in a folder it may write).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "data/VaskelOptions.h"
#include "global/VaskelGlobal.h"
#include "shell/VaskelDisplaySettings.h"

int main(int argc, char** argv) {
    using namespace vaskel;
    if (argc != 8 || std::strcmp(argv[2], "--speed") != 0 || std::strcmp(argv[4], "--music") != 0 ||
        std::strcmp(argv[6], "--scale") != 0) {
        std::fprintf(stderr, "Usage: measure-settings FOLDER --speed N --music on|off --scale N\n");
        return 2;
    }
    const int speed = std::atoi(argv[3]);
    const bool music = std::strcmp(argv[5], "on") == 0;
    const int scale = std::atoi(argv[7]);
    if (speed < SlowestGameSpeed || speed > FastestGameSpeed || (!music && std::strcmp(argv[5], "off") != 0) ||
        scale < 1 || scale > 4) {
        std::fprintf(stderr, "measure-settings: the speed is 1 to 5, the music on or off, the scale 1 to 4\n");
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
    } catch (const std::exception& error) {
        std::fprintf(stderr, "measure-settings: %s\n", error.what());
        return 1;
    }
    return 0;
}

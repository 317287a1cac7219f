// SPDX-License-Identifier: MIT
// Any level and any stream of commands, played for a few thousand ticks with
// the rules checked after every tick. The first 448 bytes are the grid as a
// foreign file may hold it (any byte in any cell); each further byte is a
// command and the number of ticks until the next one.
#include "session/VaskelSession.h"
#include "session/VaskelHeadlessScreen.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/soak/VaskelInvariants.h"

using namespace vaskel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < static_cast<size_t>(LevelCells) || size > LevelCells + 4096) {
        return 0;
    }
    LevelRecord level;
    bool storedTilesOnly = true;
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            level.Grid[r][c] = data[r * LevelCols + c];
            storedTilesOnly = storedTilesOnly && level.Grid[r][c] <= TileHero;
        }
    }
    if (CountHeroTiles(level.Grid) != 1) {
        return 0;  // the game refuses it before play (the tests say so)
    }

    // A one-level set held in memory, played as the designer's test game:
    // the level changes read it again, nothing writes a high score.
    MapSetInMemory levels("Fuzz", {level});
    HeadlessScreen view;
    GameState g;
    g.Levels = &levels;
    view.Attach(g);
    g.ProgramFolder = fuzz::Folder();
    g.Options.SoundOn = true;
    g.Options.GameSpeed = 3;
    g.Random.seed(static_cast<std::mt19937::result_type>(size));
    InitGameScreen(g);
    g.Game.MapSetName = "Fuzz";
    g.Game.LevelNumber = 1;
    PlayDesignerLevel(g);
    fuzz::Check(g.Game.Status == GameStatus::Loading, "level loaded");

    static const GameCommand Commands[16] = {
        cmdMoveLeft, cmdMoveRight, cmdMoveUp,   cmdMoveDown,  cmdDigLeft,  cmdDigRight,  cmdMoveLeft,  cmdMoveRight,
        cmdDigLeft,  cmdDigRight,  cmdKillHero, cmdPause,     cmdEndGame,  cmdSkipLevel, cmdExtraLife, cmdHighScores,
    };
    size_t at = LevelCells;
    int wait = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        if (wait == 0 && at < size) {
            const uint8_t byte = data[at++];
            HandleGameCommand(g, Commands[byte & 15]);
            wait = byte >> 4;
        } else if (wait > 0) {
            --wait;
        }
        RunFrameTick(g);
        view.TakeEvents();
        const std::string broken = BrokenInvariant(g, storedTilesOnly);
        if (!broken.empty()) {
            std::fprintf(stderr, "after tick %d: %s\n", tick + 1, broken.c_str());
            fuzz::Check(false, "a rule broke");
        }
        if (g.Game.Status == GameStatus::GameOver) {
            break;
        }
    }
    return 0;
}

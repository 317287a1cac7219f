// SPDX-License-Identifier: MIT
// vaskel-soak: random play over every built-in level, with the rules checked
// after every tick.
//
//   vaskel-soak [--levels DIR] [--seconds S | --ticks T] [--seed N]
//
// DIR is the repository's levels/ folder. The sets are packed into a
// temporary game folder, and game after game is played from level after
// level as the designer's test game (no high score is written), with random
// commands. Any broken rule (see VaskelInvariants.h) ends the run with exit
// code 1 and the seed, level and tick that show it again; built with the
// sanitizers, any undefined behaviour or bad memory access ends it too.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/VaskelMapSet.h"
#include "session/VaskelHeadlessScreen.h"
#include "tools/levelpack/VaskelLevelSet.h"
#include "tools/soak/VaskelInvariants.h"

namespace {

using namespace vaskel;

struct SoakOptions {
    std::filesystem::path Levels = VASKEL_LEVELS_DIR;
    double Seconds = 60;
    long long Ticks = 0;  // 0: run for Seconds
    unsigned long Seed = 1;
};

bool ParseArguments(int argc, char** argv, SoakOptions& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const char* value = argv[i + 1];
        if (arg == "--levels") {
            options.Levels = value;
        } else if (arg == "--seconds") {
            options.Seconds = std::atof(value);
        } else if (arg == "--ticks") {
            options.Ticks = std::atoll(value);
        } else if (arg == "--seed") {
            options.Seed = std::strtoul(value, nullptr, 10);
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

struct Level {
    std::string Set;
    int Number = 0;
};

}  // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: vaskel-soak [--levels DIR] [--seconds S | --ticks T] [--seed N]\n");
        return 2;
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "vaskel-soak-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("vaskel-soak: temporary folder");
        return 2;
    }
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directories(folder / "Level Maps");

    std::vector<Level> levels;
    for (const char* set : BuiltInLevelSets) {
        std::vector<LevelSource> sources;
        std::string error;
        if (!LoadLevelSources(options.Levels / set, sources, error)) {
            std::fprintf(stderr, "vaskel-soak: %s\n", error.c_str());
            return 2;
        }
        std::vector<LevelRecord> records;
        for (const LevelSource& source : sources) {
            LevelRecord record;
            record.Grid = source.Grid;
            records.push_back(record);
            levels.push_back(Level{set, source.Number});
        }
        WriteMapSetFile(MapSetPath(folder, set), records);
    }
    if (levels.empty()) {
        std::fprintf(stderr, "vaskel-soak: no levels in %s\n", options.Levels.c_str());
        return 2;
    }

    HeadlessScreen view;
    GameState g;
    view.Attach(g);
    g.ProgramFolder = folder;
    g.Options.SoundOn = true;
    g.Options.GameSpeed = 3;
    g.Random.seed(static_cast<std::mt19937::result_type>(options.Seed));
    std::mt19937 player(static_cast<std::mt19937::result_type>(options.Seed * 7919 + 1));
    InitGameScreen(g);

    const auto start = std::chrono::steady_clock::now();
    long long ticks = 0;
    long long games = 0;
    size_t next = 0;
    int exitCode = 0;
    while (exitCode == 0) {
        if (options.Ticks > 0 ? ticks >= options.Ticks
                              : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
                                    options.Seconds) {
            break;
        }
        // A new game at the next level, all levels in turn.
        const Level& level = levels[next];
        next = (next + 1) % levels.size();
        g.Game.MapSetName = level.Set;
        g.Game.LevelNumber = level.Number;
        g.Game.Status = GameStatus::None;
        PlayDesignerLevel(g);
        ++games;
        // A game ends with its last life, or after a few thousand ticks.
        const int length = 2000 + static_cast<int>(player() % 4000);
        for (int tick = 0;
             tick < length && g.Game.Status != GameStatus::GameOver && g.Game.Status != GameStatus::None; ++tick) {
            if (player() % 6 == 0) {
                HandleGameCommand(g, RandomPlayCommand(player()));
                if (g.Game.Status == GameStatus::Paused && player() % 4 != 0) {
                    HandleGameCommand(g, cmdPause);
                }
            }
            RunFrameTick(g);
            view.TakeEvents();
            ++ticks;
            const std::string broken = BrokenInvariant(g, true);
            if (!broken.empty()) {
                std::fprintf(stderr, "vaskel-soak: %s, after tick %d of game %lld, from level %d of %s (seed %lu)\n",
                             broken.c_str(), tick + 1, games, level.Number, level.Set.c_str(), options.Seed);
                exitCode = 1;
                break;
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::printf("vaskel-soak: %lld ticks, %lld games over %zu levels, %s\n", ticks, games, levels.size(),
                exitCode == 0 ? "every rule held" : "a rule broke");
    return exitCode;
}

// SPDX-License-Identifier: MIT
// A long replay as the runner plays it: one tick of the game with five
// guards and its JSON line written to /dev/null, with and without a
// 10,000-line script; the JSON line alone; and live play: the five-guard
// levels of Pellin played through their shipped solutions (the hero alive
// and moving from the end of the wipe to the win, the guards chasing him),
// each level begun again when it is won, with its JSON line and without.
// The time is the CPU time of the whole process.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelOptions.h"
#include "engine/VaskelKeys.h"
#include "session/VaskelGameFlow.h"
#include "session/VaskelScript.h"
#include "session/VaskelSession.h"
#include "session/VaskelHeadlessScreen.h"
#include "tools/runner/VaskelRunnerOutput.h"

namespace {

using namespace vaskel;

const char* const BenchLevel =
    "...........................H\n"
    "..$.......................$H\n"
    "#####T######H--------######H\n"
    "............H.......H......H\n"
    "....G.......H.......H....G.H\n"
    "....$.......H..G....H....$.H\n"
    "##########=#H#####T####H####\n"
    "............H..........H....\n"
    "............H..........H....\n"
    "...$........H....G.....H..$.\n"
    "#######################H####\n"
    "..........-------......H....\n"
    "..........H.....H......H....\n"
    "..P....$..H..G..H..$...H....\n"
    "############################\n"
    "============================\n";

// A game folder with one map set of the bench level, removed afterwards.
struct BenchFolder {
    std::filesystem::path Path;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vaskel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        Path = pattern;
        std::filesystem::create_directories(Path / "Level Maps");
        LevelRecord level;
        ParseLevelText(BenchLevel, level.Grid);
        std::FILE* file = std::fopen(MapSetPath(Path, "Bench").c_str(), "wb");
        std::fclose(file);
        RewriteMapSet(Path, "Bench", {level});
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

// One command a tick after the wipe, running about, digging, and a life now
// and then so that the game goes on.
std::vector<ScriptCommand> LongScript(int lines) {
    static const GameCommand Moves[] = {cmdMoveLeft, cmdDigRight, cmdMoveRight, cmdMoveUp,
                                        cmdDigLeft,  cmdMoveDown, cmdMoveRight, cmdMoveLeft};
    std::vector<ScriptCommand> script;
    for (int i = 0; i < lines; ++i) {
        const int tick = 65 + i;
        script.push_back({tick, i % 400 == 399 ? cmdExtraLife : Moves[(i / 7) % 8]});
    }
    return script;
}

void BM_RunnerTick(benchmark::State& state) {
    BenchFolder folder;
    HeadlessScreen view;
    GameState g;
    view.Attach(g);
    g.ProgramFolder = folder.Path;
    g.Random.seed(1);
    g.Options.SoundOn = true;
    g.Options.GameSpeed = DefaultGameSpeed;
    SetDefaultKeyBindings(g.Options);
    InitGameScreen(g);
    g.Game.MapSetName = "Bench";
    NewGame(g);
    std::FILE* null = std::fopen("/dev/null", "w");
    JsonLineWriter writer(null);
    const int lines = static_cast<int>(state.range(0));
    ScriptPlayer player(LongScript(lines), false);
    const int span = std::max(lines + 65, 20000);
    int tick = 0;
    for (auto _ : state) {
        tick = tick % span + 1;
        player.RunTick(g, tick);
        view.CarryOut();
        writer.WriteState(tick, g, view.Events, false);
        view.Events.clear();
    }
    writer.Flush();
    std::fclose(null);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunnerTick)->Arg(0)->Arg(10000);

void BM_JsonLine(benchmark::State& state) {
    GameState g;
    ParseLevelText(BenchLevel, g.CurrentLevel.Grid);
    g.Game.Status = GameStatus::Playing;
    g.Game.GuardCount = 5;
    g.Game.Holes.resize(2);
    const std::vector<std::string> events = {"DigHole"};
    std::FILE* null = std::fopen("/dev/null", "w");
    JsonLineWriter writer(null);
    const bool grid = state.range(0) != 0;
    long tick = 0;
    for (auto _ : state) {
        writer.WriteState(++tick, g, events, grid);
    }
    writer.Flush();
    std::fclose(null);
}
BENCHMARK(BM_JsonLine)->Arg(0)->Arg(1);

// One of Pellin's five-guard levels with the solution it ships with: the
// script and the seed it wins under.
struct LiveLevel {
    int Number = 0;
    uint32_t Seed = 1;
    std::vector<ScriptCommand> Script;
};

// The game folder of the build (Pellin's map set) copied to a folder of the
// benchmark's own, and the solutions of its levels 17 to 21.
struct LivePlayFolder {
    std::filesystem::path Path;
    std::vector<LiveLevel> Levels;
    LivePlayFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vaskel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        Path = pattern;
        std::filesystem::create_directories(Path / "Level Maps");
        std::filesystem::copy_file(MapSetPath(VASKEL_GAME_DIR, "Pellin"), MapSetPath(Path, "Pellin"));
        for (int number = 17; number <= 21; ++number) {
            char name[32];
            std::snprintf(name, sizeof(name), "%03d.solution", number);
            std::ifstream in(std::filesystem::path(VASKEL_LEVELS_DIR) / "Pellin" / name);
            std::stringstream text;
            text << in.rdbuf();
            LiveLevel level;
            level.Number = number;
            // The first line names the seed: "# seed N".
            const std::string all = text.str();
            if (all.rfind("# seed ", 0) == 0) {
                level.Seed = static_cast<uint32_t>(std::strtoul(all.c_str() + 7, nullptr, 10));
            }
            if (!ParseScript(all, level.Script) || level.Script.empty()) {
                std::fprintf(stderr, "runner_bench: no solution of Pellin %d\n", number);
                std::abort();
            }
            Levels.push_back(std::move(level));
        }
    }
    ~LivePlayFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

bool InPlay(GameStatus status) {
    return status == GameStatus::Playing || status == GameStatus::DiggingLeft ||
           status == GameStatus::DiggingRight;
}

// A level begun as the runner's --level begins it (Begin), run through the
// wipe and the wait for the player's first key up to its first tick of
// play.
struct LiveGame {
    HeadlessScreen View;
    GameState G;
    ScriptPlayer Player{{}, false};
    int Tick = 0;

    void Begin(const std::filesystem::path& folder, const LiveLevel& level) {
        View.Attach(G);
        G.ProgramFolder = folder;
        G.Random.seed(level.Seed);
        G.Options.SoundOn = true;
        G.Options.GameSpeed = DefaultGameSpeed;
        SetDefaultKeyBindings(G.Options);
        InitGameScreen(G);
        G.Game.MapSetName = "Pellin";
        G.Game.LevelNumber = level.Number;
        PlayDesignerLevel(G);
        View.CarryOut();
        View.Events.clear();
        Player = ScriptPlayer(level.Script, false);
        Tick = 0;
        while (!InPlay(G.Game.Status) && Tick < 1000) {
            Player.RunTick(G, ++Tick);
            View.CarryOut();
            View.Events.clear();
        }
    }
};

void BM_LivePlay(benchmark::State& state) {
    static LivePlayFolder folder;
    const bool lines = state.range(0) != 0;
    std::FILE* null = std::fopen("/dev/null", "w");
    JsonLineWriter writer(null);
    // A game of its own for each level played, as the runner has.
    auto game = std::make_unique<LiveGame>();
    size_t next = 0;
    game->Begin(folder.Path, folder.Levels[next]);
    long inPlay = 0;
    long ticks = 0;
    long won = 0;
    for (auto _ : state) {
        game->Player.RunTick(game->G, ++game->Tick);
        game->View.CarryOut();
        if (lines) {
            writer.WriteState(game->Tick, game->G, game->View.Events, false);
        }
        ++ticks;
        if (InPlay(game->G.Game.Status)) {
            ++inPlay;
            game->View.Events.clear();
            continue;
        }
        // Won or lost: the next level begins, untimed. The tick that ended
        // play counts as one of play when it was the win.
        state.PauseTiming();
        for (const std::string& event : game->View.Events) {
            if (event == "LevelComplete") {
                ++inPlay;
                ++won;
                break;
            }
        }
        next = (next + 1) % folder.Levels.size();
        game = std::make_unique<LiveGame>();
        game->Begin(folder.Path, folder.Levels[next]);
        state.ResumeTiming();
    }
    writer.Flush();
    std::fclose(null);
    state.SetItemsProcessed(state.iterations());
    // 1 when every tick timed was a tick of play (or the winning one).
    state.counters["in_play"] = ticks > 0 ? static_cast<double>(inPlay) / static_cast<double>(ticks) : 0.0;
    state.counters["levels_won"] = static_cast<double>(won);
}
BENCHMARK(BM_LivePlay)->Arg(1)->Arg(0)->MeasureProcessCPUTime();

}  // namespace

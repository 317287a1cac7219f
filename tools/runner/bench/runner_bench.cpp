// SPDX-License-Identifier: MIT
// A long replay as the runner plays it: one tick of the game with five
// guards and its JSON line written to /dev/null, with and without a
// 10,000-line script; and the JSON line alone.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelOptions.h"
#include "engine/VaskelKeys.h"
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

}  // namespace

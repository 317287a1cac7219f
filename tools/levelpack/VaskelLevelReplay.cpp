// SPDX-License-Identifier: MIT
#include "tools/levelpack/VaskelLevelReplay.h"

#include <algorithm>
#include <cstdlib>

#include "data/VaskelMapSet.h"
#include "session/VaskelSession.h"
#include "session/VaskelHeadlessScreen.h"

namespace vaskel {

// Runs a command script against one level of a map set and reports how the game ended. The caller
// makes a scratch folder, puts the set file into it, and only then calls ReplayLevel, which reads
// the level's record from that folder before and after the play. During the play the game state
// changes tick by tick, and the headless screen attached to it gathers the events from which the
// win is read afterwards.
ScratchProgramFolder::ScratchProgramFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vaskel-levels-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw FileError("Cannot make a temporary folder");
    }
    path_ = pattern;
    std::filesystem::create_directories(path_ / "Level Maps");
}

ScratchProgramFolder::~ScratchProgramFolder() {
    // The overload with an error code does not throw for a failed removal, which would end the
    // program if it happened in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchProgramFolder::AddMapSet(const std::filesystem::path& lmsFile, const std::string& set) const {
    std::filesystem::copy_file(lmsFile, MapSetPath(path_, set), std::filesystem::copy_options::overwrite_existing);
}

ReplayOutcome ReplayLevel(const std::filesystem::path& programFolder, const std::string& set, int number,
                          const std::vector<ScriptCommand>& script, int extraTicks, const ReplaySetup& setup) {
    ReplayOutcome outcome;
    LevelRecord before;
    if (LoadLevel(programFolder, set, number, before)) {
        outcome.SolveCountBefore = before.SolveCount;
    }

    HeadlessScreen view;
    GameState g;
    view.Attach(g);
    g.ProgramFolder = programFolder;
    g.Random.seed(setup.Seed);
    g.Options.SoundOn = true;  // the win is told by its sound
    InitGameScreen(g);
    g.Game.MapSetName = set;
    g.Game.LevelNumber = number;
    PlayDesignerLevel(g);

    int lastTick = 0;
    for (const ScriptCommand& command : script) {
        // The largest tick is searched for, so the replay's length does not depend on the order of
        // the commands.
        lastTick = std::max(lastTick, command.Tick);
    }
    ScriptPlayer player(script, !setup.Guards);
    // Taken after the level has started and before the first tick, so a later smaller number can
    // only come from the play itself.
    const int32_t lives = g.Game.Lives;
    int tick = 1;
    for (; tick <= lastTick + extraTicks; ++tick) {
        player.RunTick(g, tick);
        if (setup.EveryTick) {
            setup.EveryTick(g);
        }
        if (g.Game.Status == GameStatus::Ending || g.Game.Status == GameStatus::GameOver) {
            break;
        }
    }
    outcome.Ticks = tick;
    outcome.FinalStatus = g.Game.Status;
    view.CarryOut();
    outcome.Won = std::find(view.Events.begin(), view.Events.end(), "LevelComplete") != view.Events.end();
    outcome.Died = g.Game.Lives < lives;

    LevelRecord after;
    if (LoadLevel(programFolder, set, number, after)) {
        outcome.SolveCountAfter = after.SolveCount;
    }
    return outcome;
}

}  // namespace vaskel

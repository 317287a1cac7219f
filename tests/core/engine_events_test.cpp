// SPDX-License-Identifier: MIT
// The rules report and do nothing else: a game played from levels held in
// memory, with no screen, leaves every file alone and hands over what
// happened as events (sounds, changed cells, the outcome of play and the
// requests to keep something), in the order it happened.
#include "engine_test_support.h"

#include <stdlib.h>

#include <algorithm>

namespace vaskel {
namespace {

using testing::EngineGame;
using testing::LevelText;

// Runs the rules for a number of ticks with commands at given ticks and
// keeps every event, carrying none of them out.
struct Played {
    std::vector<GameEvent> Events;
    int IndexOf(GameEventKind kind) const {
        for (size_t i = 0; i < Events.size(); ++i) {
            if (Events[i].Kind == kind) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool Has(GameEventKind kind) const { return IndexOf(kind) >= 0; }
    bool HasSound(SoundEffect effect) const {
        return std::any_of(Events.begin(), Events.end(), [effect](const GameEvent& e) {
            return e.Kind == GameEventKind::Sound && e.Effect == effect;
        });
    }
    bool HasCell(int row, int col) const {
        return std::any_of(Events.begin(), Events.end(), [row, col](const GameEvent& e) {
            return e.Kind == GameEventKind::CellChanged && e.Row == row && e.Col == col;
        });
    }
};

Played Play(GameState& g, const std::vector<std::pair<int, GameCommand>>& commands, int ticks) {
    Played played;
    for (int tick = 1; tick <= ticks; ++tick) {
        for (const auto& [at, command] : commands) {
            if (at == tick) {
                HandleGameCommand(g, command);
            }
        }
        RunFrameTick(g);
    }
    played.Events = g.Events;
    return played;
}

TEST(RulesReport, WhatPlayDidComesOutAsEvents) {
    struct Case {
        const char* Name;
        std::string Level;
        std::vector<std::pair<int, GameCommand>> Commands;
        int Ticks;
        std::vector<SoundEffect> Sounds;
        std::vector<std::pair<int, int>> Cells;
        std::vector<GameEventKind> Kinds;
        int Lives;  // after the session's answer
    };
    const Case cases[] = {
        {"a hole dug and filled again",
         LevelText({{0, "$"}, {14, ".P...."}, {15, "######"}}),
         {{1, cmdDigRight}},
         240,
         {SoundDigHole},
         {{15, 2}},
         {},
         5},
        {"the last chest taken shows the hidden ladder",
         LevelText({{0, "h"}, {13, "h"}, {14, "hP$"}, {15, "###"}}),
         {{1, cmdMoveRight}},
         20,
         {SoundCollectTreasure},
         {{14, 2}, {0, 0}, {13, 0}, {14, 0}},
         {},
         5},
        {"caught by a guard",
         LevelText({{0, "$"}, {14, "P.G"}, {15, "###"}}),
         {{1, cmdMoveRight}},
         30,
         {SoundKillVaskel},
         {},
         {GameEventKind::HeroCaught},
         4},
        {"out at the top",
         LevelText({{0, "H"}, {1, "H"}, {2, "HP"}, {3, "=="}}),
         {{1, cmdMoveLeft}, {12, cmdMoveUp}},
         40,
         {SoundLevelComplete},
         {},
         {GameEventKind::LevelWon, GameEventKind::PlayFieldChanged},
         6},
    };
    for (const Case& c : cases) {
        EngineGame game;
        game.Start(c.Level);
        game.G.Events.clear();
        const Played played = Play(game.G, c.Commands, c.Ticks);
        for (const SoundEffect effect : c.Sounds) {
            EXPECT_TRUE(played.HasSound(effect)) << c.Name << ": " << SoundEffectName(effect);
        }
        for (const auto& [row, col] : c.Cells) {
            EXPECT_TRUE(played.HasCell(row, col)) << c.Name << ": cell " << row << "," << col;
        }
        for (const GameEventKind kind : c.Kinds) {
            EXPECT_TRUE(played.Has(kind)) << c.Name << ": kind " << static_cast<int>(kind);
        }
        EXPECT_EQ(game.G.Game.Lives, c.Lives) << c.Name;
        // Nothing was carried out: the headless screen saw none of it.
        EXPECT_TRUE(game.View.Events.empty()) << c.Name;
    }
}

TEST(RulesReport, TheOutcomeIsReportedBeforeTheSessionsAnswer) {
    // The level won: the rules' LevelWon first, then the session's answer
    // (the play field drawn afresh, the effect), all in the tick of the win.
    EngineGame game;
    game.Start(LevelText({{0, "H"}, {1, "H"}, {2, "HP"}, {3, "=="}}));
    game.G.Events.clear();
    const Played played = Play(game.G, {{1, cmdMoveLeft}, {12, cmdMoveUp}}, 40);
    const int won = played.IndexOf(GameEventKind::LevelWon);
    const int redrawn = played.IndexOf(GameEventKind::PlayFieldChanged);
    ASSERT_GE(won, 0);
    EXPECT_GT(redrawn, won);
    EXPECT_EQ(game.G.Game.Lives, 6);  // the session's life for the win
}

// A new empty folder to run in, removed again, with the working folder
// put back afterwards.
class EmptyWorkingFolder {
public:
    EmptyWorkingFolder() : before(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vaskel-events-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::current_path(folder);
    }
    ~EmptyWorkingFolder() {
        std::filesystem::current_path(before);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::vector<std::filesystem::path> Entries() const {
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            entries.push_back(entry.path());
        }
        return entries;
    }

private:
    std::filesystem::path folder;
    std::filesystem::path before;
};

TEST(RulesReport, AWholeGameFromMemoryTouchesNoFile) {
    // A set of two levels in memory, no folder, no screen: the game starts,
    // switches the sound and the speed, wins a level, loses its lives and
    // ends. Everything it wants kept is a request in the events.
    EmptyWorkingFolder cwd;
    const std::string quick = LevelText({{0, "H"}, {1, "H"}, {2, "HP"}, {3, "=="}});
    const std::string deadly = LevelText({{0, "$"}, {14, "P.G"}, {15, "###"}});
    MapSetInMemory levels;
    levels.Name = "Memory";
    for (const std::string& text : {quick, deadly}) {
        LevelRecord record;
        ASSERT_TRUE(ParseLevelText(text, record.Grid));
        levels.Levels.push_back(record);
    }
    GameState g;
    g.Levels = &levels;
    g.Options.SoundOn = true;
    g.Options.GameSpeed = 3;
    InitGameScreen(g);
    g.Game.MapSetName = "Memory";
    NewGame(g);
    ASSERT_EQ(g.Game.Status, GameStatus::Loading);
    HandleGameCommand(g, cmdSpeedUp);
    HandleGameCommand(g, cmdToggleMusic);
    // The wipe, then out at the top of level 1.
    Played played = Play(g, {{70, cmdMoveLeft}, {82, cmdMoveUp}}, 200);
    ASSERT_EQ(g.Game.LevelNumber, 2);
    // Level 2: run into the guard until the lives are gone.
    std::vector<std::pair<int, GameCommand>> runs;
    for (int tick = 1; tick < 3000; tick += 20) {
        runs.push_back({tick, cmdMoveRight});
    }
    played = Play(g, runs, 3000);
    EXPECT_EQ(g.Game.Status, GameStatus::GameOver);
    for (const GameEventKind kind : {GameEventKind::OptionsChanged, GameEventKind::MusicSwitched,
                                     GameEventKind::SpeedChanged, GameEventKind::LevelSolved,
                                     GameEventKind::HighScoreEarned}) {
        EXPECT_TRUE(played.Has(kind)) << static_cast<int>(kind);
    }
    EXPECT_TRUE(cwd.Entries().empty());
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "session/VaskelGameFlow.h"

#include "engine/VaskelEvents.h"
#include "engine/VaskelHoles.h"
#include "engine/VaskelLevel.h"
#include "engine/VaskelOutcome.h"
#include "engine/VaskelSound.h"

namespace vaskel {

namespace {

int32_t CountLevels(GameState& g, const std::string& mapSetName) {
    return g.Levels != nullptr ? g.Levels->LevelCount(mapSetName) : 0;
}

}  // namespace

void InitGameScreen(GameState& g) {
    GameRecord& game = g.Game;
    game.LevelNumber = 0;
    game.Status = GameStatus::None;
    game.MapSetName = "Vaskel";
    game.Score = 0;
    game.ScorePending = 0;
    game.Lives = 0;
    ClearHoles(g);
    // Digging never allocates during play: room for more holes than a level can hold open.
    game.Holes.reserve(64);
    // Nor does reporting: the events of a tick fit in the room kept for them.
    g.Events.reserve(64);
    game.ShowDiagnostics = false;
    game.WriteOverride = false;
    g.DesignerReturnLevel = 0;
}

void NewGame(GameState& g) {
    GameRecord& game = g.Game;
    game.ScorePending = 0;
    game.Score = 0;
    game.LevelNumber = 0;
    game.LevelOffset = 0;
    game.RepeatLevel = false;
    game.Lives = StartingLives;
    game.HighScoreEligible = true;
    game.LevelsInSet = CountLevels(g, game.MapSetName);
    if (game.LevelsInSet > 0) {
        PlaySoundEffect(g, SoundStartGame);
        NextLevel(g);
    } else {
        PlaySoundEffect(g, SoundIllegalAction);
    }
}

void PlayDesignerLevel(GameState& g) {
    GameRecord& game = g.Game;
    game.ScorePending = 0;
    game.Score = 0;
    game.LevelOffset = 0;
    game.Lives = StartingLives;
    game.RepeatLevel = true;
    game.HighScoreEligible = false;
    game.LevelsInSet = CountLevels(g, game.MapSetName);
    NextLevel(g);
    PlaySoundEffect(g, SoundStartGame);
}

void ResumeGame(GameState& g) {
    GameRecord& game = g.Game;
    if (!IsResumable(g.SavedGameBuffer)) {
        // A damaged record (no lives, no level, a negative score) starts nothing.
        PlaySoundEffect(g, SoundIllegalAction);
        return;
    }
    ReportNotice(g, "Resuming game...");
    game.MapSetName = ShortString(g.SavedGameBuffer.MapSetName);
    ReportEvent(g, GameEventKind::BackgroundChanged);
    game.ScorePending = 0;
    game.Score = g.SavedGameBuffer.Score;
    // The level change adds one.
    game.LevelNumber = SaturatingAdd(g.SavedGameBuffer.LevelNumber, -1);
    game.LevelOffset = g.SavedGameBuffer.LevelOffset;
    game.RepeatLevel = false;
    game.Lives = g.SavedGameBuffer.Lives;
    game.HighScoreEligible = true;
    game.LevelsInSet = CountLevels(g, game.MapSetName);
    if (game.LevelsInSet > 0) {
        NextLevel(g);
        PlaySoundEffect(g, SoundStartGame);
    } else {
        PlaySoundEffect(g, SoundIllegalAction);
    }
}

bool IsResumable(const SavedGameRecord& game) {
    return game.Lives >= 1 && game.LevelNumber >= 1 && game.Score >= 0;
}

void NextLevel(GameState& g) {
    GameRecord& game = g.Game;
    if (game.LevelNumber > 0 && game.Status != GameStatus::None) {
        // Close the wipe over the old game first; the level change loads the level.
        game.Status = GameStatus::Ending;
        game.WipeSize = 640;
        return;
    }
    const bool testGame = game.RepeatLevel;
    if (!game.RepeatLevel) {
        game.LevelNumber = SaturatingAdd(game.LevelNumber, 1);
    }
    game.RepeatLevel = false;
    switch (LoadPlayableLevel(g, !testGame)) {
        case PlayLevelLoad::Loaded:
            ReportEvent(g, GameEventKind::PlayFieldChanged);
            game.WipeSize = 10;
            game.Status = GameStatus::Loading;
            break;
        case PlayLevelLoad::Unreadable:
            ReportMessage(g, "No more levels");
            break;
        case PlayLevelLoad::NotPlayable:
            break;  // said already; no game starts
    }
}

void AdvanceLevelNumber(GameState& g) {
    GameRecord& game = g.Game;
    game.LevelNumber = SaturatingAdd(game.LevelNumber, 1);
    // Past the last level the set starts again while the number goes on.
    if (static_cast<int64_t>(game.LevelOffset) + game.LevelsInSet < game.LevelNumber) {
        game.LevelOffset = SaturatingAdd(game.LevelOffset, game.LevelsInSet);
    }
}

PlayLevelLoad LoadPlayableLevel(GameState& g, bool skipUnplayable) {
    std::string problem;
    PlayLevelLoad load = LoadLevelForPlay(g, problem);
    // Each level of the set is tried once at most; nothing is counted for
    // a level skipped.
    for (int32_t tried = 1; load == PlayLevelLoad::NotPlayable; ++tried) {
        ReportMessage(g, problem);
        if (!skipUnplayable || tried >= g.Game.LevelsInSet) {
            break;
        }
        AdvanceLevelNumber(g);
        load = LoadLevelForPlay(g, problem);
    }
    return load;
}

PlayLevelLoad LoadLevelForPlay(GameState& g, std::string& problem) {
    const GameRecord& game = g.Game;
    const int64_t record = static_cast<int64_t>(game.LevelNumber) - game.LevelOffset;
    if (record < 1 || record > INT32_MAX) {
        return PlayLevelLoad::Unreadable;
    }
    LevelRecord level;
    if (g.Levels == nullptr || !g.Levels->LoadLevel(game.MapSetName, static_cast<int32_t>(record), level)) {
        return PlayLevelLoad::Unreadable;
    }
    problem = PlayableLevelProblem(level.Grid, static_cast<int32_t>(record), game.MapSetName);
    if (!problem.empty()) {
        return PlayLevelLoad::NotPlayable;
    }
    g.CurrentLevel = level;
    return PlayLevelLoad::Loaded;
}

void EndGame(GameState& g) {
    GameRecord& game = g.Game;
    game.GameOverFrame = 0;
    game.GameOverStep = 1;
    ClearHoles(g);
    game.GuardCount = 0;
    game.GameOverBounces = 4;
    game.Status = GameStatus::GameOver;
    PlaySoundEffect(g, SoundGameOver);
    if (!game.HighScoreEligible) {
        return;
    }
    // The score is counted up at once; the screen finds the game its place
    // in the table, asks the name and shows the table.
    CountUpScore(g);
    GameEvent& event = g.Events.emplace_back();
    event.Kind = GameEventKind::HighScoreEarned;
    event.Number = game.LevelNumber;
    event.Score = game.Score;
    event.Text = game.MapSetName;
}

void LoseLife(GameState& g) {
    g.Game.Lives = SaturatingAdd(g.Game.Lives, -1);
    if (g.Game.Lives <= 0) {
        EndGame(g);
        return;
    }
    // The same level is loaded again when the wipe-out has closed.
    g.Game.RepeatLevel = true;
}

void ScoreWonLevel(GameState& g) {
    GameRecord& game = g.Game;
    const int64_t record = static_cast<int64_t>(game.LevelNumber) - game.LevelOffset;
    // The level as it is stored, without the changes play made to the grid,
    // one solve more. When it cannot be read again the grid keeps the played
    // level and the solve count is left alone.
    if (record >= 1 && record <= INT32_MAX && g.Levels != nullptr &&
        g.Levels->LoadLevel(game.MapSetName, static_cast<int32_t>(record), g.CurrentLevel)) {
        g.CurrentLevel.SolveCount = SaturatingAdd(g.CurrentLevel.SolveCount, 1);
        GameEvent& event = g.Events.emplace_back();
        event.Kind = GameEventKind::LevelSolved;
        event.Number = static_cast<int32_t>(record);
        event.Text = game.MapSetName;
    }
    ReportEvent(g, GameEventKind::PlayFieldChanged);
    game.ScorePending = SaturatingAdd(game.ScorePending, PointsLevelWon);
    game.Lives = SaturatingAdd(game.Lives, 1);
    PlaySoundEffect(g, SoundLevelComplete);
}

void KillHero(GameState& g) {
    CatchHero(g);
    LoseLife(g);
}

void CompleteLevel(GameState& g) {
    WinLevel(g);
    ScoreWonLevel(g);
}

int PointsFor(GameEventKind kind) {
    switch (kind) {
        case GameEventKind::TreasureTaken: return PointsTreasure;
        case GameEventKind::GuardTrapped: return PointsGuardTrapped;
        case GameEventKind::GuardKilled: return PointsGuardKilled;
        default: return 0;
    }
}

void CountUpScore(GameState& g) {
    g.Game.Score = SaturatingAdd(g.Game.Score, g.Game.ScorePending);
    g.Game.ScorePending = 0;
}

void AnswerPlay(GameState& g, size_t first) {
    // The points of the tick first, so that a game ending in it counts them.
    for (size_t i = first; i < g.Events.size(); ++i) {
        const int points = PointsFor(g.Events[i].Kind);
        if (points != 0) {
            g.Game.ScorePending = SaturatingAdd(g.Game.ScorePending, points);
        }
    }
    // By number: the answers add events of their own.
    for (size_t i = first; i < g.Events.size(); ++i) {
        const GameEventKind kind = g.Events[i].Kind;
        if (kind == GameEventKind::HeroCaught) {
            LoseLife(g);
        } else if (kind == GameEventKind::LevelWon) {
            ScoreWonLevel(g);
        }
    }
}

}  // namespace vaskel

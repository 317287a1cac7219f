// SPDX-License-Identifier: MIT
#include "session/VaskelFrame.h"

#include "engine/VaskelEvents.h"
#include "engine/VaskelGuards.h"
#include "engine/VaskelHero.h"
#include "engine/VaskelHoles.h"
#include "engine/VaskelLevel.h"
#include "engine/VaskelOutcome.h"
#include "session/VaskelGameFlow.h"

namespace vaskel {

// Moves a game on by one tick and keeps its timing in GameRecord, where Status picks the branches
// that act. RunFrameTick steps the wipe, runs the rules, has AnswerPlay turn their events into
// points, lives and endings, and then moves the counters on. A closed wipe-out calls ChangeLevel,
// whose wipe-in leads to StartLevel.
void ChangeLevel(GameState& g) {
    GameRecord& game = g.Game;
    // The designer's test game plays its one level again and again.
    const bool testGame = game.RepeatLevel;
    if (!game.RepeatLevel) {
        AdvanceLevelNumber(g);
    }
    // The flag serves one level change, and LoseLife sets it again; testGame keeps its value for
    // the load.
    game.RepeatLevel = false;
    // A level that cannot be read leaves the current one in place. One that
    // cannot be played (no hero, or two) is reported and skipped; when no
    // level of the set can be played, the game ends.
    if (LoadPlayableLevel(g, !testGame) == PlayLevelLoad::NotPlayable && !testGame) {
        EndGame(g);
        // EndGame has set GameOver, which the Loading below would overwrite.
        return;
    }
    ReportEvent(g, GameEventKind::PlayFieldChanged);
    game.WipeSize = 10;
    game.Status = GameStatus::Loading;
}

void UpdateHeroBlink(GameState& g) {
    GameRecord& game = g.Game;
    switch (game.Status) {
        case GameStatus::None:
        case GameStatus::Loading:
        case GameStatus::Ending:
        case GameStatus::GameOver:
            return;
        case GameStatus::Ready:
            --game.HeroBlinkTimer;
            if (game.HeroBlinkTimer <= 0) {
                game.HeroBlinkTimer = 15;
                game.HeroVisible = !game.HeroVisible;
            }
            return;
        default:
            game.HeroVisible = true;
            return;
    }
}

void CountPendingScore(GameState& g) {
    GameRecord& game = g.Game;
    if (game.Status == GameStatus::None || game.ScorePending <= 0) {
        return;
    }
    const int32_t p = game.ScorePending;
    int32_t step = 1;
    // The step is never larger than what is pending, so ScorePending cannot fall below zero: 250
    // goes as 100, 100 and then fifty single points, 52 ticks in all.
    if (p >= 100000000) {
        step = 100000000;
    } else if (p >= 1000000) {
        step = 1000000;
    } else if (p >= 10000) {
        step = 10000;
    } else if (p >= 100) {
        step = 100;
    }
    game.ScorePending -= step;
    game.Score = SaturatingAdd(game.Score, step);
}

void AdvanceGameOver(GameState& g) {
    GameRecord& game = g.Game;
    if (game.Status != GameStatus::GameOver || game.GameOverBounces <= 0) {
        return;
    }
    game.GameOverFrame += game.GameOverStep;
    // From EndGame's 0 the frame climbs to 27, turns to 25, falls to 0 and turns to 2. Each low
    // turn uses up one bounce, and after the last the frame rests at 2.
    if (game.GameOverStep == -1 && game.GameOverFrame < 0) {
        game.GameOverFrame = 2;
        game.GameOverStep = 1;
        --game.GameOverBounces;
    }
    if (game.GameOverStep == 1 && game.GameOverFrame >= 28) {
        game.GameOverFrame = 25;
        game.GameOverStep = -1;
    }
}

void RunFrameTick(GameState& g) {
    GameRecord& game = g.Game;
    if (game.Status == GameStatus::Loading) {
        game.WipeSize += WipeStep;
        if (game.WipeSize > WipeFull) {
            CountUpScore(g);
            StartLevel(g);
            game.Status = GameStatus::Ready;
        }
    }
    if (game.Status == GameStatus::Ending) {
        game.WipeSize -= WipeStep;
        // From 640 the 64th step reaches 0 and changes the level. The Loading test stands above,
        // so the new wipe-in first grows in the next tick.
        if (game.WipeSize < WipeStep) {
            ChangeLevel(g);
        }
    }
    // Taken after the level change, so AnswerPlay sees only what the rules below report. KillHero
    // and CompleteLevel do the session's part themselves, and events left from them must not be
    // answered again.
    const size_t first = g.Events.size();
    UpdateHoles(g);
    UpdateHero(g);
    UpdateGuards(g);
    CheckGuardCollisions(g);
    AnswerPlay(g, first);
    UpdateHeroBlink(g);
    CountPendingScore(g);
    AdvanceGameOver(g);
}

const char* StatusOverlayText(GameStatus status) {
    switch (status) {
        case GameStatus::None: return "None";
        case GameStatus::Loading: return "Loading";
        case GameStatus::Ready: return "Ready";
        case GameStatus::Playing: return "Playing";
        case GameStatus::Ending: return "Ending";
        case GameStatus::Paused: return "Paused";
        case GameStatus::GameOver: return "Game Over";
        case GameStatus::Designing: return "Designing";
        default: return "Unknown";
    }
}

}  // namespace vaskel

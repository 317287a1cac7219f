#include "session/VaskelFrame.h"

#include "engine/VaskelEvents.h"
#include "session/VaskelGameFlow.h"
#include "engine/VaskelGuards.h"
#include "engine/VaskelHero.h"
#include "engine/VaskelHoles.h"
#include "engine/VaskelLevel.h"
#include "engine/VaskelOutcome.h"

namespace vaskel {

void ChangeLevel(GameState& g) {
    GameRecord& game = g.Game;
    if (!game.RepeatLevel) {
        game.LevelNumber = SaturatingAdd(game.LevelNumber, 1);
        // Past the last level the set starts again while the number goes on.
        if (static_cast<int64_t>(game.LevelOffset) + game.LevelsInSet < game.LevelNumber) {
            game.LevelOffset = SaturatingAdd(game.LevelOffset, game.LevelsInSet);
        }
    }
    game.RepeatLevel = false;
    // A level that cannot be read leaves the current one in place; one that
    // cannot be played (no hero, or two) is reported and left alone too.
    std::string problem;
    if (LoadLevelForPlay(g, problem) == PlayLevelLoad::NotPlayable) {
        ReportMessage(g, problem);
    }
    ReportEvent(g, GameEventKind::PlayFieldChanged);
    game.WipeSize = 10;
    game.Status = StatusLoading;
}

void UpdateHeroBlink(GameState& g) {
    GameRecord& game = g.Game;
    switch (game.Status) {
        case StatusNone:
        case StatusLoading:
        case StatusEnding:
        case StatusGameOver:
            return;
        case StatusReady:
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
    if (game.Status == StatusNone || game.ScorePending <= 0) {
        return;
    }
    const int32_t p = game.ScorePending;
    int32_t step = 1;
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
    if (game.Status != StatusGameOver || game.GameOverBounces <= 0) {
        return;
    }
    game.GameOverFrame += game.GameOverStep;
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
    if (game.Status == StatusLoading) {
        game.WipeSize += WipeStep;
        if (game.WipeSize > WipeFull) {
            StartLevel(g);
            game.Status = StatusReady;
        }
    }
    if (game.Status == StatusEnding) {
        game.WipeSize -= WipeStep;
        if (game.WipeSize < WipeStep) {
            ChangeLevel(g);
        }
    }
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

const char* StatusOverlayText(uint8_t status) {
    switch (status) {
        case StatusNone: return "None";
        case StatusLoading: return "Loading";
        case StatusReady: return "Ready";
        case StatusPlaying: return "Playing";
        case StatusEnding: return "Ending";
        case StatusPaused: return "Paused";
        case StatusGameOver: return "Game Over";
        case StatusDesigning: return "Designing";
        default: return "Unknown";
    }
}

}  // namespace vaskel

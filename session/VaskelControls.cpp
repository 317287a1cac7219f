// SPDX-License-Identifier: MIT
#include "session/VaskelControls.h"

#include "engine/VaskelEvents.h"
#include "engine/VaskelOutcome.h"
#include "engine/VaskelSound.h"
#include "session/VaskelGameFlow.h"

namespace vaskel {

namespace {

// Ready is left out on purpose of the callers' checks: a move or dig key has already turned it
// into Playing by then, and the other commands test for it themselves.
bool HeroCanTakeCommands(GameStatus status) {
    return status == GameStatus::Playing || status == GameStatus::DiggingLeft || status == GameStatus::DiggingRight;
}

}  // namespace

void HandleGameCommand(GameState& g, GameCommand n) {
    GameRecord& game = g.Game;
    // The first move or dig key starts play and is carried out at once.
    if (n >= cmdMoveLeft && n <= cmdDigRight && game.Status == GameStatus::Ready) {
        game.Status = GameStatus::Playing;
    }
    // Must come before the switch, whose cmdPause case only begins a pause. While paused, the
    // speed, sound, music and high score commands still work; the others change nothing.
    if (game.Status == GameStatus::Paused && n == cmdPause) {
        EndPause(g);
        return;
    }
    switch (n) {
        case cmdNone:
            // Only Playing takes the stop; during a dig the pending command stays as it is.
            if (game.Status == GameStatus::Playing) {
                game.Hero.Command = HeroCommand::Stop;
            }
            break;
        case cmdMoveLeft:
        case cmdMoveRight:
        case cmdMoveUp:
        case cmdMoveDown:
        case cmdDigLeft:
        case cmdDigRight:
            if (HeroCanTakeCommands(game.Status)) {
                // Indexed by the command number, because the two enums order the directions
                // differently: cmdMoveLeft is 1, but HeroCommand 1 is Up, so a plain cast would
                // send the hero the wrong way.
                static constexpr HeroCommand commands[] = {HeroCommand::None,     HeroCommand::Left,
                                                           HeroCommand::Right,    HeroCommand::Up,
                                                           HeroCommand::Down,     HeroCommand::DigLeft,
                                                           HeroCommand::DigRight};
                game.Hero.Command = commands[n];
            }
            break;
        case cmdKillHero:
            if (HeroCanTakeCommands(game.Status)) {
                KillHero(g);
            }
            break;
        case cmdSpeedUp:
            ChangeSpeed(g, +1);
            break;
        case cmdSlowDown:
            ChangeSpeed(g, -1);
            break;
        case cmdPause:
            if (HeroCanTakeCommands(game.Status)) {
                BeginPause(g);
            }
            break;
        case cmdEndGame:
            // Unlike the kill and pause commands, this one is also taken in Ready, before the
            // first move.
            if (game.Status == GameStatus::Ready || HeroCanTakeCommands(game.Status)) {
                EndGame(g);
            }
            break;
        case cmdToggleSound:
            ToggleSound(g);
            break;
        case cmdToggleMusic:
            ToggleMusic(g);
            break;
        case cmdHighScores:
            // The screen pauses the game while the table is up.
            ReportEvent(g, GameEventKind::HighScoresAsked);
            break;
        case cmdSkipLevel:
            if (game.Status == GameStatus::Ready || game.Status == GameStatus::Playing) {
                // A skipped level costs the game its place in the high scores. The wipe starts at
                // 640 as in WinLevel, but no LevelWon is reported.
                game.HighScoreEligible = false;
                PlaySoundEffect(g, SoundLevelComplete);
                game.WipeSize = 640;
                game.Status = GameStatus::Ending;
            }
            break;
        case cmdExtraLife:
            if (game.Status == GameStatus::Ready || game.Status == GameStatus::Playing) {
                // At the largest 32-bit value the count stays put instead of turning negative.
                game.Lives = SaturatingAdd(game.Lives, 1);
                game.HighScoreEligible = false;
            }
            break;
        default:
            break;
    }
}

void ToggleSound(GameState& g) {
    // One click is heard: before the effects go off, or after they come on.
    PlaySoundEffect(g, SoundButtonClick);
    // PlaySoundEffect reads SoundOn, so the flip has to sit between the two calls: just one of
    // them finds the effects on.
    g.Options.SoundOn = !g.Options.SoundOn;
    PlaySoundEffect(g, SoundButtonClick);
    ReportEvent(g, GameEventKind::OptionsChanged);
}

void ToggleMusic(GameState& g) {
    PlaySoundEffect(g, SoundButtonClick);
    g.Options.MusicOn = !g.Options.MusicOn;
    ReportEvent(g, GameEventKind::OptionsChanged);
    ReportEvent(g, GameEventKind::MusicSwitched);
}

// Pauses from more states than cmdPause does: Loading, Ready and Ending count as well. None,
// GameOver and Designing are refused, and without withSound the refusal leaves neither sound nor
// notice.
void TogglePause(GameState& g, bool withSound) {
    GameRecord& game = g.Game;
    if (game.Status == GameStatus::Paused) {
        if (withSound) {
            PlaySoundEffect(g, SoundButtonClick);
        }
        EndPause(g);
    } else if (game.Status == GameStatus::None || game.Status == GameStatus::GameOver ||
               game.Status == GameStatus::Designing) {
        if (withSound) {
            PlaySoundEffect(g, SoundIllegalAction);
        }
    } else {
        if (withSound) {
            PlaySoundEffect(g, SoundButtonClick);
        }
        BeginPause(g);
    }
}

void BeginPause(GameState& g) {
    GameRecord& game = g.Game;
    if (game.Status == GameStatus::Paused) {
        return;  // a pause over a pause changes nothing
    }
    // There is one slot for the old status, and it must be filled before Status is overwritten. If
    // Paused itself were stored here, EndPause would return to Paused and the game could not go
    // on.
    game.StatusBeforePause = game.Status;
    game.Status = GameStatus::Paused;
}

void EndPause(GameState& g) {
    GameRecord& game = g.Game;
    // Without this test, a call outside a pause would bring back the status of some earlier pause.
    if (game.Status == GameStatus::Paused) {
        game.Status = game.StatusBeforePause;
    }
}

// Returns true only when this call began the pause. The caller hands the result to EndWindowPause,
// so a game the player had already paused gets false and stays paused when the window closes.
bool PauseForWindow(GameState& g) {
    const GameStatus status = g.Game.Status;
    if (status == GameStatus::Paused || status == GameStatus::None || status == GameStatus::GameOver ||
        status == GameStatus::Designing) {
        return false;
    }
    BeginPause(g);
    return true;
}

void EndWindowPause(GameState& g, bool pausedForWindow) {
    if (pausedForWindow) {
        EndPause(g);
    }
}

void ChangeSpeed(GameState& g, int step) {
    int32_t& speed = g.Options.GameSpeed;
    // At the ends of the range the speed stays and OptionsChanged is not reported, but
    // SpeedChanged below still is. A stored speed of 0 can't go down, while a step up makes it 1.
    if (step == -1 && speed > 1) {
        --speed;
        ReportEvent(g, GameEventKind::OptionsChanged);
    }
    if (step == 1 && speed < 5) {
        ++speed;
        ReportEvent(g, GameEventKind::OptionsChanged);
    }
    GameEvent& event = g.Events.emplace_back();
    event.Kind = GameEventKind::SpeedChanged;
    // Worked out after the step, so it carries the new speed. FrameInterval adds no event, which
    // keeps the reference into the list valid.
    event.Number = FrameInterval(g);
}

int FrameInterval(const GameState& g) {
    int speed = g.Options.GameSpeed;
    // Limits a local copy and leaves the stored option alone: 0 is read as 1 and 9 as 5, so the
    // table index stays within 1 to 5.
    if (speed < 1) {
        speed = 1;
    } else if (speed > 5) {
        speed = 5;
    }
    // Turns ticks per second into whole milliseconds per tick, rounding down: an entry of 30 would
    // give 33.
    return 1000 / SpeedTable[speed];
}

}  // namespace vaskel

#include "engine/VaskelOutcome.h"

#include "engine/VaskelEvents.h"
#include "engine/VaskelGameFlow.h"
#include "engine/VaskelHoles.h"
#include "engine/VaskelLevel.h"
#include "engine/VaskelSound.h"

namespace vaskel {

void TreasureCollected(GameState& g) {
    --g.Game.TreasureLeft;
    if (g.Game.TreasureLeft <= 0) {
        RevealHiddenLadders(g);
    }
    g.Game.ScorePending = SaturatingAdd(g.Game.ScorePending, PointsTreasure);
    PlaySoundEffect(g, SoundCollectTreasure);
}

void RevealHiddenLadders(GameState& g) {
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            if (TileAt(g, r, c) == TileHiddenLadder) {
                SetTile(g, r, c, TileLadder);
                ReportCellChanged(g, r, c);
            }
        }
    }
    ComputeCellFlags(g);
}

bool GuardTouchesHero(const GameState& g, int guard) {
    const GuardRecord& me = g.Game.Guards[guard];
    if (me.State == FigRespawning) {
        return false;
    }
    const GuardRecord& hero = g.Game.Hero;
    const PixelBox heroBox{hero.X, hero.Y, hero.X + 10, hero.Y + 11};
    const PixelBox guardBox{me.X, me.Y, me.X + 10, me.Y + 11};
    return BoxesOverlap(heroBox, guardBox);
}

void CheckGuardCollisions(GameState& g) {
    if (g.Game.Status != StatusPlaying) {
        return;
    }
    for (int i = 1; i <= g.Game.GuardCount; ++i) {
        if (GuardTouchesHero(g, i)) {
            KillHero(g);
            return;
        }
    }
}

void KillHero(GameState& g) {
    PlaySoundEffect(g, SoundKillVaskel);
    ClearHoles(g);
    g.Game.Lives = SaturatingAdd(g.Game.Lives, -1);
    if (g.Game.Lives <= 0) {
        EndGame(g);
        return;
    }
    // The wipe-out starts from where the last wipe-in left it; the same
    // level is loaded again when it has closed.
    g.Game.RepeatLevel = true;
    g.Game.Status = StatusEnding;
}

void CompleteLevel(GameState& g) {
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
    game.WipeSize = 640;
    game.Status = StatusEnding;
}

}  // namespace vaskel

#include "engine/VaskelOutcome.h"

#include "data/VaskelMapSet.h"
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
                g.View->DrawTile(r, c);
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
    // The stored level, without the changes play made to the grid. When it
    // cannot be read again the grid holds the played level, which must never
    // be written over the stored one: the solve count is then left alone.
    if (record >= 1 && record <= INT32_MAX &&
        LoadLevel(g.ProgramFolder, game.MapSetName, static_cast<int32_t>(record), g.CurrentLevel)) {
        g.CurrentLevel.SolveCount = SaturatingAdd(g.CurrentLevel.SolveCount, 1);
        if (!SaveLevel(g.ProgramFolder, game.MapSetName, static_cast<int32_t>(record), g.CurrentLevel)) {
            g.View->ShowMessage(CannotFindFileText(game.MapSetName));
        }
    }
    g.View->RedrawPlayField();
    g.CopyBackground = true;
    game.ScorePending = SaturatingAdd(game.ScorePending, PointsLevelWon);
    game.Lives = SaturatingAdd(game.Lives, 1);
    PlaySoundEffect(g, SoundLevelComplete);
    game.WipeSize = 640;
    game.Status = StatusEnding;
}

}  // namespace vaskel

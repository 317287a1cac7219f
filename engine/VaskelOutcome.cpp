// SPDX-License-Identifier: MIT
#include "engine/VaskelOutcome.h"

#include "engine/VaskelEvents.h"
#include "engine/VaskelHoles.h"
#include "engine/VaskelLevel.h"
#include "engine/VaskelSound.h"

namespace vaskel {

void TreasureCollected(GameState& g) {
    --g.Game.TreasureLeft;
    // The chest that brings the count to 0 opens the way out. The ladders are turned before the
    // events below are reported.
    if (g.Game.TreasureLeft <= 0) {
        RevealHiddenLadders(g);
    }
    ReportEvent(g, GameEventKind::TreasureTaken);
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
    // Runs once after the scan, so the flags are worked out from the finished grid and not from
    // one with half its ladders shown.
    ComputeCellFlags(g);
}

bool GuardTouchesHero(const GameState& g, int guard) {
    const GuardRecord& me = g.Game.Guards[guard];
    // A respawning guard touches nobody, wherever its coordinates happen to lie.
    if (me.State == FigureState::Respawning) {
        return false;
    }
    const HeroRecord& hero = g.Game.Hero;
    // Each box is half a cell wide and high: a figure at X 100, Y 200 reaches to 110 and 211.
    const PixelBox heroBox{hero.X, hero.Y, hero.X + 10, hero.Y + 11};
    const PixelBox guardBox{me.X, me.Y, me.X + 10, me.Y + 11};
    return BoxesOverlap(heroBox, guardBox);
}

void CheckGuardCollisions(GameState& g) {
    // CatchHero sets Ending, so a further check in the same tick stops here and the hero is caught
    // only once.
    if (g.Game.Status != GameStatus::Playing) {
        return;
    }
    for (int i = 0; i < g.Game.GuardCount; ++i) {
        if (GuardTouchesHero(g, i)) {
            CatchHero(g);
            return;
        }
    }
}

void CatchHero(GameState& g) {
    PlaySoundEffect(g, SoundKillVaskel);
    ClearHoles(g);
    g.Game.Status = GameStatus::Ending;
    ReportEvent(g, GameEventKind::HeroCaught);
}

void WinLevel(GameState& g) {
    g.Game.WipeSize = 640;
    g.Game.Status = GameStatus::Ending;
    ReportEvent(g, GameEventKind::LevelWon);
}

}  // namespace vaskel

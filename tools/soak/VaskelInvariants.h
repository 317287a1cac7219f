// SPDX-License-Identifier: MIT
// What must hold after every tick of any game, whatever the player pressed
// and whatever the level file held: the figures inside the play field, at
// most five guards, no negative counts, and holes only where holes can be.
// Used by the soak program and by the fuzz target that plays levels.
#pragma once

#include <string>

#include "session/VaskelSession.h"

namespace vaskel {

// Statuses in which the figures and the holes are in play.
inline bool FiguresInPlay(GameStatus status) {
    return status == GameStatus::Ready || status == GameStatus::Playing || status == GameStatus::DiggingLeft ||
           status == GameStatus::DiggingRight;
}

inline bool FigureInsideField(const FigureRecord& figure) {
    const int right = PlayFieldLeft + CellWidth * (LevelCols - 1);
    const int bottom = PlayFieldTop + CellHeight * (LevelRows - 1);
    return figure.X >= PlayFieldLeft && figure.X <= right && figure.Y >= PlayFieldTop && figure.Y <= bottom &&
           figure.StepPhase >= 0 && figure.StepPhase <= 2;
}

// The empty text when every rule holds, else what broke. storedTilesOnly
// says that the level came with stored tile codes only (0 to 9), so that every
// open hole in the grid must be one the rules opened.
inline std::string BrokenInvariant(const GameState& g, bool storedTilesOnly) {
    const GameRecord& game = g.Game;
    if (game.GuardCount < 0 || game.GuardCount > MaxGuards) {
        return "GuardCount " + std::to_string(game.GuardCount);
    }
    if (game.Lives < 0 || game.Score < 0 || game.ScorePending < 0 || game.TreasureLeft < 0 || game.LevelNumber < 0 ||
        game.LevelOffset < 0 || game.LevelsInSet < 0) {
        return "a negative count: lives " + std::to_string(game.Lives) + ", score " + std::to_string(game.Score) +
               ", pending " + std::to_string(game.ScorePending) + ", treasure " + std::to_string(game.TreasureLeft) +
               ", level " + std::to_string(game.LevelNumber) + ", offset " + std::to_string(game.LevelOffset);
    }
    if (!FiguresInPlay(game.Status)) {
        return std::string();
    }
    if (!FigureInsideField(game.Hero)) {
        return "the hero outside the field at " + std::to_string(game.Hero.X) + "," + std::to_string(game.Hero.Y);
    }
    for (int i = 0; i < game.GuardCount; ++i) {
        if (!FigureInsideField(game.Guards[i])) {
            return "guard " + std::to_string(i) + " outside the field at " + std::to_string(game.Guards[i].X) + "," +
                   std::to_string(game.Guards[i].Y);
        }
    }
    bool holeAt[LevelRows][LevelCols] = {};
    for (const HoleRecord& hole : game.Holes) {
        const std::string where = "hole at " + std::to_string(hole.Row) + "," + std::to_string(hole.Col);
        if (!IsInsideGrid(hole.Row, hole.Col) || hole.Row == 0) {
            return where + ": outside the rows that can be dug";
        }
        if (hole.Done) {
            continue;
        }
        if (holeAt[hole.Row][hole.Col]) {
            return where + ": two holes in one cell";
        }
        holeAt[hole.Row][hole.Col] = true;
        const uint8_t tile = g.CurrentLevel.Grid[hole.Row][hole.Col];
        if (hole.Digging ? tile != TileDiggableFloor : (tile != TileOpenHole && tile != TileTrappedGuard)) {
            return where + ": tile " + std::to_string(tile);
        }
    }
    if (storedTilesOnly) {
        for (int r = 0; r < LevelRows; ++r) {
            for (int c = 0; c < LevelCols; ++c) {
                const uint8_t tile = g.CurrentLevel.Grid[r][c];
                if ((tile == TileOpenHole || tile == TileTrappedGuard) && !holeAt[r][c]) {
                    return "an open hole at " + std::to_string(r) + "," + std::to_string(c) + " that no hole owns";
                }
                if (tile == TileHero || tile == TileGuard) {
                    return "a start tile left in the grid at " + std::to_string(r) + "," + std::to_string(c);
                }
            }
        }
    }
    return std::string();
}

// A game command drawn for random play: mostly moves and digs, now and then
// anything else that keeps to the game screen (no setting that writes the
// options file).
inline GameCommand RandomPlayCommand(uint32_t draw) {
    static const GameCommand Rare[] = {cmdKillHero, cmdPause, cmdEndGame, cmdHighScores, cmdSkipLevel, cmdExtraLife};
    const uint32_t kind = draw % 64;
    if (kind < 58) {
        return static_cast<GameCommand>(cmdMoveLeft + kind % 6);  // moves and digs
    }
    return Rare[kind - 58];
}

}  // namespace vaskel

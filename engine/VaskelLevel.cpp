// SPDX-License-Identifier: MIT
#include "engine/VaskelLevel.h"

#include "engine/VaskelEvents.h"
#include "engine/VaskelHoles.h"
#include "engine/VaskelOutcome.h"

namespace vaskel {

// Turns the tile grid into movement flags per cell, moves figures by pixel steps and answers where
// figures are. StartLevel takes the figures out of the grid into their records and then builds all
// flags; from then on whoever changes a tile has to call ComputeCellFlagsAround, or the flags no
// longer match the grid. Flags know only tiles, never figures, so standing on a guard's head has
// to be asked for with GuardBelow. The cell of a figure is always derived from its pixel position
// and is stored nowhere.
PixelPoint StepOffset(Direction direction, int phase) {
    const int across = (phase == 0) ? 6 : 7;
    const int upDown = (phase == 0) ? 8 : 7;
    switch (direction) {
        case Direction::Up: return PixelPoint{0, -upDown};
        case Direction::Down: return PixelPoint{0, upDown};
        case Direction::Left: return PixelPoint{-across, 0};
        case Direction::Right: return PixelPoint{across, 0};
        default: return PixelPoint{0, 0};
    }
}

// Leaves StepPhase as it is; the caller advances it, as ContinueStep does.
void StepFigure(FigureRecord& figure, Direction direction, int phase) {
    const PixelPoint step = StepOffset(direction, phase);
    figure.X += step.X;
    figure.Y += step.Y;
}

// Running and hanging from a rope differ as states but move alike. States not listed, such as
// standing or digging, give None, for which StepOffset returns no movement.
Direction DirectionOfState(FigureState state) {
    // Only the low seven bits name the state.
    switch (static_cast<FigureState>(static_cast<uint8_t>(state) & 0x7F)) {
        case FigureState::RunLeft:
        case FigureState::RopeLeft:
            return Direction::Left;
        case FigureState::RunRight:
        case FigureState::RopeRight:
            return Direction::Right;
        case FigureState::ClimbOut:
        case FigureState::ClimbUp:
            return Direction::Up;
        case FigureState::ClimbDown:
        case FigureState::Falling:
            return Direction::Down;
        default:
            return Direction::None;
    }
}

namespace {

// Tiles a figure can move into from the side or from below.
bool CanEnter(uint8_t tile) {
    // A trap door is missing here but listed in GivesNoSupport: a figure can drop through it but
    // not enter it from the side or from below. With a ladder it is the other way round.
    switch (tile) {
        case TileEmpty:
        case TileLadder:
        case TileRope:
        case TileHiddenLadder:
        case TileTreasure:
        case TileGuard:
        case TileHero:
        case TileOpenHole:
            return true;
        default:
            return false;
    }
}

// Tiles that give nothing to stand on for the cell above.
bool GivesNoSupport(uint8_t tile) {
    switch (tile) {
        case TileEmpty:
        case TileRope:
        case TileTrapDoor:
        case TileHiddenLadder:
        case TileTreasure:
        case TileGuard:
        case TileHero:
        case TileOpenHole:
            return true;
        default:
            return false;
    }
}

PixelBox FigureBox(const FigureRecord& figure) {
    // Edges are inclusive, hence the - 1: two figures exactly one cell width apart do not overlap.
    return PixelBox{figure.X, figure.Y, figure.X + CellWidth - 1, figure.Y + CellHeight - 1};
}

// The movement flags of one cell. They depend only on the cell's own tile and
// on the tiles of its four neighbours.
CellFlags FlagsOfCell(const LevelGrid& grid, int r, int c) {
    const uint8_t t = grid[r][c];
    CellFlags f = 0;
    if (c > 0) {
        const uint8_t l = grid[r][c - 1];
        if (CanEnter(l)) {
            // A rope in either of the two cells makes it a rope move, so stepping on to a rope and
            // off it counts as hanging too.
            f |= (t == TileRope || l == TileRope) ? FlagRopeLeft : FlagRunLeft;
        }
    }
    if (c < LevelCols - 1) {
        const uint8_t rt = grid[r][c + 1];
        if (CanEnter(rt)) {
            f |= (t == TileRope || rt == TileRope) ? FlagRopeRight : FlagRunRight;
        }
    }
    // Climbing up needs the ladder in the figure's own cell; the cell above only has to be
    // enterable.
    if (r > 0 && t == TileLadder && CanEnter(grid[r - 1][c])) {
        f |= FlagClimbUp;
    }
    // The bottom row stands on the floor of the play field.
    if (r < LevelRows - 1) {
        const uint8_t b = grid[r + 1][c];
        if (GivesNoSupport(b)) {
            // Ladder and rope hold a figure even with nothing below, so the flags found so far
            // stay. A rope cell with empty cells left, right and below gets FlagRopeLeft,
            // FlagRopeRight and FlagNoFloor.
            if (t == TileLadder || t == TileRope) {
                f |= FlagNoFloor;
            } else {
                // In mid air a figure can only fall.
                f = FlagNoFloor;
            }
        } else if (b == TileLadder) {
            f |= FlagLadderBelow;
        }
    }
    return f;
}

}  // namespace

void ComputeCellFlags(GameState& g) {
    const LevelGrid& grid = g.CurrentLevel.Grid;
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            g.Flags[r][c] = FlagsOfCell(grid, r, c);
        }
    }
}

void ComputeCellFlagsAround(GameState& g, int row, int col) {
    assert(IsInsideGrid(row, col));
    const LevelGrid& grid = g.CurrentLevel.Grid;
    // The changed cell and its four neighbours are the only cells whose
    // flags look at its tile.
    g.Flags[row][col] = FlagsOfCell(grid, row, col);
    // Neighbours beyond the edge are skipped: for cell (0, 0) just three cells are rebuilt.
    if (col > 0) {
        g.Flags[row][col - 1] = FlagsOfCell(grid, row, col - 1);
    }
    if (col < LevelCols - 1) {
        g.Flags[row][col + 1] = FlagsOfCell(grid, row, col + 1);
    }
    if (row > 0) {
        g.Flags[row - 1][col] = FlagsOfCell(grid, row - 1, col);
    }
    if (row < LevelRows - 1) {
        g.Flags[row + 1][col] = FlagsOfCell(grid, row + 1, col);
    }
}

int CountHeroTiles(const LevelGrid& grid) {
    int heroes = 0;
    for (const LevelRow& row : grid) {
        for (const uint8_t tile : row) {
            heroes += tile == TileHero ? 1 : 0;
        }
    }
    return heroes;
}

// Meant for the grid as stored. StartLevel replaces the hero tile with an empty one, so a level
// already started would be reported as having no hero.
std::string PlayableLevelProblem(const LevelGrid& grid, int32_t record, const std::string& mapSetName) {
    const int heroes = CountHeroTiles(grid);
    if (heroes == 1) {
        return std::string();
    }
    return "Level " + std::to_string(record) + " of map set " + mapSetName +
           (heroes == 0 ? " has no hero" : " has more than one hero");
}

bool HeroAt(const GameState& g, int row, int col) {
    // Cells outside the grid give false, so callers may ask about a neighbour of an edge cell
    // without checking first.
    if (row < 0 || row >= LevelRows || col < 0 || col >= LevelCols) {
        return false;
    }
    const CellPoint cell = FigureCell(g.Game.Hero);
    return cell.Row == row && cell.Col == col;
}

bool GuardBelow(const GameState& g, int row, int col) {
    if (row >= LevelRows - 1) {
        return false;
    }
    for (int i = 0; i < g.Game.GuardCount; ++i) {
        const CellPoint cell = FigureCell(g.Game.Guards[i]);
        if (cell.Row == row + 1 && cell.Col == col) {
            return true;
        }
    }
    return false;
}

int GuardAtCell(const GameState& g, int row, int col) {
    // Records from GuardCount on are not in play and may hold old positions, so the search stops
    // before them.
    for (int i = 0; i < g.Game.GuardCount; ++i) {
        const CellPoint cell = FigureCell(g.Game.Guards[i]);
        if (cell.Row == row && cell.Col == col) {
            return i;
        }
    }
    return NoGuard;
}

// Stricter than GuardAtCell: a guard halfway between two columns belongs to one cell but overlaps
// both.
bool GuardOverlapsCell(const GameState& g, int row, int col) {
    const PixelPoint p = CellToPixel(row, col);
    const PixelBox cellBox{p.X, p.Y, p.X + CellWidth - 1, p.Y + CellHeight - 1};
    for (int i = 0; i < g.Game.GuardCount; ++i) {
        if (BoxesOverlap(cellBox, FigureBox(g.Game.Guards[i]))) {
            return true;
        }
    }
    return false;
}

// Needs a freshly loaded grid with exactly one hero tile. With none the hero keeps his old
// position; with several the last one scanned, highest and then leftmost, wins. A second call on
// the same grid would find neither hero nor guards.
void StartLevel(GameState& g) {
    GameRecord& game = g.Game;
    ClearHoles(g);
    game.GuardCount = 0;
    game.TreasureLeft = 0;
    game.Hero.Command = HeroCommand::None;
    game.HeroBlinkTimer = 15;
    game.HeroVisible = true;

    // Bottom row first, right to left: guard 0 is the lowest, rightmost one.
    for (int r = LevelRows - 1; r >= 0; --r) {
        for (int c = LevelCols - 1; c >= 0; --c) {
            const uint8_t tile = TileAt(g, r, c);
            if (tile == TileHero) {
                HeroRecord& hero = game.Hero;
                const PixelPoint p = CellToPixel(r, c);
                hero.X = p.X;
                hero.Y = p.Y;
                hero.State = FigureState::Idle;
                hero.StepPhase = 0;
                hero.TickCounter = 1;
                SetTile(g, r, c, TileEmpty);
            } else if (tile == TileGuard) {
                // Guards beyond MaxGuards get no record, which keeps the index inside the array,
                // but their tiles are still cleared below.
                if (game.GuardCount < MaxGuards) {
                    GuardRecord& guard = game.Guards[game.GuardCount];
                    ++game.GuardCount;
                    const PixelPoint p = CellToPixel(r, c);
                    guard.X = p.X;
                    guard.Y = p.Y;
                    guard.State = FigureState::Idle;
                    guard.StepPhase = 0;
                    guard.TickCounter = 1;
                    guard.CarriesTreasure = false;
                    guard.ClimbingOut = false;
                }
                SetTile(g, r, c, TileEmpty);
            } else if (tile == TileTreasure) {
                // Unlike the figures, a chest stays in the grid as a tile and is only counted.
                ++game.TreasureLeft;
            }
        }
    }
    // Must follow the full count, and comes before ComputeCellFlags so that the flags include any
    // tile changed here.
    if (game.TreasureLeft == 0) {
        RevealHiddenLadders(g);
    }
    ComputeCellFlags(g);
    ReportEvent(g, GameEventKind::PlayFieldChanged);
}

void RemoveGuards(GameState& g) {
    // Setting the count is enough, because the guard queries loop only up to it. Call it after
    // StartLevel, which counts the guards anew.
    g.Game.GuardCount = 0;
}

// The same tiles as in CanEnter, without the guard and hero tiles.
bool CanRunOffHeadInto(uint8_t tile) {
    switch (tile) {
        case TileEmpty:
        case TileLadder:
        case TileRope:
        case TileHiddenLadder:
        case TileTreasure:
        case TileOpenHole:
            return true;
        default:
            return false;
    }
}

void ContinueStep(FigureRecord& figure) {
    StepFigure(figure, DirectionOfState(figure.State), figure.StepPhase);
    // Three calls from phase 0 move a figure 6 + 7 + 7 = 20 pixels across or 8 + 7 + 7 = 22 up or
    // down, and the phase is back at 0. The offset has to be taken before the phase advances, or
    // the longer or shorter first step would fall in the wrong place.
    figure.StepPhase = (figure.StepPhase + 1) % 3;
}

}  // namespace vaskel

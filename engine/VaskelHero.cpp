#include "engine/VaskelHero.h"
#include "engine/VaskelEvents.h"

#include "engine/VaskelHoles.h"
#include "engine/VaskelLevel.h"
#include "engine/VaskelOutcome.h"
#include "engine/VaskelSound.h"

namespace vaskel {

namespace {

bool MovingState(uint8_t state) {
    return (state >= FigStandLeft && state <= FigRopeRight) || (state >= FigClimbUp && state <= FigFalling);
}

void StartMove(GameState& g, uint8_t wanted, uint8_t newState) {
    HeroRecord& hero = g.Game.Hero;
    StepFigure(hero, wanted, hero.StepPhase);
    hero.State = newState;
    hero.StepPhase = 1;
}

// Starts the dig of the pending dig command when it is allowed there.
bool TryDig(GameState& g, int row, int col) {
    const HeroCommand command = g.Game.Hero.Command;
    if (command == HeroCommand::DigLeft && CanDigLeft(g, row, col)) {
        StartDigLeft(g, row, col);
        return true;
    }
    if (command == HeroCommand::DigRight && CanDigRight(g, row, col)) {
        StartDigRight(g, row, col);
        return true;
    }
    return false;
}

// The floor rule shared by both dig sides: from a cell with nothing beneath,
// only a ladder or a rope lets the hero dig.
bool HasFooting(const GameState& g, int row, int col) {
    const uint8_t below = TileAt(g, row + 1, col);
    if ((below == TileTrapDoor || below == TileEmpty) && !GuardBelow(g, row, col)) {
        const uint8_t own = TileAt(g, row, col);
        return own == TileLadder || own == TileRope;
    }
    return true;
}

bool DiggableBeside(uint8_t tile) {
    return tile == TileEmpty || tile == TileHiddenLadder || tile == TileOpenHole;
}

}  // namespace

Direction MoveOfCommand(HeroCommand command) {
    switch (command) {
        case HeroCommand::Up: return DirUp;
        case HeroCommand::Down: return DirDown;
        case HeroCommand::Left: return DirLeft;
        case HeroCommand::Right: return DirRight;
        default: return DirNone;
    }
}

void WakeGuards(GameState& g) {
    for (int i = 0; i < g.Game.GuardCount; ++i) {
        g.Game.Guards[i].State = FigRunRight;
    }
}

bool ResolveHeroMove(GameState& g, uint8_t& wanted, uint8_t& newState) {
    const HeroRecord& hero = g.Game.Hero;
    const CellPoint cell = FigureCell(hero);
    const int row = cell.Row;
    const int col = cell.Col;
    const CellFlags f = FlagsAt(g, row, col);
    switch (wanted) {
        case DirUp:
            if (f & FlagClimbUp) {
                newState = FigClimbUp;
                return true;
            }
            return false;
        case DirDown:
            if (f & FlagNoFloor) {
                newState = FigFalling;
                return true;
            }
            if (f & FlagLadderBelow) {
                newState = FigClimbDown;
                return true;
            }
            // Down at the foot of the way: go on sideways as the command says.
            if (hero.Command == HeroCommand::Left) {
                if (f & FlagRunLeft) {
                    newState = FigRunLeft;
                    wanted = DirLeft;
                    return true;
                }
                if (f & FlagRopeLeft) {
                    newState = FigRopeLeft;
                    wanted = DirLeft;
                    return true;
                }
            } else if (hero.Command == HeroCommand::Right) {
                if (f & FlagRunRight) {
                    newState = FigRunRight;
                    wanted = DirRight;
                    return true;
                }
                if (f & FlagRopeRight) {
                    newState = FigRopeRight;
                    wanted = DirRight;
                    return true;
                }
            }
            return false;
        case DirLeft:
            if (f & FlagRopeLeft) {
                newState = FigRopeLeft;
                return true;
            }
            if (f & FlagRunLeft) {
                newState = FigRunLeft;
                return true;
            }
            if (GuardBelow(g, row, col) && col > 0 && CanRunOffHeadInto(TileAt(g, row, col - 1))) {
                newState = FigRunLeft;
                return true;
            }
            return false;
        case DirRight:
            if (f & FlagRopeRight) {
                newState = FigRopeRight;
                return true;
            }
            if (f & FlagRunRight) {
                newState = FigRunRight;
                return true;
            }
            if (GuardBelow(g, row, col) && col < LevelCols - 1 && CanRunOffHeadInto(TileAt(g, row, col + 1))) {
                newState = FigRunRight;
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool CanDigLeft(const GameState& g, int row, int col) {
    if (row >= LevelRows - 1 || col <= 0) {
        return false;
    }
    if (TileAt(g, row + 1, col - 1) != TileDiggableFloor) {
        return false;
    }
    if (TileAt(g, row + 1, col) == TileOpenHole) {
        return false;
    }
    if (GuardOverlapsCell(g, row, col - 1)) {
        return false;
    }
    if (!HasFooting(g, row, col)) {
        return false;
    }
    return DiggableBeside(TileAt(g, row, col - 1));
}

bool CanDigRight(const GameState& g, int row, int col) {
    if (row >= LevelRows - 1 || col >= LevelCols - 1) {
        return false;
    }
    if (TileAt(g, row + 1, col + 1) != TileDiggableFloor) {
        return false;
    }
    if (TileAt(g, row + 1, col) == TileOpenHole) {
        return false;
    }
    if (GuardOverlapsCell(g, row, col + 1)) {
        return false;
    }
    if (!HasFooting(g, row, col)) {
        return false;
    }
    return DiggableBeside(TileAt(g, row, col + 1));
}

namespace {

void StartDig(GameState& g, int holeRow, int holeCol, uint8_t heroState, uint8_t status) {
    g.Game.Hero.Command = HeroCommand::None;
    g.Game.Hero.State = heroState;
    g.Game.Status = status;
    HoleRecord hole;
    hole.Row = holeRow;
    hole.Col = holeCol;
    hole.OpenTimer = HoleOpenTicks;
    hole.Digging = true;
    hole.Closing = false;
    hole.Done = false;
    hole.Phase = 0;
    hole.PhaseTimer = 3;
    g.Game.Holes.push_back(hole);
    PlaySoundEffect(g, SoundDigHole);
}

}  // namespace

void StartDigLeft(GameState& g, int row, int col) {
    StartDig(g, row + 1, col - 1, FigDigLeft, StatusDiggingLeft);
}

void StartDigRight(GameState& g, int row, int col) {
    StartDig(g, row + 1, col + 1, FigDigRight, StatusDiggingRight);
}

void UpdateHero(GameState& g) {
    if (g.Game.Status != StatusPlaying) {
        return;
    }
    HeroRecord& hero = g.Game.Hero;

    if (hero.State == FigIdle) {
        if (hero.Command == HeroCommand::None) {
            return;
        }
        // The first move of the level.
        const CellPoint cell = FigureCell(hero);
        if (TryDig(g, cell.Row, cell.Col)) {
            hero.Command = HeroCommand::None;
            WakeGuards(g);
            return;
        }
        uint8_t wanted = MoveOfCommand(hero.Command);
        uint8_t newState = FigIdle;
        if (ResolveHeroMove(g, wanted, newState)) {
            WakeGuards(g);
            StartMove(g, wanted, newState);
        }
        return;
    }

    if (!MovingState(hero.State)) {
        return;
    }
    hero.TickCounter = (hero.TickCounter + 1) % 2;
    if (hero.StepPhase != 0 || hero.TickCounter != 0) {
        if (hero.TickCounter == 0) {
            ContinueStep(hero);
        }
        return;
    }

    // A decision: the hero stands exactly on a cell.
    const CellPoint cell = FigureCell(hero);
    const int row = cell.Row;
    const int col = cell.Col;
    const CellFlags f = FlagsAt(g, row, col);

    if (row == 0 && g.Game.TreasureLeft == 0) {
        WinLevel(g);
        return;
    }

    if (TryDig(g, row, col)) {
        const uint8_t own = TileAt(g, row, col);
        if ((f & FlagNoFloor) && own != TileLadder && own != TileRope) {
            hero.Command = HeroCommand::Down;
        }
        return;
    }

    if (TileAt(g, row, col) == TileTreasure &&
        (!(f & FlagNoFloor) || (hero.State != FigRunLeft && hero.State != FigRunRight) || GuardBelow(g, row, col))) {
        SetTile(g, row, col, TileEmpty);
        ReportCellChanged(g, row, col);
        TreasureCollected(g);
    }

    const uint8_t tile = TileAt(g, row, col);
    uint8_t wanted = DirNone;
    if (hero.Command != HeroCommand::None) {
        if (f & FlagNoFloor) {
            if (tile == TileRope || tile == TileLadder || GuardBelow(g, row, col)) {
                wanted = MoveOfCommand(hero.Command);
            } else {
                wanted = DirDown;
            }
        } else {
            if (hero.State == FigFalling) {
                hero.State = FigStand;
            }
            wanted = MoveOfCommand(hero.Command);
        }
    } else {
        wanted = DirectionOfState(hero.State);
        // A rope catches a falling hero.
        if (tile == TileRope && wanted == DirDown) {
            wanted = DirNone;
        }
    }

    uint8_t newState = hero.State;
    if (ResolveHeroMove(g, wanted, newState)) {
        StartMove(g, wanted, newState);
    }
}

int HeroFrame(const GameState& g) {
    const HeroRecord& hero = g.Game.Hero;
    const int phase = hero.StepPhase;
    switch (hero.State) {
        case FigIdle:
        case FigStandRight:
            return 3;
        case FigStandLeft:
            return 0;
        case FigStand:
        case FigInHole:
        case FigFalling:
            return 9;
        case FigRunLeft: {
            static constexpr int frames[3] = {0, 1, 2};
            return frames[phase % 3];
        }
        case FigRunRight: {
            static constexpr int frames[3] = {3, 4, 5};
            return frames[phase % 3];
        }
        case FigRopeLeft: {
            static constexpr int frames[3] = {10, 11, 13};
            return frames[phase % 3];
        }
        case FigRopeRight: {
            static constexpr int frames[3] = {13, 12, 10};
            return frames[phase % 3];
        }
        case FigClimbUp: {
            static constexpr int frames[3] = {6, 7, 8};
            return frames[phase % 3];
        }
        case FigClimbDown: {
            static constexpr int frames[3] = {8, 7, 6};
            return frames[phase % 3];
        }
        case FigDigLeft:
            return 14;
        case FigDigRight:
            return 15;
        default:
            return 0;
    }
}

}  // namespace vaskel

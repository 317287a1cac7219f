// SPDX-License-Identifier: MIT
#include "engine/VaskelHero.h"
#include "engine/VaskelEvents.h"

#include "engine/VaskelHoles.h"
#include "engine/VaskelLevel.h"
#include "engine/VaskelOutcome.h"
#include "engine/VaskelSound.h"

namespace vaskel {

namespace {

// Turns the hero's stored command into movement, digging and chest pickup, one tick at a time.
// UpdateHero acts only while the status is Playing: the first successful move or dig of an idle
// hero also wakes the guards, and afterwards he decides each time a step is finished on a cell. A
// decision checks for the win, then a dig, then a chest, and last a move, which ResolveHeroMove
// allows or refuses from the cell flags. A dig only queues a hole record and changes the status,
// which holds the hero still while the guards go on.
bool MovingState(FigureState state) {
    return (state >= FigureState::StandLeft && state <= FigureState::RopeRight) ||
           (state >= FigureState::ClimbUp && state <= FigureState::Falling);
}

void StartMove(GameState& g, Direction wanted, FigureState newState) {
    HeroRecord& hero = g.Game.Hero;
    // The step is taken with the old phase, and only then is the phase set to 1, which keeps
    // UpdateHero from deciding again until the step is finished.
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
    // Reads row + 1, so the caller must have ruled out the bottom row, as both dig tests do. A
    // trap door counts as nothing beneath, while a guard underneath counts as footing.
    const uint8_t below = TileAt(g, row + 1, col);
    if ((below == TileTrapDoor || below == TileEmpty) && !GuardBelow(g, row, col)) {
        const uint8_t own = TileAt(g, row, col);
        return own == TileLadder || own == TileRope;
    }
    return true;
}

// Applied to the cell above the future hole, so a chest, ladder or rope there prevents the dig.
bool DiggableBeside(uint8_t tile) {
    return tile == TileEmpty || tile == TileHiddenLadder || tile == TileOpenHole;
}

}  // namespace

Direction MoveOfCommand(HeroCommand command) {
    switch (command) {
        case HeroCommand::Up: return Direction::Up;
        case HeroCommand::Down: return Direction::Down;
        case HeroCommand::Left: return Direction::Left;
        case HeroCommand::Right: return Direction::Right;
        // Dig commands end up here too. When TryDig has refused one, the hero therefore makes no
        // move at this decision, but the command stays stored and is tried again at the next.
        default: return Direction::None;
    }
}

// Overwrites whatever state a guard had, so UpdateHero calls it only for the hero's first action,
// while he is still Idle.
void WakeGuards(GameState& g) {
    for (int i = 0; i < g.Game.GuardCount; ++i) {
        g.Game.Guards[i].State = FigureState::RunRight;
    }
}

bool ResolveHeroMove(GameState& g, Direction& wanted, FigureState& newState) {
    const HeroRecord& hero = g.Game.Hero;
    const CellPoint cell = FigureCell(hero);
    const int row = cell.Row;
    const int col = cell.Col;
    const CellFlags f = FlagsAt(g, row, col);
    switch (wanted) {
        case Direction::Up:
            if (f & FlagClimbUp) {
                newState = FigureState::ClimbUp;
                return true;
            }
            return false;
        case Direction::Down:
            // Missing floor is asked before the ladder, so where both flags are set the hero falls
            // instead of climbing.
            if (f & FlagNoFloor) {
                newState = FigureState::Falling;
                return true;
            }
            if (f & FlagLadderBelow) {
                newState = FigureState::ClimbDown;
                return true;
            }
            // Down at the foot of the way: go on sideways as the command says.
            if (hero.Command == HeroCommand::Left) {
                if (f & FlagRunLeft) {
                    newState = FigureState::RunLeft;
                    wanted = Direction::Left;
                    return true;
                }
                if (f & FlagRopeLeft) {
                    newState = FigureState::RopeLeft;
                    wanted = Direction::Left;
                    return true;
                }
            } else if (hero.Command == HeroCommand::Right) {
                if (f & FlagRunRight) {
                    newState = FigureState::RunRight;
                    wanted = Direction::Right;
                    return true;
                }
                if (f & FlagRopeRight) {
                    newState = FigureState::RopeRight;
                    wanted = Direction::Right;
                    return true;
                }
            }
            return false;
        case Direction::Left:
            if (f & FlagRopeLeft) {
                newState = FigureState::RopeLeft;
                return true;
            }
            if (f & FlagRunLeft) {
                newState = FigureState::RunLeft;
                return true;
            }
            // Last resort when no flag allows the move: a guard's head carries the hero sideways.
            // The column test must precede TileAt, as column 0 has no left neighbour.
            if (GuardBelow(g, row, col) && col > 0 && CanRunOffHeadInto(TileAt(g, row, col - 1))) {
                newState = FigureState::RunLeft;
                return true;
            }
            return false;
        case Direction::Right:
            if (f & FlagRopeRight) {
                newState = FigureState::RopeRight;
                return true;
            }
            if (f & FlagRunRight) {
                newState = FigureState::RunRight;
                return true;
            }
            if (GuardBelow(g, row, col) && col < LevelCols - 1 && CanRunOffHeadInto(TileAt(g, row, col + 1))) {
                newState = FigureState::RunRight;
                return true;
            }
            return false;
        default:
            return false;
    }
}

// For a hero at row 4, column 6, the hole would be at row 5, column 5: that tile must be diggable
// floor, the cell above it at row 4, column 5 free of guards and obstacles, and the tile under the
// hero no open hole. The first test keeps all these reads inside the map.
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

// Mirror image of CanDigLeft, so a change to one rule normally belongs in both; here it is the
// last column that has no neighbour to dig.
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

void StartDig(GameState& g, int holeRow, int holeCol, FigureState heroState, GameStatus status) {
    // Cleared so that the same key press does not start a second dig once play goes on.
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
    // Only the record is added here; the map tile is still floor when this returns.
    g.Game.Holes.push_back(hole);
    PlaySoundEffect(g, SoundDigHole);
}

}  // namespace

void StartDigLeft(GameState& g, int row, int col) {
    StartDig(g, row + 1, col - 1, FigureState::DigLeft, GameStatus::DiggingLeft);
}

void StartDigRight(GameState& g, int row, int col) {
    StartDig(g, row + 1, col + 1, FigureState::DigRight, GameStatus::DiggingRight);
}

void UpdateHero(GameState& g) {
    if (g.Game.Status != GameStatus::Playing) {
        return;
    }
    HeroRecord& hero = g.Game.Hero;

    if (hero.State == FigureState::Idle) {
        if (hero.Command == HeroCommand::None) {
            return;
        }
        // The first move of the level.
        const CellPoint cell = FigureCell(hero);
        // A dig counts as the first action just like a move. If neither is possible, the hero
        // stays Idle and the guards are not woken.
        if (TryDig(g, cell.Row, cell.Col)) {
            hero.Command = HeroCommand::None;
            WakeGuards(g);
            return;
        }
        Direction wanted = MoveOfCommand(hero.Command);
        FigureState newState = FigureState::Idle;
        if (ResolveHeroMove(g, wanted, newState)) {
            WakeGuards(g);
            StartMove(g, wanted, newState);
        }
        return;
    }

    if (!MovingState(hero.State)) {
        return;
    }
    // The counter alternates between 1 and 0, so the hero acts on every second tick and a guard on
    // every third: in six ticks he acts three times and a guard twice.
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

    // Comes before the chest pickup, so if the last chest is taken in row 0 this test can see it
    // only at a later decision.
    if (row == 0 && g.Game.TreasureLeft == 0) {
        WinLevel(g);
        return;
    }

    if (TryDig(g, row, col)) {
        const uint8_t own = TileAt(g, row, col);
        // This is the hero digging from a guard's head. StartDig has cleared the command, so the
        // Down stored here is what he follows when play resumes, and he falls if there is still no
        // floor.
        if ((f & FlagNoFloor) && own != TileLadder && own != TileRope) {
            hero.Command = HeroCommand::Down;
        }
        return;
    }

    // Running across a cell without floor he passes over the chest, unless a guard below carries
    // him. Unlike a guard's pickup, this one involves no chance.
    if (TileAt(g, row, col) == TileTreasure &&
        (!(f & FlagNoFloor) || (hero.State != FigureState::RunLeft && hero.State != FigureState::RunRight) ||
         GuardBelow(g, row, col))) {
        SetTile(g, row, col, TileEmpty);
        ReportCellChanged(g, row, col);
        TreasureCollected(g);
    }

    // Read after the pickup, which may just have emptied the cell.
    const uint8_t tile = TileAt(g, row, col);
    Direction wanted = Direction::None;
    if (hero.Command != HeroCommand::None) {
        if (f & FlagNoFloor) {
            if (tile == TileRope || tile == TileLadder || GuardBelow(g, row, col)) {
                wanted = MoveOfCommand(hero.Command);
            } else {
                // The command itself is kept: a hero told to go left in mid air falls on row by
                // row and turns left at the first cell that holds him.
                wanted = Direction::Down;
            }
        } else {
            if (hero.State == FigureState::Falling) {
                // Set before the move is tried, so that a landing hero whose command is refused
                // does not stay in the Falling state.
                hero.State = FigureState::Stand;
            }
            wanted = MoveOfCommand(hero.Command);
        }
    } else {
        // Without a command he keeps going the way his state says until a move is refused.
        wanted = DirectionOfState(hero.State);
        // A rope catches a falling hero.
        if (tile == TileRope && wanted == Direction::Down) {
            wanted = Direction::None;
        }
    }

    FigureState newState = hero.State;
    // A refused move changes nothing, neither state nor phase, so the hero keeps his picture and
    // tries again two ticks later.
    if (ResolveHeroMove(g, wanted, newState)) {
        StartMove(g, wanted, newState);
    }
}

int HeroFrame(const GameState& g) {
    const HeroRecord& hero = g.Game.Hero;
    const int phase = hero.StepPhase;
    switch (hero.State) {
        // The waiting hero is shown like one standing to the right, whereas an idle guard gets the
        // left-hand picture 0.
        case FigureState::Idle:
        case FigureState::StandRight:
            return 3;
        case FigureState::StandLeft:
            return 0;
        case FigureState::Stand:
        case FigureState::InHole:
        case FigureState::Falling:
            return 9;
        case FigureState::RunLeft: {
            static constexpr int frames[3] = {0, 1, 2};
            return frames[phase % 3];
        }
        case FigureState::RunRight: {
            static constexpr int frames[3] = {3, 4, 5};
            return frames[phase % 3];
        }
        case FigureState::RopeLeft: {
            static constexpr int frames[3] = {10, 11, 13};
            return frames[phase % 3];
        }
        case FigureState::RopeRight: {
            static constexpr int frames[3] = {13, 12, 10};
            return frames[phase % 3];
        }
        case FigureState::ClimbUp: {
            static constexpr int frames[3] = {6, 7, 8};
            return frames[phase % 3];
        }
        case FigureState::ClimbDown: {
            // The climbing pictures in reverse order, so phases 0, 1 and 2 show 8, 7 and 6.
            static constexpr int frames[3] = {8, 7, 6};
            return frames[phase % 3];
        }
        case FigureState::DigLeft:
            return 14;
        case FigureState::DigRight:
            return 15;
        default:
            return 0;
    }
}

}  // namespace vaskel

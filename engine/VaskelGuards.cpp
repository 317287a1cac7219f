// SPDX-License-Identifier: MIT
#include "engine/VaskelGuards.h"
#include "engine/VaskelEvents.h"

#include "engine/VaskelChase.h"
#include "engine/VaskelOutcome.h"

namespace vaskel {

namespace {

// Moves the guards one tick at a time while the status is Playing or digging to either side.
// UpdateGuard first lets waiting guards count down, then slows the others to every third tick, and
// takes a decision only when a guard has finished its step on a cell. A decision has a set order:
// leave a hole, fall into one, handle a chest, ask the chase for a direction, adjust it in
// WantedMove, and let ResolveGuardMove allow, change or refuse it. Guards share the map tiles and
// cell flags with the hero, so entering or leaving a hole recomputes the flags around it.
bool GuardsMove(GameStatus status) {
    return status == GameStatus::Playing || status == GameStatus::DiggingLeft || status == GameStatus::DiggingRight;
}

// Both ranges compare enum values and so depend on the order in which FigureState lists its
// states: one inserted between the end points would count as moving. The second range starts at
// ClimbOut here, but at ClimbUp in the hero's counterpart.
bool GuardMovingState(FigureState state) {
    return (state >= FigureState::StandLeft && state <= FigureState::RopeRight) ||
           (state >= FigureState::ClimbOut && state <= FigureState::Falling);
}

// A side of a hole the guard climbs out of counts as closed at the edge or at floor.
bool ClimbOutSideBlocked(const GameState& g, int row, int col) {
    // Tested before TileAt, so that a hole in an edge column reads no cell outside the row: for
    // column 0 the left side is column -1 and counts as closed.
    if (col < 0 || col >= LevelCols) {
        return true;
    }
    const uint8_t tile = TileAt(g, row, col);
    return tile == TileDiggableFloor || tile == TileSolidFloor || tile == TileTrapDoor;
}

// Both corners are inclusive, hence the - 1: a guard at X = 0 ends at CellWidth - 1 and one a cell
// further right starts at CellWidth, so guards on adjacent cells share no pixel.
PixelBox GuardBox(const GuardRecord& guard) {
    return PixelBox{guard.X, guard.Y, guard.X + CellWidth - 1, guard.Y + CellHeight - 1};
}

// The sideways rule of a guard; dx is -1 for left, +1 for right.
bool ResolveGuardSideways(GameState& g, int row, int col, int dx, Direction& wanted, FigureState& newState) {
    const CellFlags f = FlagsAt(g, row, col);
    const uint8_t t = TileAt(g, row, col);
    const bool left = dx < 0;
    if (f & (left ? FlagRopeLeft : FlagRopeRight)) {
        newState = left ? FigureState::RopeLeft : FigureState::RopeRight;
        return true;
    }
    if (f & (left ? FlagRunLeft : FlagRunRight)) {
        newState = left ? FigureState::RunLeft : FigureState::RunRight;
        return true;
    }
    // Neither flag allows the move. With floor under him or a ladder to hold, the guard is merely
    // refused; the cases further down deal with a guard who has nothing to hold him.
    if (!(f & FlagNoFloor) || t == TileLadder) {
        return false;
    }
    // Another guard's head serves as floor. The bounds test on side has to come before TileAt,
    // because col + dx is -1 or LevelCols at the edges.
    if (GuardBelow(g, row, col)) {
        const int side = col + dx;
        if (side >= 0 && side < LevelCols && CanRunOffHeadInto(TileAt(g, row, side))) {
            newState = left ? FigureState::RunLeft : FigureState::RunRight;
            return true;
        }
        return false;
    }
    // In mid air, or on a rope that runs into a wall: drop.
    newState = FigureState::Falling;
    // The caller steps the figure by wanted, not by the direction it asked for, so wanted has to
    // be turned to Down together with the Falling state.
    wanted = Direction::Down;
    return true;
}

}  // namespace

bool GuardBlocked(const GameState& g, int guard, Direction direction) {
    const GuardRecord& me = g.Game.Guards[guard];
    int x = me.X;
    int y = me.Y;
    switch (direction) {
        case Direction::Up: y -= CellHeight; break;
        case Direction::Down: y += CellHeight; break;
        case Direction::Left: x -= CellWidth; break;
        case Direction::Right: x += CellWidth; break;
        default: break;
    }
    // The box is tried one whole cell ahead, although the guard covers that distance in several
    // steps. Other guards count wherever they are at this moment, in whatever state;
    // Direction::None leaves the box on the guard's own place.
    const PixelBox candidate{x, y, x + CellWidth - 1, y + CellHeight - 1};
    for (int i = 0; i < g.Game.GuardCount; ++i) {
        if (i != guard && BoxesOverlap(candidate, GuardBox(g.Game.Guards[i]))) {
            return true;
        }
    }
    return false;
}

// True means that wanted and newState together describe the move to make, and wanted may differ
// from what was passed in. On false both are left as they were, and UpdateGuard lets the guard
// stand.
bool ResolveGuardMove(GameState& g, int guard, Direction& wanted, FigureState& newState) {
    if (GuardBlocked(g, guard, wanted)) {
        return false;
    }
    const CellPoint cell = FigureCell(g.Game.Guards[guard]);
    const int row = cell.Row;
    const int col = cell.Col;
    const CellFlags f = FlagsAt(g, row, col);
    const uint8_t t = TileAt(g, row, col);
    switch (wanted) {
        case Direction::Up:
            // Up needs a floor or a ladder. A guard on a rope with no floor therefore lets go and
            // falls when he is told to go up.
            if ((f & FlagNoFloor) && t != TileLadder) {
                newState = FigureState::Falling;
                wanted = Direction::Down;
                return true;
            }
            if (f & FlagClimbUp) {
                newState = FigureState::ClimbUp;
                return true;
            }
            return false;
        case Direction::Down: {
            // The ladder is asked before the missing floor, so a guard climbs down where both
            // flags are set; the hero's rule asks in the opposite order.
            if (f & FlagLadderBelow) {
                newState = FigureState::ClimbDown;
                return true;
            }
            if (f & FlagNoFloor) {
                newState = FigureState::Falling;
                return true;
            }
            // At the foot of the way down, follow the hero's own sideways command.
            const HeroCommand heroCommand = g.Game.Hero.Command;
            if (heroCommand == HeroCommand::Left) {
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
            } else if (heroCommand == HeroCommand::Right) {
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
        }
        case Direction::Left:
            return ResolveGuardSideways(g, row, col, -1, wanted, newState);
        case Direction::Right:
            return ResolveGuardSideways(g, row, col, +1, wanted, newState);
        default:
            return false;
    }
}

// Guards move in index order, so a later guard is tested against the positions the earlier ones
// have already taken in this tick.
void UpdateGuards(GameState& g) {
    for (int i = 0; i < g.Game.GuardCount; ++i) {
        UpdateGuard(g, i);
    }
}

namespace {

// A guard that waits: for his new start after he was killed, or in a hole
// until he climbs out of it. True when that was his whole tick.
bool WaitToRespawnOrInHole(GameState& g, GuardRecord& me) {
    if (me.State == FigureState::Respawning) {
        --me.RespawnTimer;
        if (me.RespawnTimer <= 0) {
            me.State = FigureState::Stand;
        }
        return true;
    }
    if (me.State == FigureState::InHole) {
        // Counts every tick, not every third one, because this runs ahead of the pacing in
        // UpdateGuard. Starting from GuardHoleTicks = 70, the guard waits for 69 ticks and climbs
        // out on the 70th.
        --me.HoleTimer;
        if (me.HoleTimer > 0) {
            return true;
        }
        // Climbs out: the hole is empty again.
        const CellPoint cell = FigureCell(me);
        // The cell was read before StepFigure moves the guard, so the tile and the flags below
        // belong to the hole and not to where he is going.
        SetTile(g, cell.Row, cell.Col, TileOpenHole);
        StepFigure(me, Direction::Up, me.StepPhase);
        me.State = FigureState::ClimbOut;
        me.StepPhase = 1;
        me.ClimbingOut = true;
        ComputeCellFlagsAround(g, cell.Row, cell.Col);
        return true;
    }
    return false;
}

// Out of the hole, the guard steps to the side of the hero where the way is
// open, else to the other side, else he stands.
void StepOutOfHole(GameState& g, GuardRecord& me, int row, int col) {
    const bool leftOpen = !ClimbOutSideBlocked(g, row, col - 1);
    const bool rightOpen = !ClimbOutSideBlocked(g, row, col + 1);
    // With equal X the guard counts as left of the hero and tries the right side first.
    if (me.X > g.Game.Hero.X) {
        me.State = leftOpen ? FigureState::RunLeft : (rightOpen ? FigureState::RunRight : FigureState::Stand);
    } else {
        me.State = rightOpen ? FigureState::RunRight : (leftOpen ? FigureState::RunLeft : FigureState::Stand);
    }
    me.Heading = DirectionOfState(me.State);
    me.ClimbingOut = false;
    StepFigure(me, me.Heading, me.StepPhase);
    // The phase becomes 1 even when both sides are closed and he only stands, so his next decision
    // waits until the phase is back at 0.
    me.StepPhase = 1;
}

// A guard falling onto an open hole is trapped in it, and a chest he carries
// is left on the cell above when that cell is empty. True when he fell in.
bool FallIntoHole(GameState& g, GuardRecord& me, int row, int col, uint8_t tile) {
    // Heading is still that of the move just finished, since UpdateGuard sets the new one later. A
    // guard who arrives at an open hole in any other direction is not trapped here.
    if (tile != TileOpenHole || me.Heading != Direction::Down) {
        return false;
    }
    SetTile(g, row, col, TileTrappedGuard);
    me.State = FigureState::InHole;
    me.HoleTimer = GuardHoleTicks;
    ReportEvent(g, GameEventKind::GuardTrapped);
    // If the cell above holds anything but TileEmpty, a ladder for example, he keeps the chest in
    // the hole. The row test stops a read of row -1.
    if (me.CarriesTreasure && row > 0 && TileAt(g, row - 1, col) == TileEmpty) {
        SetTile(g, row - 1, col, TileTreasure);
        ReportCellChanged(g, row - 1, col);
        me.CarriesTreasure = false;
    }
    // The chest left above lies inside the trapped cell's neighbourhood.
    ComputeCellFlagsAround(g, row, col);
    return true;
}

// On a chest he picks it up, mostly; running on floor with one he drops it
// now and then.
void TakeOrDropTreasure(GameState& g, GuardRecord& me, int row, int col, CellFlags flags, uint8_t tile) {
    if (tile == TileTreasure && !me.CarriesTreasure &&
        (!(flags & FlagNoFloor) || (me.State != FigureState::RunLeft && me.State != FigureState::RunRight))) {
        // Draws 0 to 94 out of 100 take the chest. A guard running where there is no floor never
        // gets this far and leaves the chest where it is.
        if (g.RandomBelow(100) < 95) {
            SetTile(g, row, col, TileEmpty);
            ReportCellChanged(g, row, col);
            me.CarriesTreasure = true;
        }
    }
    if (me.CarriesTreasure) {
        // The draw comes first, so a carrying guard uses up one random number at each decision
        // even where he can't drop; reordering the tests would change the random sequence. The
        // tile is read again because a chest just picked up has left the cell empty. A running
        // guard may thus put it straight back, and keeps it past this decision with a chance of
        // 0.95 * 0.95, about 90 percent.
        if (g.RandomBelow(100) < 5 && TileAt(g, row, col) == TileEmpty && !(flags & FlagNoFloor) &&
            (me.State == FigureState::RunLeft || me.State == FigureState::RunRight)) {
            SetTile(g, row, col, TileTreasure);
            ReportCellChanged(g, row, col);
            me.CarriesTreasure = false;
        }
    }
}

// Where the guard means to go from his cell, given the way the chase chose:
// without floor he falls unless a rope or ladder holds him or another guard
// stands under him; a hero climbing the ladder below draws him up.
Direction WantedMove(GameState& g, const GuardRecord& me, Direction chosen, int row, int col, CellFlags flags,
                     uint8_t tile) {
    if (chosen == Direction::None) {
        // With no direction from the chase he carries on the way his state was already taking him.
        const Direction going = DirectionOfState(me.State);
        // A rope catches a falling guard.
        return (tile == TileRope && going == Direction::Down) ? Direction::None : going;
    }
    if (!(flags & FlagNoFloor)) {
        return HeroOnLadderBelow(g, row, col) ? Direction::Up : chosen;
    }
    if (tile == TileRope || tile == TileLadder) {
        return chosen;
    }
    if (GuardBelow(g, row, col)) {
        // On another guard's head: drop beside a falling hero to catch him.
        const bool heroFalling = g.Game.Hero.State == FigureState::Falling;
        if ((chosen == Direction::Left && HeroAt(g, row, col - 1) && heroFalling) ||
            (chosen == Direction::Right && HeroAt(g, row, col + 1) && heroFalling)) {
            return Direction::Down;
        }
        return chosen;
    }
    return Direction::Down;
}

}  // namespace

void UpdateGuard(GameState& g, int guard) {
    if (!GuardsMove(g.Game.Status)) {
        return;
    }
    GuardRecord& me = g.Game.Guards[guard];
    if (WaitToRespawnOrInHole(g, me) || !GuardMovingState(me.State)) {
        return;
    }
    // From 0 the counter runs 2, 1, 0, so a moving guard acts on every third tick. At 0 he
    // continues an unfinished step, or decides when StepPhase is 0 too.
    me.TickCounter = (me.TickCounter + 2) % 3;
    if (me.StepPhase != 0 || me.TickCounter != 0) {
        if (me.TickCounter == 0) {
            ContinueStep(me);
        }
        return;
    }

    // A decision: the guard stands exactly on a cell.
    const CellPoint cell = FigureCell(me);
    const int row = cell.Row;
    const int col = cell.Col;
    const CellFlags f = FlagsAt(g, row, col);
    const uint8_t t = TileAt(g, row, col);
    // Comes before the usual decision because the hole he has just left lies beneath him, and the
    // normal choice could send him back down.
    if (me.ClimbingOut) {
        StepOutOfHole(g, me, row, col);
        return;
    }
    if (FallIntoHole(g, me, row, col, t)) {
        return;
    }
    TakeOrDropTreasure(g, me, row, col, f, t);

    // The chase may set this guard to Stand, so WantedMove and newState must read me.State after
    // this call, not before.
    const Direction d = ChooseGuardDirection(g, guard);
    me.Heading = d;
    Direction wanted = WantedMove(g, me, d, row, col, f, t);

    FigureState newState = me.State;
    if (ResolveGuardMove(g, guard, wanted, newState)) {
        StepFigure(me, wanted, me.StepPhase);
        me.Heading = wanted;
        me.State = newState;
        me.StepPhase = 1;
    } else if (me.State == FigureState::RunLeft) {
        me.State = FigureState::StandLeft;
    } else if (me.State == FigureState::RunRight) {
        me.State = FigureState::StandRight;
    } else {
        me.State = FigureState::Stand;
    }
}

void KillGuard(GameState& g, int guard) {
    if (guard < 0) {
        ReportMessage(g, "ERROR: KillGuard index below 0");
        return;
    }
    if (guard >= g.Game.GuardCount) {
        ReportMessage(g, "ERROR: KillGuard index too large");
        return;
    }
    GuardRecord& me = g.Game.Guards[guard];
    // The chest disappears with the guard, so it goes to TreasureCollected just as if the hero had
    // picked it up; otherwise it would be neither on the map nor counted.
    if (me.CarriesTreasure) {
        me.CarriesTreasure = false;
        TreasureCollected(g);
    }
    const CellPoint cell = RespawnCell(g);
    const PixelPoint p = CellToPixel(cell.Row, cell.Col);
    me.X = p.X;
    me.Y = p.Y;
    me.State = FigureState::Respawning;
    me.RespawnTimer = GuardRespawnTicks;
    ReportEvent(g, GameEventKind::GuardKilled);
}

// Takes the topmost row below row 0 that has a free cell: the first pass counts the free cells,
// one draw picks among them, and the second pass walks to it. With free columns 2, 7 and 9 and a
// draw of 1, column 2 lowers k to 0 and column 7 is returned. Both passes must use the same test.
// If there is no free cell at all, nothing is drawn and the result is row 0, column 0.
CellPoint RespawnCell(GameState& g) {
    for (int r = 1; r < LevelRows; ++r) {
        int n = 0;
        for (int c = 0; c < LevelCols; ++c) {
            const uint8_t tile = TileAt(g, r, c);
            if ((tile == TileEmpty || tile == TileHiddenLadder) && !HeroAt(g, r, c)) {
                ++n;
            }
        }
        if (n > 0) {
            int k = static_cast<int>(g.RandomBelow(static_cast<uint32_t>(n)));
            for (int c = 0; c < LevelCols; ++c) {
                const uint8_t tile = TileAt(g, r, c);
                if ((tile == TileEmpty || tile == TileHiddenLadder) && !HeroAt(g, r, c)) {
                    if (k == 0) {
                        return CellPoint{r, c};
                    }
                    --k;
                }
            }
        }
    }
    return CellPoint{0, 0};
}

int GuardFrame(const GameState& g, int guard) {
    const GuardRecord& me = g.Game.Guards[guard];
    // The remainder keeps the index inside the three-picture tables whatever the phase.
    const int phase = me.StepPhase % 3;
    switch (me.State) {
        case FigureState::Idle:
        case FigureState::StandLeft:
            return 0;
        case FigureState::Stand:
        case FigureState::InHole:
        case FigureState::Falling:
            return 9;
        case FigureState::StandRight:
            return 3;
        case FigureState::RunLeft: {
            static constexpr int frames[3] = {0, 1, 2};
            return frames[phase];
        }
        case FigureState::RunRight: {
            static constexpr int frames[3] = {3, 4, 5};
            return frames[phase];
        }
        case FigureState::RopeLeft: {
            static constexpr int frames[3] = {10, 11, 13};
            return frames[phase];
        }
        case FigureState::RopeRight: {
            static constexpr int frames[3] = {13, 12, 10};
            return frames[phase];
        }
        case FigureState::ClimbOut:
        case FigureState::ClimbUp: {
            static constexpr int frames[3] = {6, 7, 8};
            return frames[phase];
        }
        case FigureState::ClimbDown: {
            static constexpr int frames[3] = {8, 7, 6};
            return frames[phase];
        }
        case FigureState::Respawning: {
            // The timer starts at GuardRespawnTicks = 23: values 23 to 16 give picture 14, 15 to 8
            // give 15, and 7 down to 0 give 16.
            const int stage = me.RespawnTimer / 8;
            if (stage >= 2) {
                return 14;
            }
            if (stage == 1) {
                return 15;
            }
            return 16;
        }
        default:
            return 0;
    }
}

}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "engine/VaskelChase.h"

#include <algorithm>

#include "engine/VaskelLevel.h"

namespace vaskel {

namespace {

// Floor for the chase: what a guard cannot walk or fall through.
bool IsSolid(uint8_t tile) {
    return tile == TileDiggableFloor || tile == TileSolidFloor || tile == TileTrapDoor;
}

bool IsStandable(uint8_t tile) {
    // DescentDepth uses this for the cell beside a ladder or rope: a guard could step into it if
    // it also has solid floor beneath.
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

// A column chosen on one side of the guard: its distance (NoReach when none) and value.
struct SideChoice {
    // NoReach must be larger than any real distance: the callers take std::min of both sides and
    // read NoReach as nothing found on either.
    int Distance = NoReach;
    int Value = 0;
};

enum class Pick { Greatest, Smallest };

// Among the columns of one side whose reach lies strictly between low and high,
// the greatest or smallest value; the nearest column wins a tie.
// A side without such a column has distance NoReach and a value that never wins
// the comparison of the two sides: 0 for the greatest, NoReach for the smallest.
SideChoice ChooseOnSide(const ColumnReachArray& reach, int col, int step, int low, int high, Pick pick) {
    SideChoice best;
    best.Value = (pick == Pick::Greatest) ? 0 : NoReach;
    // The scan starts at the guard's own column, so both sides include it with distance 0. That is
    // how the callers recognise a way at his feet.
    for (int c = col; c >= 0 && c < LevelCols; c += step) {
        const int v = reach[c];
        // The bounds are strict. With high set to NoReach, unfilled columns drop out; with low set
        // to 0, columns that lead nowhere do.
        if (v <= low || v >= high) {
            continue;
        }
        // The first column that fits is taken whatever its value. For the greatest below 4,
        // reaches of 2, 3 and 3 at distances 1, 3 and 5 give value 3 at distance 3.
        const bool better = (best.Distance == NoReach) ||
                            (pick == Pick::Greatest ? v > best.Value : v < best.Value);
        if (better) {
            // Multiplying by step makes the distance positive on both sides: from column 10 to 7
            // with step -1 it is 3.
            best.Distance = (c - col) * step;
            best.Value = v;
        }
    }
    return best;
}

// The nearest column on one side whose reach is exactly diff.
int ExactOnSide(const ColumnReachArray& reach, int col, int step, int diff) {
    for (int c = col; c >= 0 && c < LevelCols; c += step) {
        if (reach[c] == diff) {
            return (c - col) * step;
        }
    }
    return NoReach;
}

// Left or right by distance alone; equal distances go right.
Direction NearerSide(int left, int right) {
    return left < right ? Direction::Left : Direction::Right;
}

}  // namespace

bool GapInRow(const GameState& g, int row, int c1, int c2) {
    if (row >= LevelRows - 1) {
        return false;
    }
    // Both end columns are left out, and c1 must be the smaller one; otherwise the loop does not
    // run and no gap is reported.
    for (int c = c1 + 1; c < c2; ++c) {
        const uint8_t t = TileAt(g, row, c);
        // A gap needs a missing floor, nothing to hold on to, and an empty tile below. A column
        // above an open hole or a treasure does not count.
        if ((FlagsAt(g, row, c) & FlagNoFloor) && t != TileLadder && t != TileRope &&
            TileAt(g, row + 1, c) == TileEmpty) {
            return true;
        }
    }
    return false;
}

bool HeroOnLadderBelow(const GameState& g, int row, int col) {
    if (TileAt(g, row, col) != TileLadder) {
        return false;
    }
    // The search starts one row below the given tile. LadderDownToHeroOnSide already passes row +
    // 1, so for a guard in row 3 the hero is looked for from row 5 down.
    for (int r = row + 1; r < LevelRows; ++r) {
        if (TileAt(g, r, col) != TileLadder) {
            return false;
        }
        if (HeroAt(g, r, col)) {
            // Only when the ladder goes on below him and nothing walls him in.
            return r < LevelRows - 1 && TileAt(g, r + 1, col) == TileLadder &&
                   (col == 0 || !IsSolid(TileAt(g, r, col - 1))) &&
                   (col == LevelCols - 1 || !IsSolid(TileAt(g, r, col + 1)));
        }
    }
    return false;
}

// Walks along the row from col in steps of +1 or -1 as far as a guard could
// run, looking for a ladder down to the hero.
bool LadderDownToHeroOnSide(const GameState& g, int row, int col, int step) {
    bool found = false;
    for (int c = col; c >= 0 && c < LevelCols; c += step) {
        const CellFlags f = FlagsAt(g, row, c);
        // A ladder below carries the guard, so the scan passes this column without the floor test
        // that would end it elsewhere.
        if (f & FlagLadderBelow) {
            if (HeroOnLadderBelow(g, row + 1, c)) {
                found = true;
            }
            continue;
        }
        if (IsSolid(TileAt(g, row, c)) || (f & FlagNoFloor)) {
            break;
        }
    }
    return found;
}

bool LadderDownToHero(const GameState& g, int row, int col, Direction& dir) {
    // Is there a ladder from this row down to the hero?
    const bool found = LadderDownToHeroOnSide(g, row, col, -1) || LadderDownToHeroOnSide(g, row, col, +1);
    if (!found) {
        return false;
    }
    // Head for a ladder tile of the guard's own row.
    for (int c = col; c >= 0; --c) {
        // The left side is searched to its end before the right, so a ladder five columns to the
        // left wins over one two columns to the right.
        const uint8_t t = TileAt(g, row, c);
        if (t == TileLadder) {
            dir = (c == col) ? Direction::Up : Direction::Left;
            return true;
        }
        if (IsSolid(t) || (FlagsAt(g, row, c) & FlagNoFloor)) {
            break;
        }
    }
    for (int c = col; c < LevelCols; ++c) {
        const uint8_t t = TileAt(g, row, c);
        if (t == TileLadder) {
            dir = (c == col) ? Direction::Up : Direction::Right;
            return true;
        }
        if (IsSolid(t) || (FlagsAt(g, row, c) & FlagNoFloor)) {
            break;
        }
    }
    // A ladder leads down to the hero, but no ladder tile can be reached in this row. The caller
    // goes on to FindWayDown.
    dir = Direction::None;
    return false;
}

// Counts the rows a guard could go down from row in this column. With the hero in row 5 and a
// ladder from row 2 past row 5, rows 2 to 4 count 3. If he can step off sideways in row 5 the
// result is 3, exactly the difference the caller looks for.
int DescentDepth(const GameState& g, int row, int col) {
    const int heroRow = FigureCell(g.Game.Hero).Row;
    int count = 0;
    for (int r = row; r < LevelRows; ++r) {
        if (r == heroRow && r < LevelRows - 1) {
            const uint8_t t = TileAt(g, r, col);
            if (t == TileLadder || t == TileRope) {
                // At the hero's row the guard could step off sideways.
                if (col > 0 && IsStandable(TileAt(g, r, col - 1)) && IsSolid(TileAt(g, r + 1, col - 1))) {
                    return count;
                }
                if (col < LevelCols - 1 && IsStandable(TileAt(g, r, col + 1)) &&
                    IsSolid(TileAt(g, r + 1, col + 1))) {
                    return count;
                }
            }
        }
        // Floor directly below ends the way down. The hero's own row skips this test, and the last
        // row has no tile below to look at.
        if (r != heroRow && r < LevelRows - 1) {
            const uint8_t below = TileAt(g, r + 1, col);
            if (below == TileDiggableFloor || below == TileSolidFloor) {
                return count;
            }
        }
        if (FlagsAt(g, r, col) & (FlagLadderBelow | FlagNoFloor)) {
            ++count;
        } else {
            return count;
        }
    }
    return count;
}

// The counterpart of DescentDepth, counting ladder tiles upwards. From row 8 with the hero in row
// 5, tiles in rows 8, 7 and 6 give 3, whether the ladder ends there or the guard can step off in
// row 5.
int AscentHeight(const GameState& g, int row, int col) {
    const int heroRow = FigureCell(g.Game.Hero).Row;
    int count = 0;
    for (int r = row; r >= 0; --r) {
        if (r == heroRow) {
            if (col > 0) {
                // In the bottom row the tile below does not exist, so just the neighbouring ladder
                // or rope can end the climb there.
                if ((r < LevelRows - 1 && IsSolid(TileAt(g, r + 1, col - 1))) ||
                    TileAt(g, r, col - 1) == TileLadder || TileAt(g, r, col - 1) == TileRope) {
                    return count;
                }
            }
            if (col < LevelCols - 1) {
                if ((r < LevelRows - 1 && IsSolid(TileAt(g, r + 1, col + 1))) ||
                    TileAt(g, r, col + 1) == TileLadder || TileAt(g, r, col + 1) == TileRope) {
                    return count;
                }
            }
        }
        if (TileAt(g, r, col) == TileLadder) {
            ++count;
        } else {
            return count;
        }
    }
    return count;
}

namespace {

void FillDownReach(const GameState& g, int row, int col, int step, ColumnReachArray& reach) {
    for (int c = col; c >= 0 && c < LevelCols; c += step) {
        const uint8_t t = TileAt(g, row, c);
        // Columns behind a wall keep NoReach, which the choosing functions skip. The caller must
        // therefore fill the array with NoReach before both sides are scanned.
        if (IsSolid(t)) {
            break;
        }
        const CellFlags f = FlagsAt(g, row, c);
        if (f & (FlagLadderBelow | FlagNoFloor)) {
            reach[c] = DescentDepth(g, row, c);
            // The guard would fall here: the scan goes no further.
            if ((t == TileEmpty || t == TileHiddenLadder || t == TileTreasure) && (f & FlagNoFloor)) {
                break;
            }
        }
    }
}

void FillUpReach(const GameState& g, int row, int col, int step, ColumnReachArray& reach) {
    for (int c = col; c >= 0 && c < LevelCols; c += step) {
        const uint8_t t = TileAt(g, row, c);
        if (IsSolid(t)) {
            break;
        }
        const CellFlags f = FlagsAt(g, row, c);
        // Missing floor ends the scan, except on ladders and ropes and above an open hole. Ways up
        // beyond a dug hole thus still count.
        if ((f & FlagNoFloor) && t != TileLadder && t != TileRope &&
            !(row < LevelRows - 1 && TileAt(g, row + 1, c) == TileOpenHole)) {
            break;
        }
        if (f & FlagClimbUp) {
            reach[c] = AscentHeight(g, row, c);
        }
    }
}

}  // namespace

// Prefers a way that ends in the hero's row, then the deepest that falls short, then the
// shallowest that goes too far. Depth decides between the sides, and distance breaks a tie.
bool FindWayDown(const GameState& g, int row, int col, Direction& dir, bool noRecurse) {
    ColumnReachArray reach;
    reach.fill(NoReach);
    FillDownReach(g, row, col, -1, reach);
    FillDownReach(g, row, col, +1, reach);
    // The difference is negative when the hero is above, as in the fallback from FindWayUp. The
    // first two searches then find nothing, and the third takes the shallowest way of all.
    const int diff = FigureCell(g.Game.Hero).Row - row;

    // Exactly down to the hero's row.
    {
        const int l = ExactOnSide(reach, col, -1, diff);
        const int r = ExactOnSide(reach, col, +1, diff);
        // A distance of 0 can only be the guard's own column, where he goes down instead of
        // sideways.
        if (std::min(l, r) != NoReach) {
            dir = (std::min(l, r) == 0) ? Direction::Down : NearerSide(l, r);
            return true;
        }
    }
    // Not deep enough: the deepest.
    {
        const SideChoice l = ChooseOnSide(reach, col, -1, 0, diff, Pick::Greatest);
        const SideChoice r = ChooseOnSide(reach, col, +1, 0, diff, Pick::Greatest);
        if (std::min(l.Distance, r.Distance) != NoReach) {
            if (std::min(l.Distance, r.Distance) == 0) {
                dir = Direction::Down;
            } else if (l.Value == r.Value) {
                dir = NearerSide(l.Distance, r.Distance);
            } else {
                // With a difference of 5, a reach of 2 on the left and 4 on the right sends him
                // right, however far that is. A side without a column holds 0 and loses.
                dir = (l.Value > r.Value) ? Direction::Left : Direction::Right;
            }
            return true;
        }
    }
    // Too deep: the shallowest.
    {
        const SideChoice l = ChooseOnSide(reach, col, -1, diff, NoReach, Pick::Smallest);
        const SideChoice r = ChooseOnSide(reach, col, +1, diff, NoReach, Pick::Smallest);
        if (std::min(l.Distance, r.Distance) != NoReach) {
            if (std::min(l.Distance, r.Distance) == 0) {
                dir = Direction::Down;
            } else if (l.Value == r.Value) {
                dir = NearerSide(l.Distance, r.Distance);
            } else {
                // Here the smaller value wins: for a difference of 3, reaches of 6 on the left and
                // 4 on the right give Right. An empty side holds NoReach and loses.
                dir = (l.Value < r.Value) ? Direction::Left : Direction::Right;
            }
            return true;
        }
    }
    if (noRecurse) {
        dir = Direction::None;
        return false;
    }
    // Passing true makes FindWayUp give up instead of calling back; without it the two functions
    // would call each other endlessly.
    if (FindWayUp(g, row, col, dir, true)) {
        return true;
    }
    // Last resort: with no way in either direction, a guard without floor under him lets himself
    // drop.
    if (FlagsAt(g, row, col) & FlagNoFloor) {
        dir = Direction::Down;
        return true;
    }
    dir = Direction::None;
    return false;
}

// Unlike FindWayDown, this tries the ways that lead too high before those that fall short, and
// compares the sides by distance alone.
bool FindWayUp(const GameState& g, int row, int col, Direction& dir, bool noRecurse) {
    ColumnReachArray reach;
    reach.fill(NoReach);
    FillUpReach(g, row, col, -1, reach);
    FillUpReach(g, row, col, +1, reach);
    const int diff = row - FigureCell(g.Game.Hero).Row;

    {
        const int l = ExactOnSide(reach, col, -1, diff);
        const int r = ExactOnSide(reach, col, +1, diff);
        if (std::min(l, r) != NoReach) {
            dir = (std::min(l, r) == 0) ? Direction::Up : NearerSide(l, r);
            return true;
        }
    }
    // Higher than needed: the lowest of those, by distance only.
    {
        const SideChoice l = ChooseOnSide(reach, col, -1, diff, NoReach, Pick::Smallest);
        const SideChoice r = ChooseOnSide(reach, col, +1, diff, NoReach, Pick::Smallest);
        if (std::min(l.Distance, r.Distance) != NoReach) {
            // Each side first picks its lowest way, then the nearer side wins. For a difference of
            // 3, a reach of 4 six columns left loses to a reach of 7 two columns right.
            dir = (std::min(l.Distance, r.Distance) == 0) ? Direction::Up : NearerSide(l.Distance, r.Distance);
            return true;
        }
    }
    // Not high enough: the highest of those, by distance only.
    {
        const SideChoice l = ChooseOnSide(reach, col, -1, 0, diff, Pick::Greatest);
        const SideChoice r = ChooseOnSide(reach, col, +1, 0, diff, Pick::Greatest);
        if (std::min(l.Distance, r.Distance) != NoReach) {
            dir = (std::min(l.Distance, r.Distance) == 0) ? Direction::Up : NearerSide(l.Distance, r.Distance);
            return true;
        }
    }
    if (noRecurse) {
        dir = Direction::None;
        return false;
    }
    if (FindWayDown(g, row, col, dir, true)) {
        return true;
    }
    dir = Direction::None;
    return false;
}

// Besides returning the direction, this sets the guard's state to Stand when he waits at a gap, so
// it is not a pure query.
Direction ChooseGuardDirection(GameState& g, int guard) {
    GuardRecord& me = g.Game.Guards[guard];
    const CellPoint cell = FigureCell(me);
    const int row = cell.Row;
    const int col = cell.Col;
    const CellFlags f = FlagsAt(g, row, col);
    const CellPoint hero = FigureCell(g.Game.Hero);

    // The flags must equal FlagNoFloor exactly. A falling guard whose cell carries a further flag,
    // such as a ladder below, goes on to choose freely.
    if (me.State == FigureState::Falling && f == FlagNoFloor) {
        return Direction::Down;
    }

    if (row == hero.Row) {
        const bool onLadder = TileAt(g, row, col) == TileLadder || (f & FlagLadderBelow);
        if (col < hero.Col) {
            // A guard on a ladder waits rather than run into a gap. Off the ladder he runs towards
            // the hero without looking for gaps.
            if (onLadder && GapInRow(g, row, col, hero.Col)) {
                me.State = FigureState::Stand;
                return Direction::None;
            }
            return Direction::Right;
        }
        // The hero is on the left here, so his column goes first to keep the smaller one in front.
        if (onLadder && GapInRow(g, row, hero.Col, col)) {
            me.State = FigureState::Stand;
            return Direction::None;
        }
        // This is also the answer when both are in the same column, since the range between them
        // is then empty.
        return Direction::Left;
    }

    Direction dir = Direction::None;
    // Rows count downwards, so a smaller row means the hero is below. The direct ladder is tried
    // before the general search for a way down.
    if (row < hero.Row) {
        if (LadderDownToHero(g, row, col, dir)) {
            return dir;
        }
        if (FindWayDown(g, row, col, dir, false)) {
            return dir;
        }
        if (FindWayUp(g, row, col, dir, false)) {
            return dir;
        }
        return Direction::None;
    }
    if (FindWayUp(g, row, col, dir, false)) {
        return dir;
    }
    if (FindWayDown(g, row, col, dir, false)) {
        return dir;
    }
    return Direction::None;
}

}  // namespace vaskel

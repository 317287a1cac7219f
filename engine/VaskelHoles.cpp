// SPDX-License-Identifier: MIT
#include "engine/VaskelHoles.h"
#include "engine/VaskelEvents.h"

#include "engine/VaskelGuards.h"
#include "engine/VaskelLevel.h"
#include "engine/VaskelOutcome.h"

namespace vaskel {

namespace {

// Moves the list of holes on by one tick per UpdateHoles call and picks the picture for each. A
// hole goes from Digging through open and Closing to Done, and takes one branch per tick, so after
// a change of stage it starts counting in the new stage on the next tick. Opening and refilling
// write the tile to the grid and then rebuild the flags around it, since figures move by those
// flags. In a status other than the three tested here, all hole timers stand still.
bool HolesMove(GameStatus status) {
    return status == GameStatus::Playing || status == GameStatus::DiggingLeft || status == GameStatus::DiggingRight;
}

}  // namespace

void ClearHoles(GameState& g) {
    // clear() keeps the capacity, so digging in the next level allocates nothing.
    g.Game.Holes.clear();
}

bool HeroInHole(const GameState& g, const HoleRecord& hole) {
    const CellPoint cell = FigureCell(g.Game.Hero);
    return cell.Row == hole.Row && cell.Col == hole.Col;
}

void UpdateHoles(GameState& g) {
    if (!HolesMove(g.Game.Status)) {
        return;
    }
    std::vector<HoleRecord>& holes = g.Game.Holes;
    // The size is taken once, so the loop has to be left as soon as CatchHero has emptied the
    // list; going on would index past its end.
    const size_t count = holes.size();
    for (size_t i = 0; i < count; ++i) {
        HoleRecord& hole = holes[i];
        if (hole.Digging) {
            --hole.PhaseTimer;
            if (hole.PhaseTimer == 0) {
                ++hole.Phase;
                hole.PhaseTimer = 3;
                // Four phases (0 to 3) of 3 ticks make the 12 ticks of a dig. Phase 4 is never
                // drawn as digging, because Digging ends in the same tick.
                if (hole.Phase == 4) {
                    // Dug out: the hero may move again.
                    hole.Digging = false;
                    HeroRecord& hero = g.Game.Hero;
                    if (hero.State == FigureState::DigLeft) {
                        hero.State = FigureState::StandLeft;
                    } else if (hero.State == FigureState::DigRight) {
                        hero.State = FigureState::StandRight;
                    }
                    g.Game.Status = GameStatus::Playing;
                    SetTile(g, hole.Row, hole.Col, TileOpenHole);
                    ComputeCellFlagsAround(g, hole.Row, hole.Col);
                }
            }
        } else if (hole.Closing) {
            --hole.PhaseTimer;
            if (hole.PhaseTimer == 0) {
                ++hole.Phase;
                hole.PhaseTimer = 6;
                // Three phases of 6 ticks make the 18 ticks of filling in.
                if (hole.Phase == 3) {
                    // Filled in: whatever is inside dies.
                    hole.Closing = false;
                    hole.Done = true;
                    const int inside = GuardAtCell(g, hole.Row, hole.Col);
                    if (inside != NoGuard) {
                        KillGuard(g, inside);
                    } else {
                        // A figure's cell is that of its top left corner, so a guard dropping into
                        // the hole still counts as one row higher until his fall is complete.
                        const int above = GuardAtCell(g, hole.Row - 1, hole.Col);
                        if (above != NoGuard && g.Game.Guards[above].State == FigureState::Falling) {
                            KillGuard(g, above);
                        }
                    }
                    SetTile(g, hole.Row, hole.Col, TileDiggableFloor);
                    ReportCellChanged(g, hole.Row, hole.Col);
                    ComputeCellFlagsAround(g, hole.Row, hole.Col);
                    if (HeroInHole(g, hole)) {
                        // CatchHero empties the list; nothing more moves this tick.
                        CatchHero(g);
                        return;
                    }
                }
            }
        } else if (!hole.Done) {
            --hole.OpenTimer;
            if (hole.OpenTimer <= 0) {
                hole.Closing = true;
                hole.Phase = 0;
                hole.PhaseTimer = 6;
            }
        }
    }
    // At most one hole leaves the list per tick, and only from the front. A Done hole further back
    // matches no branch above and waits there unchanged.
    if (!holes.empty() && holes.front().Done) {
        holes.erase(holes.begin());
    }
}

int HoleFrame(const GameState& g, const HoleRecord& hole) {
    if (hole.Digging) {
        switch (hole.Phase) {
            case 0:
                // Only the first digging phase depends on the side the hero digs on; the later
                // ones share their pictures.
                if (g.Game.Hero.State == FigureState::DigLeft) {
                    return 0;
                }
                if (g.Game.Hero.State == FigureState::DigRight) {
                    return 1;
                }
                return 8;
            case 1: return 2;
            case 2: return 3;
            case 3: return 4;
            default: return 8;
        }
    }
    if (hole.Closing) {
        switch (hole.Phase) {
            case 0: return 5;
            case 1: return 6;
            case 2: return 7;
            default: return 8;
        }
    }
    return 8;
}

}  // namespace vaskel

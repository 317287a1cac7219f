#include "engine/VaskelHoles.h"
#include "engine/VaskelEvents.h"

#include "engine/VaskelGuards.h"
#include "engine/VaskelLevel.h"
#include "engine/VaskelOutcome.h"

namespace vaskel {

namespace {

bool HolesMove(uint8_t status) {
    return status == StatusPlaying || status == StatusDiggingLeft || status == StatusDiggingRight;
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
    const size_t count = holes.size();
    for (size_t i = 0; i < count; ++i) {
        HoleRecord& hole = holes[i];
        if (hole.Digging) {
            --hole.PhaseTimer;
            if (hole.PhaseTimer == 0) {
                ++hole.Phase;
                hole.PhaseTimer = 3;
                if (hole.Phase == 4) {
                    // Dug out: the hero may move again.
                    hole.Digging = false;
                    HeroRecord& hero = g.Game.Hero;
                    if (hero.State == FigDigLeft) {
                        hero.State = FigStandLeft;
                    } else if (hero.State == FigDigRight) {
                        hero.State = FigStandRight;
                    }
                    g.Game.Status = StatusPlaying;
                    SetTile(g, hole.Row, hole.Col, TileOpenHole);
                    ComputeCellFlags(g);
                }
            }
        } else if (hole.Closing) {
            --hole.PhaseTimer;
            if (hole.PhaseTimer == 0) {
                ++hole.Phase;
                hole.PhaseTimer = 6;
                if (hole.Phase == 3) {
                    // Filled in: whatever is inside dies.
                    hole.Closing = false;
                    hole.Done = true;
                    const int inside = GuardAtCell(g, hole.Row, hole.Col);
                    if (inside != NoGuard) {
                        KillGuard(g, inside);
                    } else {
                        const int above = GuardAtCell(g, hole.Row - 1, hole.Col);
                        if (above != NoGuard && g.Game.Guards[above].State == FigFalling) {
                            KillGuard(g, above);
                        }
                    }
                    SetTile(g, hole.Row, hole.Col, TileDiggableFloor);
                    ReportCellChanged(g, hole.Row, hole.Col);
                    ComputeCellFlags(g);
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
    if (!holes.empty() && holes.front().Done) {
        holes.erase(holes.begin());
    }
}

int HoleFrame(const GameState& g, const HoleRecord& hole) {
    if (hole.Digging) {
        switch (hole.Phase) {
            case 0:
                if (g.Game.Hero.State == FigDigLeft) {
                    return 0;
                }
                if (g.Game.Hero.State == FigDigRight) {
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

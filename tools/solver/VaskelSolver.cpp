#include "tools/solver/VaskelSolver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <unordered_set>

#include "dialogs/core/VaskelKeys.h"
#include "engine/Vaskel.h"

namespace vaskel {

namespace {

// A screen that shows nothing and only notices the win.
class SilentView : public GameView {
public:
    bool Won = false;

    void DrawTile(int, int) override {}
    void RedrawBackground() override {}
    void RedrawPlayField() override {}
    void PlaySound(SoundEffect effect) override {
        if (effect == SoundLevelComplete) {
            Won = true;
        }
    }
    void ShowMessage(const std::string&) override {}
    void ShowNotice(const std::string&) override {}
    std::string AskHighScoreName(int) override { return std::string(); }
    void ShowHighScores() override {}
    void StartMusic() override {}
    void StopMusic() override {}
    void SetFrameInterval(int) override {}
};

// One decision point of the search: the parts of the game that play changes.
struct SearchNode {
    GameRecord Game;
    LevelGrid Grid{};
    int NextTick = 0;   // index of the next tick of the replay
    int Parent = -1;
    int CommandTick = -1;  // the command delivered on the way here, or -1
    GameCommand Command = cmdNone;
};

struct QueueEntry {
    long long Priority = 0;
    int Node = 0;
    bool operator>(const QueueEntry& other) const {
        return Priority != other.Priority ? Priority > other.Priority : Node > other.Node;
    }
};

// The commands tried at each decision, with the pending hero command each one sets.
struct Choice {
    GameCommand Command;
    uint8_t Pending;
};
constexpr Choice Choices[] = {
    {cmdMoveLeft, DirLeft},       {cmdMoveRight, DirRight},      {cmdMoveUp, DirUp}, {cmdMoveDown, DirDown},
    {cmdDigLeft, HeroCmdDigLeft}, {cmdDigRight, HeroCmdDigRight},
};
constexpr int WaitTicks = 12;

void Restore(GameState& g, const SearchNode& node) {
    g.Game = node.Game;
    g.CurrentLevel.Grid = node.Grid;
    ComputeCellFlags(g);
}

bool InFreeFall(const GameState& g) {
    const CellPoint cell = FigureCell(g.Game.Hero);
    if (cell.Row < 0 || cell.Row >= LevelRows || cell.Col < 0 || cell.Col >= LevelCols) {
        return false;
    }
    const uint8_t tile = TileAt(g, cell.Row, cell.Col);
    return (FlagsAt(g, cell.Row, cell.Col) & FlagNoFloor) != 0 && tile != TileLadder && tile != TileRope &&
           !GuardBelow(g, cell.Row, cell.Col);
}

// The hero stands on a cell and his next step comes in the next tick: a
// command given now is what he acts on.
bool AtDecision(const GameState& g) {
    const GuardRecord& hero = g.Game.Hero;
    return g.Game.Status == StatusPlaying && hero.StepPhase == 0 &&
           (hero.TickCounter == 1 || hero.State == FigIdle) && !InFreeFall(g);
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h * 0x100000001b3ULL;
}

uint64_t StateHash(const GameState& g) {
    const GameRecord& game = g.Game;
    uint64_t h = 1469598103934665603ULL;
    h = Mix(h, static_cast<uint32_t>(game.Hero.X));
    h = Mix(h, static_cast<uint32_t>(game.Hero.Y));
    h = Mix(h, game.Hero.State);
    h = Mix(h, static_cast<uint32_t>(game.Hero.StepPhase));
    h = Mix(h, static_cast<uint32_t>(game.Hero.TickCounter));
    h = Mix(h, game.Status);
    h = Mix(h, static_cast<uint32_t>(game.TreasureLeft));
    for (const HoleRecord& hole : game.Holes) {
        h = Mix(h, static_cast<uint32_t>(hole.Row * 64 + hole.Col));
        // Open holes a few ticks apart lead to the same plays: their timers are
        // compared coarsely, which keeps the search from drowning in them.
        h = Mix(h, static_cast<uint32_t>(hole.OpenTimer / 24));
        h = Mix(h, static_cast<uint32_t>(hole.Phase * 1024 + hole.PhaseTimer));
        h = Mix(h, static_cast<uint32_t>(hole.Digging * 4 + hole.Closing * 2 + hole.Done));
    }
    for (const LevelRow& row : g.CurrentLevel.Grid) {
        uint64_t word = 0;
        for (int c = 0; c < LevelCols; ++c) {
            word = word * 13 + row[c];
            if (c % 14 == 13) {
                h = Mix(h, word);
                word = 0;
            }
        }
    }
    return h;
}

// Cells the hero can walk to from his cell with the level as it stands, by
// the movement flags alone (no digging), searched breadth first; the number
// of cells to the nearest goal, or -1 when no goal can be walked to.
int WalkingDistance(const GameState& g, const CellPoint& from, bool toTopRow) {
    if (from.Row < 0 || from.Row >= LevelRows || from.Col < 0 || from.Col >= LevelCols) {
        return -1;
    }
    std::array<int16_t, LevelCells> distance;
    distance.fill(-1);
    std::array<int16_t, LevelCells> queue{};
    int head = 0;
    int tail = 0;
    distance[static_cast<size_t>(from.Row * LevelCols + from.Col)] = 0;
    queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(from.Row * LevelCols + from.Col);
    while (head < tail) {
        const int cell = queue[static_cast<size_t>(head++)];
        const int r = cell / LevelCols;
        const int c = cell % LevelCols;
        const int d = distance[static_cast<size_t>(cell)];
        const uint8_t tile = g.CurrentLevel.Grid[r][c];
        if (toTopRow ? r == 0 : tile == TileTreasure) {
            return d;
        }
        const CellFlags f = g.Flags[r][c];
        const bool falling = (f & FlagNoFloor) != 0 && tile != TileLadder && tile != TileRope;
        int next[4];
        int count = 0;
        if (falling) {
            next[count++] = cell + LevelCols;
        } else {
            if (f & (FlagRunLeft | FlagRopeLeft)) next[count++] = cell - 1;
            if (f & (FlagRunRight | FlagRopeRight)) next[count++] = cell + 1;
            if (f & FlagClimbUp) next[count++] = cell - LevelCols;
            if (f & (FlagNoFloor | FlagLadderBelow)) next[count++] = cell + LevelCols;
        }
        for (int k = 0; k < count; ++k) {
            const int n = next[k];
            if (n >= 0 && n < LevelCells && distance[static_cast<size_t>(n)] < 0) {
                distance[static_cast<size_t>(n)] = static_cast<int16_t>(d + 1);
                queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(n);
            }
        }
    }
    return -1;
}

// Ticks still needed, as a guess: walking to the nearest chest and a share
// for each chest after it, or to the top row once all are taken. A goal that
// cannot be walked to needs digging: its straight distance and a surcharge.
long long Estimate(const GameState& g) {
    const CellPoint hero = FigureCell(g.Game.Hero);
    const bool toTop = g.Game.TreasureLeft <= 0;
    int distance = WalkingDistance(g, hero, toTop);
    if (distance < 0) {
        int nearest = -1;
        for (int r = 0; r < LevelRows; ++r) {
            for (int c = 0; c < LevelCols; ++c) {
                if (toTop ? r == 0 : g.CurrentLevel.Grid[r][c] == TileTreasure) {
                    const int d = std::abs(r - hero.Row) + std::abs(c - hero.Col);
                    if (nearest < 0 || d < nearest) {
                        nearest = d;
                    }
                }
            }
        }
        distance = std::max(0, nearest) + 10;
    }
    return 6LL * distance + 150LL * std::max(0, g.Game.TreasureLeft);
}

}  // namespace

SolverResult SolveLevel(const std::filesystem::path& programFolder, const std::string& set, int number,
                        const SolverLimits& limits) {
    SolverResult result;
    SilentView view;
    GameState g;
    g.View = &view;
    g.ProgramFolder = programFolder;
    g.Options.SoundOn = true;
    InitGameScreen(g);
    g.Game.MapSetName = set;
    g.Game.LevelNumber = number;
    PlayDesignerLevel(g);

    // The wipe opens over the level; the guards go when it starts. Two more
    // ticks of grace before the first command keep the script independent
    // of how exactly a runner counts its first tick.
    int tick = 0;
    for (; tick < 1000 && g.Game.Status != StatusReady; ++tick) {
        const uint8_t before = g.Game.Status;
        RunFrameTick(g);
        if (before == StatusLoading && g.Game.Status == StatusReady) {
            RemoveGuards(g);
        }
    }
    if (g.Game.Status != StatusReady) {
        return result;
    }
    for (int k = 0; k < 2; ++k, ++tick) {
        RunFrameTick(g);
    }

    std::vector<SearchNode> nodes;
    nodes.reserve(1 << 16);
    std::unordered_set<uint64_t> seen;
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<QueueEntry>> open;

    SearchNode root;
    root.Game = g.Game;
    root.Grid = g.CurrentLevel.Grid;
    root.NextTick = tick;
    nodes.push_back(root);
    seen.insert(StateHash(g));
    open.push({Estimate(g), 0});

    int winner = -1;
    int winningTick = 0;
    while (!open.empty() && winner < 0 && result.Expansions < limits.MaxExpansions) {
        const int current = open.top().Node;
        open.pop();
        ++result.Expansions;

        const bool holesOpen = !nodes[static_cast<size_t>(current)].Game.Holes.empty();
        const int choiceCount = static_cast<int>(std::size(Choices)) + (holesOpen ? 1 : 0);
        for (int i = 0; i < choiceCount && winner < 0; ++i) {
            const bool wait = i == static_cast<int>(std::size(Choices));
            const GameCommand command = wait ? cmdNone : Choices[i].Command;
            const uint8_t pending = wait ? static_cast<uint8_t>(HeroCmdStop) : Choices[i].Pending;

            const SearchNode& from = nodes[static_cast<size_t>(current)];
            Restore(g, from);
            const int startTick = from.NextTick;
            const int startX = g.Game.Hero.X;
            const int startY = g.Game.Hero.Y;
            const size_t startHoles = g.Game.Holes.size();

            // A command the hero holds already need not be given again.
            const bool deliver = !(g.Game.Status == StatusPlaying && g.Game.Hero.Direction == pending);
            if (deliver) {
                HandleGameCommand(g, command);
            }
            bool arrived = false;
            bool lost = false;
            int ticks = 0;
            while (ticks < limits.MaxTicksPerMove) {
                view.Won = false;
                RunFrameTick(g);
                ++ticks;
                if (view.Won) {
                    winningTick = startTick + ticks - 1;
                    break;
                }
                const uint8_t status = g.Game.Status;
                if (status != StatusPlaying && status != StatusDiggingLeft && status != StatusDiggingRight) {
                    lost = true;
                    break;
                }
                if ((!wait || ticks >= WaitTicks) && AtDecision(g)) {
                    arrived = true;
                    break;
                }
            }
            if (!view.Won && (lost || !arrived)) {
                continue;
            }
            // A move that went nowhere is a wait in disguise.
            if (!view.Won && !wait && g.Game.Hero.X == startX && g.Game.Hero.Y == startY &&
                g.Game.Holes.size() <= startHoles) {
                continue;
            }
            if (!view.Won && !seen.insert(StateHash(g)).second) {
                continue;
            }
            SearchNode next;
            next.Game = g.Game;
            next.Grid = g.CurrentLevel.Grid;
            next.NextTick = startTick + ticks;
            next.Parent = current;
            if (deliver) {
                next.CommandTick = startTick;
                next.Command = command;
            }
            nodes.push_back(std::move(next));
            const int index = static_cast<int>(nodes.size()) - 1;
            if (view.Won) {
                winner = index;
                break;
            }
            open.push({static_cast<long long>(startTick + ticks) + 2 * Estimate(g) +
                           40LL * static_cast<long long>(g.Game.Holes.size()),
                       index});
        }
    }
    if (winner < 0) {
        if (std::getenv("SOLVER_DEBUG")) {
            std::array<std::array<char, LevelCols>, LevelRows> seenCells{};
            for (auto& row : seenCells) row.fill('.');
            for (const SearchNode& node : nodes) {
                const CellPoint cell = FigureCell(node.Game.Hero);
                if (cell.Row >= 0 && cell.Row < LevelRows && cell.Col >= 0 && cell.Col < LevelCols) {
                    seenCells[cell.Row][cell.Col] = '*';
                }
            }
            for (const auto& row : seenCells) {
                std::fprintf(stderr, "%.*s\n", LevelCols, row.data());
            }
        }
        return result;
    }
    result.Solved = true;
    result.Ticks = winningTick;
    for (int n = winner; n >= 0; n = nodes[static_cast<size_t>(n)].Parent) {
        const SearchNode& node = nodes[static_cast<size_t>(n)];
        if (node.CommandTick >= 0) {
            result.Script.push_back(ScriptCommand{node.CommandTick, node.Command});
        }
    }
    std::reverse(result.Script.begin(), result.Script.end());
    return result;
}

std::string FormatSolution(const std::string& heading, const std::vector<ScriptCommand>& script) {
    std::string text = "# " + heading + "\n";
    for (const ScriptCommand& command : script) {
        text += std::to_string(command.Tick) + " " + GameCommandName(command.Command) + "\n";
    }
    return text;
}

}  // namespace vaskel

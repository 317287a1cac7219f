// SPDX-License-Identifier: MIT
// Level generator of the built-in map sets.
//
// Each set has a builder of its own with hand-chosen motifs (floors and the
// ladders between them, ropes, floating ledges, vaults under diggable roofs,
// trap door strips, pits left by hidden ladders, room mazes) and a difficulty
// that rises from the first level of the set to the last. Most layouts are
// built on the left half and mirrored, so the levels read as designed.
//
// The generator is run by hand while the levels are made; its output, the
// level texts under levels/<Set>/, is what the repository keeps and the build
// packs. A level that the solver cannot win is made again with the next
// attempt number (--attempt), which reseeds its builder.
//
//   levelgen <levels folder> <set> <first> <last> [--attempt N]

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 16;
constexpr int Cols = 28;

// A level being built, as level text characters.
class Map {
public:
    Map() {
        for (auto& row : cells) {
            row.fill('.');
        }
    }

    char At(int r, int c) const {
        if (r < 0 || r >= Rows || c < 0 || c >= Cols) {
            return '=';
        }
        return cells[r][c];
    }
    void Put(int r, int c, char ch) {
        if (r >= 0 && r < Rows && c >= 0 && c < Cols) {
            cells[r][c] = ch;
        }
    }
    void HLine(int r, int c0, int c1, char ch) {
        for (int c = std::min(c0, c1); c <= std::max(c0, c1); ++c) {
            Put(r, c, ch);
        }
    }
    void VLine(int c, int r0, int r1, char ch) {
        for (int r = std::min(r0, r1); r <= std::max(r0, r1); ++r) {
            Put(r, c, ch);
        }
    }
    // Copies the left half onto the right half, mirrored.
    void MirrorLeft() {
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < Cols / 2; ++c) {
                cells[r][Cols - 1 - c] = cells[r][c];
            }
        }
    }
    bool IsAir(int r, int c) const { return At(r, c) == '.'; }
    bool IsFloor(int r, int c) const {
        const char ch = At(r, c);
        return ch == '#' || ch == '=';
    }
    int Count(char ch) const {
        int n = 0;
        for (const auto& row : cells) {
            n += static_cast<int>(std::count(row.begin(), row.end(), ch));
        }
        return n;
    }
    std::string Text() const {
        std::string text;
        for (const auto& row : cells) {
            text.append(row.begin(), row.end());
            text += '\n';
        }
        return text;
    }

private:
    std::array<std::array<char, Cols>, Rows> cells;
};

class Dice {
public:
    explicit Dice(uint32_t seed) : rng(seed) {}
    int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Range(0, static_cast<int>(items.size()) - 1))];
    }

private:
    std::mt19937 rng;
};

// Places a figure or a chest on a free cell standing on something, chosen
// among the candidate cells; returns false when there is none.
bool PlaceOnGround(Map& m, Dice& dice, char ch, int r0, int r1, int c0, int c1) {
    std::vector<std::pair<int, int>> spots;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (m.IsAir(r, c) && (m.IsFloor(r + 1, c) || r == Rows - 1)) {
                spots.emplace_back(r, c);
            }
        }
    }
    if (spots.empty()) {
        return false;
    }
    const auto [r, c] = dice.Pick(spots);
    m.Put(r, c, ch);
    return true;
}

// Puts the guards on floors away from the hero.
void PlaceGuards(Map& m, Dice& dice, int count, int heroRow, int heroCol) {
    for (int i = 0; i < count; ++i) {
        for (int tries = 0; tries < 200; ++tries) {
            const int r = dice.Range(0, Rows - 2);
            const int c = dice.Range(0, Cols - 1);
            if (!m.IsAir(r, c) || !m.IsFloor(r + 1, c)) {
                continue;
            }
            if (std::abs(r - heroRow) < 4 && std::abs(c - heroCol) < 8) {
                continue;
            }
            m.Put(r, c, 'G');
            break;
        }
    }
}

// Puts the hero on the bottom floor near the middle.
void PlaceHero(Map& m, int row, int preferCol, int& heroCol) {
    for (int off = 0; off < Cols; ++off) {
        for (const int c : {preferCol + off, preferCol - off}) {
            if (c >= 0 && c < Cols && m.IsAir(row, c) && (row == Rows - 1 || m.IsFloor(row + 1, c))) {
                m.Put(row, c, 'P');
                heroCol = c;
                return;
            }
        }
    }
    heroCol = preferCol;
    m.Put(row, preferCol, 'P');
}

// ---------------------------------------------------------------------------
// Floors and ladders: the common frame of most sets.
//
// floors[i] is the row of floor i, top to bottom, the last one is row 15.
// The air above floor i is its band; a figure walks on the band's lowest row.

struct Frame {
    std::vector<int> floors;
    std::vector<std::vector<int>> laddersBelow;  // per floor: ladder columns from it down to the next floor
};

Frame BuildFrame(Map& m, Dice& dice, const std::vector<int>& floors, double solid, int laddersPerGap,
                 char exitCh) {
    Frame f;
    f.floors = floors;
    f.laddersBelow.resize(floors.size());
    // Floors are laid in runs of brick and of stone, not cell by cell.
    for (size_t i = 0; i < floors.size(); ++i) {
        const int r = floors[i];
        for (int c = 0; c < Cols / 2;) {
            const int run = dice.Range(2, 6);
            const char ch = dice.Chance(solid) ? '=' : '#';
            m.HLine(r, c, std::min(c + run, Cols / 2) - 1, ch);
            c += run;
        }
    }
    // Ladders between neighbouring floors, on the left half.
    for (size_t i = 0; i + 1 < floors.size(); ++i) {
        std::vector<int> cols;
        for (int tries = 0; tries < 50 && static_cast<int>(cols.size()) < laddersPerGap; ++tries) {
            const int c = dice.Range(1, 12);
            bool clash = false;
            for (const int o : cols) {
                clash |= std::abs(o - c) < 3;
            }
            if (i > 0) {
                for (const int o : f.laddersBelow[i - 1]) {
                    clash |= o == c;
                }
            }
            if (!clash) {
                cols.push_back(c);
            }
        }
        for (const int c : cols) {
            m.VLine(c, floors[i], floors[i + 1] - 1, 'H');
        }
        f.laddersBelow[i] = cols;
    }
    // The way out: a ladder from the top floor to the top row.
    int exitCol = dice.Range(1, 11);
    for (int tries = 0; tries < 20; ++tries) {
        bool clash = false;
        for (const int o : f.laddersBelow[0]) {
            clash |= std::abs(o - exitCol) < 2;
        }
        if (!clash) {
            break;
        }
        exitCol = dice.Range(1, 11);
    }
    m.VLine(exitCol, 0, floors[0] - 1, exitCh);
    return f;
}

// Opens gaps in a floor where both sides keep a ladder coming up from below.
void CutGaps(Map& m, Dice& dice, const Frame& f, size_t floorIndex, int count, char gapCh) {
    if (floorIndex + 1 >= f.floors.size()) {
        return;
    }
    const int r = f.floors[floorIndex];
    const std::vector<int>& below = f.laddersBelow[floorIndex];
    for (int n = 0; n < count; ++n) {
        for (int tries = 0; tries < 40; ++tries) {
            const int c = dice.Range(1, 12);
            bool ok = m.IsFloor(r, c) && m.IsFloor(r, c - 1) && m.IsFloor(r, c + 1);
            bool left = false;
            bool right = false;
            for (const int l : below) {
                left |= l < c - 1;
                right |= l > c + 1;
            }
            // Keep clear of vault walls: a vault must stay closed.
            for (int k = c - 2; k <= c + 2; ++k) {
                ok &= m.At(r - 1, k) != '=' && m.At(r + 1, k) != '=';
            }
            // The band above must not be left without a way in from its ladders.
            if (ok && left && right && m.IsAir(r - 1, c)) {
                m.Put(r, c, gapCh);
                break;
            }
        }
    }
}

// A rope from a ladder of the band above floor i, hanging under the floor above.
void HangRope(Map& m, Dice& dice, const Frame& f, size_t floorIndex, int minLen, int maxLen) {
    if (floorIndex == 0) {
        return;
    }
    const int row = f.floors[floorIndex - 1] + 1;
    const std::vector<int>& ladders = f.laddersBelow[floorIndex - 1];
    if (ladders.empty()) {
        return;
    }
    const int from = dice.Pick(ladders);
    const int len = dice.Range(minLen, maxLen);
    const bool toRight = from + len <= 13 ? (from < 4 || dice.Chance(0.6)) : false;
    for (int k = 1; k <= len; ++k) {
        const int c = toRight ? from + k : from - k;
        if (c < 0 || c > 13 || !m.IsAir(row, c)) {
            break;
        }
        m.Put(row, c, '-');
    }
}

// Standing cells of a band that a chest may take (not on a ladder, not above a gap).
void ScatterChests(Map& m, Dice& dice, const Frame& f, int count, int c0 = 0, int c1 = 13) {
    for (int n = 0; n < count; ++n) {
        const size_t band = static_cast<size_t>(dice.Range(0, static_cast<int>(f.floors.size()) - 1));
        const int row = f.floors[band] - 1;
        PlaceOnGround(m, dice, '$', row, row, c0, c1);
    }
}

// A vault: a closed room under a diggable roof, with a chest inside and a
// diggable floor, so the way in is a hole in the roof and the way on a hole
// in its floor. Floor index i is the roof; the vault fills the band under it.
bool BuildVault(Map& m, Dice& dice, const Frame& f, size_t roofIndex) {
    if (roofIndex + 2 >= f.floors.size() + 1 || roofIndex + 1 >= f.floors.size()) {
        return false;
    }
    const int roof = f.floors[roofIndex];
    const int base = f.floors[roofIndex + 1];
    const bool baseIsBottom = roofIndex + 1 == f.floors.size() - 1;
    for (int tries = 0; tries < 80; ++tries) {
        const int width = dice.Range(2, 3);
        const int c0 = dice.Range(2, 12 - width);
        const int c1 = c0 + width - 1;
        bool clear = true;
        for (int c = c0 - 1; c <= c1 + 1; ++c) {
            for (int r = roof; r <= base; ++r) {
                clear &= m.At(r, c) == '.' || m.At(r, c) == '#' || m.At(r, c) == '=';
            }
            clear &= m.IsAir(roof - 1, c) || m.IsFloor(roof - 1, c) == false;
        }
        // Keep the ladders of the roof and the floor outside the vault walls.
        for (int c = c0 - 1; c <= c1 + 1; ++c) {
            clear &= m.At(roof - 1, c) != 'H' && m.At(base, c) != 'H' && m.At(roof, c) != 'H';
        }
        if (!clear) {
            continue;
        }
        m.VLine(c0 - 1, roof, base, '=');
        m.VLine(c1 + 1, roof, base, '=');
        m.HLine(roof, c0, c1, '#');
        for (int r = roof + 1; r < base; ++r) {
            m.HLine(r, c0, c1, '.');
        }
        m.HLine(base, c0, c1, baseIsBottom ? '=' : '#');
        m.Put(base - 1, dice.Range(c0, c1), '$');
        if (baseIsBottom) {
            // A vault on the bottom floor keeps a ladder out.
            m.VLine(c1, roof, base - 1, 'H');
            m.Put(roof, c1, 'H');
        }
        return true;
    }
    return false;
}

double Difficulty(int n, int count) { return count <= 1 ? 0.0 : static_cast<double>(n - 1) / (count - 1); }

// ---------------------------------------------------------------------------
// Vaskel: the mixed set. Gentle floors and ladders first, then ropes, gaps,
// trap doors, vaults to dig into and hidden ways out, with more guards.

Map BuildVaskel(Dice& dice, int n, int count) {
    const double d = Difficulty(n, count);
    Map m;
    const std::vector<int> floors = d < 0.45 ? std::vector<int>{3, 7, 11, 15} : std::vector<int>{3, 6, 9, 12, 15};
    const char exitCh = d > 0.35 && dice.Chance(0.5) ? 'h' : 'H';
    Frame f = BuildFrame(m, dice, floors, 0.15 + 0.3 * d, d < 0.3 ? 1 : 2, exitCh);
    const int vaults = d < 0.25 ? 0 : (d < 0.65 ? 1 : 2);
    // Vaults hang under the upper floors, so that a hole in their floor leads on down.
    for (int k = 0; k < vaults; ++k) {
        BuildVault(m, dice, f, static_cast<size_t>(dice.Range(0, static_cast<int>(f.floors.size()) - 3)));
    }
    for (size_t i = 1; i < f.floors.size(); ++i) {
        if (dice.Chance(0.25 + 0.5 * d)) {
            HangRope(m, dice, f, i, 3, 6);
        }
    }
    for (size_t i = 0; i + 1 < f.floors.size(); ++i) {
        CutGaps(m, dice, f, i, dice.Chance(0.2 + 0.5 * d) ? 1 : 0, d > 0.55 && dice.Chance(0.5) ? 'T' : '.');
    }
    ScatterChests(m, dice, f, 2 + static_cast<int>(d * 4.0));
    m.MirrorLeft();
    int heroCol = 0;
    PlaceHero(m, Rows - 2, dice.Range(12, 15), heroCol);
    PlaceGuards(m, dice, std::min(5, 1 + static_cast<int>(d * 4.5)), Rows - 2, heroCol);
    return m;
}

// ---------------------------------------------------------------------------
// Orvane: ropes and long falls. Tall open halls with ropes strung under the
// ceiling, ledges floating in the air and chests hanging where only a drop
// from a rope passes through them.

Map BuildOrvane(Dice& dice, int n, int count) {
    const double d = Difficulty(n, count);
    Map m;
    m.HLine(Rows - 1, 0, 13, d > 0.5 ? '=' : '#');
    // A tall ladder from the bottom to the top row, near the middle or the side.
    const int spine = dice.Range(2, 9);
    m.VLine(spine, 0, Rows - 2, 'H');
    // Ropes on two or three levels, hung from the spine.
    std::vector<int> ropeRows = {2, 7};
    if (d > 0.3) {
        ropeRows = {2, 6, 10};
    }
    for (const int r : ropeRows) {
        const int len = dice.Range(6, 12);
        int c0 = std::max(0, spine - len / 2 - dice.Range(0, 3));
        int c1 = std::min(13, c0 + len);
        for (int c = c0; c <= c1; ++c) {
            if (m.IsAir(r, c)) {
                m.Put(r, c, '-');
            }
        }
        // A break in the rope later on: the hand over hand run must end in a drop.
        if (d > 0.55 && dice.Chance(0.5)) {
            const int gap = dice.Range(c0 + 1, c1 - 1);
            if (std::abs(gap - spine) > 1) {
                m.Put(r, gap, '.');
            }
        }
    }
    // Floating ledges under the ropes, each with a chest.
    const int ledges = 2 + static_cast<int>(d * 3.0);
    for (int k = 0; k < ledges; ++k) {
        for (int tries = 0; tries < 30; ++tries) {
            const int r = dice.Range(4, 12);
            const int w = dice.Range(2, 4);
            const int c0 = dice.Range(0, 13 - w);
            bool clear = true;
            for (int c = c0 - 1; c <= c0 + w; ++c) {
                for (int rr = r - 2; rr <= r + 1; ++rr) {
                    clear &= m.IsAir(rr, c) || m.At(rr, c) == '-';
                }
                clear &= m.At(r, c) == '.';
                clear &= c != spine;
            }
            // A rope above it somewhere, so a drop can land on it.
            bool under = false;
            for (int c = c0; c < c0 + w; ++c) {
                for (int rr = 0; rr < r; ++rr) {
                    under |= m.At(rr, c) == '-';
                }
            }
            if (clear && under) {
                m.HLine(r, c0, c0 + w - 1, d > 0.4 && dice.Chance(0.4) ? '=' : '#');
                m.Put(r - 1, dice.Range(c0, c0 + w - 1), '$');
                break;
            }
        }
    }
    // Chests in the air under a rope, taken on the way down.
    const int hanging = 1 + static_cast<int>(d * 3.0);
    for (int k = 0; k < hanging; ++k) {
        for (int tries = 0; tries < 30; ++tries) {
            const int c = dice.Range(0, 13);
            int ropeRow = -1;
            for (int r = 0; r < Rows; ++r) {
                if (m.At(r, c) == '-') {
                    ropeRow = r;
                }
            }
            if (ropeRow < 0 || c == spine) {
                continue;
            }
            const int r = ropeRow + dice.Range(2, 3);
            if (r < Rows - 1 && m.IsAir(r, c) && m.IsAir(r - 1, c)) {
                m.Put(r, c, '$');
                break;
            }
        }
    }
    // Chests on the ground too, and a few stubs of wall to break the floor up.
    PlaceOnGround(m, dice, '$', Rows - 2, Rows - 2, 0, 13);
    if (d > 0.2 && spine > 2) {
        // Only outside the spine, so the hero in the middle always reaches it.
        const int c = dice.Range(1, spine - 1);
        if (m.IsAir(Rows - 2, c)) {
            m.Put(Rows - 2, c, '=');
        }
    }
    m.MirrorLeft();
    int heroCol = 0;
    PlaceHero(m, Rows - 2, dice.Range(12, 15), heroCol);
    PlaceGuards(m, dice, std::min(5, 1 + static_cast<int>(d * 3.5)), Rows - 2, heroCol);
    return m;
}

// ---------------------------------------------------------------------------
// Tillbeck: trap doors. Floors that look whole but drop the careless through,
// with ropes strung over the false strips and chests placed behind them.

Map BuildTillbeck(Dice& dice, int n, int count) {
    const double d = Difficulty(n, count);
    Map m;
    const std::vector<int> floors = d < 0.5 ? std::vector<int>{3, 7, 11, 15} : std::vector<int>{3, 6, 9, 12, 15};
    Frame f = BuildFrame(m, dice, floors, 0.2 + 0.3 * d, 2, d > 0.6 && dice.Chance(0.5) ? 'h' : 'H');
    // Trap door strips in the floors under the top band. Each has a rope over
    // it, strung from a ladder of the band, and a chest beyond it as bait: the
    // way across is hand over hand, the way down is a step onto the strip.
    for (size_t i = 1; i + 1 < f.floors.size(); ++i) {
        const int r = f.floors[i];
        const int ropeRow = f.floors[i - 1] + 1;
        const int strips = i == 1 || dice.Chance(0.5 + 0.4 * d) ? 1 : 0;
        for (int k = 0, tries = 0; k < strips && tries < 30; ++tries) {
            const int w = dice.Range(2, 2 + static_cast<int>(d * 3.0));
            const int c0 = dice.Range(1, 12 - w);
            const int c1 = c0 + w - 1;
            bool clear = true;
            for (int c = c0 - 1; c <= c1 + 1; ++c) {
                clear &= m.IsFloor(r, c) && m.At(r - 1, c) != 'H';
            }
            // The nearest ladder of the band on the left of the strip.
            int ladder = -1;
            for (const int l : f.laddersBelow[i - 1]) {
                if (l < c0 - 1 && l > ladder) {
                    ladder = l;
                }
            }
            if (!clear || ladder < 0) {
                continue;
            }
            m.HLine(r, c0, c1, 'T');
            for (int c = ladder + 1; c <= c1 + 1; ++c) {
                if (m.IsAir(ropeRow, c)) {
                    m.Put(ropeRow, c, '-');
                }
            }
            if (m.IsAir(r - 1, c1 + 1)) {
                m.Put(r - 1, c1 + 1, '$');
            }
            ++k;
        }
    }
    // A trap door pit in the bottom band: a chest under a false floor with a ladder out.
    if (d > 0.3) {
        const int r = f.floors[f.floors.size() - 2];
        const int c = dice.Range(2, 11);
        if (m.IsFloor(r, c) && m.At(r - 1, c) != 'H' && m.At(r + 1, c) == '.') {
            m.Put(r, c, 'T');
        }
    }
    ScatterChests(m, dice, f, 2 + static_cast<int>(d * 2.0));
    m.MirrorLeft();
    int heroCol = 0;
    PlaceHero(m, Rows - 2, dice.Range(12, 15), heroCol);
    PlaceGuards(m, dice, std::min(5, 1 + static_cast<int>(d * 4.0)), Rows - 2, heroCol);
    return m;
}

// ---------------------------------------------------------------------------
// Quessar: digging. The hero starts on top and digs down through layered
// floors into closed vaults; a ladder at the side leads back up.

Map BuildQuessar(Dice& dice, int n, int count) {
    const double d = Difficulty(n, count);
    Map m;
    const std::vector<int> floors = {3, 7, 11, 15};
    for (const int r : floors) {
        m.HLine(r, 0, 13, '#');
    }
    m.HLine(15, 0, 13, '=');
    // The side ladder from the bottom floor to the top row.
    const int side = d < 0.5 ? 0 : dice.Range(0, 1);
    m.VLine(side, 0, 14, 'H');
    // Stone runs in the floors, more of them later on: the right place to dig
    // must be found.
    for (size_t i = 0; i < 3; ++i) {
        const int runs = 1 + static_cast<int>(d * 3.0);
        for (int k = 0; k < runs; ++k) {
            const int c = dice.Range(2, 12);
            m.HLine(floors[i], c, std::min(13, c + dice.Range(1, 3)), '=');
        }
    }
    // Vaults hung under the top two floors, one per band.
    Frame f;
    f.floors = floors;
    f.laddersBelow.assign(floors.size(), {});
    f.laddersBelow[2] = {side};
    const int vaults = 1 + static_cast<int>(d * 2.0);
    for (int k = 0; k < vaults; ++k) {
        BuildVault(m, dice, f, static_cast<size_t>(k % 3));
    }
    // Chests lying on the floors of the bands too.
    ScatterChests(m, dice, f, 1 + static_cast<int>(d * 2.0), 2, 13);
    // A second layer of floor under parts of the middle floor: a two-wide trench is needed.
    if (d > 0.5) {
        const int c0 = dice.Range(3, 9);
        for (int c = c0; c < c0 + 3; ++c) {
            if (m.At(8, c) == '.' && m.At(7, c) == '#' && m.At(6, c) == '.') {
                m.Put(8, c, '#');
            }
        }
        m.Put(9, c0 + 1, m.At(9, c0 + 1) == '.' ? '$' : m.At(9, c0 + 1));
    }
    // Ropes to cross the upper bands later on.
    if (d > 0.3 && dice.Chance(0.6)) {
        for (int c = side + 1; c <= side + dice.Range(4, 8); ++c) {
            if (m.IsAir(4, c)) {
                m.Put(4, c, '-');
            }
        }
    }
    m.MirrorLeft();
    int heroCol = 0;
    PlaceHero(m, 2, dice.Range(11, 16), heroCol);
    PlaceGuards(m, dice, std::min(5, 1 + static_cast<int>(d * 3.0)), 2, heroCol);
    return m;
}

// ---------------------------------------------------------------------------
// Marrowby: hidden ladders. Pits that hold a chest and have no visible way
// out: the last chest must be taken in one of them, since the ladders that
// appear then are the only way up and out.

Map BuildMarrowby(Dice& dice, int n, int count) {
    const double d = Difficulty(n, count);
    Map m;
    const std::vector<int> floors = {3, 7, 11, 15};
    Frame f = BuildFrame(m, dice, floors, 0.5, 2, 'h');
    for (size_t i = 1; i + 1 < f.floors.size(); ++i) {
        if (dice.Chance(0.3 + 0.4 * d)) {
            HangRope(m, dice, f, i, 3, 5);
        }
    }
    // The pit: two cells wide in the lowest band, walled in, entered by a drop
    // through the floor above; a chest at its foot and a hidden ladder up.
    int pitCol = -1;
    for (int tries = 0; tries < 40 && pitCol < 0; ++tries) {
        const int c = dice.Range(2, 7);
        bool clear = true;
        for (int r = 11; r < Rows; ++r) {
            for (int k = c - 1; k <= c + 2; ++k) {
                clear &= m.At(r, k) != 'H';
            }
        }
        if (clear) {
            pitCol = c;
        }
    }
    if (pitCol >= 0) {
        m.VLine(pitCol - 1, 12, 14, '=');
        m.VLine(pitCol + 2, 12, 14, '=');
        m.VLine(pitCol, 11, 14, 'h');
        m.HLine(15, pitCol, pitCol + 1, '=');
        m.Put(14, pitCol + 1, '$');
    }
    if (pitCol < 0) {
        return Map();  // no room for the pit: the generator tries another layout
    }
    ScatterChests(m, dice, f, 2 + static_cast<int>(d * 3.0));
    if (d > 0.5) {
        BuildVault(m, dice, f, 1);
    }
    m.MirrorLeft();
    // Only one pit stays a trap: the other one shows its ladder from the start.
    if (pitCol >= 0) {
        const int ladder = dice.Chance(0.5) ? pitCol : Cols - 1 - pitCol;
        m.VLine(ladder, 11, 14, 'H');
    }
    int heroCol = 0;
    PlaceHero(m, Rows - 2, dice.Range(12, 15), heroCol);
    PlaceGuards(m, dice, std::min(5, 1 + static_cast<int>(d * 4.0)), Rows - 2, heroCol);
    return m;
}

// ---------------------------------------------------------------------------
// Pellin: crowds of guards. Open halls with many ladders and ropes, chests
// everywhere and four or five guards from the start.

Map BuildPellin(Dice& dice, int n, int count) {
    const double d = Difficulty(n, count);
    Map m;
    const std::vector<int> floors = dice.Chance(0.5) ? std::vector<int>{3, 7, 11, 15}
                                                     : std::vector<int>{3, 6, 9, 12, 15};
    Frame f = BuildFrame(m, dice, floors, 0.25 + 0.25 * d, 3, d > 0.5 && dice.Chance(0.5) ? 'h' : 'H');
    for (size_t i = 1; i < f.floors.size(); ++i) {
        if (dice.Chance(0.5)) {
            HangRope(m, dice, f, i, 3, 7);
        }
    }
    for (size_t i = 0; i + 1 < f.floors.size(); ++i) {
        CutGaps(m, dice, f, i, dice.Chance(0.5) ? 1 : 0, '.');
    }
    if (d > 0.4) {
        BuildVault(m, dice, f, static_cast<size_t>(dice.Range(0, static_cast<int>(f.floors.size()) - 3)));
    }
    ScatterChests(m, dice, f, 3 + static_cast<int>(d * 3.0));
    m.MirrorLeft();
    int heroCol = 0;
    PlaceHero(m, Rows - 2, dice.Range(12, 15), heroCol);
    PlaceGuards(m, dice, d < 0.3 ? 4 : 5, Rows - 2, heroCol);
    return m;
}

// ---------------------------------------------------------------------------
// Dunmere: mazes. Rooms in four storeys, walled off from each other, joined by
// doorways and ladders along a random spanning tree; chests wait in the dead ends.

Map BuildDunmere(Dice& dice, int n, int count) {
    const double d = Difficulty(n, count);
    Map m;
    const std::vector<int> floors = {3, 7, 11, 15};
    const std::vector<int> walls = {5, 11, 16, 22};
    const std::vector<std::pair<int, int>> rooms = {{0, 4}, {6, 10}, {12, 15}, {17, 21}, {23, 27}};
    const int storeys = 4;
    const int width = 5;
    for (const int r : floors) {
        m.HLine(r, 0, Cols - 1, d > 0.5 ? '=' : '#');
    }
    for (int s = 0; s < storeys; ++s) {
        for (const int w : walls) {
            m.VLine(w, floors[s] - 3, floors[s] - 1, '=');
        }
    }
    // Spanning tree by a random depth-first walk, plus a few extra links early on.
    std::vector<int> seen(storeys * width, 0);
    std::vector<int> links(storeys * width, 0);
    std::vector<int> stack = {(storeys - 1) * width + 2};
    seen[stack[0]] = 1;
    auto join = [&](int a, int b) {
        const int sa = a / width, ra = a % width, sb = b / width, rb = b % width;
        ++links[a];
        ++links[b];
        if (sa == sb) {
            // Doorway in the wall between the rooms, at walking height.
            const int w = walls[static_cast<size_t>(std::min(ra, rb))];
            m.Put(floors[sa] - 1, w, '.');
            if (dice.Chance(0.3)) {
                m.Put(floors[sa] - 2, w, '.');
            }
        } else {
            // A ladder from the lower room up through the floor into the upper room.
            const int upper = std::min(sa, sb);
            const auto [c0, c1] = rooms[static_cast<size_t>(ra)];
            const int c = dice.Range(c0 + 1, c1 - 1);
            m.VLine(c, floors[upper], floors[upper + 1] - 1, 'H');
        }
    };
    while (!stack.empty()) {
        const int cur = stack.back();
        const int s = cur / width, r = cur % width;
        std::vector<int> next;
        if (r > 0 && !seen[cur - 1]) next.push_back(cur - 1);
        if (r < width - 1 && !seen[cur + 1]) next.push_back(cur + 1);
        if (s > 0 && !seen[cur - width]) next.push_back(cur - width);
        if (s < storeys - 1 && !seen[cur + width]) next.push_back(cur + width);
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        const int to = dice.Pick(next);
        seen[to] = 1;
        join(cur, to);
        stack.push_back(to);
    }
    const int extra = static_cast<int>((1.0 - d) * 3.0);
    for (int k = 0; k < extra; ++k) {
        const int a = dice.Range(0, storeys * width - 2);
        if (a % width != width - 1) {
            join(a, a + 1);
        }
    }
    // The way out from one room of the top storey; hidden later on.
    const auto [e0, e1] = rooms[static_cast<size_t>(dice.Range(0, width - 1))];
    m.VLine(dice.Range(e0, e1), 0, 2, d > 0.5 ? 'h' : 'H');
    // Chests in the dead ends (rooms with one link), and a few more later on.
    std::vector<int> ends;
    for (int i = 0; i < storeys * width; ++i) {
        if (links[static_cast<size_t>(i)] == 1 && i != (storeys - 1) * width + 2) {  // not the start room
            ends.push_back(i);
        }
    }
    std::shuffle(ends.begin(), ends.end(), std::mt19937(static_cast<uint32_t>(n)));
    // More chests than dead ends later on: the rest go to rooms along the way.
    const int start = (storeys - 1) * width + 2;
    const int chests = 3 + static_cast<int>(d * 5.0);
    for (int i = 0; static_cast<int>(ends.size()) < chests && i < 40; ++i) {
        const int room = dice.Range(0, storeys * width - 1);
        if (room != start && std::find(ends.begin(), ends.end(), room) == ends.end()) {
            ends.push_back(room);
        }
    }
    for (int k = 0; k < std::min<int>(chests, static_cast<int>(ends.size())); ++k) {
        const int i = ends[static_cast<size_t>(k)];
        const auto [c0, c1] = rooms[static_cast<size_t>(i % width)];
        const int row = floors[static_cast<size_t>(i / width)] - 1;
        PlaceOnGround(m, dice, '$', row, row, c0, c1);
    }
    int heroCol = 0;
    PlaceHero(m, Rows - 2, 13, heroCol);
    PlaceGuards(m, dice, std::min(5, 1 + static_cast<int>(d * 4.0)), Rows - 2, heroCol);
    return m;
}

// A hash of the set's name that stays the same on every machine.
uint32_t NameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (const char ch : name) {
        h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    }
    return h;
}

struct SetBuilder {
    const char* name;
    std::function<Map(Dice&, int, int)> build;
    int count;
};

const std::vector<SetBuilder>& Builders() {
    static const std::vector<SetBuilder> builders = {
        {"Vaskel", BuildVaskel, 50},   {"Orvane", BuildOrvane, 20},     {"Tillbeck", BuildTillbeck, 20},
        {"Quessar", BuildQuessar, 20}, {"Marrowby", BuildMarrowby, 20}, {"Pellin", BuildPellin, 20},
        {"Dunmere", BuildDunmere, 20},
    };
    return builders;
}

// Whether the level keeps the rules every stored level must keep.
bool Sound(const Map& m) {
    int top = 0;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < Cols; ++c) {
            top += m.At(r, c) == 'H' || m.At(r, c) == 'h';
        }
    }
    return m.Count('P') == 1 && m.Count('G') <= 5 && m.Count('$') >= 1 && top >= 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: levelgen <levels folder> <set> <first> <last> [--attempt N]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string set = argv[2];
    const int first = std::atoi(argv[3]);
    const int last = std::atoi(argv[4]);
    int attempt = 0;
    if (argc >= 7 && std::string(argv[5]) == "--attempt") {
        attempt = std::atoi(argv[6]);
    }
    for (const SetBuilder& b : Builders()) {
        if (set != b.name) {
            continue;
        }
        std::filesystem::create_directories(folder / set);
        for (int n = first; n <= last; ++n) {
            for (int tries = 0;; ++tries) {
                const uint32_t seed = static_cast<uint32_t>(NameHash(set) * 31u + n * 7919u +
                                                            (attempt * 101u + tries) * 104729u);
                Dice dice(seed);
                const Map m = b.build(dice, n, b.count);
                if (!Sound(m)) {
                    continue;
                }
                char stem[16];
                std::snprintf(stem, sizeof(stem), "%03d.txt", n);
                std::ofstream out(folder / set / stem, std::ios::binary | std::ios::trunc);
                out << m.Text();
                break;
            }
        }
        return 0;
    }
    std::fprintf(stderr, "levelgen: no set called %s\n", set.c_str());
    return 2;
}

// SPDX-License-Identifier: MIT
// Figures of levels and map sets, computed from the level grids alone (and,
// for the question whether a level needs digging, from the solver).
//
// A level's layout is its floors, ladders, ropes, trap doors and hidden
// ladders. Two levels are alike by the share of the cells holding layout in
// either that hold the same tile in both. A storey template is the set of
// rows holding a long floor (14 or more floor cells), the ground in the bottom
// row left out.
//
// Where figures can go is worked out by the rules' own movement flags over the
// level as drawn: running, climbing, hanging on ropes, falling. The hero may
// also dig: standing beside a diggable floor cell under an empty one, he can
// drop into it. Guards never dig, and the hidden ladders are not there until
// the last chest is taken.
#pragma once

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/VaskelLevel.h"
#include "session/VaskelScript.h"
#include "tools/levelpack/VaskelLevelReplay.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

// Floors, ladders, ropes, trap doors, hidden ladders.
bool IsLayoutTile(uint8_t tile);

// Of the cells where either level holds layout, the share that hold the same
// tile in both: 0 to 1 (0 when neither level has any layout).
double LevelSimilarity(const LevelGrid& a, const LevelGrid& b);

// The level reads the same from the right as from the left: every tile,
// chests included, mirrors the one across the middle (the hero and the guards
// do not count: they stand where the player meets them).
bool IsMirrorSymmetric(const LevelGrid& grid);

// Bit r set when row r, above the bottom row, holds 14 or more floor cells
// (diggable or solid).
uint16_t StoreyTemplate(const LevelGrid& grid);

// Spearman's rank correlation of values with their position (0, 1, 2, ...):
// 1 when they rise all the way, -1 when they fall all the way. Ties take the
// mean of their ranks. 0 for fewer than two values or values all equal.
double RankCorrelation(const std::vector<double>& values);

using CellSet = std::bitset<LevelCells>;

// Cells a figure starting at (row, col) can get to. heroDigs lets it drop into
// floor it digs; showHiddenLadders counts the hidden ladders as ladders.
CellSet ReachableCells(const LevelGrid& grid, int row, int col, bool heroDigs, bool showHiddenLadders);

// Guards that can never get to any cell the hero can get to: walled in for
// the whole level. Their cells, in reading order.
std::vector<CellPoint> WalledInGuards(const LevelGrid& grid);

// Chests a guard can take into a place he never comes back from and the hero
// never gets to: the guard stands there with the chest for good, the last
// chest is never taken and the level cannot be won. Their cells.
std::vector<CellPoint> ChestsThatCanBeLockedAway(const LevelGrid& grid);

// A cell where the hero is stranded: he can get there from the start, he
// cannot walk or climb back (he fell or dug his way in), and once there no
// win remains without losing a life, with the guards taken out. Either the
// top row is out of reach from there even with the hidden ladders shown, or
// some chest he can get there without taking is out of reach from there.
// The hero's own holes are left out: one he cannot climb out of fills in on
// him, whatever the level.
//
// The check is sure of what it reports: from the cell it lets the hero do
// more than the game may (it lets him dig trenches two floors deep, and the
// hidden ladders count on the way up), so a cell it calls stranding is one
// from which he really cannot win; a pair of chests that cannot both be
// taken from a cell is not looked for.
struct StrandingCell {
    CellPoint Cell;
    int Moves = 0;                  // fewest moves from the start: steps, two for a dig, falls free
    bool NoWayUp = false;           // the top row is out of reach from here
    CellPoint ChestOutOfReach{-1, -1};  // else: a chest left behind, out of reach from here
};
std::vector<StrandingCell> StrandingCells(const LevelGrid& grid);

// Stranding cells next to each other, gathered into the places the level
// designer thinks in (a pit, the floor under a trap door).
struct StrandingArea {
    CellPoint First;      // its first cell in reading order
    int Cells = 0;
    int FewestMoves = 0;  // of any of its cells from the start
    bool NoWayUp = false;               // some cell of it has no way up
    CellPoint ChestOutOfReach{-1, -1};  // else: the chest left behind from its first cell
};
std::vector<StrandingArea> StrandingAreas(const std::vector<StrandingCell>& cells);

// Whether a win remains from the hero's start at all by the same reckoning
// (every chest and the top row within his reach). A level for which it is
// false is one the stranding check cannot judge.
bool WinWithinReachFromStart(const LevelGrid& grid);

// Cells of the bottom row without floor drawn in them that the hero or a
// guard can get to: there a figure stands on the edge of the map (a ladder
// running off the bottom, a walk along the lowest row with nothing under it).
std::vector<CellPoint> CellsOnTheBottomEdge(const LevelGrid& grid);

// Figures of a whole set, for the set rules and the review sheets.
struct SetFigures {
    double LargestSimilarity = 0;     // of any two levels
    int LargestSimilarityFirst = 0;   // the two levels (numbers from 1)
    int LargestSimilaritySecond = 0;
    int MirrorSymmetric = 0;          // levels that are their own mirror image
    int CommonestTemplateCount = 0;   // levels sharing the commonest storey template
    uint16_t CommonestTemplate = 0;
};
SetFigures MeasureSet(const std::vector<LevelGrid>& levels);

// Whether level `number` of the set in the program folder is out of reach
// without digging: the solver, forbidden to dig and with the guards taken out,
// finds no win within its budget.
bool NeedsDigging(const std::filesystem::path& programFolder, const std::string& set, int number,
                  int budget = 60000);

// How a route (a command script) plays on level `number` of the set in the
// program folder, as the runner plays it, watched tick by tick.
struct RoutePlay {
    ReplayOutcome Outcome;
    bool Won = false;        // won without losing a life
    int Ticks = 0;
    int CloseTicks = 0;      // ticks a guard spends within one cell of the hero, added over the guards
    int GuardsTrapped = 0;   // guards that were caught in one of the hero's holes
    std::vector<int> GuardCells;  // how many cells each guard set foot in
};
RoutePlay PlayRoute(const std::filesystem::path& programFolder, const std::string& set, int number,
                    const std::vector<ScriptCommand>& script, bool guards, uint32_t seed);

// A guard that sets foot in fewer cells than this while the shipped route is
// played is walled in, whatever the map seems to allow him.
constexpr int LeastCellsOfAFreeGuard = 3;

// What makes a level hard, measured on its shipped route.
struct LevelDifficulty {
    int Ticks = 0;          // the shipped route's length
    int CloseTicks = 0;     // ticks a guard spends within one cell of the hero on it
    int GuardsTrapped = 0;  // guards it catches in holes
    int SeedsWon = 0;       // of SeedsTried seeds, those under which the same route still wins
    int SeedsTried = 0;
    // Guard-free proof played with the guards in play: of GuardFreeTried seeds,
    // those it loses.
    int GuardFreeLost = 0;
    int GuardFreeTried = 0;
    // The combined measure: the length in hundreds of ticks, a point for every
    // 25 ticks a guard spends beside the hero, two for every guard caught, and
    // ten times the share of seeds under which the route no longer wins.
    double Combined() const;
};
LevelDifficulty MeasureDifficulty(const std::filesystem::path& programFolder, const std::string& set, int number,
                                  const std::vector<ScriptCommand>& shipped, uint32_t shippedSeed,
                                  const std::vector<ScriptCommand>& guardFree, int seeds = 20,
                                  int guardFreeSeeds = 10);

}  // namespace vaskel

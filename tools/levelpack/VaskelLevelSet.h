// SPDX-License-Identifier: MIT
// The built-in map sets as the repository keeps them: one folder per set under
// levels/, holding the levels as text (001.txt, 002.txt, ...) and, beside each,
// the command scripts that win it: 001.solution wins it with the guards in
// play, under the seed its first line names ("# seed 7"), and
// 001.noguards.solution is the proof without the guards.
//
// Used by the level packer, which turns a folder into the set's .lms file, by
// the solver, and by the test that replays every solution.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

// The seven map sets that come with the game, in the order the game lists them
// (the build packs the same seven, listed in tools/levelpack/CMakeLists.txt).
extern const char* const BuiltInLevelSets[7];

struct LevelSource {
    int Number = 0;                       // 1, 2, 3, ...
    std::filesystem::path TextPath;       // <set folder>/NNN.txt
    std::filesystem::path SolutionPath;   // <set folder>/NNN.solution, with guards (may not exist)
    std::filesystem::path UnguardedSolutionPath;  // <set folder>/NNN.noguards.solution (may not exist)
    LevelGrid Grid{};
};

// "001" for 1: the three-digit file stem of a level.
std::string LevelFileStem(int number);

// Reads the levels of one set folder: 001.txt, 002.txt, ... up to the first
// number without a text. Returns false with a message when a text cannot be
// read or is no level, or when a higher-numbered text follows a gap.
bool LoadLevelSources(const std::filesystem::path& setFolder, std::vector<LevelSource>& levels,
                      std::string& error);

// Writes a whole map set file, replacing any file of that name. Throws
// FileError when the file cannot be written.
void WriteMapSetFile(const std::filesystem::path& file, const std::vector<LevelRecord>& records);

// The seed a guarded solution is won under, from its first line "# seed N";
// false when the first line is not such a line.
bool ParseSolutionSeed(const std::string& text, uint32_t& seed);

// Reads the whole text of a file; false when it cannot be opened.
bool ReadTextFile(const std::filesystem::path& file, std::string& text);

}  // namespace vaskel

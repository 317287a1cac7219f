// SPDX-License-Identifier: MIT
// A map set held in memory, for everything that plays levels without the
// game's folder: the solver and the designer's win hint, the soak, the fuzz
// targets and the tests. Its levels are copies; play never changes them.
#pragma once

#include <string>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

class MapSetInMemory : public MapSetSource {
public:
    MapSetInMemory() = default;
    MapSetInMemory(std::string name, std::vector<LevelRecord> levels)
        : Name(std::move(name)), Levels(std::move(levels)) {}

    // The set's name, as the game names it (letters compared without case).
    std::string Name;
    // Level 1 first.
    std::vector<LevelRecord> Levels;

    // Another name than the set's is a set without levels.
    int32_t LevelCount(const std::string& mapSetName) override;
    bool LoadLevel(const std::string& mapSetName, int32_t n, LevelRecord& level) override;
};

}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "engine/VaskelMapSetInMemory.h"

namespace vaskel {

int32_t MapSetInMemory::LevelCount(const std::string& mapSetName) {
    if (!SameMapSetName(mapSetName, Name)) {
        return 0;
    }
    return static_cast<int32_t>(Levels.size());
}

bool MapSetInMemory::LoadLevel(const std::string& mapSetName, int32_t n, LevelRecord& level) {
    // The range test comes before level is touched, so a refused call leaves it as it was. With
    // three levels, n from 1 to 3 reads indexes 0 to 2.
    if (!SameMapSetName(mapSetName, Name) || n < 1 || static_cast<size_t>(n) > Levels.size()) {
        return false;
    }
    level = Levels[static_cast<size_t>(n) - 1];
    return true;
}

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// The level map sets found in the "Level Maps" folder beside the program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vaskel {

// The names of the map sets in <folder>/Level Maps: every plain file named
// <name>.lms, without its extension, with the case the folder holds. A name
// longer than ShortStringCapacity (20 bytes) is not offered: the game stores
// set names in 20 bytes and would take it for the set of its first 20.
// Sorted alphabetically with the letters a to z taken as A to Z (names that
// differ only in case keep a fixed order among themselves). A missing or
// unreadable folder lists nothing.
std::vector<std::string> ListMapSetNames(const std::filesystem::path& folder);

// The index of the first name of the list that is the same map set name as
// name (SameMapSetName), or -1.
int FindMapSetName(const std::vector<std::string>& names, const std::string& name);

}  // namespace vaskel

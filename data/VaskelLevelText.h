// SPDX-License-Identifier: MIT
// Levels written as text: one character per tile, one line per row.
//
// The text form is how levels are drawn in tests and how the built-in map sets
// are kept in the repository. Characters:
//
//   .  empty            #  diggable floor   =  solid floor
//   H  ladder           -  rope             T  trap door
//   h  hidden ladder    $  treasure chest   G  guard start
//   P  hero start
//
// Shorter lines are padded with empty cells, missing rows are empty.
#pragma once

#include <string>
#include <string_view>

#include "global/VaskelGlobal.h"

namespace vaskel {

// The tile code of one level-text character, or -1 for a character that is no tile.
int TileOfLevelChar(char c);

// The level-text character of a stored tile code (0 to 9), '?' for any other code.
char LevelCharOfTile(uint8_t tile);

// Fills the grid from the text. Returns false (and leaves a message in error)
// when the text has more than 16 rows, a row longer than 28 characters, or a
// character that is no tile.
bool ParseLevelText(std::string_view text, LevelGrid& grid, std::string* error = nullptr);

// The grid as 16 lines of 28 characters, each line ending in a newline.
std::string FormatLevelText(const LevelGrid& grid);

}  // namespace vaskel

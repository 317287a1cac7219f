// SPDX-License-Identifier: MIT
// A whole map set as one plain text file, for sharing a set with another
// player: a first line naming the set, then every level in the level text of
// the built-in sets' folders (VaskelLevelText), each under a line that gives
// its number and its solve count:
//
//     Vaskel map set: Caverns
//     Level 001, solve count 1
//     .................H..........
//     ... (16 rows of 28 characters)
//     Level 002, solve count 0
//     ...
//
// A level's 16 reserved bytes, zeros in every level the designer makes, are
// written only when they are not all zero (", reserved " and 32 hex digits),
// so a set written and read back gives the same level records byte for byte.
// None of the marker lines can be taken for a row: 'V' and 'L' are no tiles.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

// What the first line starts with; the set's name follows it.
constexpr const char* MapSetTextHeading = "Vaskel map set: ";

// The most bytes a set's text may have before it is read (a set at its
// largest, written out, is well below this).
constexpr size_t MaxMapSetTextBytes = 8u * 1024u * 1024u;

// The set as text. Fails (false, with the reason naming the level in *error)
// when a level holds a cell of a code that has no character (above 9).
bool FormatMapSetText(const std::string& name, const std::vector<LevelRecord>& levels, std::string& text,
                      std::string* error = nullptr);

// Reads a set's text. Rows may be shorter than 28 characters and a level may
// have fewer than 16 rows (the rest is empty); a blank line after a level's
// rows is allowed, lines may end in "\r\n". Fails (false, with the reason in
// *error, naming the level where it is about one) on a missing first line,
// a level out of its number's order, a row that is no row of tiles, or a
// damaged level line.
bool ParseMapSetText(std::string_view text, std::string& name, std::vector<LevelRecord>& levels,
                     std::string* error = nullptr);

}  // namespace vaskel

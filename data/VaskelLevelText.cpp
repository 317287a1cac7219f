// SPDX-License-Identifier: MIT
#include "data/VaskelLevelText.h"

namespace vaskel {

// Converts level grids to and from text, one character per tile. ParseLevelText maps each
// character through TileOfLevelChar, and FormatLevelText goes back through LevelCharOfTile, so the
// two mappings must stay exact inverses for a grid to survive the round trip. Parsing stops at the
// first bad row or character and reports it with positions counted from 0.
int TileOfLevelChar(char c) {
    switch (c) {
        case '.': return TileEmpty;
        case '#': return TileDiggableFloor;
        case '=': return TileSolidFloor;
        case 'H': return TileLadder;
        case '-': return TileRope;
        case 'T': return TileTrapDoor;
        case 'h': return TileHiddenLadder;
        case '$': return TileTreasure;
        case 'G': return TileGuard;
        case 'P': return TileHero;
        default: return -1;
    }
}

char LevelCharOfTile(uint8_t tile) {
    // The position in this array is the tile code, so the order matters. A code of 10 or more
    // becomes '?', which TileOfLevelChar rejects on reading back.
    static constexpr char chars[] = {'.', '#', '=', 'H', '-', 'T', 'h', '$', 'G', 'P'};
    if (tile < sizeof(chars)) {
        return chars[tile];
    }
    return '?';
}

bool ParseLevelText(std::string_view text, LevelGrid& grid, std::string* error) {
    // Filled apart from the caller's grid, which therefore stays unchanged on failure. The zeros
    // it starts with are the padding for short or missing rows.
    LevelGrid result{};
    int row = 0;
    size_t start = 0;
    // A final newline adds no row, but an empty line between others counts as an empty one.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        start = end + 1;
        // Once the grid is full, only empty lines may follow; even a line of spaces is refused.
        if (row >= LevelRows) {
            if (line.empty()) {
                continue;
            }
            if (error) {
                *error = "more than 16 rows";
            }
            return false;
        }
        // Must come before the loop below, which uses col as an index into the row unchecked.
        if (line.size() > static_cast<size_t>(LevelCols)) {
            if (error) {
                *error = "row " + std::to_string(row) + " is longer than 28 cells";
            }
            return false;
        }
        for (size_t col = 0; col < line.size(); ++col) {
            const int tile = TileOfLevelChar(line[col]);
            if (tile < 0) {
                if (error) {
                    *error = "row " + std::to_string(row) + ", column " + std::to_string(col) +
                             ": '" + std::string(1, line[col]) + "' is no tile";
                }
                return false;
            }
            result[row][col] = static_cast<uint8_t>(tile);
        }
        ++row;
    }
    grid = result;
    return true;
}

std::string FormatLevelText(const LevelGrid& grid) {
    std::string text;
    // Room for each row and its newline: 16 * 29 = 464 characters.
    text.reserve(LevelRows * (LevelCols + 1));
    for (const LevelRow& row : grid) {
        for (const uint8_t tile : row) {
            text += LevelCharOfTile(tile);
        }
        text += '\n';
    }
    return text;
}

}  // namespace vaskel

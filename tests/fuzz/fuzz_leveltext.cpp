// SPDX-License-Identifier: MIT
// Level text of any characters: a level that parses formats back to text
// that parses to the same level.
#include "data/VaskelLevelText.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vaskel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelGrid grid{};
    std::string error;
    if (!ParseLevelText(text, grid, &error)) {
        fuzz::Check(!error.empty(), "a refusal without a reason");
        return 0;
    }
    const std::string formatted = FormatLevelText(grid);
    fuzz::Check(formatted.size() == static_cast<size_t>(LevelRows) * (LevelCols + 1), "formatted size");
    LevelGrid again{};
    fuzz::Check(ParseLevelText(formatted, again, &error), "formatted text parses");
    fuzz::Check(again == grid, "level read again");
    for (const LevelRow& row : grid) {
        for (const uint8_t tile : row) {
            fuzz::Check(tile <= TileHero && TileOfLevelChar(LevelCharOfTile(tile)) == tile, "tile");
        }
    }
    return 0;
}

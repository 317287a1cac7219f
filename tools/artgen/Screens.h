// The pictures drawn by code: the game screen's artwork, the intro and high
// score screens, the button faces and indicators, the game-over animation and
// the designer's figure tiles.
#pragma once

#include "PixelSheet.h"

#include <vector>

namespace artgen {

// Appends every drawn picture; the hand-drawn ones in sheet are used for the
// figure tiles and the little scenes on the screens.
void AddDrawnPictures(const PixelSheet &sheet, std::vector<PixelPicture> &out);

} // namespace artgen

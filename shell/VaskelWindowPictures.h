// SPDX-License-Identifier: MIT
// Pictures of every window of the game as a player sees it, at 1x and at 2x,
// for the project's documentation: the real windows are opened one by one
// over a game screen, drawn and saved as PNG files named after them
// (intro-1x.png, extras-2x.png…). The designer, the level browser and the
// organizer stay at 1x on every screen; they are pictured at 1x only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

// Saves the pictures into the folder (made when missing) and returns the
// names of the files written. Throws FileError when one cannot be written.
std::vector<std::string> SaveWindowPictures(GameState& g, const std::filesystem::path& folder);

}  // namespace vaskel

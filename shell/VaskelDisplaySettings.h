// SPDX-License-Identifier: MIT
// How the player likes the game shown, kept apart from the options file: the
// size of the window (as its whole scale, 1x, 2x, 3x…) and whether full
// screen fills the screen or keeps whole steps. A small INI file in the
// player's configuration folder holds it; a missing or damaged file gives the
// defaults (the largest whole scale that fits, whole steps in full screen).
#pragma once

#include <filesystem>
#include <string>

#include "shell/VaskelGameFolder.h"

namespace vaskel {

struct DisplaySettings {
    // Full screen at the largest size that keeps 4:3, not in whole steps.
    bool Fill = false;
    // The window's whole scale the player last chose; 0 for the largest that
    // fits the screen.
    int WindowScale = 0;

    bool operator==(const DisplaySettings&) const = default;
};

// The file in a settings folder (GameFolders::Config).
std::filesystem::path DisplaySettingsFile(const std::filesystem::path& folder);

// Reads the settings; anything missing, unreadable or out of range is the
// default.
DisplaySettings ReadDisplaySettings(const std::filesystem::path& file);
// The file's text for the settings.
std::string DisplaySettingsText(const DisplaySettings& settings);
// Writes the settings through the safe writer, making the folder first when
// it is missing. Throws FileError naming the file and the reason.
void WriteDisplaySettings(const std::filesystem::path& file, const DisplaySettings& settings);

// The settings file of this run, set once at start; empty (the default)
// keeps the settings for this run only, as the tests do.
void UseDisplaySettingsFile(const std::filesystem::path& file);
const std::filesystem::path& CurrentDisplaySettingsFile();

}  // namespace vaskel

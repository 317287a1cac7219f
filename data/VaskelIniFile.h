// SPDX-License-Identifier: MIT
// The small settings files the game keeps beside its records (the display
// settings, the new-game key) are INI files of a few lines:
//
//   ; a comment
//   [Display]
//   Fill=false
//   WindowScale=2
//
// This is their one reader and writer. The reader gives every setting of the
// text in its order, with its section, its name and its value trimmed of
// spaces and carriage returns; each file decides what its values mean, and
// which of several settings of one name wins. Settings before the first
// section come with an empty section name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vaskel {

struct IniSetting {
    std::string Section;
    std::string Name;
    std::string Value;
};

// The settings of the text, in their order, from its first maxLines lines.
// Blank lines, comments (";" or "#") and lines without "=" are skipped.
std::vector<IniSetting> ReadIniText(const std::string& text, size_t maxLines = SIZE_MAX);

// The text of a small settings file: nothing when it is missing, cannot be
// read or holds more than maxBytes (no settings file of ours is that large;
// such a file is something else).
std::optional<std::string> ReadSmallTextFile(const std::filesystem::path& file, size_t maxBytes);

// The text of one section: "[Section]" then one "Name=Value" line each.
std::string IniSectionText(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& settings);

// Writes a settings file through the safe writer; with makeFolder its
// folder is made first when it is missing (a settings folder of its own),
// else a missing folder is a failure to write the file. Throws FileError
// naming the file or folder and the reason; an old file then stays as it
// was.
void WriteIniFile(const std::filesystem::path& file, const std::string& text, bool makeFolder);

}  // namespace vaskel

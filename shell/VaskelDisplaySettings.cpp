// SPDX-License-Identifier: MIT
// The player's display settings: where they are kept, how they read and how
// they are written.
#include "shell/VaskelDisplaySettings.h"

#include "data/VaskelIniFile.h"

namespace vaskel {

namespace fs = std::filesystem;

namespace {

// A window larger than 16x (10240 x 7680) is no screen anyone has.
constexpr int LargestWindowScale = 16;

// A settings file is a few lines; only its first lines are read, and a file
// larger than this is not ours.
constexpr size_t LargestLines = 100;
constexpr size_t LargestFileSize = 64 * 1024;

fs::path TheSettingsFile;

}  // namespace

fs::path DisplaySettingsFile(const fs::path& folder) {
    return folder.empty() ? fs::path() : folder / "Display.ini";
}

DisplaySettings ReadDisplaySettings(const fs::path& file) {
    DisplaySettings settings;
    const std::optional<std::string> text = ReadSmallTextFile(file, LargestFileSize);
    if (!text) {
        return settings;
    }
    for (const IniSetting& setting : ReadIniText(*text, LargestLines)) {
        if (setting.Section != "Display") {
            continue;
        }
        const std::string& value = setting.Value;
        if (setting.Name == "Fill") {
            if (value == "true") {
                settings.Fill = true;
            } else if (value == "false") {
                settings.Fill = false;
            }
        } else if (setting.Name == "WindowScale") {
            if (!value.empty() && value.size() <= 2 && value.find_first_not_of("0123456789") == std::string::npos) {
                const int scale = std::stoi(value);
                if (scale <= LargestWindowScale) {
                    settings.WindowScale = scale;
                }
            }
        }
    }
    return settings;
}

std::string DisplaySettingsText(const DisplaySettings& settings) {
    return IniSectionText("Display", {{"Fill", settings.Fill ? "true" : "false"},
                                      {"WindowScale", std::to_string(settings.WindowScale)}});
}

void WriteDisplaySettings(const fs::path& file, const DisplaySettings& settings) {
    if (!file.empty()) {
        WriteIniFile(file, DisplaySettingsText(settings), true);  // the settings folder may be new
    }
}

void UseDisplaySettingsFile(const fs::path& file) {
    TheSettingsFile = file;
}

const fs::path& CurrentDisplaySettingsFile() {
    return TheSettingsFile;
}

}  // namespace vaskel

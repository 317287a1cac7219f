// SPDX-License-Identifier: MIT
// The player's display settings: where they are kept, how they read and how
// they are written.
#include "shell/VaskelDisplaySettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/VaskelFileIO.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

namespace fs = std::filesystem;

namespace {

// A window larger than 16x (10240 x 7680) is no screen anyone has.
constexpr int LargestWindowScale = 16;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

fs::path TheSettingsFile;

}  // namespace

fs::path DisplaySettingsFile(const fs::path& folder) {
    return folder.empty() ? fs::path() : folder / "Display.ini";
}

DisplaySettings ReadDisplaySettings(const fs::path& file) {
    DisplaySettings settings;
    if (file.empty()) {
        return settings;
    }
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::string section;
    // A settings file is a few lines; anything longer is not ours.
    for (int lines = 0; lines < 100 && std::getline(in, line); ++lines) {
        line = Trimmed(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const auto equals = line.find('=');
        if (section != "Display" || equals == std::string::npos) {
            continue;
        }
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        if (key == "Fill") {
            if (value == "true") {
                settings.Fill = true;
            } else if (value == "false") {
                settings.Fill = false;
            }
        } else if (key == "WindowScale") {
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
    std::ostringstream text;
    text << "[Display]\n"
         << "Fill=" << (settings.Fill ? "true" : "false") << "\n"
         << "WindowScale=" << settings.WindowScale << "\n";
    return text.str();
}

void WriteDisplaySettings(const fs::path& file, const DisplaySettings& settings) {
    if (file.empty()) {
        return;
    }
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) {
        throw FileError("Cannot create the folder " + file.parent_path().string() + ": " + error.message());
    }
    const std::string text = DisplaySettingsText(settings);
    ReplaceFile(file, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void UseDisplaySettingsFile(const fs::path& file) {
    TheSettingsFile = file;
}

const fs::path& CurrentDisplaySettingsFile() {
    return TheSettingsFile;
}

}  // namespace vaskel

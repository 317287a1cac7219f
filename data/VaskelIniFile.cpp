// SPDX-License-Identifier: MIT
// The reading and writing of the game's small INI settings files.
#include "data/VaskelIniFile.h"

#include <sstream>
#include <system_error>

#include "data/VaskelFileIO.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

namespace fs = std::filesystem;

namespace {

// Turns INI text into a flat list of settings and back. ReadIniText carries the current section
// from line to line and passes lines, names and values through Trimmed, which gives an empty
// string for text of blanks alone. Reading a file and parsing its text are separate steps, as are
// building a section and writing it, so a caller chains them itself.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<IniSetting> ReadIniText(const std::string& text, size_t maxLines) {
    std::vector<IniSetting> settings;
    std::istringstream in(text);
    std::string line;
    std::string section;
    // Skipped lines count towards maxLines too, and the limit is tested before getline, so no line
    // past it is read.
    for (size_t lines = 0; lines < maxLines && std::getline(in, line); ++lines) {
        line = Trimmed(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') {
            continue;
        }
        // A lone "[" fails this test. The text between the brackets is not trimmed, so "[ Display
        // ]" keeps its inner spaces.
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        // The first "=" splits the line: "Key=a=b" gives the value "a=b".
        settings.push_back({section, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))});
    }
    return settings;
}

std::optional<std::string> ReadSmallTextFile(const fs::path& file, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    // One byte beyond the limit is requested so that an oversized file shows itself instead of
    // passing as a cut one.
    if (file.empty() || !ReadFileStart(file, maxBytes + 1, bytes) || bytes.size() > maxBytes) {
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.end());
}

std::string IniSectionText(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& settings) {
    std::string text = "[" + section + "]\n";
    for (const auto& [name, value] : settings) {
        text += name + "=" + value + "\n";
    }
    return text;
}

void WriteIniFile(const fs::path& file, const std::string& text, bool makeFolder) {
    if (makeFolder && file.has_parent_path()) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        // A folder that already exists sets no error here.
        if (error) {
            throw FileError("Cannot create the folder " + file.parent_path().string() + ": " + error.message());
        }
    }
    ReplaceFile(file, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace vaskel

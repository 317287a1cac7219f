// SPDX-License-Identifier: MIT
// The new-game key's settings file: its text, its reading and its writing.
#include "data/VaskelNewGameKey.h"

#include <sstream>
#include <vector>

#include "data/VaskelFileIO.h"
#include "engine/VaskelKeys.h"

namespace vaskel {

namespace fs = std::filesystem;

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A settings file is a few short lines; anything larger is not ours.
constexpr size_t LargestFileSize = 4096;

struct Modifier {
    std::string_view Prefix;
    uint8_t Bit;
};
constexpr Modifier Modifiers[] = {{"Ctrl+", CtrlBit}, {"Alt+", AltBit}, {"Shift+", ShiftBit}};

}  // namespace

fs::path NewGameKeyPath(const fs::path& folder) {
    return folder / "Keys.ini";
}

std::optional<KeyBinding> KeyBindingFromText(std::string_view text) {
    KeyBinding key;
    bool found = true;
    while (found) {
        found = false;
        for (const Modifier& modifier : Modifiers) {
            if (text.substr(0, modifier.Prefix.size()) == modifier.Prefix && !(key.ShiftState & modifier.Bit)) {
                key.ShiftState |= modifier.Bit;
                text.remove_prefix(modifier.Prefix.size());
                found = true;
            }
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // The names are those of the define-keys screen; every named key has a
    // code below 256.
    for (uint16_t code = 1; code < 256; ++code) {
        if (KeyName(code) == text) {
            key.KeyCode = code;
            return key;
        }
    }
    return std::nullopt;
}

KeyBinding NewGameKeyFromText(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::string section;
    KeyBinding key = DefaultNewGameKey;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const auto equals = line.find('=');
        if (section != "Keys" || equals == std::string::npos || Trimmed(line.substr(0, equals)) != "NewGame") {
            continue;
        }
        const std::optional<KeyBinding> named = KeyBindingFromText(Trimmed(line.substr(equals + 1)));
        key = named ? *named : DefaultNewGameKey;
    }
    return key;
}

std::string NewGameKeyText(const KeyBinding& key) {
    KeyBinding shown = key;
    shown.Reserved = 0;
    return "[Keys]\nNewGame=" + KeyBindingText(KeyBindingToInt(shown)) + "\n";
}

KeyBinding ReadNewGameKey(const fs::path& file) {
    std::vector<uint8_t> bytes;
    if (!ReadFileStart(file, LargestFileSize + 1, bytes) || bytes.size() > LargestFileSize) {
        return DefaultNewGameKey;
    }
    return NewGameKeyFromText(std::string(bytes.begin(), bytes.end()));
}

void WriteNewGameKey(const fs::path& file, const KeyBinding& key) {
    const std::string text = NewGameKeyText(key);
    ReplaceFile(file, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
}  // namespace vaskel

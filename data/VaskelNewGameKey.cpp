// SPDX-License-Identifier: MIT
// The new-game key's settings file: its text, its reading and its writing.
#include "data/VaskelNewGameKey.h"

#include "data/VaskelIniFile.h"
#include "engine/VaskelKeys.h"

namespace vaskel {

namespace fs = std::filesystem;

namespace {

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
    KeyBinding key = DefaultNewGameKey;
    // The last NewGame line decides; a damaged one gives the default.
    for (const IniSetting& setting : ReadIniText(text)) {
        if (setting.Section == "Keys" && setting.Name == "NewGame") {
            const std::optional<KeyBinding> named = KeyBindingFromText(setting.Value);
            key = named ? *named : DefaultNewGameKey;
        }
    }
    return key;
}

std::string NewGameKeyText(const KeyBinding& key) {
    KeyBinding shown = key;
    shown.Reserved = 0;
    return IniSectionText("Keys", {{"NewGame", KeyBindingText(KeyBindingToInt(shown))}});
}

KeyBinding ReadNewGameKey(const fs::path& file) {
    const std::optional<std::string> text = ReadSmallTextFile(file, LargestFileSize);
    return text ? NewGameKeyFromText(*text) : DefaultNewGameKey;
}

void WriteNewGameKey(const fs::path& file, const KeyBinding& key) {
    // Beside the options file, whose folder is there.
    WriteIniFile(file, NewGameKeyText(key), false);
}
}  // namespace vaskel

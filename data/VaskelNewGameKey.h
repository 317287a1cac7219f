// SPDX-License-Identifier: MIT
// The key that begins a new game, kept in a small INI file of its own in the
// settings folder ("Keys.ini", beside "Vaskel.opt"), since the options record
// has room for the sixteen commands only. The key is written as the
// define-keys screen shows it:
//
//   [Keys]
//   NewGame=Ctrl+F2
//
// A missing or damaged file, or a key without a name, reads as the default,
// F2; the options (LoadNewGameKey) also take it back to F2 when one of the
// sixteen commands already has the key.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "global/VaskelGlobal.h"

namespace vaskel {

// <folder>/Keys.ini
std::filesystem::path NewGameKeyPath(const std::filesystem::path& folder);

// The binding a text such as "Ctrl+Alt+F2" names: any of Ctrl+, Alt+ and
// Shift+ (each at most once), then the name of a key. Nothing for any other
// text.
std::optional<KeyBinding> KeyBindingFromText(std::string_view text);

// The key a settings file's text holds; the default F2 when the text has
// none, or a damaged one.
KeyBinding NewGameKeyFromText(const std::string& text);
// The file's text for the key.
std::string NewGameKeyText(const KeyBinding& key);

// Reads the file; the default F2 when it is missing, unreadable or damaged.
KeyBinding ReadNewGameKey(const std::filesystem::path& file);
// Writes the file through the safe writer. Throws FileError naming the file
// and the reason; the old file then stays as it was.
void WriteNewGameKey(const std::filesystem::path& file, const KeyBinding& key);

}  // namespace vaskel

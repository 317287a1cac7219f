// SPDX-License-Identifier: MIT
// The options file "Vaskel.opt" in the game's settings folder (beside the
// program, or the player's configuration folder for an installed game): one
// 76-byte record with the player's settings and the sixteen key bindings.
//
// Record layout (little-endian, booleans one byte):
//   0   1   MusicOn            1   1   SoundOn
//   2   2   reserved           4   4   GameSpeed, 1 (slowest) to 5 (fastest)
//   8   1   FullScreen         9   1   reserved
//   10  64  Keys: slot n at 10 + 4 (n - 1): modifiers, reserved, 16-bit key code
//   74  2   reserved
// The reserved bytes mean nothing; they are written back as they were read.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "global/VaskelGlobal.h"

namespace vaskel {

constexpr size_t OptionsRecordSize = 76;
using OptionsRecordBytes = std::array<uint8_t, OptionsRecordSize>;

constexpr int32_t SlowestGameSpeed = 1;
constexpr int32_t FastestGameSpeed = 5;
constexpr int32_t DefaultGameSpeed = 3;

OptionsRecordBytes EncodeOptionsRecord(const OptionsRecord& options);
// A GameSpeed outside 1 to 5 comes back into that range.
OptionsRecord DecodeOptionsRecord(const OptionsRecordBytes& bytes);

// Whether the bindings leave some command that no key press can give: a
// binding whose key has no name, a modifier byte beyond Shift, Alt and Ctrl,
// or two commands on one binding (modifiers and key code alike).
bool KeyBindingsAreDamaged(const OptionsRecord& options);

// The notice shown once when damaged bindings were replaced by the defaults.
inline constexpr const char* KeyBindingsResetText = "Key bindings reset to the defaults";

// <folder>/Vaskel.opt
std::filesystem::path OptionsPath(const std::filesystem::path& folder);

// The folder the options are kept in: g.ConfigFolder, or g.ProgramFolder
// when that is empty.
std::filesystem::path OptionsFolder(const GameState& g);

// Reads the options of OptionsFolder(g) into g.Options. When the file is
// missing, unreadable or shorter than a record, the defaults are put in
// g.Options and written as a new file; a failure to write them throws
// FileError with the defaults already in place. Bytes after the first
// record are ignored. Damaged key bindings (KeyBindingsAreDamaged) are
// replaced by the defaults, the rest of the record kept, the repaired record
// written back and g.KeyBindingsReset set, so that the player is told once.
// The new-game key is read with them (LoadNewGameKey), from its own file.
void LoadOptions(GameState& g);

// Stores g.Options. Another copy of the game may have stored its own
// settings since this copy last read or stored the file: under the file's
// lock the file is read again and only the fields this copy changed since
// then (the music, the sound, the speed, the display mode, the key bindings
// as one) are written into it; the rest stay as the other copy left them.
// g.Options is left as it is. Throws FileError on failure; the old file
// then stays as it was.
void SaveOptions(const GameState& g);

// Reads the new-game key of OptionsFolder(g) (NewGameKeyPath) into
// g.NewGameKey, after the options: a key that one of g.Options' commands
// already has reads as the default F2, as a damaged file does.
void LoadNewGameKey(GameState& g);
// Stores g.NewGameKey in its file in OptionsFolder(g). Throws FileError on
// failure; the old file then stays as it was.
void SaveNewGameKey(const GameState& g);

// The record stored: the stored one with every field in which mine differs
// from known (the record as this copy last read or stored it) taken from mine.
OptionsRecordBytes MergeOptionsRecord(const OptionsRecordBytes& stored, const OptionsRecordBytes& known,
                                      const OptionsRecordBytes& mine);

}  // namespace vaskel

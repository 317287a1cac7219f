// SPDX-License-Identifier: MIT
// The key bindings: which key press means which of the sixteen game commands,
// the names of the keys, and the names of the commands.
//
// A binding is an exact set of modifier keys (Shift 1, Alt 2, Ctrl 4) and a
// Windows virtual-key code. Its 32-bit form, as the define-keys screen builds
// it, is KeyCode * 65536 + Reserved * 256 + ShiftState.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "global/VaskelGlobal.h"

namespace vaskel {

// The default binding of a command (1 to 16); an empty binding for any other number.
KeyBinding DefaultKeyBinding(int command);

// The row of the new-game key, after the sixteen commands, where the
// define-keys screen shows it and IsKeyBindingTaken knows it.
constexpr int NewGameKeyRow = GameCommandCount + 1;

// Puts the default bindings into all sixteen slots; the reserved byte of each
// slot is left alone. The GameState form also puts back the new-game key
// (F2). Nothing is saved.
void SetDefaultKeyBindings(OptionsRecord& options);
void SetDefaultKeyBindings(GameState& g);

// Whether a key press is the new-game key: the same modifiers and key code.
bool IsNewGameKey(const GameState& g, uint8_t shiftState, uint16_t keyCode);

// The command that a key press means, or cmdNone. Shift+Ctrl+Alt with Q or F2
// flips ShowDiagnostics, with Y or F10 flips WriteOverride; both give cmdNone.
// A key without a name never means anything.
GameCommand KeyToCommand(GameState& g, uint8_t shiftState, uint16_t keyCode);

// The display name of a key, or the empty text for a key without a name.
std::string KeyName(uint16_t keyCode);

// The display text of a binding in its 32-bit form, such as "Ctrl+Alt+6".
std::string KeyBindingText(uint32_t binding);

// True when a slot other than the one of row (1 to 16) holds the same
// modifiers and key code. The reserved byte takes no part. The GameState
// form counts the new-game key too, as row NewGameKeyRow: a key is one
// command's or the new game's, never both.
bool IsKeyBindingTaken(const OptionsRecord& options, uint32_t binding, int row);
bool IsKeyBindingTaken(const GameState& g, uint32_t binding, int row);

uint32_t KeyBindingToInt(const KeyBinding& binding);
KeyBinding KeyBindingFromInt(uint32_t binding);

// "cmdNone" to "cmdExtraLife"; the empty text for a number beyond them.
std::string GameCommandName(GameCommand command);

// Parses one of the names above. Returns false, leaving command alone, for any other text.
bool GameCommandFromName(std::string_view name, GameCommand& command);

}  // namespace vaskel

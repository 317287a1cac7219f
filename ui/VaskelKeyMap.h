// SPDX-License-Identifier: MIT
// Turns Qt's key events into the key codes and modifier bytes of the key
// bindings, which are Windows virtual-key codes because the options file
// stores them that way.
#pragma once

#include <cstdint>

#include <Qt>

class QKeyEvent;

namespace vaskel {

// One key press as the bindings see it.
struct KeyPress {
    uint8_t ShiftState = 0;  // ShiftBit, AltBit, CtrlBit
    uint16_t KeyCode = 0;    // Windows virtual-key code, 0 for a key without one
};

// The modifier byte of a set of Qt modifiers (Shift 1, Alt 2, Ctrl 4; the
// keypad flag and the Meta key are not part of it).
uint8_t ModifierByte(Qt::KeyboardModifiers modifiers);

// The virtual-key code of a Qt key. Digits and letters keep their own codes
// with Shift held: the shifted symbols of the main keyboard ("!" for 1, "_"
// for the hyphen key, ...) are taken back to their unshifted key. With the
// keypad flag the keypad's digits and operators get their keypad codes.
uint16_t VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

KeyPress TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers);
KeyPress TranslateKeyEvent(const QKeyEvent& event);

}  // namespace vaskel

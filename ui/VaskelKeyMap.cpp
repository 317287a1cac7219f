// SPDX-License-Identifier: MIT
#include "ui/VaskelKeyMap.h"

#include <cstring>

#include <QKeyEvent>

#include "global/VaskelGlobal.h"

namespace vaskel {

uint8_t ModifierByte(Qt::KeyboardModifiers modifiers) {
    uint8_t bits = 0;
    if (modifiers & Qt::ShiftModifier) {
        bits |= ShiftBit;
    }
    if (modifiers & Qt::AltModifier) {
        bits |= AltBit;
    }
    if (modifiers & Qt::ControlModifier) {
        bits |= CtrlBit;
    }
    return bits;
}

// Keys of the numeric pad while the keypad flag is set.
static uint16_t KeypadCode(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return static_cast<uint16_t>(96 + (qtKey - Qt::Key_0));
    }
    switch (qtKey) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: return 0;
    }
}

// The symbols that Shift makes of the main keyboard's keys (US layout), back
// to the key that was pressed.
static int UnshiftedKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Exclam: return Qt::Key_1;
        case Qt::Key_At: return Qt::Key_2;
        case Qt::Key_NumberSign: return Qt::Key_3;
        case Qt::Key_Dollar: return Qt::Key_4;
        case Qt::Key_Percent: return Qt::Key_5;
        case Qt::Key_AsciiCircum: return Qt::Key_6;
        case Qt::Key_Ampersand: return Qt::Key_7;
        case Qt::Key_Asterisk: return Qt::Key_8;
        case Qt::Key_ParenLeft: return Qt::Key_9;
        case Qt::Key_ParenRight: return Qt::Key_0;
        case Qt::Key_Underscore: return Qt::Key_Minus;
        case Qt::Key_Plus: return Qt::Key_Equal;
        case Qt::Key_BraceLeft: return Qt::Key_BracketLeft;
        case Qt::Key_BraceRight: return Qt::Key_BracketRight;
        case Qt::Key_Bar: return Qt::Key_Backslash;
        case Qt::Key_Colon: return Qt::Key_Semicolon;
        case Qt::Key_QuoteDbl: return Qt::Key_Apostrophe;
        case Qt::Key_Less: return Qt::Key_Comma;
        case Qt::Key_Greater: return Qt::Key_Period;
        case Qt::Key_Question: return Qt::Key_Slash;
        case Qt::Key_AsciiTilde: return Qt::Key_QuoteLeft;
        case Qt::Key_Backtab: return Qt::Key_Tab;
        default: return qtKey;
    }
}

uint16_t VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        const uint16_t pad = KeypadCode(qtKey);
        if (pad != 0) {
            return pad;
        }
        // With Num Lock off the pad's keys are the arrows, Home, End, ...:
        // they take the codes of those keys below.
    }
    qtKey = UnshiftedKey(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return static_cast<uint16_t>(48 + (qtKey - Qt::Key_0));
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<uint16_t>(65 + (qtKey - Qt::Key_A));
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return static_cast<uint16_t>(112 + (qtKey - Qt::Key_F1));
    }
    switch (qtKey) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Pause: return 19;
        case Qt::Key_CapsLock: return 20;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Print: return 44;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_NumLock: return 144;
        case Qt::Key_ScrollLock: return 145;
        case Qt::Key_Semicolon: return 186;
        case Qt::Key_Equal: return 187;
        case Qt::Key_Comma: return 188;
        case Qt::Key_Minus: return 189;
        case Qt::Key_Period: return 190;
        case Qt::Key_Slash: return 191;
        case Qt::Key_QuoteLeft: return 192;
        case Qt::Key_BracketLeft: return 219;
        case Qt::Key_Backslash: return 220;
        case Qt::Key_BracketRight: return 221;
        case Qt::Key_Apostrophe: return 222;
        default: return 0;
    }
}

KeyPress TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    KeyPress press;
    press.ShiftState = ModifierByte(modifiers);
    press.KeyCode = VirtualKeyCode(qtKey, modifiers);
    return press;
}

// X11 and Wayland key codes of the main keyboard's digit row (evdev + 8):
// 10 is the key of 1, ... 18 of 9, 19 of 0, whatever the layout prints on them.
static int DigitRowDigit(quint32 scanCode) {
    if (scanCode >= 10 && scanCode <= 19) {
        return static_cast<int>((scanCode - 10 + 1) % 10);
    }
    return -1;
}

// The letters and signs of the main keyboard by their place (X11 and Wayland
// key codes, evdev + 8, on the US layout), for layouts whose keys carry no
// Latin letter: a Russian keyboard's key of Z still means Z to the game.
static uint16_t PlaceCode(quint32 scanCode) {
    static const char* const Rows[] = {
        "QWERTYUIOP",  // key codes 24 to 33
        "ASDFGHJKL",   // 38 to 46
        "ZXCVBNM",     // 52 to 58
    };
    static const quint32 RowStart[] = {24, 38, 52};
    for (int row = 0; row < 3; ++row) {
        const quint32 length = static_cast<quint32>(std::strlen(Rows[row]));
        if (scanCode >= RowStart[row] && scanCode < RowStart[row] + length) {
            return static_cast<uint16_t>(Rows[row][scanCode - RowStart[row]]);
        }
    }
    switch (scanCode) {
        case 20: return 189;  // hyphen
        case 21: return 187;  // equals
        case 34: return 219;  // open bracket
        case 35: return 221;  // close bracket
        case 47: return 186;  // semicolon
        case 48: return 222;  // apostrophe
        case 49: return 192;  // grave
        case 51: return 220;  // backslash
        case 59: return 188;  // comma
        case 60: return 190;  // period
        case 61: return 191;  // slash
        default: return 0;
    }
}

KeyPress TranslateKeyEvent(const QKeyEvent& event) {
    KeyPress press = TranslateKey(event.key(), event.modifiers());
    if (press.KeyCode == 0 && !(event.modifiers() & Qt::KeypadModifier)) {
        press.KeyCode = PlaceCode(event.nativeScanCode());
    }
    // The digit keys keep their codes in every layout and with Shift held
    // (a French keyboard gives "&" for the key of 1 unshifted).
    if (!(event.modifiers() & Qt::KeypadModifier)) {
        const int digit = DigitRowDigit(event.nativeScanCode());
        if (digit >= 0) {
            press.KeyCode = static_cast<uint16_t>(48 + digit);
        }
    }
    return press;
}

}  // namespace vaskel

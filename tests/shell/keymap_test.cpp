// SPDX-License-Identifier: MIT
// Qt's keys become the virtual-key codes and modifier bytes of the bindings.
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "ui/VaskelCore.h"
#include "ui/VaskelKeyMap.h"

namespace vaskel {
namespace {

struct KeyCase {
    int QtKey;
    uint16_t Code;
};

// Every key that has a name in the key tables, as Qt reports it unshifted.
const KeyCase NamedKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35}, {Qt::Key_Home, 36},
    {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40},
    {Qt::Key_Print, 44}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
    {Qt::Key_0, 48}, {Qt::Key_1, 49}, {Qt::Key_5, 53}, {Qt::Key_9, 57},
    {Qt::Key_A, 65}, {Qt::Key_M, 77}, {Qt::Key_Q, 81}, {Qt::Key_Y, 89}, {Qt::Key_Z, 90},
    {Qt::Key_F1, 112}, {Qt::Key_F2, 113}, {Qt::Key_F10, 121}, {Qt::Key_F12, 123}, {Qt::Key_F24, 135},
    {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Comma, 188}, {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190}, {Qt::Key_Slash, 191}, {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
};

TEST(KeyMap, EveryNamedKeyWithEveryModifierSet) {
    const Qt::KeyboardModifiers sets[] = {
        Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier, Qt::ControlModifier,
        Qt::ControlModifier | Qt::AltModifier, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
    };
    const uint8_t bytes[] = {0, 1, 2, 4, 6, 7};
    for (const KeyCase& key : NamedKeys) {
        for (size_t i = 0; i < std::size(sets); ++i) {
            const KeyPress press = TranslateKey(key.QtKey, sets[i]);
            EXPECT_EQ(press.KeyCode, key.Code) << "Qt key " << std::hex << key.QtKey;
            EXPECT_EQ(press.ShiftState, bytes[i]) << "Qt key " << std::hex << key.QtKey;
            EXPECT_FALSE(KeyName(press.KeyCode).empty()) << "code " << std::dec << press.KeyCode;
        }
    }
}

TEST(KeyMap, ShiftedSymbolsAreTheirUnshiftedKeys) {
    const KeyCase shifted[] = {
        {Qt::Key_Exclam, 49}, {Qt::Key_At, 50}, {Qt::Key_NumberSign, 51}, {Qt::Key_Dollar, 52},
        {Qt::Key_Percent, 53}, {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55}, {Qt::Key_Asterisk, 56},
        {Qt::Key_ParenLeft, 57}, {Qt::Key_ParenRight, 48}, {Qt::Key_Underscore, 189}, {Qt::Key_Plus, 187},
        {Qt::Key_BraceLeft, 219}, {Qt::Key_BraceRight, 221}, {Qt::Key_Bar, 220}, {Qt::Key_Colon, 186},
        {Qt::Key_QuoteDbl, 222}, {Qt::Key_Less, 188}, {Qt::Key_Greater, 190}, {Qt::Key_Question, 191},
        {Qt::Key_AsciiTilde, 192}, {Qt::Key_Backtab, 9},
    };
    for (const KeyCase& key : shifted) {
        const KeyPress press = TranslateKey(key.QtKey, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(press.KeyCode, key.Code) << "Qt key " << std::hex << key.QtKey;
        EXPECT_EQ(press.ShiftState, ShiftBit | CtrlBit);
    }
}

TEST(KeyMap, DigitRowKeepsItsDigitsInEveryLayout) {
    struct RowCase {
        quint32 ScanCode;
        int QtKey;
        Qt::KeyboardModifiers Modifiers;
        uint16_t Code;
    };
    const RowCase cases[] = {
        {11, Qt::Key_At, Qt::ShiftModifier, 50},           // US: Shift+2
        {11, Qt::Key_QuoteDbl, Qt::ShiftModifier, 50},     // German: Shift+2
        {10, Qt::Key_Ampersand, Qt::NoModifier, 49},       // French: the key of 1
        {19, Qt::Key_ParenRight, Qt::ControlModifier | Qt::ShiftModifier, 48},
        {24, Qt::Key_Q, Qt::NoModifier, 81},               // other keys by their Qt key
    };
    for (const RowCase& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.QtKey, c.Modifiers, c.ScanCode, 0, 0);
        EXPECT_EQ(TranslateKeyEvent(event).KeyCode, c.Code) << c.ScanCode;
    }
    // The pad's digits are not the digit row.
    QKeyEvent pad(QEvent::KeyPress, Qt::Key_2, Qt::KeypadModifier, 11, 0, 0);
    EXPECT_EQ(TranslateKeyEvent(pad).KeyCode, 98);
}

TEST(KeyMap, KeysOfANonLatinLayoutTakeTheCodesOfTheirPlace) {
    // A Russian keyboard prints Cyrillic letters on the keys of Z, X, A and
    // the others: the keys keep the codes of the letter or sign at their place.
    // (Qt names such a key by its capital letter's code point: 0x042F is Я.)
    struct PlaceCase {
        quint32 ScanCode;
        int QtKey;
        Qt::KeyboardModifiers Modifiers;
        uint16_t Code;
    };
    const PlaceCase cases[] = {
        {52, 0x042F, Qt::NoModifier, 90},       // the key of Z
        {53, 0x0427, Qt::NoModifier, 88},      // X
        {38, 0x0424, Qt::ControlModifier, 65},  // Ctrl+A
        {27, 0x041A, Qt::ControlModifier, 82},  // Ctrl+R
        {58, 0x042C, Qt::ControlModifier, 77},
        {24, 0x0419, Qt::ShiftModifier, 81},
        {34, 0x0425, Qt::NoModifier, 219},      // the key of [
        {47, 0x0416, Qt::NoModifier, 186},     // ;
        {60, 0x042E, Qt::NoModifier, 190},      // .
        // A Latin layout names its own letters wherever they are.
        {24, Qt::Key_A, Qt::NoModifier, 65},                 // French: A on the key of Q
        {52, Qt::Key_Y, Qt::NoModifier, 89},                 // German: Y on the key of Z
    };
    for (const PlaceCase& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.QtKey, c.Modifiers, c.ScanCode, 0, 0);
        EXPECT_EQ(TranslateKeyEvent(event).KeyCode, c.Code) << c.ScanCode;
    }
    // A key that is no letter or sign anywhere stays without a code.
    QKeyEvent unknown(QEvent::KeyPress, 0x042F, Qt::NoModifier, 200, 0, 0);
    EXPECT_EQ(TranslateKeyEvent(unknown).KeyCode, 0);
}

TEST(KeyMap, NumericPadKeysTakeTheirPadCodes) {
    const KeyCase pad[] = {
        {Qt::Key_0, 96}, {Qt::Key_1, 97}, {Qt::Key_5, 101}, {Qt::Key_9, 105},
        {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109},
        {Qt::Key_Period, 110}, {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
        // Num Lock off: the pad's keys are the cursor keys.
        {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Enter, 13},
    };
    for (const KeyCase& key : pad) {
        for (Qt::KeyboardModifiers extra : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            const KeyPress press = TranslateKey(key.QtKey, Qt::KeypadModifier | extra);
            EXPECT_EQ(press.KeyCode, key.Code) << "Qt key " << std::hex << key.QtKey;
            // The keypad flag is no modifier of the bindings.
            EXPECT_EQ(press.ShiftState, extra == Qt::ShiftModifier ? ShiftBit : 0);
        }
    }
}

TEST(KeyMap, ModifierKeysAndUnknownKeysMeanNoCommand) {
    GameState g;
    SetDefaultKeyBindings(g);
    for (int qtKey : {int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_Alt), int(Qt::Key_Meta),
                      int(Qt::Key_AltGr), int(Qt::Key_Eacute), int(Qt::Key_VolumeUp)}) {
        const KeyPress press = TranslateKey(qtKey, Qt::ShiftModifier);
        EXPECT_EQ(KeyToCommand(g, press.ShiftState, press.KeyCode), cmdNone) << std::hex << qtKey;
    }
}

TEST(KeyMap, DefaultBindingsReachTheirCommands) {
    GameState g;
    SetDefaultKeyBindings(g);
    struct CommandCase {
        int QtKey;
        Qt::KeyboardModifiers Modifiers;
        GameCommand Command;
    };
    const CommandCase cases[] = {
        {Qt::Key_Left, Qt::NoModifier, cmdMoveLeft},
        {Qt::Key_Left, Qt::ShiftModifier, cmdNone},
        {Qt::Key_Z, Qt::NoModifier, cmdDigLeft},
        {Qt::Key_A, Qt::NoModifier, cmdNone},
        {Qt::Key_A, Qt::ControlModifier, cmdKillHero},
        {Qt::Key_Plus, Qt::KeypadModifier, cmdSpeedUp},
        {Qt::Key_Minus, Qt::KeypadModifier, cmdSlowDown},
        {Qt::Key_Equal, Qt::NoModifier, cmdNone},
        {Qt::Key_Minus, Qt::NoModifier, cmdNone},
        {Qt::Key_Escape, Qt::NoModifier, cmdPause},
        {Qt::Key_Return, Qt::NoModifier, cmdHighScores},
        {Qt::Key_6, Qt::ControlModifier, cmdSkipLevel},
        {Qt::Key_2, Qt::ControlModifier, cmdExtraLife},
        // The pad's 2 is another key than the main keyboard's 2.
        {Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier, cmdNone},
    };
    for (const CommandCase& c : cases) {
        const KeyPress press = TranslateKey(c.QtKey, c.Modifiers);
        EXPECT_EQ(KeyToCommand(g, press.ShiftState, press.KeyCode), c.Command) << std::hex << c.QtKey;
    }
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "data/VaskelOptions.h"
#include "engine/VaskelKeys.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

// Checks how a key press becomes a command and how bindings are named, compared and stored.
// KeyToCommand takes the modifiers and a key code, handles the hidden combinations first and then
// looks in g.Options.Keys, where command n sits in slot n - 1. The tests for texts and taken keys
// use the packed 32-bit form, which the Binding helper builds. Since KeyToCommand can flip flags
// in the state, a test either starts from a fresh default state or depends on the order of its
// presses.
constexpr uint8_t Shift = ShiftBit;
constexpr uint8_t Alt = AltBit;
constexpr uint8_t Ctrl = CtrlBit;
constexpr uint8_t AllThree = ShiftBit | AltBit | CtrlBit;

GameState DefaultState() {
    GameState g;
    SetDefaultKeyBindings(g);
    return g;
}

// Packs the modifiers into the lowest byte and the key code into the upper 16 bits. Bits 8 to 15
// belong to the reserved byte, which some tests set afterwards with |.
uint32_t Binding(uint8_t shiftState, uint16_t keyCode) {
    KeyBinding key;
    key.ShiftState = shiftState;
    key.KeyCode = keyCode;
    return KeyBindingToInt(key);
}

TEST(Keys, DefaultBindingTexts) {
    const GameState g = DefaultState();
    const char* const texts[GameCommandCount] = {
        "Left arrow", "Right arrow", "Up arrow", "Down arrow", "Z",      "X",      "Ctrl+A", "Add",
        "Subtract",   "Esc",         "Ctrl+R",   "Ctrl+S",     "Ctrl+M", "Enter",  "Ctrl+6", "Ctrl+2",
    };
    for (int n = 0; n < GameCommandCount; ++n) {
        EXPECT_EQ(KeyBindingText(KeyBindingToInt(g.Options.Keys[n])), texts[n]) << "slot " << n + 1;
    }
}

TEST(Keys, KeyPressesWithTheDefaults) {
    struct Case {
        uint8_t shiftState;
        uint16_t keyCode;
        GameCommand command;
    };
    // Modifiers must match exactly: 65 with Ctrl kills the hero, but alone or with Ctrl and Shift
    // it does nothing.
    const Case cases[] = {
        {0, 37, cmdMoveLeft},      {Shift, 37, cmdNone},    {Ctrl, 37, cmdNone},      {Alt, 37, cmdNone},
        {0, 39, cmdMoveRight},     {0, 38, cmdMoveUp},      {0, 40, cmdMoveDown},     {0, 90, cmdDigLeft},
        {0, 88, cmdDigRight},      {0, 65, cmdNone},        {Ctrl, 65, cmdKillHero},  {Ctrl | Shift, 65, cmdNone},
        {0, 107, cmdSpeedUp},      {0, 187, cmdNone},       {0, 109, cmdSlowDown},    {0, 27, cmdPause},
        {Ctrl, 82, cmdEndGame},    {Ctrl, 83, cmdToggleSound}, {Ctrl, 77, cmdToggleMusic},
        {0, 13, cmdHighScores},    {Ctrl, 54, cmdSkipLevel}, {Ctrl, 50, cmdExtraLife}, {0, 50, cmdNone},
        // The modifier keys pressed alone.
        {Shift, 16, cmdNone},      {Ctrl, 17, cmdNone},     {Alt, 18, cmdNone},       {0, 16, cmdNone},
    };
    for (const Case& c : cases) {
        GameState g = DefaultState();
        EXPECT_EQ(KeyToCommand(g, c.shiftState, c.keyCode), c.command)
            << "modifiers " << int(c.shiftState) << " key " << c.keyCode;
    }
}

TEST(Keys, HiddenCombinationsFlipTheirFlags) {
    GameState g = DefaultState();
    // The press flips the flag and still returns cmdNone, so the caller sees no command.
    EXPECT_EQ(KeyToCommand(g, AllThree, 81), cmdNone);  // Q
    EXPECT_TRUE(g.Game.ShowDiagnostics);
    EXPECT_EQ(KeyToCommand(g, AllThree, 81), cmdNone);
    EXPECT_FALSE(g.Game.ShowDiagnostics);
    // All three modifiers are needed; without Alt the flag stays off.
    EXPECT_EQ(KeyToCommand(g, Shift | Ctrl, 81), cmdNone);
    EXPECT_FALSE(g.Game.ShowDiagnostics);
    KeyToCommand(g, AllThree, 113);  // F2
    EXPECT_TRUE(g.Game.ShowDiagnostics);
    EXPECT_FALSE(g.Game.WriteOverride);

    KeyToCommand(g, AllThree, 121);  // F10
    EXPECT_TRUE(g.Game.WriteOverride);
    // Shift is missing, so the flag stays on; with all three modifiers this key would have turned
    // it off.
    KeyToCommand(g, Ctrl | Alt, 89);
    EXPECT_TRUE(g.Game.WriteOverride);
    EXPECT_TRUE(g.Game.ShowDiagnostics);
}

// Pause is bound to a hidden combination here. The press flips the flag instead of pausing, so
// such a binding has no effect.
TEST(Keys, HiddenCombinationsComeBeforeTheTable) {
    GameState g = DefaultState();
    g.Options.Keys[cmdPause - 1] = KeyBindingFromInt(Binding(AllThree, 89));  // Shift+Ctrl+Alt+Y
    EXPECT_EQ(KeyToCommand(g, AllThree, 89), cmdNone);
    EXPECT_TRUE(g.Game.WriteOverride);
}

TEST(Keys, UnnamedKeysNeverMeanAnything) {
    GameState g = DefaultState();
    // The press matches this slot exactly, so only the missing name keeps it from pausing.
    g.Options.Keys[cmdPause - 1] = KeyBindingFromInt(Binding(0, 108));  // the pad separator has no name
    EXPECT_EQ(KeyToCommand(g, 0, 108), cmdNone);
}

TEST(Keys, TheLowerSlotWinsADuplicate) {
    GameState g = DefaultState();
    // Z now sits in slots 4 and 15, and the lower one must answer.
    g.Options.Keys[cmdExtraLife - 1] = g.Options.Keys[cmdDigLeft - 1];
    EXPECT_EQ(KeyToCommand(g, 0, 90), cmdDigLeft);
}

TEST(Keys, KeyNames) {
    struct Case {
        uint16_t keyCode;
        const char* name;
    };
    // The unnamed codes include the neighbours of the named ranges: 47 and 58 around the digits,
    // 64 and 91 around the letters, 136 after F24.
    const Case cases[] = {
        {8, "Backspace"},   {13, "Enter"},     {20, "Caps Lock"}, {32, "Space"},      {44, "Print Screen"},
        {46, "Delete"},     {48, "0"},         {57, "9"},         {65, "A"},          {90, "Z"},
        {96, "Numpad 0"},   {101, "Numpad 5"}, {105, "Numpad 9"}, {106, "Multiply"},  {110, "Decimal point"},
        {111, "Divide"},    {112, "F1"},       {123, "F12"},      {135, "F24"},       {144, "Num Lock"},
        {145, "Scroll Lock"}, {186, "Semicolon"}, {192, "Grave"}, {219, "Open bracket"}, {222, "Apostrophe"},
        // Keys without a name.
        {0, ""}, {16, ""}, {17, ""}, {18, ""}, {47, ""}, {58, ""}, {64, ""}, {91, ""}, {108, ""},
        {136, ""}, {223, ""}, {0xFFFF, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyName(c.keyCode), c.name) << c.keyCode;
    }
}

TEST(Keys, BindingTexts) {
    EXPECT_EQ(KeyBindingText(Binding(Ctrl | Alt, 54)), "Ctrl+Alt+6");
    EXPECT_EQ(KeyBindingText(Binding(Shift, 36)), "Shift+Home");
    // The modifiers are written in the fixed order Ctrl, Alt, Shift.
    EXPECT_EQ(KeyBindingText(Binding(AllThree, 112)), "Ctrl+Alt+Shift+F1");
    EXPECT_EQ(KeyBindingText(Binding(Ctrl, 108)), "Ctrl+");
    EXPECT_EQ(KeyBindingText(Binding(0, 0)), "");
    EXPECT_EQ(KeyBindingText(Binding(0, 37) | 0xAB00), "Left arrow");  // the reserved byte is not shown
}

TEST(Keys, TakenBindings) {
    const GameState g = DefaultState();
    // A row does not collide with itself: 37 belongs to row 1, so it is free for row 1 but taken
    // for row 3.
    EXPECT_FALSE(IsKeyBindingTaken(g, Binding(0, 37), 1));
    EXPECT_TRUE(IsKeyBindingTaken(g, Binding(0, 37), 3));
    EXPECT_TRUE(IsKeyBindingTaken(g, Binding(0, 38), 1));
    for (int row = 1; row <= GameCommandCount; ++row) {
        // Only Z alone is bound; with Ctrl it is a different binding and free for every row.
        EXPECT_FALSE(IsKeyBindingTaken(g, Binding(Ctrl, 90), row)) << row;
    }
    EXPECT_TRUE(IsKeyBindingTaken(g, Binding(Ctrl, 65) | 0x7700, 1));  // the reserved byte takes no part
}

// A key is one command's or the new game's, never both: a command's row
// cannot take the new-game key, the new-game row cannot take a command's key.
TEST(Keys, TheNewGameKeyIsTakenLikeTheCommands) {
    struct Case {
        const char* What;
        uint32_t Binding;
        int Row;
        bool Taken;
    };
    // NewGameKeyRow stands for the new-game key, which is kept in g.NewGameKey outside the command
    // table. The last two cases show that a set reserved byte does not make F2 a different key.
    const Case cases[] = {
        {"F2 for move left", Binding(0, 113), 1, true},
        {"F2 for extra life", Binding(0, 113), GameCommandCount, true},
        {"F2 for the new game itself", Binding(0, 113), NewGameKeyRow, false},
        {"Shift+F2 for move left", Binding(Shift, 113), 1, false},
        {"Z for the new game", Binding(0, 90), NewGameKeyRow, true},
        {"Ctrl+2 for the new game", Binding(Ctrl, 50), NewGameKeyRow, true},
        {"F3 for the new game", Binding(0, 114), NewGameKeyRow, false},
        {"F2 for the new game, reserved byte set", Binding(0, 113) | 0x3300, NewGameKeyRow, false},
        {"F2 for pause, reserved byte set", Binding(0, 113) | 0x3300, 10, true},
    };
    const GameState g = DefaultState();
    for (const Case& c : cases) {
        EXPECT_EQ(IsKeyBindingTaken(g, c.Binding, c.Row), c.Taken) << c.What;
    }
    // Once the new game has F3, F2 is free for a command and F3 is not.
    GameState moved = DefaultState();
    moved.NewGameKey = KeyBindingFromInt(Binding(0, 114));
    EXPECT_FALSE(IsKeyBindingTaken(moved, Binding(0, 113), 1));
    EXPECT_TRUE(IsKeyBindingTaken(moved, Binding(0, 114), 1));
    EXPECT_TRUE(IsNewGameKey(moved, 0, 114));
    EXPECT_FALSE(IsNewGameKey(moved, 0, 113));
    EXPECT_FALSE(IsNewGameKey(moved, Ctrl, 114));
    // Reset puts F2 back with the sixteen commands.
    SetDefaultKeyBindings(moved);
    EXPECT_TRUE(IsNewGameKey(moved, 0, 113));
    EXPECT_FALSE(IsNewGameKey(moved, 0, 114));
}

TEST(Keys, ThirtyTwoBitFormIsTheStoredBinding) {
    KeyBinding key;
    key.ShiftState = Ctrl;
    key.Reserved = 0x12;
    key.KeyCode = 65;
    // 65 is 0x0041 in the upper half, followed by the reserved 0x12 and Ctrl as 0x04 in the lowest
    // byte.
    EXPECT_EQ(KeyBindingToInt(key), 0x00411204u);
    const KeyBinding back = KeyBindingFromInt(0xBEEF1205u);
    EXPECT_EQ(back.ShiftState, 0x05);
    EXPECT_EQ(back.Reserved, 0x12);
    EXPECT_EQ(back.KeyCode, 0xBEEF);

    // Each slot of the options file, read as a little-endian 32-bit number, is the same form.
    GameState g = DefaultState();
    // A reserved byte that is not zero makes the comparison below cover that byte too.
    g.Options.Keys[4].Reserved = 0x9C;
    const OptionsRecordBytes bytes = EncodeOptionsRecord(g.Options);
    for (int n = 0; n < GameCommandCount; ++n) {
        const std::vector<uint8_t> v(bytes.begin(), bytes.end());
        // The bindings start at byte 10 of the record with four bytes each, so slot 4 is read at
        // 26 and slot 15 at 70.
        EXPECT_EQ(static_cast<uint32_t>(test::Int32At(v, 10 + 4 * n)), KeyBindingToInt(g.Options.Keys[n])) << n;
    }
}

TEST(Keys, ResetKeepsTheReservedBytes) {
    GameState g;
    // Fills the slots with values that are no defaults, so the checks show that the reset replaces
    // modifiers and key code but leaves the reserved byte.
    for (KeyBinding& slot : g.Options.Keys) {
        slot.ShiftState = AllThree;
        slot.Reserved = 0x5E;
        slot.KeyCode = 999;
    }
    SetDefaultKeyBindings(g);
    for (int n = 1; n <= GameCommandCount; ++n) {
        EXPECT_EQ(g.Options.Keys[n - 1].Reserved, 0x5E);
        EXPECT_EQ(g.Options.Keys[n - 1].ShiftState, DefaultKeyBinding(n).ShiftState);
        EXPECT_EQ(g.Options.Keys[n - 1].KeyCode, DefaultKeyBinding(n).KeyCode);
    }
}

TEST(Keys, CommandNames) {
    // The position in this list is the command's number, so it must change along with the enum.
    const char* const names[] = {
        "cmdNone",     "cmdMoveLeft", "cmdMoveRight", "cmdMoveUp",      "cmdMoveDown",    "cmdDigLeft",
        "cmdDigRight", "cmdKillHero", "cmdSpeedUp",   "cmdSlowDown",    "cmdPause",       "cmdEndGame",
        "cmdToggleSound", "cmdToggleMusic", "cmdHighScores", "cmdSkipLevel", "cmdExtraLife",
    };
    for (int n = 0; n <= GameCommandCount; ++n) {
        const GameCommand command = static_cast<GameCommand>(n);
        EXPECT_EQ(GameCommandName(command), names[n]);
        GameCommand parsed = cmdPause;
        ASSERT_TRUE(GameCommandFromName(names[n], parsed)) << names[n];
        EXPECT_EQ(parsed, command);
    }
    // 17 is one past the last command and has no name.
    EXPECT_EQ(GameCommandName(static_cast<GameCommand>(17)), "");
    for (const char* bad : {"", "cmdmoveleft", "cmdMoveLeft ", "MoveLeft", "cmdFly"}) {
        // Set to a known command first, so the last check can show that a failed lookup leaves the
        // output untouched.
        GameCommand parsed = cmdPause;
        EXPECT_FALSE(GameCommandFromName(bad, parsed)) << bad;
        EXPECT_EQ(parsed, cmdPause) << bad;
    }
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "engine/VaskelKeys.h"

namespace vaskel {

namespace {

// Translates key presses into game commands and converts bindings to text, to 32-bit numbers and
// back. Commands are numbered from 1, and command n lives in slot n - 1 of Options.Keys, while the
// two tables here are indexed by n itself with 0 for cmdNone. KeyName also acts as the gate for
// input: a key code it gives no name to matches no command and no new-game key. The new-game key
// is kept in GameState outside the slots, so it has its own test and its own part in the check for
// taken keys.
struct DefaultKey {
    uint8_t ShiftState;
    uint16_t KeyCode;
};

// Slot n binds command n; index 0 is cmdNone and binds nothing.
constexpr DefaultKey DefaultKeys[GameCommandCount + 1] = {
    {0, 0},
    {0, 37},         // cmdMoveLeft: Left arrow
    {0, 39},         // cmdMoveRight: Right arrow
    {0, 38},         // cmdMoveUp: Up arrow
    {0, 40},         // cmdMoveDown: Down arrow
    {0, 90},         // cmdDigLeft: Z
    {0, 88},         // cmdDigRight: X
    {CtrlBit, 65},   // cmdKillHero: Ctrl+A
    {0, 107},        // cmdSpeedUp: Add on the numeric pad
    {0, 109},        // cmdSlowDown: Subtract on the numeric pad
    {0, 27},         // cmdPause: Esc
    {CtrlBit, 82},   // cmdEndGame: Ctrl+R
    {CtrlBit, 83},   // cmdToggleSound: Ctrl+S
    {CtrlBit, 77},   // cmdToggleMusic: Ctrl+M
    {0, 13},         // cmdHighScores: Enter
    {CtrlBit, 54},   // cmdSkipLevel: Ctrl+6
    {CtrlBit, 50},   // cmdExtraLife: Ctrl+2
};

// The order must follow the GameCommand numbers, as in DefaultKeys. A missing entry at the end
// would be a null pointer, which neither the std::string in GameCommandName nor the comparison in
// GameCommandFromName accepts.
constexpr const char* CommandNames[GameCommandCount + 1] = {
    "cmdNone",        "cmdMoveLeft",    "cmdMoveRight",   "cmdMoveUp",     "cmdMoveDown",   "cmdDigLeft",
    "cmdDigRight",    "cmdKillHero",    "cmdSpeedUp",     "cmdSlowDown",   "cmdPause",      "cmdEndGame",
    "cmdToggleSound", "cmdToggleMusic", "cmdHighScores",  "cmdSkipLevel",  "cmdExtraLife",
};

constexpr uint8_t AllModifiers = ShiftBit | AltBit | CtrlBit;

}  // namespace

KeyBinding DefaultKeyBinding(int command) {
    KeyBinding binding;
    // Row 17, the new-game key, is out of range here too and gives the empty binding, not
    // DefaultNewGameKey.
    if (command >= 1 && command <= GameCommandCount) {
        binding.ShiftState = DefaultKeys[command].ShiftState;
        binding.KeyCode = DefaultKeys[command].KeyCode;
    }
    return binding;
}

void SetDefaultKeyBindings(OptionsRecord& options) {
    for (int n = 1; n <= GameCommandCount; ++n) {
        KeyBinding& slot = options.Keys[n - 1];
        // The fields are set one by one because assigning a whole KeyBinding would overwrite the
        // reserved byte, which KeyBindingToInt includes in its number.
        slot.ShiftState = DefaultKeys[n].ShiftState;
        slot.KeyCode = DefaultKeys[n].KeyCode;
    }
}

void SetDefaultKeyBindings(GameState& g) {
    SetDefaultKeyBindings(g.Options);
    g.NewGameKey = DefaultNewGameKey;
}

bool IsNewGameKey(const GameState& g, uint8_t shiftState, uint16_t keyCode) {
    // The name test comes first so that key code 0 cannot match a binding that holds 0.
    return !KeyName(keyCode).empty() && g.NewGameKey.ShiftState == shiftState && g.NewGameKey.KeyCode == keyCode;
}

// Does not look at the new-game key; IsNewGameKey has to be asked separately.
GameCommand KeyToCommand(GameState& g, uint8_t shiftState, uint16_t keyCode) {
    if (KeyName(keyCode).empty()) {
        return cmdNone;
    }
    // Both switches are tested before the slots, so a command bound to one of these combinations
    // is never reached.
    if (shiftState == AllModifiers && (keyCode == 81 || keyCode == 113)) {
        g.Game.ShowDiagnostics = !g.Game.ShowDiagnostics;
        return cmdNone;
    }
    if (shiftState == AllModifiers && (keyCode == 89 || keyCode == 121)) {
        g.Game.WriteOverride = !g.Game.WriteOverride;
        return cmdNone;
    }
    for (int n = 1; n <= GameCommandCount; ++n) {
        const KeyBinding& slot = g.Options.Keys[n - 1];
        // Modifiers must match exactly: Ctrl+Shift+A does not trigger a command bound to Ctrl+A.
        // If two slots hold the same key, the lower command number wins.
        if (slot.ShiftState == shiftState && slot.KeyCode == keyCode) {
            return static_cast<GameCommand>(n);
        }
    }
    return cmdNone;
}

std::string KeyName(uint16_t keyCode) {
    switch (keyCode) {
        case 8: return "Backspace";
        case 9: return "Tab";
        case 13: return "Enter";
        case 19: return "Pause";
        case 20: return "Caps Lock";
        case 27: return "Esc";
        case 32: return "Space";
        case 33: return "Page Up";
        case 34: return "Page Down";
        case 35: return "End";
        case 36: return "Home";
        case 37: return "Left arrow";
        case 38: return "Up arrow";
        case 39: return "Right arrow";
        case 40: return "Down arrow";
        case 44: return "Print Screen";
        case 45: return "Insert";
        case 46: return "Delete";
        case 106: return "Multiply";
        case 107: return "Add";
        case 109: return "Subtract";
        case 110: return "Decimal point";
        case 111: return "Divide";
        case 144: return "Num Lock";
        case 145: return "Scroll Lock";
        case 186: return "Semicolon";
        case 187: return "Equals";
        case 188: return "Comma";
        case 189: return "Hyphen";
        case 190: return "Period";
        case 191: return "Slash";
        case 192: return "Grave";
        case 219: return "Open bracket";
        case 220: return "Backslash";
        case 221: return "Close bracket";
        case 222: return "Apostrophe";
        default: break;
    }
    // For digits and capital letters the virtual-key code equals the character code, so 65 becomes
    // "A".
    if ((keyCode >= 48 && keyCode <= 57) || (keyCode >= 65 && keyCode <= 90)) {
        return std::string(1, static_cast<char>(keyCode));
    }
    if (keyCode >= 96 && keyCode <= 105) {
        // Code 96 minus 48 is 48, the character '0', so 96 to 105 give "Numpad 0" to "Numpad 9".
        return std::string("Numpad ") + static_cast<char>(keyCode - 48);
    }
    if (keyCode >= 112 && keyCode <= 135) {
        // 112 gives F1 and 135 gives F24.
        return "F" + std::to_string(keyCode - 111);
    }
    return std::string();
}

std::string KeyBindingText(uint32_t binding) {
    const KeyBinding key = KeyBindingFromInt(binding);
    std::string text;
    if (key.ShiftState & CtrlBit) {
        text += "Ctrl+";
    }
    if (key.ShiftState & AltBit) {
        text += "Alt+";
    }
    if (key.ShiftState & ShiftBit) {
        text += "Shift+";
    }
    // For a key without a name only the modifiers remain, such as "Ctrl+".
    return text + KeyName(key.KeyCode);
}

bool IsKeyBindingTaken(const OptionsRecord& options, uint32_t binding, int row) {
    const KeyBinding key = KeyBindingFromInt(binding);
    for (int n = 1; n <= GameCommandCount; ++n) {
        // A row outside 1 to 16 skips no slot. The GameState form relies on this: for
        // NewGameKeyRow all sixteen commands are compared.
        if (n == row) {
            continue;
        }
        const KeyBinding& slot = options.Keys[n - 1];
        if (slot.ShiftState == key.ShiftState && slot.KeyCode == key.KeyCode) {
            return true;
        }
    }
    return false;
}

bool IsKeyBindingTaken(const GameState& g, uint32_t binding, int row) {
    // The new-game key's own row is left out here, or keeping its present key would count as a
    // clash with itself.
    if (row != NewGameKeyRow) {
        const KeyBinding key = KeyBindingFromInt(binding);
        if (key.ShiftState == g.NewGameKey.ShiftState && key.KeyCode == g.NewGameKey.KeyCode) {
            return true;
        }
    }
    return IsKeyBindingTaken(g.Options, binding, row);
}

uint32_t KeyBindingToInt(const KeyBinding& binding) {
    // Ctrl+A (modifier 4, code 65) with reserved byte 0 gives 65 * 65536 + 4 = 4259844. The casts
    // come before the shifts because a 16-bit code would otherwise be promoted to signed int, and
    // codes from 32768 up would overflow it.
    return (static_cast<uint32_t>(binding.KeyCode) << 16) | (static_cast<uint32_t>(binding.Reserved) << 8) |
           binding.ShiftState;
}

KeyBinding KeyBindingFromInt(uint32_t binding) {
    KeyBinding key;
    // Each cast keeps just the low bits that fit the field, so the conversion undoes
    // KeyBindingToInt exactly, reserved byte included.
    key.ShiftState = static_cast<uint8_t>(binding);
    key.Reserved = static_cast<uint8_t>(binding >> 8);
    key.KeyCode = static_cast<uint16_t>(binding >> 16);
    return key;
}

std::string GameCommandName(GameCommand command) {
    // GameCommandCount itself is a valid index, since the table has one entry more for cmdNone.
    if (command > GameCommandCount) {
        return std::string();
    }
    return CommandNames[command];
}

bool GameCommandFromName(std::string_view name, GameCommand& command) {
    // Starts at 0, so "cmdNone" is accepted as a name and returns true. Upper and lower case must
    // match.
    for (int n = 0; n <= GameCommandCount; ++n) {
        if (name == CommandNames[n]) {
            command = static_cast<GameCommand>(n);
            return true;
        }
    }
    return false;
}

}  // namespace vaskel

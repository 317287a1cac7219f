// SPDX-License-Identifier: MIT
// The new-game key's own settings file: written and read back byte for byte,
// damaged files read as F2, a key that a command has given back to F2, and
// the options file untouched by it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/VaskelFileIO.h"
#include "data/VaskelNewGameKey.h"
#include "data/VaskelOptions.h"
#include "engine/VaskelKeys.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

KeyBinding Key(uint8_t shiftState, uint16_t keyCode) {
    KeyBinding key;
    key.ShiftState = shiftState;
    key.KeyCode = keyCode;
    return key;
}

// Compares both fields, since the same key with other modifiers is another binding.
bool Same(const KeyBinding& a, const KeyBinding& b) {
    return a.ShiftState == b.ShiftState && a.KeyCode == b.KeyCode;
}

// Takes the length from the string and not from a terminating zero, so texts with zero bytes
// inside are written whole.
std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(NewGameKeyFile, WrittenAndReadBackByteForByte) {
    struct Case {
        KeyBinding Key;
        const char* Text;
    };
    // The modifiers are written in the fixed order Ctrl, Alt, Shift, and the key by its name: 113
    // is F2, 32 is Space.
    const Case cases[] = {
        {Key(0, 113), "[Keys]\nNewGame=F2\n"},
        {Key(CtrlBit, 114), "[Keys]\nNewGame=Ctrl+F3\n"},
        {Key(CtrlBit | AltBit | ShiftBit, 'N'), "[Keys]\nNewGame=Ctrl+Alt+Shift+N\n"},
        {Key(ShiftBit, 32), "[Keys]\nNewGame=Shift+Space\n"},
        {Key(0, 107), "[Keys]\nNewGame=Add\n"},
        {Key(AltBit, 100), "[Keys]\nNewGame=Alt+Numpad 4\n"},
        {Key(0, 27), "[Keys]\nNewGame=Esc\n"},
    };
    test::TempFolder folder;
    const auto file = NewGameKeyPath(folder.Path());
    EXPECT_EQ(file, folder.Path() / "Keys.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // The cases share one file, and some texts are shorter than the one before, so bytes left
        // from the previous write would show.
        WriteNewGameKey(file, c.Key);
        EXPECT_EQ(test::ReadBytes(file), Bytes(c.Text));
        const KeyBinding back = ReadNewGameKey(file);
        EXPECT_TRUE(Same(back, c.Key)) << int(back.ShiftState) << " " << back.KeyCode;
        // Written again from what was read: the same bytes.
        WriteNewGameKey(file, back);
        EXPECT_EQ(test::ReadBytes(file), Bytes(c.Text));
    }
}

TEST(NewGameKeyFile, DamagedOrMissingFilesReadAsF2) {
    struct Case {
        const char* What;
        std::string Text;
        KeyBinding Expected;
    };
    const KeyBinding f2 = DefaultNewGameKey;
    // A damaged value gives F2 and not a part of what was written: Ctrl+Ctrl+F5 does not become
    // Ctrl+F5. The last NewGame line in the section decides, even when it is damaged and an
    // earlier one was good. Lines in other sections do not count. The noise is given with its
    // length of 12 because it begins with a zero byte.
    const Case cases[] = {
        {"empty", "", f2},
        {"no section", "NewGame=F5\n", f2},
        {"another section", "[Display]\nNewGame=F5\n", f2},
        {"unknown key name", "[Keys]\nNewGame=F99\n", f2},
        {"modifier without key", "[Keys]\nNewGame=Ctrl+\n", f2},
        {"modifier twice", "[Keys]\nNewGame=Ctrl+Ctrl+F5\n", f2},
        {"modifier alone", "[Keys]\nNewGame=Shift\n", f2},
        {"lower case", "[Keys]\nNewGame=f5\n", f2},
        {"no value", "[Keys]\nNewGame=\n", f2},
        {"no equals", "[Keys]\nNewGame F5\n", f2},
        {"binary noise", std::string("\x00\xff[Keys\x01\n=\n\xfe", 12), f2},
        {"cut off mid-name", "[Keys]\nNewGame=Page U", f2},
        {"a damaged line after a good one", "[Keys]\nNewGame=F5\nNewGame=Ctrl+Ctrl\n", f2},
        // What a player may write by hand reads as meant.
        {"spaces, CRLF and comments", "; mine\r\n[Keys]\r\n  NewGame = Alt+F5 \r\n", Key(AltBit, 116)},
        {"modifiers in another order", "[Keys]\nNewGame=Shift+Ctrl+Home\n", Key(CtrlBit | ShiftBit, 36)},
        {"other lines around it", "[Keys]\nOther=1\nNewGame=Page Up\n[More]\nNewGame=F7\n", Key(0, 33)},
    };
    test::TempFolder folder;
    const auto file = NewGameKeyPath(folder.Path());
    // Before the first case is written there is no file, which gives the default without an
    // exception.
    EXPECT_TRUE(Same(ReadNewGameKey(file), f2)) << "missing file";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        test::WriteBytes(file, Bytes(c.Text));
        const KeyBinding read = ReadNewGameKey(file);
        EXPECT_TRUE(Same(read, c.Expected)) << int(read.ShiftState) << " " << read.KeyCode;
    }
    // Far too large to be ours, though it starts well.
    test::WriteBytes(file, Bytes("[Keys]\nNewGame=F5\n" + std::string(5000, ';')));
    // The long tail is a comment line, so the contents alone would read as F5; it is the size that
    // makes the file count as damaged.
    EXPECT_TRUE(Same(ReadNewGameKey(file), f2));
    // A folder where the file should be.
    std::filesystem::remove(file);
    // The plain file had to be removed first, since a folder cannot be made under a name that a
    // file holds.
    std::filesystem::create_directories(file);
    EXPECT_TRUE(Same(ReadNewGameKey(file), f2));
}

TEST(NewGameKeyFile, LoadedWithTheOptionsAndGivenBackToF2WhenACommandHasIt) {
    struct Case {
        const char* What;
        const char* Text;  // nullptr: no file
        KeyBinding Expected;
    };
    // A key that a command already has is given up for F2. The modifiers belong to the comparison:
    // Z alone is taken, Shift+Z is free.
    const Case cases[] = {
        {"no file", nullptr, DefaultNewGameKey},
        {"a free key", "[Keys]\nNewGame=Ctrl+N\n", Key(CtrlBit, 'N')},
        {"dig left's Z", "[Keys]\nNewGame=Z\n", DefaultNewGameKey},
        {"pause's Esc", "[Keys]\nNewGame=Esc\n", DefaultNewGameKey},
        {"Shift+Z, which no command has", "[Keys]\nNewGame=Shift+Z\n", Key(ShiftBit, 'Z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case gets its own folder, because loading also stores an options file where there
        // is none.
        test::TempFolder folder;
        if (c.Text) {
            test::WriteBytes(NewGameKeyPath(folder.Path()), Bytes(c.Text));
        }
        GameState g;
        g.ProgramFolder = folder.Path();
        // None of the cases expects this key, so loading has to set the binding even when there is
        // no file.
        g.NewGameKey = Key(0, 123);  // whatever was there before
        LoadOptions(g);
        EXPECT_TRUE(Same(g.NewGameKey, c.Expected)) << int(g.NewGameKey.ShiftState) << " " << g.NewGameKey.KeyCode;
        // Reading writes nothing of its own: the file is as it was.
        if (c.Text) {
            EXPECT_EQ(test::ReadBytes(NewGameKeyPath(folder.Path())), Bytes(c.Text));
        } else {
            EXPECT_FALSE(std::filesystem::exists(NewGameKeyPath(folder.Path())));
        }
    }
}

TEST(NewGameKeyFile, SavedBesideTheOptionsWhichKeepTheirBytes) {
    test::TempFolder folder;
    GameState g;
    // The two folders differ, so the checks below can tell which of them the key file goes to: it
    // belongs in the config folder.
    g.ProgramFolder = folder.Path() / "game";
    g.ConfigFolder = folder.Path() / "config";
    std::filesystem::create_directories(g.ProgramFolder);
    std::filesystem::create_directories(g.ConfigFolder);
    // With no options file present, loading stores the defaults. Those bytes are what must be
    // unchanged after the key is saved.
    LoadOptions(g);
    const std::vector<uint8_t> options = test::ReadBytes(OptionsPath(g.ConfigFolder));
    ASSERT_EQ(options.size(), OptionsRecordSize);
    g.NewGameKey = Key(CtrlBit, 'N');
    SaveNewGameKey(g);
    EXPECT_EQ(test::ReadBytes(g.ConfigFolder / "Keys.ini"), Bytes("[Keys]\nNewGame=Ctrl+N\n"));
    EXPECT_FALSE(std::filesystem::exists(g.ProgramFolder / "Keys.ini"));
    EXPECT_EQ(test::ReadBytes(OptionsPath(g.ConfigFolder)), options);

    // A fresh state shows that the key comes from the file and not from memory.
    GameState again;
    again.ProgramFolder = g.ProgramFolder;
    again.ConfigFolder = g.ConfigFolder;
    LoadOptions(again);
    EXPECT_TRUE(Same(again.NewGameKey, Key(CtrlBit, 'N')));
}

TEST(NewGameKeyFile, AFailedWriteIsAFileErrorAndKeepsTheOldFile) {
    test::TempFolder folder;
    const auto file = NewGameKeyPath(folder.Path());
    WriteNewGameKey(file, Key(0, 114));
    // A folder under a plain file cannot hold anything.
    test::WriteBytes(folder.Path() / "plain", Bytes("x"));
    // The target lies below a plain file, so its folder can neither be found nor made, and the
    // failure must arrive as a FileError.
    EXPECT_THROW(WriteNewGameKey(NewGameKeyPath(folder.Path() / "plain"), Key(0, 115)), FileError);
    EXPECT_EQ(test::ReadBytes(file), Bytes("[Keys]\nNewGame=F3\n"));
}

TEST(NewGameKeyFile, KeyTextsReadAsTheScreenWritesThem) {
    // Every named key, with every set of modifiers, reads back from the text
    // the define-keys screen shows for it.
    for (uint16_t code = 0; code < 256; ++code) {
        // Codes without a name have no text on the screen that could be read back.
        if (KeyName(code).empty()) {
            continue;
        }
        // Each combination of the three bits is a number no larger than all of them together, so
        // counting up to that reaches them all, including no modifier.
        for (uint8_t modifiers = 0; modifiers <= (CtrlBit | AltBit | ShiftBit); ++modifiers) {
            const KeyBinding key = Key(modifiers, code);
            const std::optional<KeyBinding> back = KeyBindingFromText(KeyBindingText(KeyBindingToInt(key)));
            ASSERT_TRUE(back.has_value()) << KeyBindingText(KeyBindingToInt(key));
            EXPECT_TRUE(Same(*back, key)) << KeyBindingText(KeyBindingToInt(key));
        }
    }
    // No key, a modifier without a key, a repeated modifier and an unknown key name give no
    // binding, rather than the default that reading the file falls back to.
    EXPECT_FALSE(KeyBindingFromText("").has_value());
    EXPECT_FALSE(KeyBindingFromText("Ctrl").has_value());
    EXPECT_FALSE(KeyBindingFromText("Alt+Alt+A").has_value());
    EXPECT_FALSE(KeyBindingFromText("F25").has_value());
}

}  // namespace
}  // namespace vaskel

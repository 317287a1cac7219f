// SPDX-License-Identifier: MIT
// The one reader and writer of the game's small INI settings files: the
// settings of a text in their order with their sections, what it skips, the
// first lines only, a file too large or missing, and a file written through
// the safe writer into a folder it makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/VaskelIniFile.h"
#include "global/VaskelGlobal.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

std::string Listed(const std::vector<IniSetting>& settings) {
    std::string text;
    for (const IniSetting& setting : settings) {
        text += setting.Section + "/" + setting.Name + "=" + setting.Value + ";";
    }
    return text;
}

TEST(IniText, GivesEverySettingWithItsSectionInOrder) {
    struct Case {
        std::string Text;
        size_t MaxLines;
        std::string Settings;
    };
    const Case cases[] = {
        {"", SIZE_MAX, ""},
        {"[Display]\nFill=true\nWindowScale=2\n", SIZE_MAX, "Display/Fill=true;Display/WindowScale=2;"},
        // Spaces, tabs and carriage returns around names and values go.
        {"  [Keys] \r\n\tNewGame = Ctrl+F2 \r\n", SIZE_MAX, "Keys/NewGame=Ctrl+F2;"},
        // Comments, blank lines and lines without "=" are skipped.
        {"; kept by Vaskel\n# too\n\n[A]\nno equals here\nx=1\n", SIZE_MAX, "A/x=1;"},
        // A value may hold "="; an empty value is a value.
        {"[A]\nx=a=b\ny=\n", SIZE_MAX, "A/x=a=b;A/y=;"},
        // Before the first section a setting has none; a later section takes over.
        {"x=1\n[B]\nx=2\n[C]\nx=3\n", SIZE_MAX, "/x=1;B/x=2;C/x=3;"},
        // The same name twice: both, in order; the file decides which wins.
        {"[A]\nx=1\nx=2\n", SIZE_MAX, "A/x=1;A/x=2;"},
        // Only the first lines are read.
        {"[A]\nx=1\ny=2\nz=3\n", 3, "A/x=1;A/y=2;"},
        // A bracket without its partner is no section: what follows has none.
        {"[A\nx=1\n", SIZE_MAX, "/x=1;"},
        {"\x89PNG\r\n\x1a\n", SIZE_MAX, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Listed(ReadIniText(c.Text, c.MaxLines)), c.Settings) << c.Text;
    }
}

TEST(IniText, ASectionIsWrittenLineByLine) {
    EXPECT_EQ(IniSectionText("Display", {{"Fill", "false"}, {"WindowScale", "0"}}),
              "[Display]\nFill=false\nWindowScale=0\n");
    EXPECT_EQ(IniSectionText("Keys", {}), "[Keys]\n");
    // What is written reads back as it was.
    EXPECT_EQ(Listed(ReadIniText(IniSectionText("Keys", {{"NewGame", "Shift+F5"}}))), "Keys/NewGame=Shift+F5;");
}

TEST(IniFile, WrittenIntoAFolderItMakesAndReadBackByteForByte) {
    test::TempFolder folder;
    const auto file = folder.Path() / "config" / "vaskel" / "Some.ini";
    WriteIniFile(file, "[A]\nx=1\n", true);
    EXPECT_EQ(test::ReadBytes(file), (std::vector<uint8_t>{'[', 'A', ']', '\n', 'x', '=', '1', '\n'}));
    EXPECT_EQ(ReadSmallTextFile(file, 8), std::optional<std::string>("[A]\nx=1\n"));
    // One byte more than the file may hold: not a settings file of ours.
    EXPECT_EQ(ReadSmallTextFile(file, 7), std::nullopt);
    EXPECT_EQ(ReadSmallTextFile(folder.Path() / "missing.ini", 100), std::nullopt);
    EXPECT_EQ(ReadSmallTextFile(folder.Path(), 100), std::nullopt) << "a folder is no file";
}

TEST(IniFile, AFolderThatCannotBeMadeIsAFileErrorAndNothingChanges) {
    test::TempFolder folder;
    const auto plain = folder.Path() / "plain";
    WriteIniFile(plain, "a file where the folder should be", false);
    EXPECT_THROW(WriteIniFile(plain / "Some.ini", "[A]\n", true), FileError);
    EXPECT_THROW(WriteIniFile(plain / "Some.ini", "[A]\n", false), FileError);
    // Without makeFolder a missing folder is not made: the write fails.
    EXPECT_THROW(WriteIniFile(folder.Path() / "missing" / "Some.ini", "[A]\n", false), FileError);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
    EXPECT_EQ(ReadSmallTextFile(plain, 100), std::optional<std::string>("a file where the folder should be"));
}

}  // namespace
}  // namespace vaskel

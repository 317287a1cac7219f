// SPDX-License-Identifier: MIT
// The read-only rule of the built-in map sets and the list of map sets.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "authoring/core/VaskelMapSetList.h"
#include "data/VaskelMapSet.h"
#include "global/VaskelGlobal.h"

namespace vaskel {
namespace {

TEST(MapSetWritable, BuiltInSetsFollowTheOverrideOthersAreAlwaysWritable) {
    struct Case {
        const char* name;
        bool writableWithoutOverride;
    };
    const Case cases[] = {
        {"Vaskel", false},   {"TILLBECK", false},  {"dunmere", false},  {"Orvane", false},
        {"QuEsSaR", false},  {"marrowby", false},  {"PELLIN", false},
        {"Tillbeck2", true}, {"Tillbec", true},    {"Tillbeck ", true}, {" Vaskel", true},
        {"", true},          {"Mine", true},
        // Only a to z fold: an accented letter is not its plain one.
        {"P\xC9LLIN", true},
    };
    for (const Case& c : cases) {
        GameRecord game;
        game.WriteOverride = false;
        EXPECT_EQ(IsMapSetWritable(game, c.name), c.writableWithoutOverride) << c.name;
        game.WriteOverride = true;
        EXPECT_TRUE(IsMapSetWritable(game, c.name)) << c.name;
    }
}

TEST(MapSetWritable, TheSevenBuiltInNamesInTheirOrder) {
    const std::vector<std::string> expected = {"Vaskel", "Orvane", "Tillbeck", "Quessar",
                                               "Marrowby", "Pellin", "Dunmere"};
    ASSERT_EQ(BuiltInMapSetCount, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(BuiltInMapSetNames[i], expected[i]);
    }
}

TEST(MapSetNames, SameNameFoldsOnlyAsciiLetters) {
    EXPECT_TRUE(SameMapSetName("vaskel", "VASKEL"));
    EXPECT_TRUE(SameMapSetName("a-1_z", "A-1_Z"));
    EXPECT_FALSE(SameMapSetName("Vaskel", "Vaskel "));
    EXPECT_FALSE(SameMapSetName("[", "{"));  // the case rule does not reach signs
    EXPECT_FALSE(SameMapSetName("\xE9", "\xC9"));
}

TEST(MapSetList, SortedWithoutRegardToCaseAndOnlyPlainSetFiles) {
    test::TempFolder folder;
    const std::filesystem::path maps = folder.Path() / "Level Maps";
    for (const char* file : {"beta.lms", "Alpha.lms", "gamma.LMS", "Delta.lms.bak", "Charlie.lms", "alpha.lms",
                             ".lms", "notes.txt"}) {
        test::WriteBytes(maps / file, {});
    }
    std::filesystem::create_directories(maps / "Folder.lms");
    const std::vector<std::string> expected = {"Alpha", "alpha", "beta", "Charlie"};
    EXPECT_EQ(ListMapSetNames(folder.Path()), expected);
}

TEST(MapSetList, NamesLongerThanAStoredNameHoldsAreNotOffered) {
    // The game keeps a set's name in 20 bytes (high scores, saved games):
    // a longer name would be played, scored and saved as the set of its
    // first 20 characters, another set or none.
    test::TempFolder folder;
    const std::filesystem::path maps = folder.Path() / "Level Maps";
    const std::string twenty(20, 'A');
    for (const std::string& name : {twenty, twenty + "long", twenty + "B", std::string(19, 'b'),
                                    std::string(200, 'c')}) {
        test::WriteBytes(maps / (name + ".lms"), {});
    }
    const std::vector<std::string> expected = {twenty, std::string(19, 'b')};
    EXPECT_EQ(ListMapSetNames(folder.Path()), expected);
}

TEST(MapSetList, MissingFolderListsNothing) {
    test::TempFolder folder;
    EXPECT_TRUE(ListMapSetNames(folder.Path() / "nowhere").empty());
}

TEST(MapSetList, FindUsesTheCaseRule) {
    const std::vector<std::string> names = {"Alpha", "beta", "Vaskel"};
    EXPECT_EQ(FindMapSetName(names, "VASKEL"), 2);
    EXPECT_EQ(FindMapSetName(names, "Beta"), 1);
    EXPECT_EQ(FindMapSetName(names, "Alph"), -1);
    EXPECT_EQ(FindMapSetName(names, "alpha "), -1);
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
// Where the game keeps its files: beside a program the player may write in,
// else in his data folder, seeded with the built-in map sets and brought up
// to date with later versions of them without losing what he earned.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "tests/core/FailingDisk.h"
#include "tests/core/TwoCopies.h"
#include "data/VaskelOptions.h"
#include "data/VaskelStoreLock.h"
#include "data/VaskelMapSet.h"
#include "shell/VaskelGameFolder.h"

namespace vaskel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A map set of levels, each given as (solve count, the tile every cell holds).
Bytes MapSet(const std::vector<std::pair<int, uint8_t>>& levels) {
    // A level record is 468 bytes: the count in byte 0, zeros in bytes 1 to 19, and the tile in
    // the 448 bytes from 20 on. So {{0, 1}, {0, 2}} gives 936 bytes, with the second level's count
    // at offset 468.
    Bytes bytes;
    for (const auto& [count, tile] : levels) {
        Bytes record(468, 0);
        // The count is cut to one byte, so a case must keep it within 0 to 255 to get back what it
        // wrote.
        record[0] = static_cast<uint8_t>(count);
        std::fill(record.begin() + 20, record.end(), tile);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

// Makes missing parent folders first, so a test can lay out a whole tree just by writing its
// files. A file already there is replaced whole, which is how the tests stand in for play and for
// a new version.
void Write(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as no bytes, the same as an empty one. Where that difference
// matters, the caller must also ask fs::exists.
Bytes Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GameFolder, PortableCopyKeepsItsFilesBesideTheProgram) {
    test::TempGameFolder root;
    const fs::path program = root.Path() / "portable";
    // A "Level Maps" folder beside the program, in a folder that can be written to, is what makes
    // this copy portable. The two environment paths passed below are usable but must be ignored.
    fs::create_directories(program / "Level Maps");
    const GameFolders folders = ChooseGameFolders(program, "/xdg", "/home/ann");
    EXPECT_EQ(folders.Game, program);
    EXPECT_EQ(folders.Installed, program);
    EXPECT_EQ(folders.Music, program / "Music");
    EXPECT_FALSE(folders.InDataFolder);
    // An empty string means success; otherwise the result is the message for the player.
    EXPECT_EQ(PrepareGameFolder(folders), "");
}

TEST(GameFolder, InstalledGameUsesThePlayersDataFolder) {
    test::TempGameFolder root;
    const fs::path prefix = root.Path() / "usr";
    const fs::path installed = prefix / "share" / "games" / "vaskel";
    // The program's own folder gets no "Level Maps"; the map sets lie under share/games/vaskel of
    // the same prefix, and must be found from either games/ or bin/.
    fs::create_directories(prefix / "games");
    fs::create_directories(prefix / "bin");
    fs::create_directories(installed / "Level Maps");
    struct Case {
        const char* ProgramFolder;  // under the prefix
        std::string Xdg;
        std::string Home;
        fs::path Game;
    };
    // The expected folders are compared as paths and never created, since this test chooses
    // folders without preparing them. In the last case share/x does not exist, so the ".." has to
    // be resolved in the path's text for it to be recognised as the installed folder's parent.
    const Case cases[] = {
        {"games", "/data/ann", "/home/ann", "/data/ann/vaskel"},
        {"games", "", "/home/ann", "/home/ann/.local/share/vaskel"},
        // Only an absolute XDG_DATA_HOME counts.
        {"games", "relative/data", "/home/ann", "/home/ann/.local/share/vaskel"},
        // Installed with --prefix ~/.local: the program in bin/, the player's
        // files in share/vaskel beside the installed share/games/vaskel.
        {"bin", "", "/home/ann", "/home/ann/.local/share/vaskel"},
        // An XDG_DATA_HOME that would make the player's folder the installed
        // one is passed over.
        {"bin", (prefix / "share" / "games").string(), "/home/ann", "/home/ann/.local/share/vaskel"},
        {"games", (prefix / "share" / "x" / ".." / "games").string(), "/home/ann", "/home/ann/.local/share/vaskel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ProgramFolder) + " " + c.Xdg);
        const GameFolders folders = ChooseGameFolders(prefix / c.ProgramFolder, c.Xdg, c.Home);
        EXPECT_TRUE(folders.InDataFolder);
        EXPECT_EQ(folders.Game, c.Game);
        EXPECT_EQ(folders.Installed, installed);
        EXPECT_EQ(folders.Music, installed / "Music");
        // Holds for all the cases: were the two the same, the player's files would land among the
        // installed ones and seeding would copy a folder onto itself.
        EXPECT_NE(folders.Game, folders.Installed);
    }
}

// The names of everything under the folder, for "nothing was written".
std::vector<std::string> Tree(const fs::path& folder) {
    // Folders are listed as well as files, so a stray empty folder shows up too. The folder itself
    // must exist, because the iterator throws on a missing one.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    // Directory iteration has no fixed order, so the names are sorted to be comparable with a
    // written-out list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GameFolder, NoAbsoluteHomeNorDataFolderIsRefusedAndNothingIsWritten) {
    test::TempGameFolder root;
    const fs::path prefix = root.Path() / "usr";
    fs::create_directories(prefix / "games");
    fs::create_directories(prefix / "share" / "games" / "vaskel" / "Level Maps");
    // There is a set ready to be seeded, so finding nothing written below shows that the refusal
    // came before the seeding.
    Write(prefix / "share" / "games" / "vaskel" / "Level Maps" / "Vaskel.lms", MapSet({{0, 1}}));
    // Started from a folder of its own, so that a file written relative to
    // where the game was started would be seen.
    const fs::path started = root.Path() / "started";
    fs::create_directories(started);
    struct Case {
        std::string Xdg;
        std::string Home;
        std::vector<std::string> Named;  // what the message must say
    };
    // The last case has an absolute XDG_DATA_HOME, but adding vaskel to it gives the installed
    // folder, and with HOME empty there is nothing to fall back on.
    const Case cases[] = {
        {"", "", {"HOME is not set", "XDG_DATA_HOME is not set"}},
        {"", "ann", {"HOME is \"ann\", not an absolute path"}},
        {"", ".", {"HOME is \".\""}},
        {"data", "", {"HOME is not set", "XDG_DATA_HOME is \"data\", not an absolute path"}},
        {(prefix / "share" / "games").string(), "", {"XDG_DATA_HOME is the installed game's folder"}},
    };
    // The current folder belongs to the whole process, so it is kept here and put back after the
    // call, before any check runs.
    const fs::path before = fs::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=\"" + c.Xdg + "\" HOME=\"" + c.Home + "\"");
        const GameFolders folders = ChooseGameFolders(prefix / "games", c.Xdg, c.Home);
        EXPECT_TRUE(folders.Game.empty()) << folders.Game;
        // An assertion, as the searches below and the comparison with the prepared result mean
        // nothing without a message.
        ASSERT_FALSE(folders.Refused.empty());
        for (const std::string& named : c.Named) {
            EXPECT_NE(folders.Refused.find(named), std::string::npos) << folders.Refused;
        }
        fs::current_path(started);
        const std::string problem = PrepareGameFolder(folders);
        fs::current_path(before);
        // Preparing a refused choice hands on the same message and stops there.
        EXPECT_EQ(problem, folders.Refused);
        EXPECT_EQ(Tree(started), std::vector<std::string>());
        // These six entries are exactly what the setup made, so nothing was added to the installed
        // tree either.
        EXPECT_EQ(Tree(prefix), std::vector<std::string>({"games", "share", "share/games", "share/games/vaskel",
                                                          "share/games/vaskel/Level Maps",
                                                          "share/games/vaskel/Level Maps/Vaskel.lms"}));
    }
}

TEST(GameFolder, ReadOnlyCopyBesideTheProgramUsesTheDataFolder) {
    // Root is not held back by permission bits, so the folder would count as writable and the copy
    // as portable.
    if (geteuid() == 0) {
        GTEST_SKIP() << "every folder is writable for root";
    }
    test::TempGameFolder root;
    const fs::path program = root.Path() / "readonly";
    fs::create_directories(program / "Level Maps");
    // Reading stays allowed, so the "Level Maps" inside can still be found; only making files in
    // the folder is denied to its owner.
    fs::permissions(program, fs::perms::owner_write, fs::perm_options::remove);
    const GameFolders folders = ChooseGameFolders(program, "", "/home/ann");
    // Given back straight after the choice, since entries in a folder without the write right
    // cannot be deleted when the test cleans up.
    fs::permissions(program, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(folders.InDataFolder);
    EXPECT_EQ(folders.Game, "/home/ann/.local/share/vaskel");
    // The copy beside the program still serves as the installed one: music is played from there,
    // while the player's files go elsewhere.
    EXPECT_EQ(folders.Music, program / "Music");
}

TEST(GameFolder, FirstStartCreatesAndSeedsTheDataFolder) {
    test::TempGameFolder root;
    const fs::path installed = root.Path() / "share" / "vaskel";
    const Bytes vaskel = MapSet({{0, 1}, {0, 2}});
    const Bytes other = MapSet({{0, 3}});
    Write(installed / "Level Maps" / "Vaskel.lms", vaskel);
    Write(installed / "Level Maps" / "Other.lms", other);
    // Lies among the sets without the .lms ending, to show that seeding picks files by it and does
    // not copy the folder whole.
    Write(installed / "Level Maps" / "notes.txt", {1, 2, 3});
    // Filled in by hand instead of through ChooseGameFolders, so that the test depends on the
    // preparing alone. Neither the game folder nor its parents exist yet.
    GameFolders folders;
    folders.Installed = installed;
    folders.Game = root.Path() / "home" / ".local" / "share" / "vaskel";
    folders.InDataFolder = true;

    EXPECT_EQ(PrepareGameFolder(folders), "");
    EXPECT_EQ(Read(folders.Game / "Level Maps" / "Vaskel.lms"), vaskel);
    EXPECT_EQ(Read(folders.Game / "Level Maps" / "Other.lms"), other);
    EXPECT_FALSE(fs::exists(folders.Game / "Level Maps" / "notes.txt"));
    // Nothing else is made: the options and the rest come when they change.
    std::vector<std::string> made;
    // Looks at the top level only. The record of seeded sets is kept in .installed inside "Level
    // Maps", so it does not appear in this list.
    for (const auto& entry : fs::directory_iterator(folders.Game)) {
        made.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(made, std::vector<std::string>({"Level Maps"}));
}

TEST(GameFolder, FolderThatCannotBeMadeIsReportedByName) {
    test::TempGameFolder root;
    // A plain file where a parent folder is needed makes creation fail for root as well, unlike a
    // permission bit.
    Write(root.Path() / "file", {0});
    GameFolders folders;
    // Installed stays empty: the failure has to come from making the game folder, before any set
    // is looked for.
    folders.Game = root.Path() / "file" / "vaskel";
    folders.InDataFolder = true;
    const std::string problem = PrepareGameFolder(folders);
    // The game's words with the system's reason beside the folder's name.
    EXPECT_EQ(problem, "Cannot create the game folder " + (root.Path() / "file" / "vaskel").string() +
                           " (Not a directory): settings, high scores and saved games will not be kept.");
}

TEST(GameFolder, AFailedFirstCopySaysWhy) {
    struct Case {
        const char* What;
        long FileSizeLimit;                   // -1: none
        bool RecordIsAFile;                   // a file where the record of the seeded sets goes
        bool SetIsAFolder;                    // a folder where the player's copy goes
        std::string Words;                    // the game's words, before the path
        std::string Said;                     // after the game folder's path
    };
    // The set is 936 bytes, so a limit of 100 breaks off its write partway. The other two cases
    // put the wrong kind of entry at a path seeding needs: a file where it wants the folder
    // .installed, and a folder where it wants the set.
    const Case cases[] = {
        {"full disk", 100, false, false, "Cannot write file \"", "/Level Maps/Vaskel.lms\": File too large"},
        {"record in the way", -1, true, false, "Cannot create folder: ", "/Level Maps/.installed: Not a directory"},
        {"folder in the way", -1, false, true, "Cannot write file \"", "/Level Maps/Vaskel.lms\": not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        test::TempGameFolder root;
        const fs::path installed = root.Path() / "installed";
        Write(installed / "Level Maps" / "Vaskel.lms", MapSet({{0, 1}, {0, 2}}));
        GameFolders folders;
        folders.Installed = installed;
        folders.Game = root.Path() / "data" / "vaskel";
        folders.InDataFolder = true;
        if (c.RecordIsAFile) {
            Write(folders.Game / "Level Maps" / ".installed", {1});
        }
        if (c.SetIsAFolder) {
            fs::create_directories(folders.Game / "Level Maps" / "Vaskel.lms");
        }
        // The size limit applies to a whole process, so the call runs in a child and the limit
        // does not touch the tests that follow. The child returns 0 in any case; what counts is
        // the text it hands back.
        const test::ChildOutcome outcome =
            test::RunInChild({.FileSizeLimit = c.FileSizeLimit}, [&folders](std::string& text) {
                text = PrepareGameFolder(folders);
                return 0;
            });
        ASSERT_TRUE(outcome.Finished);
        const std::string game = folders.Game.string();
        // Compared in full and not searched for a part, so the game's words, the path and the
        // system's reason must each appear once and in this order.
        EXPECT_EQ(outcome.Text, c.Words + game + c.Said);
    }
}

TEST(GameFolder, LaterVersionReplacesOnlyUnchangedSetsAndKeepsEarnedCounts) {
    struct Case {
        const char* What;
        std::vector<std::pair<int, uint8_t>> Player;  // after playing the first version
        std::vector<std::pair<int, uint8_t>> Expected;
    };
    // First version: levels of tiles 1, 2, 3. The second keeps level 1,
    // changes level 2 and adds level 4; its counts are all 0.
    const std::vector<std::pair<int, uint8_t>> first = {{0, 1}, {0, 2}, {0, 3}};
    const std::vector<std::pair<int, uint8_t>> second = {{0, 1}, {0, 7}, {0, 3}, {0, 4}};
    // In the played case the tiles 1, 2, 3 still match the first version, so the set counts as
    // unchanged. Counts 5 and 9 go with tiles 1 and 3, the count 2 is dropped with its replaced
    // level, and level 4 starts at 0. One foreign tile, as 6 in the third case, keeps the whole
    // set as it is, so not even level 4 is added.
    const Case cases[] = {
        {"never played", first, second},
        {"played: counts stay on the levels that stayed", {{5, 1}, {2, 2}, {9, 3}}, {{5, 1}, {0, 7}, {9, 3}, {0, 4}}},
        {"a level changed by the player: his set stays", {{5, 1}, {0, 6}, {0, 3}}, {{5, 1}, {0, 6}, {0, 3}}},
        {"a level added by the player: his set stays", {{0, 1}, {0, 2}, {0, 3}, {0, 5}},
         {{0, 1}, {0, 2}, {0, 3}, {0, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        test::TempGameFolder root;
        const fs::path installed = root.Path() / "installed";
        const fs::path mine = root.Path() / "game" / "Level Maps";
        Write(installed / "Vaskel.lms", MapSet(first));
        // Besides copying the set, this first call leaves the record of what was installed, which
        // later calls need to tell the player's changes from the game's own.
        SeedBuiltInMapSets(installed, mine);
        ASSERT_EQ(Read(mine / "Vaskel.lms"), MapSet(first));
        Write(mine / "Vaskel.lms", MapSet(c.Player));
        // A set with no installed namesake, which no update may touch.
        Write(mine / "Mine.lms", MapSet({{3, 9}}));

        // The same version again changes nothing.
        SeedBuiltInMapSets(installed, mine);
        // With the installed set unchanged there is nothing to bring in, so counts and edits alike
        // must survive an ordinary restart.
        EXPECT_EQ(Read(mine / "Vaskel.lms"), MapSet(c.Player));

        Write(installed / "Vaskel.lms", MapSet(second));
        SeedBuiltInMapSets(installed, mine);
        EXPECT_EQ(Read(mine / "Vaskel.lms"), MapSet(c.Expected));
        EXPECT_EQ(Read(mine / "Mine.lms"), MapSet({{3, 9}}));
        // No file under the temporary name may be left beside the set once the update is done.
        EXPECT_FALSE(fs::exists(mine / "Vaskel.lms.new"));

        // Once brought up to date, further play is the player's again.
        Bytes played = Read(mine / "Vaskel.lms");
        // Byte 0 is the first level's solve count. A restart with the second version still
        // installed must leave the 42 alone, in the cases where the set was replaced and in those
        // where it was kept.
        played[0] = 42;
        Write(mine / "Vaskel.lms", played);
        SeedBuiltInMapSets(installed, mine);
        EXPECT_EQ(Read(mine / "Vaskel.lms"), played);
    }
}

TEST(GameFolder, SetOfABuiltInNameMadeBeforeSeedingIsThePlayers) {
    test::TempGameFolder root;
    const fs::path installed = root.Path() / "installed";
    const fs::path mine = root.Path() / "game" / "Level Maps";
    Write(installed / "Vaskel.lms", MapSet({{0, 1}}));
    // Written before any seeding, so there is no record for this name. Without one the set cannot
    // be shown to be an untouched copy, and it must be kept although its name is a built-in one.
    Write(mine / "Vaskel.lms", MapSet({{4, 8}, {0, 8}}));
    SeedBuiltInMapSets(installed, mine);
    EXPECT_EQ(Read(mine / "Vaskel.lms"), MapSet({{4, 8}, {0, 8}}));
}

TEST(GameFolder, TheFirstCopyNeverWritesThroughAPlantedLink) {
    // A link where the old copy put its temporary file, and one in place of
    // the record of what was seeded: the files they point at stay as they were.
    test::TempGameFolder root;
    const fs::path installed = root.Path() / "installed";
    const fs::path mine = root.Path() / "game" / "Level Maps";
    const fs::path outside = root.Path() / "outside.txt";
    const Bytes secret = {'k', 'e', 'e', 'p'};
    Write(outside, secret);
    Write(installed / "Vaskel.lms", MapSet({{0, 1}, {0, 2}}));
    // Made in advance so that a link can be put inside it; seeding must cope with the folder
    // already being there.
    fs::create_directories(mine / ".installed");
    // Opening a link for writing would write to the file it points at, so a copy that simply
    // opened this name would overwrite outside.txt with map data.
    fs::create_symlink(outside, mine / "Vaskel.lms.new");
    fs::create_symlink(outside, mine / ".installed" / "Vaskel.lms.new");
    SeedBuiltInMapSets(installed, mine);
    EXPECT_EQ(Read(outside), secret);
    // The links must not stop the seeding either: the set still arrives whole under its proper
    // name.
    EXPECT_EQ(Read(mine / "Vaskel.lms"), MapSet({{0, 1}, {0, 2}}));
    // The link is neither followed nor cleared away, as it is not a file the seeding made.
    EXPECT_TRUE(fs::is_symlink(mine / "Vaskel.lms.new"));
}

TEST(GameFolder, ASetTooLargeToBeOursIsLeftAloneAndNamed) {
    // The player's copy of one set has grown past the largest map set: it is
    // not read, not replaced, and named; the other set is seeded all the same.
    test::TempGameFolder root;
    const fs::path installed = root.Path() / "installed";
    const fs::path mine = root.Path() / "game" / "Level Maps";
    Write(installed / "Huge.lms", MapSet({{0, 1}}));
    Write(installed / "Small.lms", MapSet({{0, 2}}));
    // Creates an empty file first, because resize_file needs an existing one. It is then grown to
    // one level record past the limit.
    Write(mine / "Huge.lms", {});
    fs::resize_file(mine / "Huge.lms", MaxMapSetBytes + LevelRecordSize);  // sparse: no disk used
    try {
        // The problem is reported by throwing, but the other set must be there afterwards, so an
        // error with one set may not keep the rest from being tried.
        SeedBuiltInMapSets(installed, mine);
        // Marks the test failed without ending it, so the checks on both files below still run. An
        // exception of another type is not caught here and fails the test as well.
        ADD_FAILURE() << "the set too large was not named";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find((mine / "Huge.lms").string()), std::string::npos) << error.what();
    }
    EXPECT_EQ(fs::file_size(mine / "Huge.lms"), MaxMapSetBytes + LevelRecordSize);
    EXPECT_EQ(Read(mine / "Small.lms"), MapSet({{0, 2}}));
}

TEST(GameFolder, SettingsGoToTheConfigurationFolderOfAnInstalledGame) {
    test::TempGameFolder root;
    const fs::path prefix = root.Path() / "usr";
    fs::create_directories(prefix / "games");
    fs::create_directories(prefix / "share" / "games" / "vaskel" / "Level Maps");
    const fs::path portable = root.Path() / "portable";
    fs::create_directories(portable / "Level Maps");
    struct Case {
        fs::path Program;
        std::string XdgData;
        std::string Home;
        std::string XdgConfig;
        fs::path Config;
    };
    // The fallbacks run in order: a usable XDG_CONFIG_HOME, then .config under the home folder,
    // then the data folder. The fifth case names the installed game's parent folder and is passed
    // over just like a relative path.
    const Case cases[] = {
        {prefix / "games", "", "/home/ann", "", "/home/ann/.config/vaskel"},
        {prefix / "games", "/data/ann", "/home/ann", "/conf/ann", "/conf/ann/vaskel"},
        // Only an absolute XDG_CONFIG_HOME counts, as for the data folder.
        {prefix / "games", "", "/home/ann", "conf", "/home/ann/.config/vaskel"},
        {prefix / "games", "", "/home/ann", (prefix / "share" / "games").string(), "/home/ann/.config/vaskel"},
        // No home to find ~/.config in: the settings stay with the data.
        {prefix / "games", "/data/ann", "", "", "/data/ann/vaskel"},
        {prefix / "games", "/data/ann", "", "/conf/ann", "/conf/ann/vaskel"},
        // A copy beside its program keeps its settings there.
        {portable, "/data/ann", "/home/ann", "/conf/ann", portable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program.string() + " XDG_DATA_HOME=" + c.XdgData + " HOME=" + c.Home +
                     " XDG_CONFIG_HOME=" + c.XdgConfig);
        const GameFolders folders = ChooseGameFolders(c.Program, c.XdgData, c.Home, c.XdgConfig);
        EXPECT_EQ(folders.Config, c.Config);
        // A missing home alone is no reason to refuse, as long as XDG_DATA_HOME gives a data
        // folder.
        EXPECT_TRUE(folders.Refused.empty()) << folders.Refused;
    }
    // Refused for want of a data folder: no settings folder either.
    EXPECT_TRUE(ChooseGameFolders(prefix / "games", "", "", "/conf/ann").Config.empty());
}

// The options record of a player who chose speed n.
Bytes OptionsWithSpeed(uint8_t speed) {
    // Byte 4 holds the game speed and the rest stays zero, so records of different speeds differ
    // in this one byte. The loading and saving test further down relies on the same offset.
    Bytes bytes(OptionsRecordSize, 0);
    bytes[4] = speed;
    return bytes;
}

TEST(GameFolder, AnOldOptionsFileIsMovedOnceAndNeverLost) {
    const Bytes old = OptionsWithSpeed(2);
    const Bytes other = OptionsWithSpeed(4);
    struct Case {
        const char* What;
        Bytes InData;    // the old file in the data folder; empty: none
        Bytes InConfig;  // the file in the settings folder; empty: none
        Bytes DataAfter;
        Bytes ConfigAfter;
    };
    // The old file is removed only when the settings folder holds the same bytes. With speed 2 in
    // the data folder and 4 in the settings folder both stay, since removing the old one would
    // lose a choice found nowhere else.
    const Case cases[] = {
        {"only the old one: moved", old, {}, {}, old},
        {"moved before: nothing to do", {}, old, {}, old},
        {"a move cut short after the copy: the old one goes", old, old, {}, old},
        {"both, different: the settings folder's wins, the old one stays", old, other, old, other},
        {"neither: nothing is made", {}, {}, {}, {}},
        {"an old file of any length is moved as it is", Bytes(100, 7), {}, {}, Bytes(100, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        test::TempGameFolder root;
        const fs::path installed = root.Path() / "installed";
        fs::create_directories(installed / "Level Maps");
        // The program folder bin is never created, so it cannot serve as a portable copy. The home
        // lies inside the temporary folder because, unlike in the choosing tests, files are really
        // written there.
        const GameFolders folders = ChooseGameFolders(root.Path() / "bin", "", (root.Path() / "home").string(), "");
        ASSERT_EQ(folders.Game, root.Path() / "home" / ".local" / "share" / "vaskel");
        ASSERT_EQ(folders.Config, root.Path() / "home" / ".config" / "vaskel");
        if (!c.InData.empty()) {
            Write(OptionsPath(folders.Game), c.InData);
        }
        if (!c.InConfig.empty()) {
            Write(OptionsPath(folders.Config), c.InConfig);
        }
        EXPECT_EQ(PrepareGameFolder(folders), "");
        // Existence is checked apart from the content, because a missing file and an empty one
        // read the same.
        EXPECT_EQ(fs::exists(OptionsPath(folders.Game)), !c.DataAfter.empty());
        EXPECT_EQ(Read(OptionsPath(folders.Game)), c.DataAfter);
        EXPECT_EQ(fs::exists(OptionsPath(folders.Config)), !c.ConfigAfter.empty());
        EXPECT_EQ(Read(OptionsPath(folders.Config)), c.ConfigAfter);
        // No temporary file or anything else beside it.
        EXPECT_EQ(Tree(folders.Config),
                  c.ConfigAfter.empty() ? std::vector<std::string>() : std::vector<std::string>({"Vaskel.opt"}));
        // Started again, nothing changes.
        EXPECT_EQ(PrepareGameFolder(folders), "");
        // The case with two different files must come out the same on a second start: the old file
        // is not moved over the newer one later on.
        EXPECT_EQ(Read(OptionsPath(folders.Game)), c.DataAfter);
        EXPECT_EQ(Read(OptionsPath(folders.Config)), c.ConfigAfter);
    }
}

TEST(GameFolder, TheGameReadsAndStoresItsSettingsInTheConfigurationFolder) {
    test::TempGameFolder root;
    fs::create_directories(root.Path() / "installed" / "Level Maps");
    const GameFolders folders = ChooseGameFolders(root.Path() / "bin", "", (root.Path() / "home").string(), "");
    // Put in the data folder alone, so the speed of 2 loaded below can have come only by way of
    // the move.
    Write(OptionsPath(folders.Game), OptionsWithSpeed(2));
    ASSERT_EQ(PrepareGameFolder(folders), "");
    GameState g;
    // The state carries both folders; with the old file moved away, the options have to be loaded
    // through ConfigFolder.
    g.ProgramFolder = folders.Game;
    g.ConfigFolder = folders.Config;
    LoadOptions(g);
    EXPECT_EQ(g.Options.GameSpeed, 2);
    g.Options.GameSpeed = 5;
    SaveOptions(g);
    // at() throws if the stored file is shorter than five bytes, so a cut-off record fails the
    // test instead of being read past its end.
    EXPECT_EQ(Read(OptionsPath(folders.Config)).at(4), 5);
    // Saving must not bring the old file back, or the next start would find two different ones.
    EXPECT_FALSE(fs::exists(OptionsPath(folders.Game)));
}

TEST(GameFolder, AMoveThatCannotWriteLeavesTheOldFileAndSaysWhy) {
    struct Case {
        const char* What;
        long FileSizeLimit;     // -1: none
        bool ConfigIsReadOnly;  // the settings folder marked read-only
        std::string Said;
    };
    // The limit of 10 bytes lets the new file be opened but not filled, while the read-only folder
    // already denies its creation, so the two cases fail at different steps of the copy.
    const Case cases[] = {
        {"full disk", 10, false, "File too large"},
        {"read-only settings folder", -1, true, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        test::TempGameFolder root;
        const fs::path game = root.Path() / "data";
        const fs::path config = root.Path() / "config";
        fs::create_directories(game);
        fs::create_directories(config);
        Write(OptionsPath(game), OptionsWithSpeed(2));
        // Readable by anyone: the read-only case runs without root's rights.
        for (const fs::path& folder : {root.Path(), game, config}) {
            fs::permissions(folder, fs::perms(0755));
        }
        fs::permissions(OptionsPath(game), fs::perms(0644));
        if (c.ConfigIsReadOnly) {
            // Mode 0555 still lets the folder be listed and entered but allows no new entry in it.
            fs::permissions(config, fs::perms(0555));
        }
        // Dropping root's rights in the child makes the read-only case hold when the tests run as
        // root, so it need not be skipped.
        const test::ChildOutcome outcome = test::RunInChild(
            {.FileSizeLimit = c.FileSizeLimit, .WithoutRootRights = c.ConfigIsReadOnly},
            [&game, &config](std::string& text) {
                // The exception cannot cross from the child to the test, so its message goes into
                // the text and exit code 1 says that it was thrown; 0 would mean that the move
                // succeeded.
                try {
                    MoveOptionsToConfigFolder(game, config);
                } catch (const FileError& error) {
                    text = error.what();
                    return 1;
                }
                return 0;
            });
        fs::permissions(config, fs::perms(0755));
        ASSERT_TRUE(outcome.Finished);
        EXPECT_EQ(outcome.ExitCode, 1);
        // The message must name the new file that could not be written, not the old one that was
        // being moved.
        EXPECT_NE(outcome.Text.find(OptionsPath(config).string()), std::string::npos) << outcome.Text;
        EXPECT_NE(outcome.Text.find(c.Said), std::string::npos) << outcome.Text;
        // The old file may go only after the copy is complete. After a failure it is whole, and
        // the settings folder holds no partial or temporary file.
        EXPECT_EQ(Read(OptionsPath(game)), OptionsWithSpeed(2));
        EXPECT_EQ(Tree(config), std::vector<std::string>());
    }
}

TEST(GameFolder, TwoCopiesStartingAtOnceMoveTheOldFileOnceAndKeepTheNewerSettings) {
    test::TempGameFolder root;
    const fs::path game = root.Path() / "data";
    const fs::path config = root.Path() / "config";
    fs::create_directories(game);
    fs::create_directories(config);
    Write(OptionsPath(game), OptionsWithSpeed(2));
    // The second copy starts while the first is moving the file.
    test::CopyProcess second([&game, &config](test::CopyProcess& self) {
        SetLockWaitNotice([&self](const fs::path&) { self.Pause(); });
        self.Pause();
        MoveOptionsToConfigFolder(game, config);
    });
    ASSERT_TRUE(second.WaitForPause());
    // Held through a pointer so that it can be released in the middle of the test. It must be
    // taken before GoOn, or the second copy could finish its move without meeting the first.
    auto lock = std::make_unique<StoreLock>(OptionsPath(config));
    second.GoOn();
    // Finish runs before the text is read, so that the message includes what the second copy had
    // to say.
    ASSERT_TRUE(second.WaitForPause()) << "the second copy did not wait: " << (second.Finish(), second.text);
    // The first copy moves the file and at once stores a changed setting.
    Write(OptionsPath(config), OptionsWithSpeed(2));
    // Copy first, then remove, then store the new speed, all under the lock, as a first copy of
    // the game would do it.
    fs::remove(OptionsPath(game));
    Write(OptionsPath(config), OptionsWithSpeed(5));
    // Released before the second copy goes on; otherwise it would wait for the lock while this
    // process waits in Finish for it to end.
    lock.reset();
    second.GoOn();
    ASSERT_EQ(second.Finish(), 0) << second.text;
    // While it waited, the old file went and the speed became 5. The second copy must act on what
    // it finds once it has the lock; putting back the old speed of 2 would lose the newer setting.
    EXPECT_EQ(Read(OptionsPath(config)), OptionsWithSpeed(5));
    EXPECT_FALSE(fs::exists(OptionsPath(game)));
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
// Every way the game writes a stored file, against a disk that fails it: a
// read-only folder, a full disk, links planted at temporary names and a named
// pipe where the file should be. Whatever happens, the player gets a clear
// message, the game goes on, and the old file stays byte for byte as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/VaskelFileIO.h"
#include "data/VaskelHighScores.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelOptions.h"
#include "data/VaskelSavedGames.h"
#include "tests/core/FailingDisk.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

namespace fs = std::filesystem;
using test::ChildDisk;
using test::ChildOutcome;
using test::ReadBytes;
using test::RunInChild;
using test::TempFolder;
using test::WriteBytes;

// Bytes of a given length with a pattern no writer of the game produces.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        // Neighbouring bytes differ by 7 and the pattern repeats only after 256 bytes, so a
        // shifted or cut file does not compare equal. Seed 0x31 gives 0x31, 0x38, 0x3F and so on.
        bytes[i] = static_cast<uint8_t>(seed + 7 * i);
    }
    return bytes;
}

// The mark sets both the solve count and the hero's column, so levels made with different small
// marks differ in two places of the record.
LevelRecord SomeLevel(uint8_t mark) {
    LevelRecord level;
    level.SolveCount = mark;
    level.Grid[15].fill(TileSolidFloor);
    level.Grid[14][mark % LevelCols] = TileHero;
    return level;
}

// One way of writing a stored file. Write returns the message the player
// sees, or the empty text when the write went through.
struct WritePath {
    const char* Name;
    // Gives the full path of the stored file for a game folder; the file may lie in a folder below
    // it.
    fs::path (*Target)(const fs::path& folder);
    // The old file gets a size its format can have, such as two whole level records.
    size_t OldSize;
    std::string (*Write)(const fs::path& folder);
};

// Turns the writers that throw into the same form as those that return a result. Only FileError
// counts as a message to the player; another exception passes through.
template <typename Action>
std::string MessageOf(Action action) {
    try {
        action();
    } catch (const FileError& e) {
        return e.what();
    }
    return std::string();
}

// The lambdas capture nothing, because they are stored as plain function pointers; what they need
// comes from the folder. The order matters in one place: a test below takes the level save by its
// index, 3.
const WritePath WritePaths[] = {
    {"options", [](const fs::path& f) { return OptionsPath(f); }, OptionsRecordSize,
     [](const fs::path& f) {
         return MessageOf([&f]() {
             GameState g;
             // Only the program folder is set here and in the high scores entry, and the files
             // then go below it, where Target expects them.
             g.ProgramFolder = f;
             g.Options.SoundOn = true;
             g.Options.GameSpeed = 2;
             SaveOptions(g);
         });
     }},
    {"high scores", [](const fs::path& f) { return HighScoresPath(f, "Vaskel"); }, HighScoreTableSize,
     [](const fs::path& f) {
         return MessageOf([&f]() {
             GameState g;
             g.ProgramFolder = f;
             // The name of the map set chooses the high score file, so it must be the one Target
             // uses.
             g.Game.MapSetName = "Vaskel";
             g.HighScores[0] = HighScoreEntry{"Ann", 1500, 2, 46000.5};
             SaveHighScores(g);
         });
     }},
    {"saved games", [](const fs::path& f) { return SavedGamesPath(f); }, 2 * SavedGameRecordSize,
     [](const fs::path& f) {
         return MessageOf([&f]() {
             SavedGameList list;
             for (const char* name : {"alpha", "beta", "gamma"}) {
                 InsertSavedGame(list, SavedGameRecord{name, "Vaskel", 100, 0, 3, 2});
             }
             WriteSavedGames(f, list);
         });
     }},
    {"level saved", [](const fs::path& f) { return MapSetPath(f, "Vaskel"); }, 2 * LevelRecordSize,
     [](const fs::path& f) {
         // The designer appends a third level; the game counts a win into level 1.
         int reason = 0;
         // The second save runs only if the first went through, so the reason belongs to the call
         // that failed.
         if (!SaveLevel(f, "Vaskel", 3, SomeLevel(3), &reason) || !SaveLevel(f, "Vaskel", 1, SomeLevel(1), &reason)) {
             return CannotFindFileText("Vaskel", reason);
         }
         return std::string();
     }},
    {"map set rewritten", [](const fs::path& f) { return MapSetPath(f, "Vaskel"); }, 2 * LevelRecordSize,
     [](const fs::path& f) {
         // This writer reports only success or failure, so a fixed text stands in for a message.
         // The test of the messages leaves this entry out for that reason.
         return RewriteMapSet(f, "Vaskel", {SomeLevel(5), SomeLevel(6), SomeLevel(7)}) ? std::string()
                                                                                     : std::string("not rewritten");
     }},
};

// A set is sorted, so two listings compare equal whatever order the folder gives its entries in. A
// temporary file left behind shows as an additional name.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A game folder with the old file of the path in place, readable by anyone.
struct OldFile {
    TempFolder Folder;
    fs::path File;
    std::vector<uint8_t> Bytes;

    explicit OldFile(const WritePath& path) {
        File = path.Target(Folder.Path());
        Bytes = Pattern(path.OldSize, 0x31);
        WriteBytes(File, Bytes);
        // The child may run without root's rights, so others need to be able to enter the folders
        // and read the old file.
        fs::permissions(Folder.Path(), fs::perms(0755));
        fs::permissions(File.parent_path(), fs::perms(0755));
        fs::permissions(File, fs::perms(0644));
    }
};

TEST(FailingDisk, AReadOnlyFolderRefusesEveryWriteAndKeepsTheOldFile) {
    for (const WritePath& path : WritePaths) {
        OldFile old(path);
        const std::set<std::string> before = NamesIn(old.File.parent_path());
        // Without the write right on the folder no new name can be made in it, not even a
        // temporary one.
        fs::permissions(old.File.parent_path(), fs::perms(0555));
        // As root the folder's marks would be ignored: the write runs as a user without root's rights.
        const ChildOutcome outcome = RunInChild({.WithoutRootRights = true}, [&path, &old](std::string& text) {
            text = path.Write(old.Folder.Path());
            return 0;
        });
        // The rights are given back before the first ASSERT, which could leave the test early with
        // a folder that cannot be cleared.
        fs::permissions(old.File.parent_path(), fs::perms(0755));
        // The child must have ended in good order before its text means anything: one that died
        // would also leave the text empty or incomplete.
        ASSERT_TRUE(outcome.Finished) << path.Name;
        ASSERT_EQ(outcome.ExitCode, 0) << path.Name << ": " << outcome.Text;
        EXPECT_FALSE(outcome.Text.empty()) << path.Name << ": the write was not refused";
        EXPECT_EQ(ReadBytes(old.File), old.Bytes) << path.Name;
        EXPECT_EQ(NamesIn(old.File.parent_path()), before) << path.Name;
    }
}

TEST(FailingDisk, AFullDiskFailsEveryWriteAndKeepsTheOldFile) {
    for (const WritePath& path : WritePaths) {
        // No room at all, room for a few bytes, room for half the old file.
        for (const long room : {0L, 50L, static_cast<long>(path.OldSize / 2)}) {
            // A new folder and old file for each amount, so one failure cannot hide the traces of
            // another.
            OldFile old(path);
            const std::set<std::string> before = NamesIn(old.File.parent_path());
            const ChildOutcome outcome = RunInChild({.FileSizeLimit = room}, [&path, &old](std::string& text) {
                text = path.Write(old.Folder.Path());
                return 0;
            });
            ASSERT_TRUE(outcome.Finished) << path.Name;
            ASSERT_EQ(outcome.ExitCode, 0) << path.Name << ": " << outcome.Text;
            EXPECT_FALSE(outcome.Text.empty()) << path.Name << " with room for " << room << " bytes";
            EXPECT_EQ(ReadBytes(old.File), old.Bytes) << path.Name << " with room for " << room << " bytes";
            EXPECT_EQ(NamesIn(old.File.parent_path()), before) << path.Name << ": a temporary file stayed";
        }
    }
}

TEST(FailingDisk, MessagesNameTheStoredFileNeverATemporaryOne) {
    for (const WritePath& path : WritePaths) {
        OldFile old(path);
        const ChildOutcome outcome = RunInChild({.FileSizeLimit = 0}, [&path, &old](std::string& text) {
            text = path.Write(old.Folder.Path());
            return 0;
        });
        ASSERT_EQ(outcome.ExitCode, 0) << path.Name;
        const std::string name = old.File.filename().string();
        // The level save has its own wording, which names the set's file and then the system's
        // reason.
        if (std::string(path.Name) == "level saved") {
            EXPECT_EQ(outcome.Text, "Cannot find file: Vaskel.lms: File too large");
        } else if (std::string(path.Name) != "map set rewritten") {
            // The other writers must give the full path in quotes. A further dot after the file
            // name would belong to a temporary name, such as the file's name with .tmp added.
            EXPECT_NE(outcome.Text.find("\"" + old.File.string() + "\": "), std::string::npos) << outcome.Text;
            EXPECT_EQ(outcome.Text.find(name + "."), std::string::npos) << outcome.Text;
        }
    }
}

// The designer's failed save keeps the game's words and adds the reason the
// system gave, so that a full disk is not taken for a missing set.
TEST(FailingDisk, AFailedLevelSaveKeepsTheGamesWordsAndAddsTheReason) {
    struct Case {
        const char* What;
        ChildDisk Disk;
        bool ReadOnlyFolder;
        std::string Said;
    };
    const Case cases[] = {
        {"full disk", {.FileSizeLimit = 100}, false, "Cannot find file: Vaskel.lms: File too large"},
        {"read-only folder", {.WithoutRootRights = true}, true, "Cannot find file: Vaskel.lms: Permission denied"},
    };
    const WritePath& levelSaved = WritePaths[3];
    // The entry was taken by its index, so the test stops here if the table has been put in
    // another order.
    ASSERT_STREQ(levelSaved.Name, "level saved");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        OldFile old(levelSaved);
        // Only this case takes the write right away; the full disk case must fail through the size
        // limit alone.
        if (c.ReadOnlyFolder) {
            fs::permissions(old.File.parent_path(), fs::perms(0555));
        }
        const ChildOutcome outcome = RunInChild(c.Disk, [&old](std::string& text) {
            int reason = 0;
            // Level 1 exists in the old file of two records, so the failure comes from the disk
            // and not from the level number.
            if (!SaveLevel(old.Folder.Path(), "Vaskel", 1, SomeLevel(1), &reason)) {
                text = CannotFindFileText("Vaskel", reason);
            }
            return 0;
        });
        fs::permissions(old.File.parent_path(), fs::perms(0755));
        ASSERT_TRUE(outcome.Finished);
        EXPECT_EQ(outcome.Text, c.Said);
        EXPECT_EQ(ReadBytes(old.File), old.Bytes);
    }
}

TEST(FailingDisk, LinksAtTemporaryNamesAreNeverWrittenThrough) {
    for (const WritePath& path : WritePaths) {
        OldFile old(path);
        // The file lies beside the game's own files, in a folder they do not use, so a change to
        // it can only come through one of the links.
        const fs::path outside = old.Folder.Path() / "outside" / "precious.txt";
        const std::vector<uint8_t> precious = Pattern(33, 0x70);
        WriteBytes(outside, precious);
        // Links where a careless writer would put its temporary file.
        std::vector<fs::path> links;
        for (const char* suffix : {".tmp", ".new", "~", ".XXXXXX", ".tmp.0"}) {
            fs::path link = old.File;
            link += suffix;
            // Each link carries the stored file's name plus a suffix. Opening one for writing
            // would change the precious file.
            fs::create_symlink(outside, link);
            links.push_back(link);
        }
        const ChildOutcome outcome = RunInChild({}, [&path, &old](std::string& text) {
            text = path.Write(old.Folder.Path());
            return 0;
        });
        ASSERT_EQ(outcome.ExitCode, 0) << path.Name;
        // The links must not stop the write either: it has to go through under a name that is
        // still free.
        EXPECT_EQ(outcome.Text, "") << path.Name;
        EXPECT_EQ(ReadBytes(outside), precious) << path.Name;
        for (const fs::path& link : links) {
            // The links themselves must stay, neither removed nor replaced by a file.
            EXPECT_TRUE(fs::is_symlink(link)) << link;
        }
        EXPECT_NE(ReadBytes(old.File), old.Bytes) << path.Name << ": the file was not written";
        // The stored file must be a file of its own. A link moved to its name would lead later
        // writes to the outside file.
        EXPECT_FALSE(fs::is_symlink(old.File)) << path.Name;
    }
}

TEST(FailingDisk, ANamedPipeWhereTheFileShouldBeIsRefusedWithoutWaiting) {
    for (const WritePath& path : WritePaths) {
        TempFolder folder;
        const fs::path file = path.Target(folder.Path());
        // There is no old file in this test, so the folder for the pipe has to be made here.
        fs::create_directories(file.parent_path());
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        // Opening a pipe can wait without end for its other side, so the write runs in a child
        // with a time limit and a hang becomes a failure.
        const ChildOutcome outcome = RunInChild({.TimeoutSeconds = 10}, [&path, &folder](std::string& text) {
            text = path.Write(folder.Path());
            return 0;
        });
        ASSERT_TRUE(outcome.Finished) << path.Name << ": the write hung on the pipe";
        ASSERT_EQ(outcome.ExitCode, 0) << path.Name;
        EXPECT_FALSE(outcome.Text.empty()) << path.Name;
        // The pipe must still be there: the write may not put a regular file in its place.
        EXPECT_TRUE(fs::is_fifo(file)) << path.Name;
    }
}

TEST(FailingDisk, ReadersTreatANamedPipeAsAFileThatCannotBeRead) {
    TempFolder folder;
    const fs::path& f = folder.Path();
    for (const fs::path& file : {OptionsPath(f), HighScoresPath(f, "Vaskel"), SavedGamesPath(f), MapSetPath(f, "Vaskel")}) {
        fs::create_directories(file.parent_path());
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file;
    }
    // One child tries all the readers in turn. Each failure has its own exit code from 1 to 5,
    // which tells the reader that went wrong.
    const ChildOutcome outcome = RunInChild({.TimeoutSeconds = 10}, [&f](std::string& text) {
        GameState g;
        g.ProgramFolder = f;
        g.Game.MapSetName = "Vaskel";
        // The options: the defaults, and a message that they cannot be stored.
        const std::string options = MessageOf([&g]() { LoadOptions(g); });
        // The message and the defaults are both needed: a game speed of 3 shows that the options
        // were filled in although loading threw.
        if (options.find("Vaskel.opt\": not a regular file") == std::string::npos || g.Options.GameSpeed != 3) {
            text = "options: " + options;
            return 1;
        }
        // The map set: reported by LevelCount as a file that cannot be opened.
        const std::string count = MessageOf([&g]() { LevelCount(g.ProgramFolder, "Vaskel"); });
        if (count != "Cannot open file \"" + MapSetPath(f, "Vaskel").string() + "\": not a regular file") {
            text = "level count: " + count;
            return 2;
        }
        LevelRecord level;
        // A level that cannot be read is reported by the result, without an exception.
        if (LoadLevel(f, "Vaskel", 1, level)) {
            return 3;
        }
        SavedGameList games;
        // The saved games are read without a message; a file that cannot be read gives an empty
        // list.
        LoadSavedGames(f, games);
        if (!games.empty()) {
            return 4;
        }
        const std::string scores = MessageOf([&g]() { LoadHighScores(g); });
        if (scores.find("Vaskel.ten\": not a regular file") == std::string::npos) {
            text = "high scores: " + scores;
            return 5;
        }
        return 0;
    });
    ASSERT_TRUE(outcome.Finished) << "a reader hung on a named pipe";
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Text;
}

TEST(FailingDisk, AFolderOrADeviceIsNoStoredFile) {
    TempFolder folder;
    fs::create_directories(OptionsPath(folder.Path()));
    std::vector<uint8_t> bytes;
    int err = 0;
    // The kind of file is refused with an error value of its own, so the caller can tell it from
    // an error the system reported.
    EXPECT_FALSE(ReadFileStart(OptionsPath(folder.Path()), 76, bytes, &err));
    EXPECT_EQ(err, NotRegularFileError);
    // This device would deliver 76 bytes without trouble, so only a check of the file's kind can
    // refuse it.
    EXPECT_FALSE(ReadFileStart("/dev/zero", 76, bytes, &err));
    EXPECT_EQ(err, NotRegularFileError);
    EXPECT_TRUE(bytes.empty());
    // No bytes are to be written, so the refusal comes from the kind of the target and not from
    // its contents.
    EXPECT_THROW(ReplaceFile("/dev/null", bytes.data(), 0), FileError);
}

TEST(FailingDisk, AReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    const fs::path file = folder.Path() / "Vaskel.opt";
    WriteBytes(file, Pattern(76, 1));
    // These rights are neither the usual 0644 of a new file nor the 0600 of a private temporary
    // one, so they must have been taken over from the old file.
    fs::permissions(file, fs::perms(0640));
    const std::vector<uint8_t> bytes = Pattern(76, 9);
    ReplaceFile(file, bytes.data(), bytes.size());
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0640));
}

TEST(RefusedNames, AreReportedAsRefusedNamesNotAsMissingFiles) {
    TempFolder folder;
    // A step to the parent folder, a separator, an empty name, the parent itself, a colon and a
    // control character: each must be refused by its text alone.
    for (const std::string& name : std::vector<std::string>{"../escape", "a/b", "", "..", "c:d", "tab\there"}) {
        const std::string expected = RefusedMapSetNameText(name);
        EXPECT_NE(expected.find("\"" + name + "\" is refused"), std::string::npos) << expected;
        try {
            LevelCount(folder.Path(), name);
            // Reached only if the call did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << name;
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), expected);
        }
        try {
            CreateMapSet(folder.Path(), name);
            ADD_FAILURE() << name;
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), expected);
        }
        // The refusal replaces the usual words, so a bad name is not reported as a missing file.
        EXPECT_EQ(CannotFindFileText(name), expected);
        GameState g;
        g.ProgramFolder = folder.Path();
        g.Game.MapSetName = name;
        EXPECT_EQ(MessageOf([&g]() { SaveHighScores(g); }), expected);
    }
    EXPECT_EQ(CannotFindFileText("Vaskel"), "Cannot find file: Vaskel.lms");
    // The names are refused before the disk is touched, so even creating a set and saving scores
    // leave the folder empty.
    EXPECT_TRUE(NamesIn(folder.Path()).empty()) << "a refused name made a file or a folder";
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
// The temporary files of saves killed half way: a kill -9 during a save
// leaves the stored file old or new, never torn, and the next start removes
// what the killed saves left behind, but nothing else: not a save another
// copy is making right now, not a file of the player's, not a link.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/VaskelFileIO.h"
#include "data/VaskelLeftovers.h"
#include "data/VaskelMapSet.h"
#include "tests/core/TempFolder.h"

namespace vaskel {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

void MakeOld(const fs::path& file) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(2));
}

std::vector<fs::path> LeftoversIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (IsLeftoverName(entry.path().filename().string())) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(Leftovers, OnlyTheWritersOwnKindIsKnownAsALeftover) {
    struct Case {
        const char* Name;
        bool Leftover;
    };
    const Case cases[] = {
        {"Vaskel.lms.vaskel-new-a8Kq2Z", true},   {"Vaskel.opt.vaskel-new-000000", true},
        {"SavedGames.gam.vaskel-new-zzzzzz", true}, {"Caves.ten.vaskel-new-Ab12Cd", true},
        {"Vaskel.lms", false},                     {"Vaskel.lms.lock", false},
        {"Vaskel.lms.vaskel-new-a8Kq2", false},    {"Vaskel.lms.vaskel-new-a8Kq2Zz", false},
        {"Vaskel.lms.vaskel-new-a8-q2Z", false},   {"notes.txt.vaskel-new-a8Kq2Z", false},
        {".lms.vaskel-new-a8Kq2Z", false},         {"Vaskel.lmsXvaskel-new-a8Kq2Z", false},
        {"Vaskel.LMS.vaskel-new-a8Kq2Z", false},   {"vaskel-new-a8Kq2Z", false},
        {"Vaskel.lms.vaskel-old-a8Kq2Z", false},   {"Vaskel.lms.VASKEL-NEW-a8Kq2Z", false},
        // Names of the player's that look like what the writer made before
        // its suffix was its own: a dot and six letters.
        {"Vaskel.lms.backup", false},              {"Caves.lms.a8Kq2Z", false},
        {"Vaskel.opt.000000", false},              {"SavedGames.gam.before", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLeftoverName(c.Name), c.Leftover) << c.Name;
    }
}

TEST(Leftovers, OldOnesOfTheGamesKindAreRemovedAndNothingElse) {
    TempFolder folder;
    const fs::path game = folder.Path();
    const std::vector<fs::path> old = {game / "Vaskel.opt.vaskel-new-Q1w2E3", game / "SavedGames.gam.vaskel-new-abcdef",
                                       game / "High Scores" / "Caves.ten.vaskel-new-XyZ123",
                                       game / "Level Maps" / "Caves.lms.vaskel-new-9z8Y7x",
                                       game / "Level Maps" / ".installed" / "Vaskel.lms.vaskel-new-mmmmmm"};
    const std::vector<fs::path> kept = {
        game / "Level Maps" / "Caves.lms",                       // a stored file
        game / "Level Maps" / "Fresh.lms.vaskel-new-a1b2c3",     // a save being made now
        game / "Level Maps" / "Caves.lms.bak",                   // the player's
        game / "Level Maps" / "Caves.lms.backup",                // the player's, six letters
        game / "SavedGames.gam.before",                          // the player's, six letters
        game / "High Scores" / "notes.txt.vaskel-new-a1b2c3",    // not a stored file's name
        game / "Elsewhere" / "Caves.lms.vaskel-new-a1b2c3",      // not a folder the game writes in
    };
    for (const fs::path& file : old) {
        WriteBytes(file, {1, 2, 3});
        MakeOld(file);
    }
    for (const fs::path& file : kept) {
        WriteBytes(file, {4, 5, 6});
        if (file.filename() != "Fresh.lms.vaskel-new-a1b2c3") {
            MakeOld(file);
        }
    }
    // A link of the leftovers' kind is no leftover of the writer's: it stays,
    // and so does what it points at.
    const fs::path target = game / "precious.lms";
    WriteBytes(target, {7});
    const fs::path link = game / "Level Maps" / "Link.lms.vaskel-new-L1nk00";
    fs::create_symlink(target, link);

    EXPECT_EQ(RemoveGameFolderLeftovers(game), static_cast<int>(old.size()));
    for (const fs::path& file : old) {
        EXPECT_FALSE(fs::exists(file)) << file;
    }
    for (const fs::path& file : kept) {
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), std::vector<uint8_t>{7});
}

std::vector<uint8_t> SetOf(size_t levels, uint8_t seed) {
    std::vector<uint8_t> bytes(levels * LevelRecordSize);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(seed + i * 13);
    }
    return bytes;
}

TEST(Leftovers, SavesKilledHalfWayLeaveTheFileWholeAndTheNextStartClearsUp) {
    TempFolder folder;
    const fs::path file = MapSetPath(folder.Path(), "Big");
    const std::vector<uint8_t> one = SetOf(2000, 1);
    const std::vector<uint8_t> two = SetOf(2000, 2);
    WriteBytes(file, one);
    std::mt19937 random(2024);
    for (int round = 0; round < 40; ++round) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0;; ++i) {
                const std::vector<uint8_t>& bytes = i % 2 == 0 ? two : one;
                try {
                    ReplaceFile(file, bytes.data(), bytes.size());
                } catch (...) {
                    ::_exit(3);
                }
            }
        }
        ASSERT_GT(pid, 0);
        // Killed somewhere in its saves: at once, or a few saves later.
        ::usleep(static_cast<useconds_t>(random() % 20000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving copy failed on its own";
        const std::vector<uint8_t> now = ReadBytes(file);
        ASSERT_TRUE(now == one || now == two) << "torn after round " << round << ": " << now.size() << " bytes";
    }
    const std::vector<uint8_t> last = ReadBytes(file);
    // The next start comes more than a minute later.
    for (const fs::path& leftover : LeftoversIn(folder.Path())) {
        MakeOld(leftover);
    }
    RemoveGameFolderLeftovers(folder.Path());
    EXPECT_TRUE(LeftoversIn(folder.Path()).empty());
    EXPECT_EQ(ReadBytes(file), last);
}

}  // namespace
}  // namespace vaskel

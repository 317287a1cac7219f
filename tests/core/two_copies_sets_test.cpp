// SPDX-License-Identifier: MIT
// Two copies of the game on one folder, each in a process of its own, while
// whole sets change: levels put into a set by both copies and a solve added
// by a third at the same moment all stay, and two imports under one name at
// the same moment store one set whole and tell the other the name is taken.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "authoring/core/VaskelLevelPages.h"
#include "authoring/core/VaskelSetSharing.h"
#include "data/VaskelMapSet.h"
#include "tests/core/TempFolder.h"
#include "tests/core/TwoCopies.h"

namespace vaskel {
namespace {

using test::CopyProcess;
using test::TempFolder;

// A level that knows its mark (Reserved[0] and Reserved[1]) and its solve count.
LevelRecord LevelMarked(int mark, int32_t solveCount) {
    LevelRecord level;
    level.SolveCount = solveCount;
    level.Reserved[0] = static_cast<uint8_t>(mark & 0xFF);
    level.Reserved[1] = static_cast<uint8_t>(mark >> 8);
    level.Grid[15].fill(TileSolidFloor);
    level.Grid[14][mark % LevelCols] = TileHero;
    return level;
}

int MarkOf(const LevelRecord& level) { return level.Reserved[0] | (level.Reserved[1] << 8); }

void WriteSet(const TempFolder& folder, const std::string& name, const std::vector<LevelRecord>& levels) {
    if (!RewriteMapSet(folder.Path(), name, levels)) {
        ADD_FAILURE() << "cannot write the set";
    }
}

TEST(TwoCopiesSets, LevelsPutIntoASetAtTheSameMomentAllStayWithTheSolves) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Level Maps");
    WriteSet(folder, "Caves", {LevelMarked(1, 1)});
    constexpr int Each = 15;
    std::vector<std::unique_ptr<CopyProcess>> copies;
    for (int copy = 0; copy < 2; ++copy) {
        copies.push_back(std::make_unique<CopyProcess>([&folder, copy](CopyProcess& self) {
            self.Pause();
            for (int i = 0; i < Each; ++i) {
                const std::string failure = InsertLevelsIntoSet(folder.Path(), "Caves", 9999,
                                                                {LevelMarked(100 * (copy + 1) + i, 0)});
                if (!failure.empty()) {
                    throw std::runtime_error(failure);
                }
            }
        }));
    }
    copies.push_back(std::make_unique<CopyProcess>([&folder](CopyProcess& self) {
        self.Pause();
        for (int i = 0; i < Each; ++i) {
            AddSolve(folder.Path(), "Caves", 1);
        }
    }));
    for (auto& copy : copies) {
        ASSERT_TRUE(copy->WaitForPause());
    }
    for (auto& copy : copies) {
        copy->GoOn();
    }
    for (auto& copy : copies) {
        ASSERT_EQ(copy->Finish(), 0) << copy->text;
    }
    const std::vector<LevelRecord> levels = LoadAllLevels(folder.Path(), "Caves");
    ASSERT_EQ(levels.size(), 1u + 2 * Each);
    EXPECT_EQ(MarkOf(levels[0]), 1);
    EXPECT_EQ(levels[0].SolveCount, 1 + Each) << "solves were lost";
    std::set<int> marks;
    for (const LevelRecord& level : levels) {
        marks.insert(MarkOf(level));
    }
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < Each; ++i) {
            EXPECT_EQ(marks.count(100 * (copy + 1) + i), 1u) << "level " << 100 * (copy + 1) + i << " was lost";
        }
    }
}

TEST(TwoCopiesSets, TwoImportsUnderOneNameStoreOneSetWhole) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Level Maps");
    std::vector<std::unique_ptr<CopyProcess>> copies;
    for (int copy = 0; copy < 2; ++copy) {
        copies.push_back(std::make_unique<CopyProcess>([&folder, copy](CopyProcess& self) {
            SharedSet set;
            set.Name = "Shared";
            for (int i = 0; i < 40; ++i) {
                set.Levels.push_back(LevelMarked(1000 * (copy + 1) + i, 0));
            }
            self.Pause();
            std::string message;
            const ImportOutcome outcome = ImportSharedSet(folder.Path(), "Shared", set, false, &message);
            if (outcome == ImportOutcome::Failed) {
                throw std::runtime_error(message);
            }
            // The exit code tells the test which answer this copy got.
            if (outcome == ImportOutcome::NameTaken) {
                throw std::runtime_error("taken");
            }
        }));
    }
    for (auto& copy : copies) {
        ASSERT_TRUE(copy->WaitForPause());
    }
    for (auto& copy : copies) {
        copy->GoOn();
    }
    int imported = -1;
    int taken = 0;
    for (int copy = 0; copy < 2; ++copy) {
        if (copies[copy]->Finish() == 0) {
            imported = copy;
        } else {
            EXPECT_EQ(copies[copy]->text, "taken");
            ++taken;
        }
    }
    ASSERT_GE(imported, 0);
    EXPECT_EQ(taken, 1);
    const std::vector<LevelRecord> levels = LoadAllLevels(folder.Path(), "Shared");
    ASSERT_EQ(levels.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(MarkOf(levels[i]), 1000 * (imported + 1) + i);
    }
}

}  // namespace
}  // namespace vaskel

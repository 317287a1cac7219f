// SPDX-License-Identifier: MIT
// Two copies of the game on one folder, each in a process of its own: every
// store of the high scores, the saved games, the options and the solve
// counts keeps what the other copy stored, whether one copy's store falls
// between the other's reading and writing (a name dialog or the Save window
// open while the other copy stores) or both store at the same moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "authoring/core/VaskelLevelPages.h"
#include "data/VaskelHighScores.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelOptions.h"
#include "data/VaskelSavedGames.h"
#include "data/VaskelStoreLock.h"
#include "engine/VaskelKeys.h"
#include "session/VaskelRequests.h"
#include "tests/core/TempFolder.h"
#include "tests/core/TwoCopies.h"

namespace vaskel {
namespace {

namespace fs = std::filesystem;
using test::CopyProcess;
using test::TempFolder;

// Each test makes a temporary folder, starts CopyProcess bodies on it, and reads the folder back
// in its own process to check what was stored. WaitForPause shows that a body has reached a known
// point and GoOn lets it run on; these calls set the order of the stores. Where two copies are
// released together, their order is left to chance and the checks hold for any order. The helpers
// build new states, records and levels, so the steps are linked through the files in the folder. A
// body reports trouble by throwing, and each test asserts that Finish returns 0.
GameState StateIn(const TempFolder& folder) {
    GameState g;
    g.ProgramFolder = folder.Path();
    g.Game.MapSetName = "Caves";
    return g;
}

// Ends a game at the level with the score; the place it got, 0 for none.
int EndGame(GameState& g, int32_t level, int32_t score, double now) {
    g.Game.LevelNumber = level;
    g.Game.Score = score;
    g.Game.ScorePending = 0;
    return InsertHighScore(g, now);
}

// Loads through a new GameState, so the table comes from the folder and not from a state that took
// part in the stores.
HighScoreTable TableIn(const TempFolder& folder) {
    GameState g = StateIn(folder);
    LoadHighScores(g);
    return g.HighScores;
}

TEST(TwoCopies, ANameTypedWhileTheOtherCopyStoresKeepsBothEntries) {
    // Ann's copy stores her game as "Unknown" and opens the name dialog;
    // meanwhile Bob's copy ends a better game and names it; then Ann types.
    TempFolder folder;
    CopyProcess ann([&folder](CopyProcess& self) {
        GameState g = StateIn(folder);
        const int place = EndGame(g, 3, 500, 46000.25);
        self.Pause();  // the name dialog is open
        // The place was given when Ann's 500 was the best score; Bob's 900 has pushed her entry
        // down since. The name has to reach the entry that moved, not the one now standing at the
        // old place.
        NameHighScore(g, place, "Ann");
    });
    // Without this wait Bob's game could be stored before Ann's, and no entry would move between
    // its insert and its naming.
    ASSERT_TRUE(ann.WaitForPause());
    CopyProcess bob([&folder](CopyProcess&) {
        GameState g = StateIn(folder);
        const int place = EndGame(g, 4, 900, 46000.5);
        NameHighScore(g, place, "Bob");
    });
    // Bob has no pause, so he runs to the end, insert and naming both, while Ann's copy stands
    // still.
    ASSERT_EQ(bob.Finish(), 0) << bob.text;
    ann.GoOn();
    ASSERT_EQ(ann.Finish(), 0) << ann.text;

    const HighScoreTable table = TableIn(folder);
    EXPECT_EQ(table[0].Name, "Bob");
    EXPECT_EQ(table[0].Score, 900);
    EXPECT_EQ(table[1].Name, "Ann");
    EXPECT_EQ(table[1].Score, 500);
    EXPECT_EQ(table[1].Level, 3);
    // Level 0 is a place without a game; an entry stored twice would show level 3 or 4 here.
    EXPECT_EQ(table[2].Level, 0) << "one entry was stored twice";
}

TEST(TwoCopies, HighScoresStoredAtTheSameMomentAllStayInScoreOrder) {
    TempFolder folder;
    // Two copies end five games each, all at once; the ten entries fill the table.
    std::vector<std::unique_ptr<CopyProcess>> copies;
    for (int copy = 0; copy < 2; ++copy) {
        // The loop variable copy is captured by value because the body needs its own number after
        // the loop has moved on.
        copies.push_back(std::make_unique<CopyProcess>([&folder, copy](CopyProcess& self) {
            GameState g = StateIn(folder);
            // Both copies stop here once they have started, so the time taken to start a process
            // does not keep their stores apart.
            self.Pause();
            for (int game = 0; game < 5; ++game) {
                // Copy 0 scores 1000 to 5000 and copy 1 scores 1001 to 5001. No two tie, so the
                // final order is known whichever copy stores first.
                const int32_t score = 1000 * (game + 1) + copy;  // all different
                const int place = EndGame(g, 2, score, 46000.0 + game);
                NameHighScore(g, place, "C" + std::to_string(copy) + "G" + std::to_string(game));
            }
        }));
    }
    // All copies must be waiting before the first is released, or one could finish its five games
    // before the other begins.
    for (auto& copy : copies) {
        ASSERT_TRUE(copy->WaitForPause());
    }
    for (auto& copy : copies) {
        copy->GoOn();
    }
    for (auto& copy : copies) {
        ASSERT_EQ(copy->Finish(), 0) << copy->text;
    }
    const HighScoreTable table = TableIn(folder);
    std::set<std::string> names;
    for (int i = 0; i < HighScorePlaces; ++i) {
        names.insert(table[i].Name);
        // Strictly greater, so the check fails for an entry out of order and also for one that
        // stands in two places.
        if (i > 0) {
            EXPECT_GT(table[i - 1].Score, table[i].Score) << "place " << i + 1;
        }
    }
    // Ten different names in ten places: no entry was lost and no name was given to two entries. A
    // remaining "Unknown" would be an entry whose name went elsewhere.
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(names.count("Unknown"), 0u);
    // Game 4 of copy 1 has the highest score, 1000 * 5 + 1 = 5001; game 0 of copy 0 has the
    // lowest, 1000 * 1 + 0 = 1000.
    EXPECT_EQ(table[0].Name, "C1G4");
    EXPECT_EQ(table[9].Name, "C0G0");
}

// Only the name varies. Two records built with one name have the same values in all fields set
// here, so a test can ask to drop "Old" with a new record instead of keeping the stored one.
SavedGameRecord Game(const std::string& name) {
    SavedGameRecord game;
    game.SaveName = name;
    game.MapSetName = "Caves";
    game.Score = 1200;
    game.LevelOffset = 0;
    game.LevelNumber = 2;
    game.Lives = 4;
    return game;
}

std::vector<std::string> SavedNames(const TempFolder& folder) {
    SavedGameList list;
    LoadSavedGames(folder.Path(), list);
    std::vector<std::string> names;
    for (const SavedGameRecord& game : list) {
        names.push_back(game.SaveName);
    }
    return names;
}

TEST(TwoCopies, GamesSavedFromTwoOpenSaveWindowsBothStay) {
    TempFolder folder;
    SavedGameList start;
    InsertSavedGame(start, Game("Old"));
    InsertSavedGame(start, Game("Kept"));
    WriteSavedGames(folder.Path(), start);
    // Both windows are open (each has read the list) before either saves;
    // A saves, then B saves, then A's player resumes "Old" (it leaves the file).
    std::vector<std::unique_ptr<CopyProcess>> copies;
    for (const char* name : {"Agame", "Bgame"}) {
        copies.push_back(std::make_unique<CopyProcess>([&folder, name](CopyProcess& self) {
            // The list read here goes out of date while the copy is paused. The store below is
            // given the folder and a separate list, so what it keeps of the other copy's games
            // cannot come from this one.
            SavedGameList shown;
            LoadSavedGames(folder.Path(), shown);
            self.Pause();
            SavedGameList now;
            if (!StoreSavedGame(folder.Path(), Game(name), now)) {
                throw std::runtime_error("the name was taken");
            }
            // Only A stops a second time, so the test must wait for A twice and release it twice,
            // while B runs through to its end.
            if (std::string(name) == "Agame") {
                self.Pause();
                // A last used this list for its own save, before B added "Bgame". Dropping "Old"
                // must not put that earlier state back in the file.
                if (!DropSavedGame(folder.Path(), Game("Old"), now)) {
                    throw std::runtime_error("the game to resume was gone");
                }
            }
        }));
    }
    ASSERT_TRUE(copies[0]->WaitForPause());
    ASSERT_TRUE(copies[1]->WaitForPause());
    copies[0]->GoOn();
    // Reaching the second pause proves that A's save is done, which makes B's save the later one.
    ASSERT_TRUE(copies[0]->WaitForPause());
    copies[1]->GoOn();
    ASSERT_EQ(copies[1]->Finish(), 0) << copies[1]->text;
    copies[0]->GoOn();
    ASSERT_EQ(copies[0]->Finish(), 0) << copies[0]->text;
    // The whole list is compared in order, so a missing, extra or misplaced name fails the test.
    EXPECT_EQ(SavedNames(folder), (std::vector<std::string>{"Agame", "Bgame", "Kept"}));
}

TEST(TwoCopies, ManyGamesSavedAtTheSameMomentAllStayAndANameIsTakenOnce) {
    TempFolder folder;
    constexpr int Each = 40;
    std::vector<std::unique_ptr<CopyProcess>> copies;
    for (int copy = 0; copy < 2; ++copy) {
        copies.push_back(std::make_unique<CopyProcess>([&folder, copy](CopyProcess& self) {
            self.Pause();
            for (int i = 0; i < Each; ++i) {
                SavedGameList now;
                // The copy's number is part of the name, as in "c0-7" and "c1-7", so a refusal
                // here cannot come from the other copy's games.
                if (!StoreSavedGame(folder.Path(), Game("c" + std::to_string(copy) + "-" + std::to_string(i)),
                                    now)) {
                    throw std::runtime_error("a name of this copy's own was taken");
                }
                // Both copies try the same name too: one of them gets it.
                StoreSavedGame(folder.Path(), Game("both-" + std::to_string(i)), now);
            }
        }));
    }
    for (auto& copy : copies) {
        ASSERT_TRUE(copy->WaitForPause());
    }
    for (auto& copy : copies) {
        copy->GoOn();
    }
    for (auto& copy : copies) {
        ASSERT_EQ(copy->Finish(), 0) << copy->text;
    }
    const std::vector<std::string> names = SavedNames(folder);
    // 40 names of each copy's own and 40 shared ones make 120.
    EXPECT_EQ(names.size(), static_cast<size_t>(3 * Each));
    // The count alone would also be right if one shared name were stored twice and another lost;
    // the set rules that out.
    const std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size()) << "a name was stored twice";
    // The 80 own names are looked up one by one. With 120 distinct names in all, the other 40 must
    // be the shared ones.
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < Each; ++i) {
            EXPECT_EQ(distinct.count("c" + std::to_string(copy) + "-" + std::to_string(i)), 1u);
        }
    }
}

OptionsRecord OptionsIn(const TempFolder& folder) {
    GameState g;
    g.ProgramFolder = folder.Path();
    LoadOptions(g);
    return g.Options;
}

TEST(TwoCopies, EachCopyKeepsTheSettingsItChangedAndNoMore) {
    // A turns the music on (Ctrl+M) and sets the speed; B turns the sound
    // off (Ctrl+S) and changes a key; both read the options before either stored.
    TempFolder folder;
    {
        GameState g;
        g.ProgramFolder = folder.Path();
        LoadOptions(g);  // the defaults: music off, sound on, speed 3
    }
    CopyProcess a([&folder](CopyProcess& self) {
        GameState g;
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        self.Pause();
        g.Options.MusicOn = true;
        SaveOptions(g);
        self.Pause();
        // This state last met the file before B stored, so its sound setting and keys are older
        // than those in the file. Saving the speed must not write them back.
        g.Options.GameSpeed = 5;
        SaveOptions(g);
    });
    CopyProcess b([&folder](CopyProcess& self) {
        GameState g;
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        self.Pause();
        g.Options.SoundOn = false;
        // A swap changes two bindings but leaves the set of key codes as it was, so the stored
        // keys can still be checked for damage below.
        std::swap(g.Options.Keys[0].KeyCode, g.Options.Keys[1].KeyCode);
        SaveOptions(g);
    });
    ASSERT_TRUE(a.WaitForPause());
    ASSERT_TRUE(b.WaitForPause());
    a.GoOn();
    // The stores now have a fixed order: A's music, B's sound and keys, A's speed.
    ASSERT_TRUE(a.WaitForPause());
    b.GoOn();
    ASSERT_EQ(b.Finish(), 0) << b.text;
    a.GoOn();
    ASSERT_EQ(a.Finish(), 0) << a.text;

    const OptionsRecord stored = OptionsIn(folder);
    EXPECT_TRUE(stored.MusicOn) << "A's Ctrl+M was undone";
    EXPECT_FALSE(stored.SoundOn) << "B's Ctrl+S was undone";
    EXPECT_EQ(stored.GameSpeed, 5);
    // Neither copy touched this setting, so it must still have the value it started with.
    EXPECT_FALSE(stored.FullScreen);
    EXPECT_FALSE(KeyBindingsAreDamaged(stored));
    OptionsRecord standard;
    SetDefaultKeyBindings(standard);
    EXPECT_EQ(stored.Keys[0].KeyCode, standard.Keys[1].KeyCode) << "B's keys were undone";
    EXPECT_EQ(stored.Keys[1].KeyCode, standard.Keys[0].KeyCode);
}

// The mark sets the column of the hero and of the treasure, so a test can recognise a level by its
// grid after it has moved. Marks that differ by a multiple of LevelCols would give equal grids.
LevelRecord LevelMarked(uint8_t mark, int32_t solveCount) {
    LevelRecord level;
    level.SolveCount = solveCount;
    level.Grid[15].fill(TileSolidFloor);
    level.Grid[14][mark % LevelCols] = TileHero;
    level.Grid[0][mark % LevelCols] = TileTreasure;
    return level;
}

void WriteSet(const TempFolder& folder, const std::vector<LevelRecord>& levels) {
    fs::create_directories(folder.Path() / "Level Maps");
    // A failed ASSERT leaves this function but not the test that called it.
    ASSERT_TRUE(RewriteMapSet(folder.Path(), "Caves", levels));
}

// Each call starts from a new GameState, as a separate solve would. Levels are numbered from 1, so
// level 2 is levels[1] in the loaded list.
void Solve(const TempFolder& folder, int32_t level) {
    GameState g;
    g.ProgramFolder = folder.Path();
    GameEvent event;
    event.Kind = GameEventKind::LevelSolved;
    event.Text = "Caves";
    event.Number = level;
    KeepSolvedLevel(g, event);
}

TEST(TwoCopies, SolvesAddedAtTheSameMomentAreAllCounted) {
    TempFolder folder;
    // The neighbours of level 2 have counts of their own, which show whether a solve was added to
    // the wrong level.
    WriteSet(folder, {LevelMarked(1, 0), LevelMarked(2, 5), LevelMarked(3, 1)});
    constexpr int Each = 30;
    std::vector<std::unique_ptr<CopyProcess>> copies;
    for (int copy = 0; copy < 2; ++copy) {
        copies.push_back(std::make_unique<CopyProcess>([&folder](CopyProcess& self) {
            self.Pause();
            for (int i = 0; i < Each; ++i) {
                Solve(folder, 2);
            }
        }));
    }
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
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].SolveCount, 0);
    // Two copies with 30 solves each raise the count from 5 to 65; a solve lost between a read and
    // a write would leave it lower.
    EXPECT_EQ(levels[1].SolveCount, 5 + 2 * Each);
    EXPECT_EQ(levels[2].SolveCount, 1);
}

TEST(TwoCopies, TheOrganizersDoneKeepsTheSolvesTheOtherCopyAdded) {
    // The organizer is open on a set of four; its player moves level 1 to
    // the end, deletes level 3 and resets the solved marks. Meanwhile the
    // other copy solves levels 1 and 2 and the designer adds a fifth level.
    TempFolder folder;
    WriteSet(folder, {LevelMarked(1, 3), LevelMarked(2, 0), LevelMarked(3, 1), LevelMarked(4, 7)});
    CopyProcess organizer([&folder](CopyProcess& self) {
        LevelPages pages;
        pages.Levels = LoadAllLevels(folder.Path(), "Caves");
        pages.SelectedLevel = 1;
        pages.MoveSelectedLevel(4);  // 2 3 4 1
        pages.SelectedLevel = 2;
        pages.DeleteSelectedLevel();  // 2 4 1
        // As the counts checked below show, a reset turns a solved level's count into 1 (3 and 7
        // here) and leaves level 2 at 0.
        pages.ResetSolveCounts();
        self.Pause();  // the player has yet to press Done
        // An empty string means that the write succeeded; any other text is the reason it failed.
        const std::string failure = WriteAllLevels(folder.Path(), "Caves", pages);
        if (!failure.empty()) {
            throw std::runtime_error(failure);
        }
    });
    ASSERT_TRUE(organizer.WaitForPause());
    CopyProcess player([&folder](CopyProcess&) {
        Solve(folder, 1);
        Solve(folder, 1);
        Solve(folder, 2);
        // The file still holds four levels at this point, so number 5 is one past its end.
        if (!SaveLevel(folder.Path(), "Caves", 5, LevelMarked(5, 0))) {
            throw std::runtime_error("the new level was not saved");
        }
    });
    ASSERT_EQ(player.Finish(), 0) << player.text;
    organizer.GoOn();
    ASSERT_EQ(organizer.Finish(), 0) << organizer.text;

    const std::vector<LevelRecord> levels = LoadAllLevels(folder.Path(), "Caves");
    // The organizer's order 2, 4, 1 comes first and the added level 5 follows.
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].Grid, LevelMarked(2, 0).Grid);
    EXPECT_EQ(levels[0].SolveCount, 1) << "the solve of level 2 was lost";
    EXPECT_EQ(levels[1].Grid, LevelMarked(4, 0).Grid);
    EXPECT_EQ(levels[1].SolveCount, 1) << "the reset was lost";
    EXPECT_EQ(levels[2].Grid, LevelMarked(1, 0).Grid);
    // The reset made the count 1, and the two solves stored meanwhile are added to it at the
    // level's new place.
    EXPECT_EQ(levels[2].SolveCount, 1 + 2) << "the solves of the moved level were lost";
    EXPECT_EQ(levels[3].Grid, LevelMarked(5, 0).Grid) << "the level the designer added was lost";
}

TEST(TwoCopies, ACopyThatWaitsLongSaysSoAndStoresOnceTheOtherIsDone) {
    TempFolder folder;
    {
        GameState g;
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
    }
    const fs::path file = OptionsPath(folder.Path());
    CopyProcess waiting([&folder, &file](CopyProcess& self) {
        // The notice pauses the copy, so the test can see that the wait was announced and look at
        // the file before the wait goes on.
        SetLockWaitNotice([&self, &file](const fs::path& about) {
            if (about != file) {
                throw std::runtime_error("the notice named " + about.string());
            }
            self.Pause();  // the notice is up
        });
        GameState g;
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        // The copy has read its options before the test takes the lock, so it is the save that
        // meets the lock.
        self.Pause();
        g.Options.FullScreen = true;
        SaveOptions(g);
    });
    ASSERT_TRUE(waiting.WaitForPause());
    auto lock = std::make_unique<StoreLock>(file);  // this copy is storing
    waiting.GoOn();
    // The text after the comma is evaluated only on failure: Finish runs first, then the copy's
    // output is shown.
    ASSERT_TRUE(waiting.WaitForPause()) << "the waiting copy said nothing: " << (waiting.Finish(), waiting.text);
    EXPECT_FALSE(OptionsIn(folder).FullScreen) << "stored while the lock was held";
    // The lock is released before the copy goes on, so it finds the lock free when the notice
    // returns.
    lock.reset();
    waiting.GoOn();
    ASSERT_EQ(waiting.Finish(), 0) << waiting.text;
    EXPECT_TRUE(OptionsIn(folder).FullScreen) << "the waiting copy gave up its setting";
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
// An ending signal while a window of the game is open: the window returns as
// if closed and the program ends without storing what the window was about
// to store. The name typed into the high score dialog is not written over
// the table, and no other store after the signal writes anything either.
#include <csignal>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "data/VaskelFileIO.h"
#include "data/VaskelHighScores.h"
#include "data/VaskelOptions.h"
#include "data/VaskelSavedGames.h"
#include "dialogs/VaskelNameEntry.h"
#include "session/VaskelRequests.h"
#include "shell/VaskelSignals.h"

namespace vaskel {
namespace {

std::vector<uint8_t> BytesOf(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes;
    ReadFileStart(file, 1 << 20, bytes);
    return bytes;
}

TEST(SignalDuringADialog, TheNameBeingTypedIsNotStoredAndNothingElseIs) {
    test::TempGameFolder folder;
    GameState g;
    g.ProgramFolder = folder.Path();
    g.Game.MapSetName = "Vaskel";
    LoadOptions(g);
    g.Game.LevelNumber = 4;
    g.Game.Score = 3000;
    const int place = InsertHighScore(g, 46000.5);
    ASSERT_EQ(place, 1);
    const std::filesystem::path table = HighScoresPath(g);
    const std::vector<uint8_t> tableBefore = BytesOf(table);
    const std::vector<uint8_t> optionsBefore = BytesOf(OptionsPath(g.ProgramFolder));
    ASSERT_FALSE(tableBefore.empty());

    bool signalled = false;
    {
        SignalWatch watch;
        ASSERT_TRUE(watch.IsActive());
        NameEntryWindow dialog(g);
        // The program's answer to the signal ends the open window's loop.
        QObject::connect(&watch, &SignalWatch::signalled, &dialog, [&dialog, &signalled](int) {
            signalled = true;
            dialog.reject();
        });
        QTimer::singleShot(0, &dialog, [&dialog]() {
            if (QLineEdit* edit = dialog.findChild<QLineEdit*>()) {
                edit->setText(QStringLiteral("Ann"));
            }
            ASSERT_EQ(std::raise(SIGTERM), 0);
        });
        // A window that never closes fails the test rather than hanging it.
        QTimer::singleShot(10000, &dialog, [&dialog]() { dialog.done(2); });
        g.NewHighScoreName = "Ann";  // what a careless game screen would store
        const int result = dialog.exec();
        ASSERT_TRUE(signalled) << "the signal did not reach the window, result " << result;
        // What the game screen does once the dialog returns.
        NameHighScore(g, place, g.NewHighScoreName);
        g.Options.MusicOn = !g.Options.MusicOn;
        SaveOptions(g);
        SavedGameList now;
        SavedGameRecord game;
        game.SaveName = "late";
        StoreSavedGame(g.ProgramFolder, game, now);
    }
    const bool held = StoresAreHeld();
    ReleaseStores();  // for whatever else runs in this process
    EXPECT_TRUE(held);
    EXPECT_EQ(BytesOf(table), tableBefore) << "the table was written after the signal";
    EXPECT_EQ(BytesOf(OptionsPath(g.ProgramFolder)), optionsBefore);
    EXPECT_FALSE(std::filesystem::exists(SavedGamesPath(g.ProgramFolder)));
}

}  // namespace
}  // namespace vaskel

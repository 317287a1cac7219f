// SPDX-License-Identifier: MIT
// An options file whose key bindings nobody can press: the game screen says
// once that the defaults are back, and the keys move the hero again.
#include <fstream>

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "shell/VaskelGameScreen.h"
#include "ui/VaskelCore.h"

namespace vaskel {
namespace {

TEST(DamagedKeyBindings, TheGameScreenSaysOnceThatTheDefaultsAreBack) {
    test::TempGameFolder folder;
    folder.WriteMapSet("Vaskel", {test::SmallLevel});
    // Every key 0: no key press means anything.
    std::vector<uint8_t> bytes(OptionsRecordSize, 0);
    bytes[1] = 1;
    bytes[4] = 3;
    std::ofstream(folder.Path() / "Vaskel.opt", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    GameState g;
    g.ProgramFolder = folder.Path();
    LoadOptions(g);
    QStringList notices;
    auto readNotice = [&notices](QWidget* notice) {
        if (auto* caption = notice->findChild<QLabel*>(QStringLiteral("captionLabel"))) {
            notices << caption->text();
        }
        notice->close();
    };
    test::WhenModal(readNotice);
    {
        GameScreen screen(g, false);
        screen.frameTimer.stop();
        screen.ShowScreen();
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 5000);
        EXPECT_EQ(notices.front(), QStringLiteral("Key bindings reset to the defaults"));
        EXPECT_EQ(KeyToCommand(g, 0, 37), cmdMoveLeft);
    }
    // A second game screen says nothing more.
    test::ModalCloser closer;
    {
        GameScreen screen(g, false);
        screen.frameTimer.stop();
        screen.ShowScreen();
        QTest::qWait(300);
    }
    EXPECT_EQ(closer.Closed(), 0);
}

}  // namespace
}  // namespace vaskel

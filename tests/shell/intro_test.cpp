// SPDX-License-Identifier: MIT
// The intro screen: options at start, the display-mode choice, Play and Exit.
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "shell/VaskelIntro.h"
#include "shell/VaskelGameScreen.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

// Drives the intro screen with mouse clicks, keys and controller commands, then checks the game
// state, the options file and which window is showing. The fixture points the state at a temporary
// program folder before a test creates its IntroScreen, because the constructor already works with
// the options file there. GoogleTest builds a new fixture for each test, so no choice carries over
// to the next. Tests that quit a game screen must deliver its deferred deletion themselves, since
// no event loop is running to do it.
struct IntroFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    IntroFixture() { g.ProgramFolder = folder.Path(); }
};

TEST_F(IntroFixture, NoOptionsFileGivesDefaultsAndWritesTheFile) {
    ASSERT_FALSE(std::filesystem::exists(OptionsPath(folder.Path())));
    IntroScreen intro(g);
    EXPECT_TRUE(std::filesystem::exists(OptionsPath(folder.Path())));
    // isHidden() reads the picture's own state. The intro has not been shown yet, so isVisible()
    // would be false for both pictures and prove nothing.
    EXPECT_EQ(intro.fullScreenPicture->isHidden(), !g.Options.FullScreen);
    // Exactly one of the two mode pictures is showing.
    EXPECT_NE(intro.fullScreenPicture->isHidden(), intro.windowedPicture->isHidden());
}

TEST_F(IntroFixture, ChoosingTheDisplayModeSavesIt) {
    IntroScreen intro(g);
    intro.show();
    // Start from windowed, whatever the default is.
    QTest::mouseClick(intro.windowedButton, Qt::LeftButton);
    ASSERT_FALSE(g.Options.FullScreen);
    // Byte 8 of the file holds the display mode: 0 for windowed, 1 for full screen.
    EXPECT_EQ(folder.ReadFile("Vaskel.opt").at(8), 0);

    // The mode already chosen changes nothing and writes nothing.
    std::filesystem::remove(OptionsPath(folder.Path()));
    // The file was removed just before, so its return would reveal a needless save.
    QTest::mouseClick(intro.windowedButton, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(OptionsPath(folder.Path())));

    QTest::mouseClick(intro.fullScreenButton, Qt::LeftButton);
    EXPECT_TRUE(g.Options.FullScreen);
    EXPECT_FALSE(intro.fullScreenPicture->isHidden());
    EXPECT_TRUE(intro.windowedPicture->isHidden());
    EXPECT_EQ(folder.ReadFile("Vaskel.opt").at(8), 1);

    QTest::mouseClick(intro.windowedButton, Qt::LeftButton);
    EXPECT_EQ(folder.ReadFile("Vaskel.opt").at(8), 0);
    EXPECT_TRUE(intro.fullScreenPicture->isHidden());
}

TEST_F(IntroFixture, IntroGetsItsOutlineWhenShown) {
    IntroScreen intro(g);
    intro.show();
    EXPECT_FALSE(intro.mask().contains(QPoint(0, 0)));
    // An empty mask contains no point at all, so the corner check alone would pass without an
    // outline; this one proves that a mask was set.
    EXPECT_TRUE(intro.mask().contains(QPoint(175, 150)));
}

TEST_F(IntroFixture, PlayOpensTheGameScreenAndQuitComesBack) {
    IntroScreen intro(g);
    intro.show();
    // Fixes the mode first, as the checks for a windowed screen of 640 x 480 must not depend on
    // the default.
    QTest::mouseClick(intro.windowedButton, Qt::LeftButton);
    // Speed 2 is a frame interval of 66 ms, checked on the new screen's timer below.
    g.Options.GameSpeed = 2;
    QTest::mouseClick(intro.playButton, Qt::LeftButton);
    GameScreen* screen = intro.Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(intro.isHidden());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->FullScreenMode());
    EXPECT_EQ(screen->frameTimer.interval(), 66);
    EXPECT_EQ(screen->size(), QSize(640, 480));
    EXPECT_EQ(g.Game.Status, GameStatus::None);
    EXPECT_EQ(g.Game.MapSetName, "Vaskel");

    // The quit button in GameStatus::None: back to the intro, the screen goes away.
    QPointer<GameScreen> watch(screen);
    // Picture coordinates inside button 7, which covers columns 15 to 49 and rows 420 to 453.
    screen->screenMouseUp(20, 430);
    EXPECT_TRUE(intro.isVisible());
    // Delivers the pending deletions, after which the QPointer turns null if the screen was really
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(intro.Screen(), nullptr);
}

TEST_F(IntroFixture, FullScreenChoiceAppliesFromTheNextPlay) {
    IntroScreen intro(g);
    intro.show();
    QTest::mouseClick(intro.fullScreenButton, Qt::LeftButton);
    QTest::mouseClick(intro.playButton, Qt::LeftButton);
    GameScreen* screen = intro.Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->FullScreenMode());
    // No outline on the full-screen picture.
    EXPECT_TRUE(screen->mask().isEmpty());
    // Button 7 is the quit button that other tests reach at (20, 430); calling its action directly
    // needs no position on the full-screen window.
    screen->ButtonAction(7);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What lights up for each choice: the lit picture of Play or Exit, or the
// frame round a display box.
void ExpectHighlight(const IntroScreen& intro, IntroChoice choice) {
    EXPECT_EQ(intro.Highlighted(), choice);
    // isVisible() is true only while the window itself is showing, so the intro must be shown
    // before this helper is called.
    EXPECT_EQ(intro.buttons->Highlight(intro.playButton)->isVisible(), choice == IntroChoice::Play);
    EXPECT_EQ(intro.buttons->Highlight(intro.exitButton)->isVisible(), choice == IntroChoice::Exit);
    const auto* frame = intro.findChild<QLabel*>(QStringLiteral("boxHighlight"));
    // A failure here leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(frame, nullptr);
    const bool onBox = choice == IntroChoice::FullScreen || choice == IntroChoice::Windowed;
    EXPECT_EQ(frame->isVisible(), onBox);
    if (onBox) {
        const PaintBox* box = choice == IntroChoice::FullScreen ? intro.fullScreenButton : intro.windowedButton;
        EXPECT_TRUE(frame->geometry().contains(box->geometry()));
    }
}

TEST_F(IntroFixture, KeysMoveTheHighlightAndChooseWithoutAMouse) {
    IntroScreen intro(g);
    intro.show();
    ExpectHighlight(intro, IntroChoice::Play);
    struct Step {
        Qt::Key Key;
        IntroChoice After;
    };
    // The choices form a ring: FullScreen, Windowed, Play, Exit. Up, Left and Backtab step back,
    // Down, Right and Tab step forward, and both ends wrap, as in Up from FullScreen to Exit. Each
    // row starts where the one before ended, beginning at Play, so the order of the rows matters.
    const Step steps[] = {
        {Qt::Key_Up, IntroChoice::Windowed},   {Qt::Key_Left, IntroChoice::FullScreen},
        {Qt::Key_Up, IntroChoice::Exit},       {Qt::Key_Down, IntroChoice::FullScreen},
        {Qt::Key_Tab, IntroChoice::Windowed},  {Qt::Key_Right, IntroChoice::Play},
        {Qt::Key_Backtab, IntroChoice::Windowed},
    };
    for (const Step& step : steps) {
        QTest::keyClick(&intro, step.Key);
        ExpectHighlight(intro, step.After);
    }
    // Return and Space choose the highlighted box, as a click does.
    QTest::keyClick(&intro, Qt::Key_Return);
    // The last step left Windowed highlighted, so Return chose that box.
    EXPECT_FALSE(g.Options.FullScreen);
    EXPECT_EQ(folder.ReadFile("Vaskel.opt").at(8), 0);
    // One step back from Windowed is FullScreen, which Space then chooses.
    QTest::keyClick(&intro, Qt::Key_Up);
    QTest::keyClick(&intro, Qt::Key_Space);
    EXPECT_TRUE(g.Options.FullScreen);
    EXPECT_FALSE(intro.fullScreenPicture->isHidden());
    EXPECT_EQ(folder.ReadFile("Vaskel.opt").at(8), 1);
    // Choosing a display mode by key does not start a game.
    EXPECT_EQ(intro.Screen(), nullptr);

    QTest::keyClick(&intro, Qt::Key_Escape);
    EXPECT_FALSE(intro.isVisible());
}

TEST_F(IntroFixture, ReturnOrAControllersStartPlays) {
    IntroScreen intro(g);
    intro.show();
    QTest::mouseClick(intro.windowedButton, Qt::LeftButton);
    QTest::keyClick(&intro, Qt::Key_Down);  // Exit lit...
    QTest::keyClick(&intro, Qt::Key_Up);    // ...and back to Play
    QTest::keyClick(&intro, Qt::Key_Return);
    QPointer<GameScreen> screen = intro.Screen();
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(intro.isHidden());
    // The controller steers the game while the game screen is up: the pad
    // does not move the hidden intro's highlight.
    intro.ControllerCommand(cmdMoveDown);
    // Had the hidden intro taken the command, the highlight would now be on Exit.
    EXPECT_EQ(intro.Highlighted(), IntroChoice::Play);

    screen->screenMouseUp(20, 430);  // quit: back to the intro
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(screen.isNull());
    ASSERT_TRUE(intro.isVisible());
    // The controller works the intro once it is the player's window again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&intro));
    intro.ControllerCommand(cmdMoveDown);
    ExpectHighlight(intro, IntroChoice::Exit);
    // Start opens the game screen although Exit is highlighted at this point.
    intro.ControllerCommand(cmdPause);  // Start
    ASSERT_NE(intro.Screen(), nullptr);
    EXPECT_FALSE(intro.Screen()->FullScreenMode());
    // Quits the second screen too, so that its deletion is delivered before the intro goes out of
    // scope.
    intro.Screen()->ButtonAction(7);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(IntroFixture, ExitClosesTheIntro) {
    IntroScreen intro(g);
    intro.show();
    QTest::mouseClick(intro.exitButton, Qt::LeftButton);
    EXPECT_FALSE(intro.isVisible());
}

}  // namespace
}  // namespace vaskel

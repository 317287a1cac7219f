// SPDX-License-Identifier: MIT
// How the program and its windows end and where they sit: the ending signals,
// the window manager's close, a game screen that vanishes, the places of the
// intro and game windows, the full-screen window and the measured frame rate.
#include <csignal>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "data/VaskelFileIO.h"
#include "shell/VaskelFrameRate.h"
#include "shell/VaskelIntro.h"
#include "shell/VaskelGameScreen.h"
#include "shell/VaskelSignals.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

void (*CurrentHandler(int number))(int) {
    struct sigaction action = {};
    sigaction(number, nullptr, &action);
    return action.sa_handler;
}

// Lets the event loop run until the watch has heard a signal, for at most
// five seconds.
bool WaitForSignal(const SignalWatch& watch) {
    QElapsedTimer clock;
    clock.start();
    while (watch.Received() == 0 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return watch.Received() != 0;
}

TEST(SignalWatch, SoundLibraryLeavesTheEndingSignalsAlone) {
    // Started here or by an earlier test: either way it has not taken them.
    SoundEffects effects;
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EQ(CurrentHandler(number), SIG_DFL) << number;
    }
}

TEST(SignalWatch, EachEndingSignalReachesTheEventLoopOnce) {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(number);
        ASSERT_EQ(CurrentHandler(number), SIG_DFL);
        {
            SignalWatch watch;
            ASSERT_TRUE(watch.IsActive());
            QSignalSpy spy(&watch, &SignalWatch::signalled);
            for (const int other : {SIGINT, SIGTERM, SIGHUP}) {
                EXPECT_NE(CurrentHandler(other), SIG_DFL);
            }
            // The handler only writes to the pipe: nothing is reported
            // before the event loop runs.
            ASSERT_EQ(raise(number), 0);
            EXPECT_EQ(spy.count(), 0);
            ASSERT_TRUE(WaitForSignal(watch));
            ASSERT_EQ(spy.count(), 1);
            EXPECT_EQ(spy.at(0).at(0).toInt(), number);
            // From now on nothing is stored while the program ends; the
            // stores are let go again so that later tests can write.
            EXPECT_TRUE(StoresAreHeld());
            ReleaseStores();
            // A second signal would meet the default action.
            for (const int other : {SIGINT, SIGTERM, SIGHUP}) {
                EXPECT_EQ(CurrentHandler(other), SIG_DFL);
            }
        }
        EXPECT_EQ(CurrentHandler(number), SIG_DFL);
    }
}

TEST(SignalWatch, OnlyOneWatchAtATimeAndItKeepsAndRestoresWhatWasBefore) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, nullptr);
    {
        SignalWatch first;
        SignalWatch second;
        EXPECT_TRUE(first.IsActive());
        EXPECT_FALSE(second.IsActive());
        EXPECT_NE(CurrentHandler(SIGTERM), SIG_DFL);
        // Ignored before (as under nohup): still ignored.
        EXPECT_EQ(CurrentHandler(SIGHUP), SIG_IGN);
    }
    EXPECT_EQ(CurrentHandler(SIGTERM), SIG_DFL);
    EXPECT_EQ(CurrentHandler(SIGHUP), SIG_IGN);
    ignore.sa_handler = SIG_DFL;
    sigaction(SIGHUP, &ignore, nullptr);
    SignalWatch again;
    EXPECT_TRUE(again.IsActive());
}

TEST(FrameRateMeter, ShowsTheTicksOfOneSecondAtEverySpeed) {
    for (const int interval : {100, 66, 40, 28, 20, 1000}) {
        SCOPED_TRACE(interval);
        FrameRateMeter meter;
        int64_t now = 0;
        int windows = 0;
        for (int tick = 0; tick < 5000 / interval + 1; ++tick, now += interval) {
            if (meter.Tick(now)) {
                ++windows;
                // The real rate, rounded: 10 at 100 ms, 15 at 66 ms, 36 at 28 ms.
                EXPECT_EQ(meter.Rate(), (1000 + interval / 2) / interval) << "at " << now;
            }
        }
        EXPECT_GE(windows, 4);
    }
}

TEST(FrameRateMeter, MeasuresAStallAndStartsAtZero) {
    FrameRateMeter meter;
    EXPECT_FALSE(meter.Tick(0));
    EXPECT_EQ(meter.Rate(), 0);
    EXPECT_FALSE(meter.Tick(100));
    EXPECT_FALSE(meter.Tick(200));
    // Three ticks, then nothing for almost three seconds.
    EXPECT_TRUE(meter.Tick(3000));
    EXPECT_EQ(meter.Rate(), 1);
    // A late timer (103 ms instead of 100) still counts ten a second.
    for (int i = 1; i < 10; ++i) {
        EXPECT_FALSE(meter.Tick(3000 + 103 * i));
    }
    EXPECT_TRUE(meter.Tick(3000 + 1030));
    EXPECT_EQ(meter.Rate(), 10);
}

struct EndFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;

    EndFixture() {
        folder.WriteMapSet("Vaskel", {test::SmallLevel});
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        g.Options.SoundOn = true;
        g.Options.MusicOn = false;
        g.Options.FullScreen = false;
        SaveOptions(g);
    }

    static QPoint Centred(const QSize& size) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        return QPoint(area.left() + (area.width() - size.width()) / 2,
                      area.top() + (area.height() - size.height()) / 2);
    }
};

TEST_F(EndFixture, IntroAndWindowedGameScreenSitExactlyInTheMiddle) {
    IntroScreen intro(g);
    intro.show();
    EXPECT_EQ(intro.frameGeometry().topLeft(), Centred(QSize(350, 300)));
    intro.playClicked();
    GameScreen* screen = intro.Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->frameGeometry().topLeft(), Centred(QSize(640, 480)));
    screen->ButtonAction(7);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(EndFixture, FullScreenWindowCoversTheWholeScreenOnTop) {
    GameScreen* screen = new GameScreen(g, true);
    screen->frameTimer.stop();
    screen->ShowScreen();
    EXPECT_EQ(screen->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(screen->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(screen->windowFlags().testFlag(Qt::FramelessWindowHint));
    delete screen;
}

TEST_F(EndFixture, WindowManagersCloseIsAnsweredAsTheQuitButton) {
    struct Case {
        GameStatus Status;
        bool Closes;
    };
    const Case cases[] = {
        {GameStatus::None, true},      {GameStatus::Loading, false},      {GameStatus::Ready, false},
        {GameStatus::Playing, false},  {GameStatus::DiggingLeft, false},  {GameStatus::DiggingRight, false},
        {GameStatus::Ending, false},   {GameStatus::Paused, false},       {GameStatus::GameOver, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Status));
        IntroScreen intro(g);
        intro.show();
        intro.playClicked();
        QPointer<GameScreen> screen = intro.Screen();
        ASSERT_FALSE(screen.isNull());
        screen->frameTimer.stop();
        g.Game.Status = c.Status;
        // Something else was heard last.
        PlaySoundEffect(g, SoundDigHole);
        QSignalSpy ending(&intro, &IntroScreen::programEnding);

        EXPECT_EQ(screen->close(), c.Closes);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(GameSoundEffects().LastPlayed(), c.Closes ? SoundButtonClick : SoundIllegalAction);
        EXPECT_EQ(screen.isNull(), c.Closes);
        EXPECT_EQ(intro.isVisible(), c.Closes);
        EXPECT_EQ(g.Game.Status, c.Status);
        EXPECT_EQ(ending.count(), 0);
        if (!screen.isNull()) {
            g.Game.Status = GameStatus::GameOver;
            screen->ButtonAction(7);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(EndFixture, ProgramEndsWhenTheGameScreenGoesWithoutTheIntro) {
    IntroScreen intro(g);
    intro.show();
    intro.playClicked();
    QSignalSpy ending(&intro, &IntroScreen::programEnding);

    // Quitting the usual way brings the intro back and ends nothing.
    intro.Screen()->ButtonAction(7);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(intro.Screen(), nullptr);
    EXPECT_EQ(ending.count(), 0);

    // A game screen destroyed under a running game leaves no window: the
    // program ends instead of running on unseen.
    intro.playClicked();
    ASSERT_NE(intro.Screen(), nullptr);
    g.Game.Status = GameStatus::Playing;
    delete intro.Screen();
    EXPECT_EQ(ending.count(), 1);
}

TEST_F(EndFixture, DisplayModeOfTheCommandLineHoldsForThisRunOnly) {
    const std::vector<uint8_t> stored = folder.ReadFile("Vaskel.opt");
    ASSERT_EQ(stored.at(8), 0);  // windowed is stored
    IntroScreen intro(g);
    intro.show();
    intro.ChooseDisplayModeForThisRun(true);
    EXPECT_FALSE(intro.fullScreenPicture->isHidden());
    EXPECT_TRUE(intro.windowedPicture->isHidden());
    intro.playClicked();
    ASSERT_NE(intro.Screen(), nullptr);
    EXPECT_TRUE(intro.Screen()->FullScreenMode());
    intro.Screen()->ButtonAction(7);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Nothing stored: the next run starts windowed again.
    EXPECT_EQ(folder.ReadFile("Vaskel.opt"), stored);
    EXPECT_FALSE(g.Options.FullScreen);

    // Clicking the mode the command line chose makes it the stored choice.
    QTest::mouseClick(intro.fullScreenButton, Qt::LeftButton);
    EXPECT_TRUE(g.Options.FullScreen);
    EXPECT_EQ(folder.ReadFile("Vaskel.opt").at(8), 1);
    QTest::mouseClick(intro.windowedButton, Qt::LeftButton);
    EXPECT_EQ(folder.ReadFile("Vaskel.opt"), stored);
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
// What the game screen shows is the 16-bit frame, pixel for pixel, in every
// tick of a game, windowed and full screen; and a tick repaints only the
// places where the picture changed.
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "shell/VaskelGameScreen.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"

namespace vaskel {
namespace {

// Adds up the window area that paint events cover.
struct PaintCounter : QObject {
    long Pixels = 0;
    int Events = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Events;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) {
                Pixels += static_cast<long>(r.width()) * r.height();
            }
        }
        return false;
    }
};

struct PresentFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    QPointer<GameScreen> screen;
    int mismatches = 0;

    PresentFixture() {
        folder.WriteMapSet("Vaskel", {test::SmallLevel, test::SmallLevel});
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        g.Options.SoundOn = true;
        g.Options.MusicOn = false;
        SaveOptions(g);
    }
    ~PresentFixture() override {
        delete screen.data();
        SetWindowScale(1.0);  // the dialogs of later tests are at 1x
    }

    void Open(bool fullScreen) {
        screen = new GameScreen(g, fullScreen);
        screen->frameTimer.stop();  // the test gives the ticks
        screen->TickOnlyWhenActive = false;
        screen->ShowScreen();
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // What the window shows now, as the screen holds it.
    QImage OnScreen() const {
        return QGuiApplication::primaryScreen()->grabWindow(screen->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    // One tick, then the window is compared with the 16-bit frame. On a
    // screen larger than the picture the full-screen picture is enlarged,
    // each window pixel showing the picture pixel under its centre.
    void TickAndCompare(const char* what, int tick) {
        screen->onFrameTimer();
        Settle();
        const QImage expected = screen->Drawing().Surface.convertToFormat(QImage::Format_RGB32);
        const QImage shown = OnScreen();
        const QRect target = screen->PictureRect();
        ASSERT_GE(shown.width(), target.right() + 1);
        ASSERT_GE(shown.height(), target.bottom() + 1);
        // The cut corners of the windowed screen are not part of the window.
        const QRegion window = screen->mask().isEmpty() ? QRegion(screen->rect()) : screen->mask();
        for (int y = 0; y < target.height(); ++y) {
            const int pictureY = (2 * y + 1) * ScreenHeight / (2 * target.height());
            const QRgb* want = reinterpret_cast<const QRgb*>(expected.constScanLine(pictureY));
            const QRgb* have = reinterpret_cast<const QRgb*>(shown.constScanLine(target.top() + y)) + target.left();
            for (int x = 0; x < target.width(); ++x) {
                const int pictureX = (2 * x + 1) * ScreenWidth / (2 * target.width());
                if ((want[pictureX] | 0xff000000u) != (have[x] | 0xff000000u) &&
                    window.contains(QPoint(target.left() + x, target.top() + y))) {
                    if (++mismatches <= 3) {
                        ADD_FAILURE() << what << " tick " << tick << ": window pixel (" << x << ", " << y
                                      << ") shows " << std::hex << have[x] << " instead of " << want[pictureX];
                    }
                    break;
                }
            }
        }
    }
    void Ticks(const char* what, int n) {
        for (int i = 0; i < n && mismatches == 0; ++i) {
            TickAndCompare(what, i);
        }
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(screen.data(), key, modifiers);
    }

    // A game through its stages: the wipe, the blinking hero, running and
    // digging, the mouse over the buttons, the music icon and overlays, a
    // pause, a death and its wipes, the game-over animation.
    void PlayAGame() {
        Ticks("no game", 3);
        screen->screenMouseMove(30, 70);  // highlight of the new-game button
        Ticks("highlight", 2);
        screen->screenMouseUp(30, 70);
        Ticks("wipe-in", 66);
        Ticks("ready", 20);
        Key(Qt::Key_Right);
        Ticks("running", 30);
        Key(Qt::Key_X);
        Ticks("digging", 40);
        screen->screenMouseMove(300, 300);
        Key(Qt::Key_Left);
        Ticks("back", 20);
        g.Game.ShowDiagnostics = true;
        Key(Qt::Key_M, Qt::ControlModifier);  // music on: icon and overlay
        Ticks("music", 5);
        Key(Qt::Key_Escape);
        Ticks("paused", 5);
        Key(Qt::Key_Escape);
        Key(Qt::Key_A, Qt::ControlModifier);  // give up this life
        Ticks("death", 140);
        screen->screenMouseUp(30, 180);  // end the game
        Ticks("game over", 60);
    }
};

TEST_F(PresentFixture, WindowedEveryFrameShownIsTheSixteenBitFrame) {
    test::ModalCloser closer;
    Open(false);
    PlayAGame();
    EXPECT_EQ(mismatches, 0);
}

TEST_F(PresentFixture, FullScreenEveryFrameShownIsTheSixteenBitFrame) {
    test::ModalCloser closer;
    Open(true);
    PlayAGame();
    EXPECT_EQ(mismatches, 0);
}

// A window at 2x, and a full screen filled at a scale between whole steps
// (800 x 600: 1.25x), show every frame as the 16-bit frame, each window pixel
// the picture pixel under its centre.
TEST_F(PresentFixture, ScaledEveryFrameShownIsTheSixteenBitFrame) {
    test::ModalCloser closer;
    Open(false);
    screen->resize(1280, 960);
    Settle();
    ASSERT_EQ(screen->PictureRect(), QRect(0, 0, 1280, 960));
    PlayAGame();
    EXPECT_EQ(mismatches, 0) << "2x window";
    delete screen.data();

    InitGameScreen(g);
    Open(true);
    screen->SetFill(true);
    Settle();
    const QRect filled = screen->PictureRect();
    ASSERT_EQ(filled, FullScreenPictureRect(screen->size(), screen->devicePixelRatioF(), true));
    ASSERT_NE(filled.width() % ScreenWidth, 0) << "a scale between whole steps";
    PlayAGame();
    EXPECT_EQ(mismatches, 0) << "filled full screen";
}

// At 2x a tick sends the changed places at 2x, not the frame.
TEST_F(PresentFixture, AScaledTickRepaintsOnlyWhatChanged) {
    Open(false);
    screen->resize(1280, 960);
    Settle();
    ASSERT_EQ(screen->WindowedScale(), 2);
    PaintCounter counter;
    screen->installEventFilter(&counter);
    screen->screenMouseUp(30, 70);
    for (int i = 0; i < 70; ++i) {
        screen->onFrameTimer();
        Settle();
    }
    Key(Qt::Key_Right);
    screen->onFrameTimer();
    Settle();
    counter.Pixels = 0;
    counter.Events = 0;
    screen->onFrameTimer();
    Settle();
    EXPECT_GT(counter.Events, 0);
    EXPECT_GT(counter.Pixels, 0);
    EXPECT_LT(counter.Pixels, 4 * 4 * CellWidth * CellHeight);
    screen->removeEventFilter(&counter);
}

TEST_F(PresentFixture, ATickRepaintsOnlyWhatChanged) {
    Open(false);
    PaintCounter counter;
    screen->installEventFilter(&counter);
    screen->screenMouseUp(30, 70);
    for (int i = 0; i < 70; ++i) {
        screen->onFrameTimer();
        Settle();
    }
    Key(Qt::Key_Right);
    screen->onFrameTimer();
    Settle();
    // A tick of play: the hero's and the guard's places, not the frame.
    counter.Pixels = 0;
    counter.Events = 0;
    screen->onFrameTimer();
    Settle();
    EXPECT_GT(counter.Events, 0);
    EXPECT_GT(counter.Pixels, 0);
    EXPECT_LT(counter.Pixels, 4 * CellWidth * CellHeight);
    // A paused game with nothing moving: nothing to repaint.
    Key(Qt::Key_Escape);
    screen->onFrameTimer();
    Settle();
    counter.Pixels = 0;
    counter.Events = 0;
    for (int i = 0; i < 5; ++i) {
        screen->onFrameTimer();
        Settle();
    }
    EXPECT_EQ(counter.Pixels, 0);
    // Uncovering the window repaints it whole (but for its cut corners).
    screen->repaint();
    long whole = 0;
    for (const QRect& r : screen->mask().isEmpty() ? QRegion(screen->rect()) : screen->mask()) {
        whole += static_cast<long>(r.width()) * r.height();
    }
    EXPECT_EQ(counter.Pixels, whole);
    EXPECT_GT(whole, ScreenWidth * ScreenHeight * 99L / 100);
    screen->removeEventFilter(&counter);
}

TEST_F(PresentFixture, ATickOfTheWipeRepaintsTheCirclesEdgeNotThePlayField) {
    Open(false);
    PaintCounter counter;
    screen->installEventFilter(&counter);
    screen->screenMouseUp(30, 70);  // a new game opens with the wipe
    // Halfway: the circle is wider than half the play field.
    for (int i = 0; i < 200 && g.Game.WipeSize < 400; ++i) {
        screen->onFrameTimer();
        Settle();
    }
    ASSERT_EQ(g.Game.Status, GameStatus::Loading);
    counter.Pixels = 0;
    screen->onFrameTimer();
    Settle();
    const long field = static_cast<long>(PlayFieldWidth) * PlayFieldHeight;
    EXPECT_GT(counter.Pixels, 0);
    EXPECT_LT(counter.Pixels, field / 4);
    screen->removeEventFilter(&counter);
}

}  // namespace
}  // namespace vaskel

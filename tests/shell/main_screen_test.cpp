// SPDX-License-Identifier: MIT
// The game screen as a window: buttons, keys, pause, speed, quitting, the
// frame loop and the way to the high score table.
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "dialogs/VaskelHighScores.h"
#include "dialogs/VaskelNameEntry.h"
#include "shell/VaskelGameScreen.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

struct ScreenFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    QPointer<GameScreen> screen;

    ScreenFixture() {
        folder.WriteMapSet("Vaskel", {test::SmallLevel, test::SmallLevel});
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        g.Options.SoundOn = true;
        g.Options.MusicOn = false;
        g.Options.GameSpeed = 3;
        SaveOptions(g);
        Open(false);
    }
    ~ScreenFixture() override {
        delete screen.data();
        SetWindowScale(1.0);  // the dialogs of later tests are at 1x
    }

    void Open(bool fullScreen) {
        delete screen.data();
        screen = new GameScreen(g, fullScreen);
        screen->frameTimer.stop();  // the test gives the ticks
        screen->TickOnlyWhenActive = false;
        screen->ShowScreen();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            screen->onFrameTimer();
        }
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(screen.data(), key, modifiers);
    }
    // A new game by its button, through the wipe to GameStatus::Ready.
    void StartReady() {
        screen->screenMouseUp(30, 70);
        ASSERT_EQ(g.Game.Status, GameStatus::Loading);
        Ticks(64);
        ASSERT_EQ(g.Game.Status, GameStatus::Ready);
    }
};

TEST_F(ScreenFixture, FreshScreenWaitsWithoutAGame) {
    Ticks(3);
    EXPECT_EQ(g.Game.Status, GameStatus::None);
    EXPECT_EQ(g.Game.MapSetName, "Vaskel");
    EXPECT_EQ(g.Game.LevelNumber, 0);
    EXPECT_EQ(g.Carrier, static_cast<EventCarrier*>(screen.data()));
    // No floor line before a game.
    EXPECT_NE(test::PixelAt(screen->Drawing().Surface, 300, 425), test::Through565(qRgb(36, 201, 248)));
    // Windowed: the cut-corner outline.
    EXPECT_FALSE(screen->mask().contains(QPoint(0, 0)));
}

TEST_F(ScreenFixture, NewGameButtonCoversItsRectangleOnly) {
    screen->screenMouseUp(51, 94);
    screen->screenMouseUp(50, 95);
    screen->screenMouseUp(14, 60);
    EXPECT_EQ(g.Game.Status, GameStatus::None);
    screen->screenMouseUp(50, 94);
    EXPECT_EQ(g.Game.Status, GameStatus::Loading);
    EXPECT_EQ(g.Game.Lives, 5);
    EXPECT_EQ(g.Game.LevelNumber, 1);
    EXPECT_EQ(screen->Effects().LastPlayed(), SoundStartGame);
}

// F2 and a controller's Start begin a game while none runs; in a game they
// are what they always were (F2 no command, so it stops the hero; Start the
// pause), and F2 given to a command is that command.
TEST_F(ScreenFixture, F2OrAControllersStartBeginsAGameWhileNoneRuns) {
    Key(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(g.Game.Status, GameStatus::None) << "Shift+F2 is not F2";
    Key(Qt::Key_F2);
    EXPECT_EQ(g.Game.Status, GameStatus::Loading);
    EXPECT_EQ(screen->Effects().LastPlayed(), SoundStartGame);
    Ticks(64);
    Key(Qt::Key_Right);
    ASSERT_EQ(g.Game.Status, GameStatus::Playing);
    const int lives = g.Game.Lives;
    Key(Qt::Key_F2);
    EXPECT_EQ(g.Game.Status, GameStatus::Playing);
    EXPECT_EQ(g.Game.Hero.Command, HeroCommand::Stop);
    EXPECT_EQ(g.Game.Lives, lives);
    screen->GiveCommand(cmdPause);
    EXPECT_EQ(g.Game.Status, GameStatus::Paused);

    {
        test::ModalCloser closer;  // the name entry and the table
        screen->screenMouseUp(30, 190);  // end the game
    }
    ASSERT_EQ(g.Game.Status, GameStatus::GameOver);
    screen->GiveCommand(cmdPause);
    EXPECT_EQ(g.Game.Status, GameStatus::Loading);
    EXPECT_EQ(g.Game.Lives, 5);

    // F2 given to ending the game: it begins none.
    Open(false);
    ASSERT_EQ(g.Game.Status, GameStatus::None);
    KeyBinding f2;
    f2.KeyCode = 113;  // F2
    g.Options.Keys[cmdEndGame - 1] = f2;
    Key(Qt::Key_F2);
    EXPECT_EQ(g.Game.Status, GameStatus::None);
}

// The player made F10 the new-game key: it begins a game while none runs,
// and in a game it is a key without a command, opening no Extras menu. F2
// begins nothing any more.
TEST_F(ScreenFixture, ANewGameKeyOnF10TakesItFromTheExtrasMenu) {
    g.NewGameKey = KeyBinding{0, 0, 121};  // F10
    Key(Qt::Key_F2);
    EXPECT_EQ(g.Game.Status, GameStatus::None);
    Key(Qt::Key_F10);
    EXPECT_EQ(g.Game.Status, GameStatus::Loading);
    Ticks(64);
    Key(Qt::Key_Right);
    ASSERT_EQ(g.Game.Status, GameStatus::Playing);
    test::ModalCloser closer;  // the Extras menu, were it opened
    Key(Qt::Key_F10);
    EXPECT_EQ(closer.Closed(), 0);
    EXPECT_EQ(g.Game.Status, GameStatus::Playing);
    EXPECT_EQ(g.Game.Hero.Command, HeroCommand::Stop);
}

TEST_F(ScreenFixture, WipeOpensInSixtyFourTicksThenTheHeroBlinks) {
    screen->screenMouseUp(30, 70);
    Ticks(63);
    EXPECT_EQ(g.Game.Status, GameStatus::Loading);
    Ticks(1);
    EXPECT_EQ(g.Game.Status, GameStatus::Ready);
    // Guards stand still while the hero waits.
    const GuardRecord guard = g.Game.Guards[0];
    bool sawHidden = false;
    bool sawShown = false;
    for (int i = 0; i < 40; ++i) {
        Ticks(1);
        (g.Game.HeroVisible ? sawShown : sawHidden) = true;
    }
    EXPECT_TRUE(sawHidden && sawShown);
    EXPECT_EQ(g.Game.Guards[0].X, guard.X);
    EXPECT_EQ(g.Game.Guards[0].Y, guard.Y);
}

TEST_F(ScreenFixture, DigKeyStartsPlayAndIsCarriedOut) {
    StartReady();
    Key(Qt::Key_Z);
    EXPECT_EQ(g.Game.Status, GameStatus::Playing);
    EXPECT_EQ(g.Game.Hero.Command, HeroCommand::DigLeft);
    // Shift alone (no command) stops the hero.
    Key(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(g.Game.Hero.Command, HeroCommand::Stop);
    Key(Qt::Key_Right);
    EXPECT_EQ(g.Game.Hero.Command, HeroCommand::Right);
    const int x = g.Game.Hero.X;
    Ticks(10);
    EXPECT_GT(g.Game.Hero.X, x);
}

TEST_F(ScreenFixture, PauseKeyAndPauseButtonFollowTheirOwnRules) {
    StartReady();
    Key(Qt::Key_Escape);  // the pause key does nothing while the hero waits
    EXPECT_EQ(g.Game.Status, GameStatus::Ready);
    screen->screenMouseUp(30, 130);  // the pause button does
    EXPECT_EQ(g.Game.Status, GameStatus::Paused);
    screen->screenMouseUp(30, 130);
    EXPECT_EQ(g.Game.Status, GameStatus::Ready);

    Key(Qt::Key_Right);
    ASSERT_EQ(g.Game.Status, GameStatus::Playing);
    Key(Qt::Key_Escape);
    EXPECT_EQ(g.Game.Status, GameStatus::Paused);
    const int x = g.Game.Hero.X;
    const int score = g.Game.Score;
    Ticks(20);
    EXPECT_EQ(g.Game.Hero.X, x);  // nothing moves while paused
    EXPECT_EQ(g.Game.Score, score);
    Key(Qt::Key_Escape);
    EXPECT_EQ(g.Game.Status, GameStatus::Playing);
}

TEST_F(ScreenFixture, SpeedKeysStepTheFrameIntervalAndSaveOnlyChanges) {
    struct SpeedCase {
        int Start;
        Qt::Key Key;
        int Speed;
        int Interval;
        bool Saved;
    };
    const SpeedCase cases[] = {
        {3, Qt::Key_Plus, 4, 28, true},  {4, Qt::Key_Plus, 5, 20, true}, {5, Qt::Key_Plus, 5, 20, false},
        {3, Qt::Key_Minus, 2, 66, true}, {2, Qt::Key_Minus, 1, 100, true}, {1, Qt::Key_Minus, 1, 100, false},
    };
    for (const SpeedCase& c : cases) {
        g.Options.GameSpeed = c.Start;
        SaveOptions(g);
        std::filesystem::remove(OptionsPath(folder.Path()));
        Key(c.Key, Qt::KeypadModifier);
        EXPECT_EQ(g.Options.GameSpeed, c.Speed);
        EXPECT_EQ(screen->frameTimer.interval(), c.Interval);
        ASSERT_EQ(std::filesystem::exists(OptionsPath(folder.Path())), c.Saved);
        if (c.Saved) {
            EXPECT_EQ(folder.ReadFile("Vaskel.opt").at(4), c.Speed);
        }
    }
}

TEST_F(ScreenFixture, QuitIsRefusedWhileAGameRuns) {
    StartReady();
    Key(Qt::Key_Right);
    bool quit = false;
    QObject::connect(screen.data(), &GameScreen::quitToIntro, [&quit]() { quit = true; });
    screen->screenMouseUp(30, 430);
    EXPECT_FALSE(quit);
    EXPECT_EQ(screen->Effects().LastPlayed(), SoundIllegalAction);
    EXPECT_EQ(g.Game.Status, GameStatus::Playing);
    // The window manager's close button is ignored as well.
    EXPECT_FALSE(screen->close());
    EXPECT_TRUE(screen->isVisible());

    // After the end of the game both ways lead back to the intro.
    g.Game.Score = 250;  // a game with points: its name is asked
    test::ModalCloser closer;
    screen->screenMouseUp(30, 190);  // end game button
    EXPECT_EQ(closer.Closed(), 2);   // the name and the table
    EXPECT_EQ(g.Game.Status, GameStatus::GameOver);
    EXPECT_TRUE(screen->close());
    EXPECT_TRUE(quit);
}

TEST_F(ScreenFixture, EndGameButtonIsIllegalWithoutAGame) {
    screen->screenMouseUp(30, 190);
    EXPECT_EQ(g.Game.Status, GameStatus::None);
    EXPECT_EQ(screen->Effects().LastPlayed(), SoundIllegalAction);
}

TEST_F(ScreenFixture, SoundAndMusicButtonsSwitchAndSave) {
    screen->screenMouseUp(30, 310);
    EXPECT_FALSE(g.Options.SoundOn);
    EXPECT_EQ(folder.ReadFile("Vaskel.opt").at(1), 0);
    screen->screenMouseUp(30, 250);
    EXPECT_TRUE(g.Options.MusicOn);
    EXPECT_EQ(folder.ReadFile("Vaskel.opt").at(0), 1);
    screen->screenMouseUp(30, 250);
    EXPECT_FALSE(g.Options.MusicOn);
    EXPECT_EQ(folder.ReadFile("Vaskel.opt").at(0), 0);
}

TEST_F(ScreenFixture, IllegalActionWithSoundOffIsATwoSecondNotice) {
    g.Options.SoundOn = false;
    QString shown;
    test::WhenModal([&shown](QWidget* notice) {
        if (QLabel* label = notice->findChild<QLabel*>("captionLabel")) {
            shown = label->text();
            EXPECT_EQ(notice->width(), label->width() + 40);
            EXPECT_EQ(notice->height(), label->height() + 30);
        }
    });
    QElapsedTimer clock;
    clock.start();
    screen->screenMouseUp(30, 190);  // end game without a game
    EXPECT_EQ(shown, "Illegal action");
    EXPECT_GE(clock.elapsed(), 1900);
}

TEST_F(ScreenFixture, HotButtonFollowsTheMouse) {
    screen->screenMouseMove(30, 130);
    EXPECT_EQ(g.Game.HotButton, 2);
    screen->screenMouseMove(30, 455);
    EXPECT_EQ(g.Game.HotButton, 0);
    screen->screenMouseMove(15, 454);
    EXPECT_EQ(g.Game.HotButton, 7);
    screen->screenMouseMove(300, 300);
    EXPECT_EQ(g.Game.HotButton, 0);
}

TEST_F(ScreenFixture, WindowedScreenIsDraggedFullScreenIsNot) {
    const QPoint start = screen->pos();
    screen->screenMouseDown(300, 200);
    EXPECT_TRUE(screen->Dragging());
    screen->screenMouseMove(310, 205);
    EXPECT_EQ(screen->pos(), start + QPoint(10, 5));
    screen->screenMouseUp(310, 205);
    EXPECT_FALSE(screen->Dragging());

    Open(true);
    const QPoint fullStart = screen->pos();
    screen->screenMouseDown(300, 200);
    EXPECT_FALSE(screen->Dragging());
    screen->screenMouseMove(310, 205);
    EXPECT_EQ(screen->pos(), fullStart);
}

TEST_F(ScreenFixture, CheatsCostTheHighScoreAndNeedAGame) {
    StartReady();
    Key(Qt::Key_Right);
    ASSERT_TRUE(g.Game.HighScoreEligible);
    Key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(g.Game.Lives, 6);
    EXPECT_FALSE(g.Game.HighScoreEligible);
    test::ModalCloser closer;
    screen->screenMouseUp(30, 190);
    EXPECT_EQ(closer.Closed(), 0);  // no high score for a game with cheats
    ASSERT_EQ(g.Game.Status, GameStatus::GameOver);
    Key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(g.Game.Lives, 6);
}

TEST_F(ScreenFixture, EndedGameAsksForTheNameAndShowsTheTable) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    StartReady();
    QString tableName;
    QString tableDate;
    QString mapSetLine;
    test::WhenModal([&](QWidget* modal) {
        auto* entry = qobject_cast<NameEntryWindow*>(modal);
        ASSERT_NE(entry, nullptr);
        test::WhenModal([&](QWidget* second) {
            auto* table = qobject_cast<HighScoresWindow*>(second);
            ASSERT_NE(table, nullptr);
            tableName = table->NameLabels[0]->text();
            tableDate = table->DateLabels[0]->text();
            mapSetLine = table->levelMapSetLabel->text();
            EXPECT_EQ(table->NameLabels[1]->text(), "");
            QTest::mouseClick(table->doneButton, Qt::LeftButton);
        });
        QTest::keyClicks(entry->nameEdit, "Ann");
        QTest::keyClick(entry->nameEdit, Qt::Key_Return);
    });
    g.Game.Score = 250;  // a game with points enters the table
    Key(Qt::Key_R, Qt::ControlModifier);  // end the game
    EXPECT_EQ(g.Game.Status, GameStatus::GameOver);
    EXPECT_EQ(tableName, "Ann");
    EXPECT_EQ(mapSetLine, "Level Map Set : Vaskel");
    EXPECT_EQ(tableDate.toStdString(), FormatDate(CurrentDateTime()));
    const std::vector<uint8_t> file = folder.ReadFile("High Scores/Vaskel.ten");
    ASSERT_EQ(file.size(), 400u);
    EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 4), "Ann");
}

TEST_F(ScreenFixture, FileErrorOfAnActionIsReportedAndTheGameGoesOn) {
    std::filesystem::remove(MapSetPath(folder.Path(), "Vaskel"));
    QString report;
    test::WhenModal([&report](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        report = box->text();
        box->accept();
    });
    screen->screenMouseUp(30, 70);
    EXPECT_FALSE(report.isEmpty());
    EXPECT_EQ(g.Game.Status, GameStatus::None);
    Ticks(2);
    EXPECT_EQ(g.Game.Status, GameStatus::None);
}

TEST_F(ScreenFixture, FrameLoopDrawsTheGameOnTheScreen) {
    StartReady();
    Ticks(1);
    const QImage& surface = screen->Drawing().Surface;
    // The floor line is there once a game runs.
    EXPECT_EQ(test::PixelAt(surface, 71, 420), test::Through565(qRgb(36, 201, 248)));
    EXPECT_EQ(test::PixelAt(surface, 630, 430), test::Through565(qRgb(36, 201, 248)));
    // The window shows what the frame loop composed.
    screen->repaint();
    const QImage shown = screen->grab().toImage();
    EXPECT_EQ(shown.pixel(71, 420) | 0xFF000000u, test::PixelAt(surface, 71, 420));
    EXPECT_EQ(shown.pixel(300, 200) | 0xFF000000u, test::PixelAt(surface, 300, 200));
}

}  // namespace
}  // namespace vaskel

namespace vaskel {
namespace {

TEST_F(ScreenFixture, FullScreenKeepsTheShapeInWholeSteps) {
    Open(true);
    screen->resize(1920, 1080);
    QRect r = screen->PictureRect();
    EXPECT_EQ(r, QRect(320, 60, 1280, 960));  // two times, black borders around
    EXPECT_EQ(screen->ToClient(QPointF(320 + 2 * 30, 60 + 2 * 70)), QPoint(30, 70));
    screen->resize(1024, 768);
    EXPECT_EQ(screen->PictureRect(), QRect(192, 144, 640, 480));
    // Smaller than the picture: shrunk to fit, still 4:3.
    screen->resize(320, 400);
    r = screen->PictureRect();
    EXPECT_EQ(r.width(), 320);
    EXPECT_EQ(r.height(), 240);
    EXPECT_EQ(r.top(), 80);
    // A click in full screen reaches the button under it.
    screen->resize(1920, 1080);
    QTest::mouseRelease(screen.data(), Qt::LeftButton, Qt::NoModifier, QPoint(320 + 2 * 30, 60 + 2 * 70));
    EXPECT_EQ(g.Game.Status, GameStatus::Loading);
}

}  // namespace
}  // namespace vaskel

namespace vaskel {
namespace {

TEST_F(ScreenFixture, FrameTimerDrivesTheGameWhileTheProgramIsActive) {
    screen->TickOnlyWhenActive = true;
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.data()));
    screen->screenMouseUp(30, 70);
    ASSERT_EQ(g.Game.Status, GameStatus::Loading);
    screen->frameTimer.setInterval(5);
    screen->frameTimer.start();
    QTRY_VERIFY_WITH_TIMEOUT(g.Game.Status == GameStatus::Ready, 5000);
    screen->frameTimer.stop();
    EXPECT_GT(g.Game.WipeSize, 640);
}

}  // namespace
}  // namespace vaskel

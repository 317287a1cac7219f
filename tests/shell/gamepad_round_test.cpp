// SPDX-License-Identifier: MIT
// A whole round of the game with a controller alone: Start plays from the
// intro and begins a game, the pad runs the hero to the chest and back, X
// digs, Start pauses and goes on, Back ends the game, A takes the name the
// box shows, B closes the table, Y opens the Extras menu, whose High Scores
// and Close the pad and A reach. The controller is SDL's own virtual one,
// which exists only inside the process that made it, so the round is played
// here, in the test's process, with the game's real windows (on Qt's
// offscreen platform, or Xvfb); the table the game stores is read back byte
// for byte.
#include <functional>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "data/VaskelDate.h"
#include "data/VaskelHighScores.h"
#include "shell/VaskelGameScreen.h"
#include "shell/VaskelGamepad.h"
#include "shell/VaskelIntro.h"

namespace vaskel {
namespace {

// The hero on a floor of bricks with a chest six cells to his right; no
// guard, so that nothing but the controller decides how the round goes.
const char* const ChestLevel =
    "\n\n\n\n\n\n\n\n\n\n\n\n\n"
    "..P...$.....................\n"
    "############################\n"
    "============================\n";

// One step of the round: once the condition holds, the action.
struct Step {
    const char* what;
    std::function<bool()> ready;
    std::function<void()> act;
};

TEST(GamepadAlone, PlaysARoundThroughEveryWindow) {
    test::TempGameFolder folder;
    folder.WriteMapSet("Vaskel", {ChestLevel, ChestLevel});
    GameState g;
    g.ProgramFolder = folder.Path();
    IntroScreen intro(g);
    intro.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&intro));
    Gamepad* pad = intro.findChild<Gamepad*>();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->IsAvailable());
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) {
        GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    const double before = CurrentDateTime();

    // A button is held until the controller's watch has read it (every
    // button gives a command, cmdNone at least), then let go.
    SDL_GameControllerButton held = SDL_CONTROLLER_BUTTON_INVALID;
    QObject::connect(pad, &Gamepad::command, [joystick, &held](int) {
        if (held != SDL_CONTROLLER_BUTTON_INVALID) {
            SDL_JoystickSetVirtualButton(joystick, held, SDL_RELEASED);
            held = SDL_CONTROLLER_BUTTON_INVALID;
        }
    });
    auto press = [joystick, &held](SDL_GameControllerButton button) {
        held = button;
        SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED);
    };
    auto modalIs = [](const char* name) {
        return [name]() {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal->isVisible() && modal->objectName() == name;
        };
    };
    auto noModal = []() { return QApplication::activeModalWidget() == nullptr; };
    auto lit = [](const char* picture) {
        return [picture]() {
            QWidget* modal = QApplication::activeModalWidget();
            const QLabel* light = modal ? modal->findChild<QLabel*>(picture) : nullptr;
            return light && light->isVisible();
        };
    };
    GameScreen* screen = nullptr;
    int heroXWhenTurned = 0;
    bool sawPause = false;
    bool tableShown = false;
    QString nameShown = QStringLiteral("(no name box)");
    const std::vector<Step> steps = {
        {"the controller is there", [pad]() { return pad->OpenControllers() == 1; },
         [&]() { press(SDL_CONTROLLER_BUTTON_START); }},
        {"Start played", [&]() { return intro.Screen() && intro.Screen()->isVisible(); },
         [&]() {
             screen = intro.Screen();
             // The frames run whether or not the offscreen platform calls
             // the program active.
             screen->TickOnlyWhenActive = false;
         }},
        {"the game screen is the player's window",
         [&]() {
             return QGuiApplication::applicationState() == Qt::ApplicationActive && screen->isActiveWindow();
         },
         [&]() { press(SDL_CONTROLLER_BUTTON_START); }},
        {"Start began a game", [&]() { return g.Game.Status == GameStatus::Ready; },
         [&]() { press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }},
        {"the pad ran the hero to the chest", [&]() { return g.Game.TreasureLeft == 0; },
         [&]() {
             heroXWhenTurned = g.Game.Hero.X;
             press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
         }},
        {"the pad turned the hero", [&]() { return g.Game.Hero.X < heroXWhenTurned; },
         [&]() { press(SDL_CONTROLLER_BUTTON_X); }},
        {"X dug a hole", [&]() { return !g.Game.Holes.empty(); }, [&]() { press(SDL_CONTROLLER_BUTTON_START); }},
        {"Start paused", [&]() { return g.Game.Status == GameStatus::Paused; },
         [&]() {
             sawPause = true;
             press(SDL_CONTROLLER_BUTTON_START);
         }},
        {"Start went on",
         [&]() { return g.Game.Status != GameStatus::Paused && g.Game.Status != GameStatus::GameOver; },
         [&]() { press(SDL_CONTROLLER_BUTTON_BACK); }},
        {"Back ended the game: the name is asked", modalIs("nameEntryWindow"),
         [&]() {
             const QLineEdit* box = QApplication::activeModalWidget()->findChild<QLineEdit*>("nameEdit");
             nameShown = box ? box->text() : QStringLiteral("(no name edit)");
             press(SDL_CONTROLLER_BUTTON_A);
         }},
        {"A took the name: the table", modalIs("highScoresWindow"), [&]() { press(SDL_CONTROLLER_BUTTON_B); }},
        {"B closed the table", noModal, [&]() { press(SDL_CONTROLLER_BUTTON_Y); }},
        {"Y opened the menu", modalIs("extrasMenu"), [&]() { press(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }},
        {"the first button lit", lit("loadGamePicture"), [&]() { press(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }},
        {"Close lit", lit("closePicture"), [&]() { press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }},
        {"High Scores lit", lit("highScoresPicture"), [&]() { press(SDL_CONTROLLER_BUTTON_A); }},
        {"A opened the table from the menu", modalIs("highScoresWindow"),
         [&]() {
             tableShown = true;
             press(SDL_CONTROLLER_BUTTON_B);
         }},
        {"B went back to the menu", modalIs("extrasMenu"), [&]() { press(SDL_CONTROLLER_BUTTON_DPAD_LEFT); }},
        {"Close lit again", lit("closePicture"), [&]() { press(SDL_CONTROLLER_BUTTON_A); }},
        {"A closed the menu", noModal, []() {}},
    };
    size_t next = 0;
    QTimer script;
    script.setInterval(100);
    QObject::connect(&script, &QTimer::timeout, [&]() {
        if (next < steps.size() && steps[next].ready()) {
            steps[next].act();
            ++next;
        }
    });
    script.start();
    // Should a step never come, the windows still open are closed one by
    // one (each closes when the loop that waits for it is back), so that the
    // test ends and says which step it waited for.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&watchdog]() {
        watchdog.setInterval(200);
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            modal->reject();
        }
    });
    watchdog.start(60000);
    const bool done = QTest::qWaitFor([&]() { return next == steps.size(); }, 90000);
    script.stop();
    watchdog.stop();
    const double after = CurrentDateTime();
    EXPECT_TRUE(done) << "stopped before: " << (next < steps.size() ? steps[next].what : "");
    EXPECT_TRUE(sawPause);
    EXPECT_TRUE(tableShown);
    EXPECT_EQ(g.Game.Status, GameStatus::GameOver);
    EXPECT_GT(g.Game.Score, 0);

    // The table on disk holds the one game, under the name the box showed,
    // and nothing else.
    const std::vector<uint8_t> stored = folder.ReadFile("High Scores/Vaskel.ten");
    ASSERT_EQ(stored.size(), HighScoreTableSize);
    HighScoreTableBytes bytes{};
    std::copy(stored.begin(), stored.end(), bytes.begin());
    const double date = DecodeHighScoreTable(bytes)[0].Date;
    EXPECT_GE(date, before);
    EXPECT_LE(date, after);
    HighScoreTable expected{};
    expected[0].Name = nameShown.toStdString();
    expected[0].Score = g.Game.Score;
    expected[0].Level = 1;
    expected[0].Date = date;
    const HighScoreTableBytes expectedBytes = EncodeHighScoreTable(expected);
    EXPECT_EQ(std::vector<uint8_t>(expectedBytes.begin(), expectedBytes.end()), stored);

    if (GameScreen* left = intro.Screen()) {
        left->ButtonAction(7);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
}

}  // namespace
}  // namespace vaskel

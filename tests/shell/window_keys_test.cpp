// SPDX-License-Identifier: MIT
// The game's windows worked without a mouse: the arrows and Tab move the
// light over a window's buttons, Return presses the lit one, Esc goes back;
// a controller's pad, A and B reach the window in front as those keys.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "dialogs/VaskelDefineKeys.h"
#include "dialogs/VaskelNameEntry.h"
#include "dialogs/VaskelQuestion.h"
#include "shell/VaskelExtras.h"
#include "shell/VaskelGameScreen.h"
#include "shell/VaskelGamepad.h"
#include "shell/VaskelIntro.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"
#include "ui/VaskelWindowKeys.h"

namespace vaskel {
namespace {

// The keys of the windows for the length of a test, as the intro gives them
// to the whole program.
struct WindowKeysFixture : testing::Test {
    WindowKeys keys;
    WindowKeysFixture() { qApp->installEventFilter(&keys); }
    ~WindowKeysFixture() override { qApp->removeEventFilter(&keys); }
};

int LitTag(QWidget* window) {
    PaintBox* lit = LitButton(window);
    return lit ? lit->property("Tag").toInt() : 0;
}

struct ExtrasKeysFixture : WindowKeysFixture {
    test::TempGameFolder folder;
    GameState g;
    QPointer<GameScreen> screen;
    ExtrasKeysFixture() {
        folder.WriteMapSet("Vaskel", {test::SmallLevel});
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        g.Options.MusicOn = false;
        screen = new GameScreen(g, false);
        screen->frameTimer.stop();
        screen->TickOnlyWhenActive = false;
        screen->ShowScreen();
    }
    ~ExtrasKeysFixture() override { delete screen.data(); }
};

// The menu's two rows of five and the display strip under them: the first
// key lights the first button, the arrows go to the neighbour that way (and
// stay at an edge), Tab and Shift+Tab go along the reading order.
TEST_F(ExtrasKeysFixture, ArrowsAndTabMoveTheLightOverTheMenu) {
    ExtrasMenu menu(g, *screen);
    menu.show();
    ASSERT_EQ(LitTag(&menu), 0);
    struct Step {
        Qt::Key key;
        int lit;  // the tag lit afterwards
    };
    const Step steps[] = {
        {Qt::Key_Right, ExtrasLoadGame},     {Qt::Key_Right, ExtrasSaveGame},
        {Qt::Key_Down, ExtrasHighScores},    {Qt::Key_Left, ExtrasClose},
        {Qt::Key_Left, ExtrasClose},         {Qt::Key_Up, ExtrasLoadGame},
        {Qt::Key_Tab, ExtrasSaveGame},       {Qt::Key_Backtab, ExtrasLoadGame},
        // Back from the first: the display strip under the buttons, in
        // reading order from its last choice.
        {Qt::Key_Backtab, DisplayChoiceTag(DisplayFill)}, {Qt::Key_Backtab, DisplayChoiceTag(DisplayWhole)},
        {Qt::Key_Backtab, DisplayChoiceTag(Display3x)},   {Qt::Key_Backtab, DisplayChoiceTag(Display2x)},
        {Qt::Key_Backtab, DisplayChoiceTag(Display1x)},   {Qt::Key_Backtab, DisplayChoiceTag(DisplayFit)},
        {Qt::Key_Backtab, ExtrasDefineKeys}, {Qt::Key_Up, ExtrasOrganizeLevels},
        {Qt::Key_Down, ExtrasDefineKeys},    {Qt::Key_Down, DisplayChoiceTag(Display3x)},
        {Qt::Key_Down, DisplayChoiceTag(Display3x)},  // nothing lies under 3x
        {Qt::Key_Left, DisplayChoiceTag(Display2x)},  {Qt::Key_Down, DisplayChoiceTag(DisplayFill)},
        {Qt::Key_Left, DisplayChoiceTag(DisplayWhole)}, {Qt::Key_Up, DisplayChoiceTag(DisplayFit)},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(i++);
        QTest::keyClick(&menu, step.key);
        EXPECT_EQ(LitTag(&menu), step.lit);
        EXPECT_TRUE(menu.isVisible());
    }
    // Exactly one light is on.
    int lights = 0;
    for (QLabel* label : menu.findChildren<QLabel*>()) {
        lights += label->objectName().endsWith("Picture") && label->objectName() != "backgroundPicture" &&
                  label->isVisible();
    }
    EXPECT_EQ(lights, 1);
}

TEST_F(ExtrasKeysFixture, ReturnPressesTheLitButtonAndEscGoesBack) {
    {
        ExtrasMenu menu(g, *screen);
        menu.show();
        QTest::keyClick(&menu, Qt::Key_Down);  // Load
        QTest::keyClick(&menu, Qt::Key_Down);  // Close, below it
        ASSERT_EQ(LitTag(&menu), ExtrasClose);
        QTest::keyClick(&menu, Qt::Key_Return);
        EXPECT_FALSE(menu.isVisible());
    }
    {
        ExtrasMenu menu(g, *screen);
        menu.show();
        QTest::keyClick(&menu, Qt::Key_Escape);
        EXPECT_FALSE(menu.isVisible());
        EXPECT_EQ(menu.result(), QDialog::Rejected);
    }
}

TEST_F(WindowKeysFixture, TheYesNoQuestionIsAnsweredWithTheKeys) {
    struct Case {
        std::vector<Qt::Key> keys;
        bool yes;
    };
    const Case cases[] = {
        {{Qt::Key_Tab, Qt::Key_Return}, true},
        {{Qt::Key_Tab, Qt::Key_Right, Qt::Key_Return}, false},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Space}, true},
        {{Qt::Key_Tab, Qt::Key_Escape}, false},
    };
    for (const Case& c : cases) {
        test::WhenModal([&c](QWidget* question) {
            for (const Qt::Key key : c.keys) {
                QTest::keyClick(question, key);
            }
        });
        EXPECT_EQ(AskYesNo("Do you really want to clear this level map?"), c.yes);
    }
}

// In the name box the arrows move the cursor and a space is a space; Tab
// reaches OK, and Return there takes the name.
TEST_F(WindowKeysFixture, TheNameEntryKeepsItsEditingKeys) {
    GameState g;
    NameEntryWindow entry(g);
    entry.show();
    QTest::keyClicks(entry.nameEdit, "Ann Bo");
    QTest::keyClick(entry.nameEdit, Qt::Key_Left);
    QTest::keyClick(entry.nameEdit, Qt::Key_Left);
    EXPECT_EQ(entry.nameEdit->cursorPosition(), 4);
    EXPECT_EQ(LitButton(&entry), nullptr);
    QTest::keyClick(entry.nameEdit, Qt::Key_Tab);
    EXPECT_EQ(LitButton(&entry), entry.okButton);
    QTest::keyClick(entry.nameEdit, Qt::Key_Return);
    EXPECT_EQ(entry.result(), QDialog::Accepted);
    EXPECT_EQ(g.NewHighScoreName, "Ann Bo");
}

// What each event of a controller means in a window.
TEST(GamepadWindowKeys, PadStickAAndBAreTheKeysOfTheWindows) {
    auto button = [](SDL_GameControllerButton b, bool down) {
        SDL_Event event = {};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.type = event.type;
        event.cbutton.button = static_cast<Uint8>(b);
        return event;
    };
    struct Case {
        SDL_GameControllerButton Button;
        int Key;  // 0: nothing
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Qt::Key_Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Qt::Key_Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Qt::Key_Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Qt::Key_Down},
        {SDL_CONTROLLER_BUTTON_A, Qt::Key_Return},       {SDL_CONTROLLER_BUTTON_B, Qt::Key_Escape},
        {SDL_CONTROLLER_BUTTON_X, 0},                    {SDL_CONTROLLER_BUTTON_Y, 0},
        {SDL_CONTROLLER_BUTTON_START, 0},                {SDL_CONTROLLER_BUTTON_BACK, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Button));
        StickState stick;
        const SDL_Event down = button(c.Button, true);
        EXPECT_EQ(GamepadWindowKey(down, GamepadCommand(down, stick)).value_or(0), c.Key);
        const SDL_Event up = button(c.Button, false);
        EXPECT_EQ(GamepadWindowKey(up, GamepadCommand(up, stick)).value_or(0), 0);
    }
    // The stick: a lean is an arrow once, coming back is nothing.
    StickState stick;
    SDL_Event lean = {};
    lean.type = SDL_CONTROLLERAXISMOTION;
    lean.caxis.type = lean.type;
    lean.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    lean.caxis.value = 30000;
    EXPECT_EQ(GamepadWindowKey(lean, GamepadCommand(lean, stick)).value_or(0), Qt::Key_Down);
    EXPECT_EQ(GamepadWindowKey(lean, GamepadCommand(lean, stick)).value_or(0), 0);
    lean.caxis.value = 0;
    EXPECT_EQ(GamepadWindowKey(lean, GamepadCommand(lean, stick)).value_or(0), 0);
}

// A controller's key reaches the window in front, as the keys would; the
// define-keys screen, where every key is one to define, is only left with B.
TEST_F(WindowKeysFixture, KeysOfTheControllerReachTheWindowInFront) {
    QuestionWindow question;
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    question.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
    ASSERT_TRUE(SendKeyToActiveWindow(Qt::Key_Right));
    EXPECT_EQ(LitButton(&question), question.yesButton);
    ASSERT_TRUE(SendKeyToActiveWindow(Qt::Key_Right));
    EXPECT_EQ(LitButton(&question), question.noButton);
    ASSERT_TRUE(SendKeyToActiveWindow(Qt::Key_Return));
    EXPECT_FALSE(question.isVisible());
    EXPECT_EQ(question.result(), QDialog::Rejected);

    test::TempGameFolder folder;
    GameState g;
    g.ProgramFolder = folder.Path();
    LoadOptions(g);
    const auto before = g.Options.Keys;
    DefineKeysWindow keys(g);
    keys.setWindowModality(Qt::ApplicationModal);
    keys.show();
    keys.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&keys));
    for (const int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}) {
        ASSERT_TRUE(SendKeyToActiveWindow(key));
    }
    EXPECT_TRUE(keys.isVisible());
    EXPECT_EQ(keys.CurrentRow(), 1);  // nothing was defined
    for (size_t n = 0; n < before.size(); ++n) {
        EXPECT_EQ(KeyBindingToInt(g.Options.Keys[n]), KeyBindingToInt(before[n])) << n;
    }
    ASSERT_TRUE(SendKeyToActiveWindow(Qt::Key_Escape));
    EXPECT_FALSE(keys.isVisible());
}

}  // namespace
}  // namespace vaskel

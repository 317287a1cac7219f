// SPDX-License-Identifier: MIT
// The Extras menu: what each of its ten buttons does in each state of the
// game, choosing a map set, the designer's test game, saving and resuming a
// game through the file, and the pause the menu shares with the pause key and
// button.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "WindowClicks.h"
#include "authoring/VaskelMapSetChooser.h"
#include "dialogs/VaskelHighScores.h"
#include "dialogs/VaskelMessage.h"
#include "dialogs/VaskelResumeGame.h"
#include "dialogs/VaskelSaveGame.h"
#include "session/VaskelHeadlessScreen.h"
#include "shell/VaskelExtras.h"
#include "shell/VaskelGameScreen.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

// The top left corner of each button of the menu, by tag.
const QPoint MenuButton[ExtrasButtonCount + 1] = {
    {0, 0},     {20, 55},  {80, 55},  {140, 55}, {200, 55}, {260, 55},
    {20, 135},  {80, 135}, {140, 135}, {200, 135}, {260, 135},
};

// The point clicked is 17 pixels in from the button's corner on both axes: tag 1 at (20, 55) is
// clicked at (37, 72). The tag indexes the table directly, so it must lie between 1 and
// ExtrasButtonCount; entry 0 of the table only fills the place of a tag that does not exist.
void ClickMenuButton(QWidget* menu, int tag) {
    test::ClickAt(menu, MenuButton[tag].x() + 17, MenuButton[tag].y() + 17);
}

// A level that differs from SmallLevel: the hero stands on the right.
const char* const OtherLevel =
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "............................\n"
    "..$....................P....\n"
    "############################\n"
    "============================\n";

// Closes every modal dialog as it opens and notes which one it was.
class WindowRecorder {
public:
    // A modal dialog holds its caller in an event loop of its own, so a click that opens one would
    // not return by itself. The timer keeps firing inside that loop, finds the dialog within about
    // 5 ms and rejects it, which lets the click return. Every dialog therefore ends as cancelled.
    // With no modal widget the cast gives null and the tick does nothing.
    WindowRecorder() {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
                opened.push_back(dialog->objectName().toStdString());
                dialog->reject();
            }
        });
        poll.start();
    }
    // Object names in the order of opening. A dialog that opened twice is listed twice, so
    // comparing the whole list also catches one window too many.
    std::vector<std::string> opened;

private:
    // Declared after the list, so it is destroyed first and no tick can reach a list that is
    // already gone.
    QTimer poll;
};

// Builds a real game screen over a temporary game folder with two map sets, and gives the tests
// its controls. The folder and the game state are declared before the screen pointer and the
// destructor deletes the screen in its body, so both outlive the screen that uses them.
struct ExtrasFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    QPointer<GameScreen> screen;

    ExtrasFixture() {
        // Vaskel has three equal levels, while Pellin has two and opens with a different one. The
        // level counts 3 and 2 and the first grid are what the tests use to tell which set is in
        // force.
        folder.WriteMapSet("Vaskel", {test::SmallLevel, test::SmallLevel, test::SmallLevel});
        folder.WriteMapSet("Pellin", {OtherLevel, test::SmallLevel});
        g.ProgramFolder = folder.Path();
        // The options are loaded, forced to known values and written back before the screen is
        // built, so the file and the memory agree by then. SoundOn matters most: with it off a
        // refusal is a notice instead of a sound.
        LoadOptions(g);
        g.Options.SoundOn = true;
        g.Options.MusicOn = false;
        g.Options.GameSpeed = 3;
        SaveOptions(g);
        screen = new GameScreen(g, false);
        // With the timer stopped, frames come from Ticks alone, and the frame counts used in the
        // tests do not depend on how fast the machine is.
        screen->frameTimer.stop();
        screen->TickOnlyWhenActive = false;
        screen->ShowScreen();
    }
    ~ExtrasFixture() override { delete screen.data(); }

    // Calls the timer's slot directly, so n frames pass at once, without waiting and without
    // running the event loop. Timers such as PlayLevelTimer do not fire in here; tests that need
    // them wait with qWaitFor.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            screen->onFrameTimer();
        }
    }
    void Key(Qt::Key key) { QTest::keyClick(screen.data(), key); }
    // Button k of the game screen, released at its middle.
    void ScreenButton(int k) { screen->screenMouseUp(30, 60 * k + 17); }
    // Presses the screen's first button, runs 64 frames to reach Ready, then starts play with the
    // right arrow, so the hero is under orders to move right. A failed ASSERT leaves this helper
    // only; the calling test goes on.
    void StartPlaying() {
        ScreenButton(1);
        Ticks(64);
        ASSERT_EQ(g.Game.Status, GameStatus::Ready);
        Key(Qt::Key_Right);
        ASSERT_EQ(g.Game.Status, GameStatus::Playing);
    }
    // Opens the menu with the game screen's button, runs inside while it is
    // open, and returns when the menu has closed.
    void WithMenu(const std::function<void(ExtrasMenu*)>& inside) {
        // Without this flag a menu that never opened would let the test pass with none of its
        // inner checks run.
        bool ran = false;
        // Must be set up before the button is released: ScreenButton does not return until the
        // menu has closed, and the callback runs in between. That is also why capturing locals by
        // reference works here.
        test::WhenModal([&](QWidget* window) {
            auto* menu = qobject_cast<ExtrasMenu*>(window);
            ASSERT_NE(menu, nullptr);
            ran = true;
            inside(menu);
            // The menu's event loop has to end or ScreenButton would never return. If inside has
            // already closed the menu, the click is left out; otherwise Close is used, which the
            // table in the next test shows to be allowed in each state tried.
            if (menu->isVisible()) {
                ClickMenuButton(menu, ExtrasClose);
            }
        });
        ScreenButton(6);
        EXPECT_TRUE(ran);
    }
};

// Crosses six game states with the ten buttons, 60 clicks in all, each on a menu of its own. What
// an allowed button does depends on the button alone, so actions are listed per tag and the states
// only say whether the button is allowed.
TEST_F(ExtrasFixture, EachButtonInEachStateActsOrIsRefused) {
    enum Afterwards { Open, Closed };
    struct Case {
        GameStatus status;
        bool eligible;
        int tag;
        bool allowed;
        std::vector<std::string> sounds;  // when allowed
        const char* window;               // the window it opens, when allowed ("" none here)
        Afterwards menu;                  // when allowed
    };
    const std::vector<std::string> click = {"ButtonClick"};
    const std::vector<std::string> none;
    std::vector<Case> cases;
    // What an allowed button does, whatever the state.
    struct Action {
        std::vector<std::string> sounds;
        const char* window;
        Afterwards menu;
    };
    // Indexed by tag, with an unused entry 0. The outcomes hold for windows that are cancelled,
    // because WindowRecorder rejects whatever opens. An empty sound list means that the click must
    // make no sound, not that the sound is ignored.
    const Action actions[ExtrasButtonCount + 1] = {
        {none, "", Open},
        {none, "resumeGameWindow", Open},        // cancelled: the menu stays
        {none, "saveGameWindow", Open},          // cancelled: the menu stays
        {click, "mapSetChooser", Closed},   // closed in every case
        {click, "designerWindow", Closed},   // the designer hides the menu when it is shown
        {click, "organizerWindow", Closed},   // organizer
        {none, "", Closed},               // close
        {none, "highScoresWindow", Open},
        {click, "gameHelpWindow", Closed},
        {click, "creditsWindow", Closed},
        {none, "defineKeysWindow", Closed},
    };
    struct State {
        GameStatus status;
        bool eligible;
        // Loading, map sets, the designer and the organizer need a state without a game, None or
        // GameOver. Saving needs Ready or Paused and an eligible game: Paused with eligible set is
        // allowed, Paused without it is refused, and Playing is refused even when eligible. Close
        // and the buttons after it are allowed throughout.
        std::array<bool, ExtrasButtonCount + 1> allowed;  // by tag
    };
    //                                        Load   Save   MapSet Design Organz Close  Scores Help   Credit Keys
    const State states[] = {
        {GameStatus::None, false, {false, true, false, true, true, true, true, true, true, true, true}},
        {GameStatus::GameOver, true, {false, true, false, true, true, true, true, true, true, true, true}},
        {GameStatus::Paused, true, {false, false, true, false, false, false, true, true, true, true, true}},
        {GameStatus::Paused, false, {false, false, false, false, false, false, true, true, true, true, true}},
        {GameStatus::Ready, true, {false, false, true, false, false, false, true, true, true, true, true}},
        {GameStatus::Playing, true, {false, false, false, false, false, false, true, true, true, true, true}},
    };
    // Flattens the tables into one row per click, tag 1 to 10 for each state. Sounds, window and
    // menu are copied even for refused buttons, where the loop below does not look at them.
    for (const State& state : states) {
        for (int tag = 1; tag <= ExtrasButtonCount; ++tag) {
            const Action& action = actions[tag];
            cases.push_back({state.status, state.eligible, tag, state.allowed[tag], action.sounds, action.window,
                             action.menu});
        }
    }

    // Stands in as the game's carrier and records sounds and notices as text events, which can
    // then be compared as lists.
    HeadlessScreen view;
    for (const Case& c : cases) {
        const std::string label = "status " + std::to_string(static_cast<int>(c.status)) + (c.eligible ? " eligible" : "") +
                                  ", button " + std::to_string(c.tag);
        view.Attach(g);
        // The state is set by hand, with no game played to reach it, so combinations such as
        // Playing under an open menu can be tried although the game screen pauses before it opens
        // the menu.
        g.Game.Status = c.status;
        g.Game.HighScoreEligible = c.eligible;
        g.Game.MapSetName = "Vaskel";
        ExtrasMenu menu(g, *screen);
        menu.show();
        // The three signals ask the game screen to resume, save or start a test game. As each
        // window is cancelled here, none of them may be sent, whichever button was clicked.
        QSignalSpy resumeAsked(&menu, &ExtrasMenu::resumeGameRequested);
        QSignalSpy saveAsked(&menu, &ExtrasMenu::saveGameRequested);
        QSignalSpy testGameAsked(&menu, &ExtrasMenu::testGameRequested);
        // Has to be running before the click, since the click does not return while a modal window
        // is open.
        WindowRecorder windows;
        ClickMenuButton(&menu, c.tag);
        // Read after the click has returned, so sounds made while the window was open or closing
        // are included.
        const std::vector<std::string> sounds = view.TakeEvents();
        if (c.allowed) {
            EXPECT_EQ(sounds, c.sounds) << label;
            if (*c.window) {
                EXPECT_EQ(windows.opened, std::vector<std::string>{c.window}) << label;
            }
            EXPECT_EQ(menu.isVisible(), c.menu == Open) << label;
        } else {
            // A refusal is exactly one sound: a ButtonClick before it, or a second IllegalAction,
            // would fail the comparison.
            EXPECT_EQ(sounds, std::vector<std::string>{"IllegalAction"}) << label;
            EXPECT_TRUE(windows.opened.empty()) << label;
            EXPECT_TRUE(menu.isVisible()) << label;
        }
        // Nothing of the game changed, whatever the button.
        EXPECT_EQ(g.Game.Status, c.status) << label;
        EXPECT_EQ(g.Game.MapSetName, "Vaskel") << label;
        EXPECT_EQ(resumeAsked.count(), 0) << label;
        EXPECT_EQ(saveAsked.count(), 0) << label;
        EXPECT_EQ(testGameAsked.count(), 0) << label;
    }
    // The recording view dies with this test body, before the fixture's destructor deletes the
    // screen. Handing the carrier back keeps the game state from pointing at a destroyed object in
    // the meantime.
    g.Carrier = screen.data();
}

// The designer can be opened from None and from GameOver, so both are tried: giving back a fixed
// status instead of the earlier one would fail one of the two rounds.
TEST_F(ExtrasFixture, DesignerRunsInItsOwnStatusAndGivesTheOldOneBack) {
    for (const GameStatus before : {GameStatus::None, GameStatus::GameOver}) {
        g.Game.Status = before;
        GameStatus seen = GameStatus::None;
        bool menuHidden = false;
        WithMenu([&](ExtrasMenu* menu) {
            // Set up from within the menu's own callback, so the next modal window it meets is the
            // designer above the menu. The status and the menu's visibility are read there because
            // both change again once the designer closes.
            test::WhenModal([&](QWidget* window) {
                EXPECT_EQ(window->objectName(), "designerWindow");
                seen = g.Game.Status;
                menuHidden = !menu->isVisible();
                qobject_cast<QDialog*>(window)->reject();
            });
            ClickMenuButton(menu, ExtrasDesignLevels);
        });
        // The variable started as None, so this also fails if the designer never opened.
        EXPECT_EQ(seen, GameStatus::Designing);
        EXPECT_TRUE(menuHidden);
        EXPECT_EQ(g.Game.Status, before);
    }
}

// A window manager stacks a window over the one it belongs to; a window
// that belongs to a hidden one (the menu, once it steps aside) may open
// under the full-screen game. Each window the menu opens belongs to a window
// the player sees while it is up.
TEST_F(ExtrasFixture, EveryWindowOfTheMenuBelongsToAShownWindow) {
    struct Case {
        int tag;
        const char* window;
    };
    const Case cases[] = {
        {ExtrasDesignLevels, "designerWindow"}, {ExtrasOrganizeLevels, "organizerWindow"},
        {ExtrasLevelMapSet, "mapSetChooser"},   {ExtrasHighScores, "highScoresWindow"},
        {ExtrasHelp, "gameHelpWindow"},          {ExtrasCredits, "creditsWindow"},
        {ExtrasDefineKeys, "defineKeysWindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // With no game on, each button in the list is allowed; it is set anew in every round so
        // that one window cannot influence the next.
        g.Game.Status = GameStatus::None;
        std::string opened;
        bool ownerShown = false;
        WithMenu([&](ExtrasMenu* menu) {
            test::WhenModal([&](QWidget* window) {
                opened = window->objectName().toStdString();
                QWidget* owner = window->parentWidget();
                // Checked while the window is still up. After it has closed, the menu or another
                // owner may have been shown or hidden, and the answer would say nothing about the
                // stacking.
                ownerShown = owner && owner->isVisible();
                qobject_cast<QDialog*>(window)->reject();
            });
            ClickMenuButton(menu, c.tag);
        });
        // The name is empty and ownerShown is false until the callback runs, so a window that
        // fails to open fails both checks.
        EXPECT_EQ(opened, c.window);
        EXPECT_TRUE(ownerShown);
    }
}

// The credits are a little smaller than the menu: over it, the menu's rim
// around theirs looked like a double frame. The menu is out of sight while
// they are up, and closes with them.
TEST_F(ExtrasFixture, CreditsShowAloneWithoutTheMenuAroundThem) {
    // Starts as true so that the last check fails if the credits never opened.
    bool menuShown = true;
    WithMenu([&](ExtrasMenu* menu) {
        test::WhenModal([&](QWidget* window) {
            EXPECT_EQ(window->objectName(), "creditsWindow");
            menuShown = menu->isVisible();
            // Closed by accepting, where the button table rejects the same window; the menu has to
            // close in both cases.
            qobject_cast<QDialog*>(window)->accept();
        });
        ClickMenuButton(menu, ExtrasCredits);
        EXPECT_FALSE(menu->isVisible());
    });
    EXPECT_FALSE(menuShown);
}

// Follows Play from the designer to the game: the click closes the designer and with it the menu,
// the status returns to None, and a single-shot timer of 1000 ms is left to start the level. The
// checks before the wait cover the time in between, when nothing has started yet.
TEST_F(ExtrasFixture, PlayInTheDesignerStartsTheTestGameASecondAfterTheMenuHasClosed) {
    g.Game.Status = GameStatus::None;
    g.Game.MapSetName = "Pellin";
    g.DesignerReturnLevel = 1;  // the designer opens on level 1 of the current set
    const QPoint designerPlay(32, 377);
    WithMenu([&](ExtrasMenu* menu) {
        test::WhenModal([&](QWidget* window) {
            ASSERT_EQ(window->objectName(), "designerWindow");
            test::ClickAt(window, designerPlay.x(), designerPlay.y());
            // The callback does not close the designer itself, so this shows that Play did. Were
            // the designer still open, the click on the menu button would not return.
            EXPECT_FALSE(window->isVisible());
        });
        ClickMenuButton(menu, ExtrasDesignLevels);
        EXPECT_FALSE(menu->isVisible());
    });
    // The designer's status is gone; the test game waits for the timer.
    EXPECT_EQ(g.Game.Status, GameStatus::None);
    EXPECT_EQ(g.Game.MapSetName, "Pellin");
    EXPECT_EQ(g.Game.LevelNumber, 1);
    EXPECT_EQ(g.Game.LevelsInSet, 2);
    ASSERT_TRUE(screen->PlayLevelTimer().isActive());
    EXPECT_EQ(screen->PlayLevelTimer().interval(), 1000);
    EXPECT_TRUE(screen->PlayLevelTimer().isSingleShot());
    // Resuming, saving and the test game each wait on a timer of their own. Just one may be
    // pending, or two of them would act on the same game.
    EXPECT_FALSE(screen->ResumeGameTimer().isActive());
    EXPECT_FALSE(screen->SaveGameTimer().isActive());
    // qWaitFor runs the event loop, which the timer needs in order to fire. The 5000 ms are an
    // upper limit for slow machines; the wait ends as soon as the status changes.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return g.Game.Status == GameStatus::Loading; }, 5000));
    EXPECT_FALSE(screen->PlayLevelTimer().isActive());
    EXPECT_EQ(g.Game.LevelNumber, 1);
    // A test game does not count for the high scores, and since saving needs an eligible game it
    // cannot be saved either.
    EXPECT_FALSE(g.Game.HighScoreEligible);
    LevelRecord played;
    ASSERT_TRUE(LoadLevel(folder.Path(), "Pellin", 1, played));
    // Pellin's first level has the hero on the right, so a start on Vaskel's level 1 would not
    // match.
    EXPECT_EQ(g.CurrentLevel.Grid, played.Grid);
}

// The same refusal as in the button table, but with the sound switched off it has to be seen
// instead of heard: the only event is a notice with the text. Saving is the button used because it
// is refused while no game is on.
TEST_F(ExtrasFixture, RefusalWithTheEffectsOffIsTheNotice) {
    HeadlessScreen view;
    view.Attach(g);
    g.Options.SoundOn = false;
    g.Game.Status = GameStatus::None;
    ExtrasMenu menu(g, *screen);
    menu.show();
    ClickMenuButton(&menu, ExtrasSaveGame);
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string>{"notice: Illegal action"});
    EXPECT_TRUE(menu.isVisible());
    g.Carrier = screen.data();
}

TEST_F(ExtrasFixture, ChosenMapSetBecomesCurrentAndANewGameStartsOnItsFirstLevel) {
    // A leftover from an earlier visit to the designer. Choosing a set must reset it to 0, because
    // Pellin has no level 4 to return to.
    g.DesignerReturnLevel = 4;
    WithMenu([&](ExtrasMenu* menu) {
        test::WhenModal([&](QWidget* window) {
            auto* select = qobject_cast<MapSetChooser*>(window);
            ASSERT_NE(select, nullptr);
            EXPECT_FALSE(menu->isVisible());  // hidden while the sets are chosen
            // The fixture writes Pellin after Vaskel, yet it comes first in the list. The click
            // below relies on this order, hence the ASSERT.
            ASSERT_EQ(select->mapSetNamesList->item(0)->text(), "Pellin");
            // The height 84 + 2 + 8 = 94 falls in the first row, Pellin. The second click presses
            // Select, which closes the chooser.
            test::ClickAt(select, 40, 84 + 2 + 8);
            test::ClickAt(select, 27, 207);
        });
        ClickMenuButton(menu, ExtrasLevelMapSet);
        EXPECT_FALSE(menu->isVisible());
    });
    EXPECT_EQ(g.Game.MapSetName, "Pellin");
    // Choosing a set does not start it: the level number stays 0 and the status None until a new
    // game is begun, which then moves to level 1.
    EXPECT_EQ(g.Game.LevelNumber, 0);
    EXPECT_EQ(g.Game.LevelsInSet, 2);
    EXPECT_EQ(g.DesignerReturnLevel, 0);
    EXPECT_EQ(g.Game.Status, GameStatus::None);
    ScreenButton(1);
    EXPECT_EQ(g.Game.Status, GameStatus::Loading);
    EXPECT_EQ(g.Game.LevelNumber, 1);
    LevelRecord pellinFirst;
    ASSERT_TRUE(LoadLevel(folder.Path(), "Pellin", 1, pellinFirst));
    EXPECT_EQ(g.CurrentLevel.Grid, pellinFirst.Grid);
}

// After a game on one set, choosing another shows the new set at the next
// frame: its first level, not the last game's level under the new name.
TEST_F(ExtrasFixture, ChosenMapSetShowsItsFirstLevelAtTheNextFrame) {
    LevelRecord vaskelSecond;
    ASSERT_TRUE(LoadLevel(folder.Path(), "Vaskel", 2, vaskelSecond));
    // The end of a game is set up by hand: level, status and number. The redraw and one frame then
    // put this level on the surface, so that the check further down starts from a picture that is
    // really out of date.
    g.CurrentLevel = vaskelSecond;  // where the last game ended
    g.Game.Status = GameStatus::GameOver;
    g.Game.LevelNumber = 2;
    screen->Drawing().RedrawPlayField();
    Ticks(1);
    WithMenu([&](ExtrasMenu* menu) {
        test::WhenModal([&](QWidget* window) {
            test::ClickAt(window, 40, 84 + 2 + 8);  // Pellin
            test::ClickAt(window, 27, 207);         // Select
        });
        ClickMenuButton(menu, ExtrasLevelMapSet);
    });
    ASSERT_EQ(g.Game.MapSetName, "Pellin");
    // One frame and no more: the new level has to be there at the very next one.
    Ticks(1);

    LevelRecord pellinFirst;
    ASSERT_TRUE(LoadLevel(folder.Path(), "Pellin", 1, pellinFirst));
    EXPECT_EQ(g.CurrentLevel.Grid, pellinFirst.Grid);
    // The field on screen is the one a fresh screen draws of that level.
    GameState expected;
    // Takes over the game and the options of the running state and replaces the level alone, so a
    // difference between the two pictures can come from nothing but the level drawn.
    expected.Game = g.Game;
    expected.Options = g.Options;
    expected.CurrentLevel = pellinFirst;
    ScreenDrawing fresh(expected, screen->Pictures());
    fresh.RedrawPlayField();
    fresh.DrawFrame();
    const QRect field(PlayFieldLeft, PlayFieldTop, PlayFieldWidth, PlayFieldHeight);
    // The comparison is limited to the play field, since the rest of the surface may differ
    // between a used screen and a fresh one.
    EXPECT_TRUE(screen->Drawing().Surface.copy(field) == fresh.Surface.copy(field));
    // The counter-check: the old level is drawn in the same way and must look different. If both
    // levels gave the same picture, the comparison above would pass even without a redraw.
    EXPECT_FALSE(screen->Drawing().Surface.copy(field) == [&]() {
        GameState old;
        old.Game = g.Game;
        old.Options = g.Options;
        old.CurrentLevel = vaskelSecond;
        ScreenDrawing stale(old, screen->Pictures());
        stale.RedrawPlayField();
        stale.DrawFrame();
        return stale.Surface.copy(field);
    }());
}

// The name has 25 letters and is cut after the T, the twentieth. The set's file is written under
// the full name, so the cut name finds no levels and the count becomes 0.
TEST_F(ExtrasFixture, ALongMapSetNameIsCutToTwentyCharacters) {
    const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    folder.WriteMapSet(longName, {test::SmallLevel});
    HeadlessScreen view;
    view.Attach(g);
    // Does what follows a choice without opening the chooser: the name is put where
    // MakeMapSetCurrent looks for it.
    g.SelectedMapSetName = longName;
    MakeMapSetCurrent(g);
    EXPECT_EQ(g.Game.MapSetName, "ABCDEFGHIJKLMNOPQRST");
    // The cut name names no file: the set is current, a new game is refused.
    EXPECT_EQ(g.Game.LevelsInSet, 0);
    // The ASSERT guards the index on the next line. There, rfind with start 0 can match at the
    // beginning only, so a result of 0 means that the event starts with "message: ".
    ASSERT_EQ(view.Events.size(), 1u);
    EXPECT_EQ(view.Events[0].rfind("message: ", 0), 0u);
    g.Carrier = screen.data();
}

TEST_F(ExtrasFixture, CancelledMapSetChoiceKeepsTheSetAndClosesTheMenu) {
    WithMenu([&](ExtrasMenu* menu) {
        // Cancel sits at (77, 207). The menu closes after a cancelled choice too, unlike after a
        // cancelled save or resume, where it stays open.
        test::WhenModal([&](QWidget* window) { test::ClickAt(window, 77, 207); });
        ClickMenuButton(menu, ExtrasLevelMapSet);
        EXPECT_FALSE(menu->isVisible());
    });
    EXPECT_EQ(g.Game.MapSetName, "Vaskel");
}

TEST_F(ExtrasFixture, HighlightFollowsTheMouse) {
    ExtrasMenu menu(g, *screen);
    menu.show();
    QLabel* save = menu.findChild<QLabel*>("saveGamePicture");
    QLabel* help = menu.findChild<QLabel*>("helpPicture");
    ASSERT_TRUE(save && help);
    // The point (90, 65) lies on the button with its corner at (80, 55), tag 2, which is Save.
    test::MoveAt(&menu, 90, 65);
    EXPECT_TRUE(save->isVisible());
    test::MoveAt(&menu, 70, 110);  // the background between the rows
    EXPECT_FALSE(save->isVisible());
    test::MoveAt(&menu, 90, 65);
    // Goes straight from Save to Help, whose corner is (140, 135), with no stop on the background.
    // The old highlight has to go out even though the mouse never rested between the buttons.
    test::MoveAt(&menu, 150, 145);
    EXPECT_FALSE(save->isVisible());
    EXPECT_TRUE(help->isVisible());
    // Counts the visible pictures other than the background. Exactly one may be lit, which also
    // covers the buttons not looked up by name.
    int lit = 0;
    for (QLabel* label : menu.findChildren<QLabel*>()) {
        lit += label->objectName() != "backgroundPicture" && label->isVisible();
    }
    EXPECT_EQ(lit, 1);
}

TEST_F(ExtrasFixture, MenuIsPlacedOverTheGameScreenWithItsOutline) {
    ExtrasMenu menu(g, *screen);
    menu.show();
    EXPECT_EQ(menu.size(), QSize(320, 264));
    EXPECT_EQ(menu.windowTitle(), "Vaskel Extras");
    // The mask cuts the window's corner away but keeps its middle, so the menu is not a plain
    // rectangle.
    EXPECT_FALSE(menu.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(menu.mask().contains(QPoint(160, 100)));
    // The menu is centred on the screen's outer frame. With a frame of 640 by 480 at (0, 0) its
    // corner would be at ((640 - 320) / 2, (480 - 264) / 2) = (160, 108).
    const QRect main = screen->frameGeometry();
    EXPECT_EQ(menu.frameGeometry().topLeft(),
              QPoint(main.left() + (main.width() - 320) / 2, main.top() + (main.height() - 264) / 2));
}

// ---------------------------------------------------------------------------
// Saving and resuming through the menu

// Clicks of the save and resume windows.
const QPoint SaveButton(217, 107);
const QPoint SaveCancel(217, 167);
const QPoint ResumeButton(217, 67);
const QPoint ResumeCancel(217, 127);
const QPoint DeleteButton(217, 227);

// Goes the whole way in one test: play, save through the menu, the file's bytes, the end of the
// saved game, then resume from the file. The later half depends on the state the first half
// leaves, so the order of the steps cannot be changed.
TEST_F(ExtrasFixture, SaveThenResumeRoundTripsThroughTheFile) {
    StartPlaying();
    g.Game.Score = 750;
    g.Game.LevelNumber = 2;  // the file has three levels; a level past the first
    g.Game.LevelOffset = 0;
    g.Game.Lives = 3;
    WithMenu([&](ExtrasMenu* menu) {
        EXPECT_EQ(g.Game.Status, GameStatus::Paused);
        test::WhenModal([&](QWidget* window) {
            auto* save = qobject_cast<SaveGameWindow*>(window);
            ASSERT_NE(save, nullptr);
            QTest::keyClicks(save->nameEdit, "Hawk");
            test::ClickAt(save, SaveButton.x(), SaveButton.y());
        });
        ClickMenuButton(menu, ExtrasSaveGame);
        EXPECT_FALSE(menu->isVisible());
    });
    // Closing the menu let the game go on; the timer ends it.
    EXPECT_EQ(g.Game.Status, GameStatus::Playing);
    // Saving takes the eligibility away at once, while the game still runs for the 500 ms until
    // the timer ends it. In that gap it cannot be saved a second time.
    EXPECT_FALSE(g.Game.HighScoreEligible);
    ASSERT_TRUE(screen->SaveGameTimer().isActive());
    EXPECT_EQ(screen->SaveGameTimer().interval(), 500);
    EXPECT_FALSE(screen->ResumeGameTimer().isActive());
    EXPECT_FALSE(screen->PlayLevelTimer().isActive());
    EXPECT_TRUE(QTest::qWaitFor([&]() { return g.Game.Status == GameStatus::GameOver; }, 3000));

    const std::vector<uint8_t> bytes = folder.ReadFile("SavedGames.gam");
    // One record takes 60 bytes: a length byte and up to 20 characters for the game's name, the
    // same for the map set from byte 21, and from byte 44 four 32-bit numbers in the order score,
    // level offset, level number, lives.
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 5), "Hawk");
    EXPECT_EQ(bytes[21], 6);
    EXPECT_EQ(std::string(bytes.begin() + 22, bytes.begin() + 28), "Vaskel");
    // The numbers are stored low byte first: 750 is 0x02EE, which gives EE 02 00 00.
    const std::vector<uint8_t> score = {0xEE, 0x02, 0x00, 0x00};
    const std::vector<uint8_t> level = {0x02, 0x00, 0x00, 0x00};
    const std::vector<uint8_t> lives = {0x03, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 44, bytes.begin() + 48), score);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 48, bytes.begin() + 52), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 52, bytes.begin() + 56), level);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 56, bytes.begin() + 60), lives);

    // A new game in between changes nothing of the saved one.
    g.Game.Score = 0;
    // The score and lives now differ from the saved 750 and 3, so finding those values later
    // proves that they came from the file.
    g.Game.Lives = 5;
    WithMenu([&](ExtrasMenu* menu) {
        EXPECT_EQ(g.Game.Status, GameStatus::GameOver);
        test::WhenModal([&](QWidget* window) {
            auto* resume = qobject_cast<ResumeGameWindow*>(window);
            ASSERT_NE(resume, nullptr);
            ASSERT_EQ(resume->savedGamesList->count(), 1);
            EXPECT_TRUE(resume->savedGamesList->item(0)->isSelected());
            // The "Resuming game..." notice comes after the menu has closed.
            test::WhenModal([](QWidget* notice) {
                // This callback is set up while the resume window is open but before its button is
                // clicked, so it meets the next modal window, the notice, and closes it. Otherwise
                // the notice would block the test.
                EXPECT_EQ(notice->objectName(), "noticeWindow");
                qobject_cast<QDialog*>(notice)->accept();
            });
            test::ClickAt(resume, ResumeButton.x(), ResumeButton.y());
        });
        ClickMenuButton(menu, ExtrasLoadGame);
        EXPECT_FALSE(menu->isVisible());
    });
    // A resumed game is taken out of the file. Without its only record the file is empty, but it
    // is not deleted.
    EXPECT_EQ(folder.ReadFile("SavedGames.gam").size(), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "SavedGames.gam"));
    // The record now lives in the buffer alone. It has to stay there untouched until the timer
    // fires and the game is rebuilt from it.
    EXPECT_EQ(g.SavedGameBuffer.SaveName, "Hawk");
    ASSERT_TRUE(screen->ResumeGameTimer().isActive());
    EXPECT_EQ(screen->ResumeGameTimer().interval(), 500);
    EXPECT_FALSE(screen->SaveGameTimer().isActive());
    EXPECT_FALSE(screen->PlayLevelTimer().isActive());
    // Both conditions are needed: the timer is inactive as soon as it fires, and the score shows
    // that the restore itself has been done.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !screen->ResumeGameTimer().isActive() && g.Game.Score == 750; }, 5000));
    EXPECT_EQ(g.Game.Lives, 3);
    // Saving cleared this flag and resuming sets it again, so a resumed game can be saved once
    // more and counts for the high scores.
    EXPECT_TRUE(g.Game.HighScoreEligible);
    EXPECT_EQ(g.Game.MapSetName, "Vaskel");
    // From the ended game the wipe closes first, then level 2 is loaded.
    EXPECT_EQ(g.Game.Status, GameStatus::Ending);
    // Enough frames for the wipe to close and level 2 to be loaded. How far the new level has come
    // by then is left open, so Loading and Ready are both accepted.
    Ticks(70);
    EXPECT_EQ(g.Game.LevelNumber, 2);
    EXPECT_TRUE(g.Game.Status == GameStatus::Loading || g.Game.Status == GameStatus::Ready);
}

// Tests the save and resume windows directly, without the menu. The recording view takes the
// carrier's place from the screen that the base class has already built.
struct SavedGamesFixture : ExtrasFixture {
    HeadlessScreen view;
    SavedGamesFixture() {
        view.Attach(g);
    }
    // The body runs before the member view is destroyed and before the base destructor deletes the
    // screen, so the carrier is valid again by the time the screen goes.
    ~SavedGamesFixture() override { g.Carrier = screen.data(); }
    // Replaces the file with exactly these games. InsertSavedGame puts each one in its place, so
    // the order in the file is by name and not the order given by the test.
    void WriteGames(const std::vector<SavedGameRecord>& games) {
        SavedGameList list;
        for (const SavedGameRecord& game : games) {
            InsertSavedGame(list, game);
        }
        WriteSavedGames(folder.Path(), list);
    }
    // The defaults make a game that can be resumed: level 1, 3 lives, 100 points, offset 0 on
    // Vaskel. Mind the order of the arguments: Game("Cid", 3, 2, 300) is level 3, 2 lives and 300
    // points.
    static SavedGameRecord Game(const std::string& name, int32_t level = 1, int32_t lives = 3, int32_t score = 100,
                                int32_t offset = 0) {
        SavedGameRecord game;
        game.SaveName = name;
        game.MapSetName = "Vaskel";
        game.Score = score;
        game.LevelOffset = offset;
        game.LevelNumber = level;
        game.Lives = lives;
        return game;
    }
    QStringList Listed(QListWidget* list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i) {
            names << list->item(i)->text();
        }
        return names;
    }
};

TEST_F(SavedGamesFixture, SaveRefusesEmptyTakenAndIneligibleAndStoresTheRest) {
    WriteGames({Game("hawk"), Game("delta")});
    g.Game.Status = GameStatus::Paused;
    g.Game.HighScoreEligible = true;
    g.Game.MapSetName = "Vaskel";
    SaveGameWindow save(g);
    save.show();
    EXPECT_EQ(save.size(), QSize(277, 300));
    EXPECT_EQ(Listed(save.savedGamesList), QStringList({"delta", "hawk"}));
    // The save window opens with nothing selected, where the resume window selects its first game.
    EXPECT_TRUE(save.savedGamesList->selectedItems().isEmpty());
    const std::vector<uint8_t> before = folder.ReadFile("SavedGames.gam");
    // An empty name and two that are taken: "Hawk" and "DELTA" differ from the stored names only
    // in case, so names are compared without regard to it.
    for (const QString& name : {QString(), QString("Hawk"), QString("DELTA")}) {
        save.nameEdit->setText(name);
        test::ClickAt(&save, SaveButton.x(), SaveButton.y());
        EXPECT_EQ(view.TakeEvents(), std::vector<std::string>{"IllegalAction"}) << name.toStdString();
        EXPECT_TRUE(save.isVisible());
    }
    // The name is a free one now, so the refusal can come from the missing eligibility alone.
    g.Game.HighScoreEligible = false;
    save.nameEdit->setText("fresh");
    test::ClickAt(&save, SaveButton.x(), SaveButton.y());
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string>{"IllegalAction"});
    // Compares all bytes after four refused attempts, so a write that stored the same list in
    // another form would be noticed too.
    EXPECT_EQ(folder.ReadFile("SavedGames.gam"), before);

    // A blank after the name makes it another name; twenty characters are kept whole.
    g.Game.HighScoreEligible = true;
    save.nameEdit->clear();
    QTest::keyClicks(save.nameEdit, "Hawk ");
    test::ClickAt(&save, SaveButton.x(), SaveButton.y());
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string>{"ButtonClick"});
    EXPECT_EQ(save.result(), QDialog::Accepted);
    // Accepting the save costs the running game its eligibility; the refusals and a cancel leave
    // it as it is.
    EXPECT_FALSE(g.Game.HighScoreEligible);
    SavedGameList stored;
    LoadSavedGames(folder.Path(), stored);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].SaveName, "delta");
    EXPECT_EQ(stored[1].SaveName, "hawk");
    // Sorted without regard to case, the shorter "hawk" comes before "Hawk ". The blank at the end
    // has survived both the window and the file.
    EXPECT_EQ(stored[2].SaveName, "Hawk ");
}

TEST_F(SavedGamesFixture, NameBoxTakesTwentyCharactersAndSavesThemWhole) {
    g.Game.Status = GameStatus::Paused;
    g.Game.HighScoreEligible = true;
    g.Game.MapSetName = "Vaskel";
    SaveGameWindow save(g);
    save.show();
    // Types 21 letters. The box drops the last one, U, so the length byte is 20 and the text fills
    // its whole field, bytes 1 to 20.
    QTest::keyClicks(save.nameEdit, "ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(save.nameEdit->text(), "ABCDEFGHIJKLMNOPQRST");
    test::ClickAt(&save, SaveButton.x(), SaveButton.y());
    const std::vector<uint8_t> bytes = folder.ReadFile("SavedGames.gam");
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes[0], 20);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 21), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(SavedGamesFixture, CancelledSaveClicksAndChangesNothing) {
    g.Game.Status = GameStatus::Paused;
    g.Game.HighScoreEligible = true;
    SaveGameWindow save(g);
    save.show();
    // A valid name and an eligible game: Save would have worked, so it is the Cancel button that
    // keeps the file from being created.
    save.nameEdit->setText("Later");
    test::ClickAt(&save, SaveCancel.x(), SaveCancel.y());
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string>{"ButtonClick"});
    EXPECT_EQ(save.result(), QDialog::Rejected);
    EXPECT_TRUE(g.Game.HighScoreEligible);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "SavedGames.gam"));
}

TEST_F(SavedGamesFixture, ResumeTakesTheChosenGameOutOfTheFile) {
    // Given out of order, and with different levels, lives and scores, so that taking the wrong
    // record would show in the buffer.
    WriteGames({Game("Cid", 3, 2, 300), Game("Amy", 1, 5, 100), Game("Bob", 2, 4, 200)});
    ResumeGameWindow resume(g);
    resume.show();
    EXPECT_EQ(Listed(resume.savedGamesList), QStringList({"Amy", "Bob", "Cid"}));
    ASSERT_EQ(resume.savedGamesList->selectedItems().size(), 1);
    EXPECT_EQ(resume.savedGamesList->selectedItems()[0]->text(), "Amy");
    // Rows are 22 pixels high and start at 40, so the second row is hit in its middle at 40 + 22 +
    // 11 = 73.
    test::ClickAt(&resume, 40, 40 + 22 + 11);  // Bob's row
    test::ClickAt(&resume, ResumeButton.x(), ResumeButton.y());
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string>{"ButtonClick"});
    EXPECT_EQ(resume.result(), QDialog::Accepted);
    EXPECT_EQ(g.SavedGameBuffer.SaveName, "Bob");
    EXPECT_EQ(g.SavedGameBuffer.LevelNumber, 2);
    EXPECT_EQ(g.SavedGameBuffer.Lives, 4);
    EXPECT_EQ(g.SavedGameBuffer.Score, 200);
    const std::vector<uint8_t> bytes = folder.ReadFile("SavedGames.gam");
    // Two records of 60 bytes remain. The second starts at byte 60 with its length byte, so its
    // name is read from byte 61. The gap left by Bob has been closed.
    ASSERT_EQ(bytes.size(), 120u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "Amy");
    EXPECT_EQ(std::string(bytes.begin() + 61, bytes.begin() + 64), "Cid");
}

TEST_F(SavedGamesFixture, DeleteSelectsTheFirstAndTheLastLeavesAnEmptyFile) {
    WriteGames({Game("Amy"), Game("Bob")});
    ResumeGameWindow resume(g);
    resume.show();
    test::ClickAt(&resume, 40, 40 + 22 + 11);
    test::ClickAt(&resume, DeleteButton.x(), DeleteButton.y());
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string>{"ButtonClick"});
    EXPECT_EQ(Listed(resume.savedGamesList), QStringList({"Amy"}));
    // The selection moves to the first game after a deletion. The next click on Delete relies on
    // this, as it selects nothing itself.
    EXPECT_TRUE(resume.savedGamesList->item(0)->isSelected());
    EXPECT_EQ(folder.ReadFile("SavedGames.gam").size(), 60u);
    test::ClickAt(&resume, DeleteButton.x(), DeleteButton.y());
    EXPECT_EQ(resume.savedGamesList->count(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "SavedGames.gam"));
    EXPECT_EQ(folder.ReadFile("SavedGames.gam").size(), 0u);
    // Nothing left to act on.
    view.TakeEvents();
    test::ClickAt(&resume, DeleteButton.x(), DeleteButton.y());
    test::ClickAt(&resume, ResumeButton.x(), ResumeButton.y());
    // One refusal for each of the two clicks. With an empty list there is no selected row, and
    // neither button may touch the file.
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string>({"IllegalAction", "IllegalAction"}));
    EXPECT_TRUE(resume.isVisible());
    test::ClickAt(&resume, ResumeCancel.x(), ResumeCancel.y());
    // Cancel makes no sound here, whereas Cancel in the save window gives a ButtonClick.
    EXPECT_TRUE(view.TakeEvents().empty());
    EXPECT_EQ(resume.result(), QDialog::Rejected);
}

// Each damaged or outdated record is listed but stays in the file when resuming is refused, so the
// player can still see it and delete it.
TEST_F(SavedGamesFixture, GamesThatCannotBePlayedAreListedButNotResumed) {
    struct Case {
        SavedGameRecord game;
        const char* why;
        bool message = false;  // the refusal says why in a message box
    };
    SavedGameRecord elsewhere = Game("I");
    elsewhere.MapSetName = "Gone";
    // Most rows fail on their own numbers. In G, level 2 with offset 2 leaves 2 - 2 = 0, so no
    // level is left to begin from. H and the last row have sound numbers but point at something
    // the folder does not hold, since Vaskel has three levels; these two bring up the message box.
    const Case cases[] = {
        {Game("A", 1, 0), "no lives left"},
        {Game("B", 1, -3), "lives below zero"},
        {Game("C", 0), "level 0"},
        {Game("D", -5), "a level below zero"},
        {Game("E", 1, 3, -1), "a score below zero"},
        {Game("F", 2, 3, 100, -1), "an offset below zero"},
        {Game("G", 2, 3, 100, 2), "an offset that leaves no level"},
        {Game("H", 9), "a level the set does not have", true},
        {elsewhere, "a map set that is gone", true},
    };
    for (const Case& c : cases) {
        WriteGames({c.game});
        const std::vector<uint8_t> before = folder.ReadFile("SavedGames.gam");
        ResumeGameWindow resume(g);
        resume.show();
        ASSERT_EQ(resume.savedGamesList->count(), 1) << c.why;
        bool answered = false;
        if (c.message) {
            test::WhenModal([&answered, &c](QWidget* box) {
                answered = true;
                // The game's own message box, like its other windows.
                auto* message = qobject_cast<MessageWindow*>(box);
                EXPECT_NE(message, nullptr) << c.why;
                if (message) {
                    EXPECT_TRUE(message->messageLabel->text().contains("cannot be read")) << c.why;
                    QTest::keyClick(message, Qt::Key_Escape);
                }
                // Closes the box if Escape did not, or if it was of another kind. Without this a
                // failed check would leave the test stuck in the box's event loop.
                if (box->isVisible()) {
                    qobject_cast<QDialog*>(box)->accept();
                }
            });
        }
        test::ClickAt(&resume, ResumeButton.x(), ResumeButton.y());
        EXPECT_EQ(answered, c.message) << c.why;
        EXPECT_EQ(view.TakeEvents(), std::vector<std::string>{"IllegalAction"}) << c.why;
        EXPECT_TRUE(resume.isVisible()) << c.why;
        EXPECT_EQ(resume.savedGamesList->count(), 1) << c.why;
        // The record is not taken out before it has been checked: the bytes are the same as before
        // the click.
        EXPECT_EQ(folder.ReadFile("SavedGames.gam"), before) << c.why;
        resume.reject();
    }
}

TEST_F(SavedGamesFixture, DamagedFileListsItsWholeRecordsOnly) {
    WriteGames({Game("Amy"), Game("Bob")});
    std::vector<uint8_t> bytes = folder.ReadFile("SavedGames.gam");
    // Ten bytes after two whole records make 130, which is 2 * 60 + 10. The rest is too short for
    // a record and must not be listed.
    bytes.insert(bytes.end(), 10, 0x41);
    {
        // The inner block closes the stream, so the bytes are on disk before the resume window
        // reads the file.
        std::ofstream out(folder.Path() / "SavedGames.gam", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ResumeGameWindow resume(g);
    resume.show();
    EXPECT_EQ(Listed(resume.savedGamesList), QStringList({"Amy", "Bob"}));
    // The next write drops the broken tail.
    test::ClickAt(&resume, DeleteButton.x(), DeleteButton.y());
    // The first game, Amy, was selected and is deleted. What remains is Bob's record alone,
    // without the ten loose bytes.
    EXPECT_EQ(folder.ReadFile("SavedGames.gam").size(), 60u);
}

TEST_F(SavedGamesFixture, FailedWriteIsReportedAndTheFileStaysWhole) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "a read-only folder does not stop the superuser";
    }
    WriteGames({Game("Amy"), Game("Bob")});
    const std::vector<uint8_t> before = folder.ReadFile("SavedGames.gam");
    // The folder can still be read and entered, but no file can be created, renamed or removed in
    // it. The test counts on the write needing one of these.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    int reports = 0;
    // Each WhenModal serves one window, so the same answer is set up again before each of the
    // three clicks that must fail.
    auto answer = [&reports](QWidget* box) {
        ++reports;
        qobject_cast<QDialog*>(box)->accept();
    };
    {
        ResumeGameWindow resume(g);
        resume.show();
        test::WhenModal(answer);
        test::ClickAt(&resume, DeleteButton.x(), DeleteButton.y());
        // The list still shows both games: a deletion that did not reach the file must not appear
        // to have happened.
        EXPECT_EQ(Listed(resume.savedGamesList), QStringList({"Amy", "Bob"}));
        test::WhenModal(answer);
        test::ClickAt(&resume, ResumeButton.x(), ResumeButton.y());
        // Resuming fails as a whole if the record cannot be taken out of the file; otherwise the
        // same game could be resumed again and again.
        EXPECT_TRUE(resume.isVisible());
    }
    {
        // Makes the game eligible, so that the save gets as far as the write and fails there
        // instead of being refused earlier.
        g.Game.HighScoreEligible = true;
        SaveGameWindow save(g);
        save.show();
        save.nameEdit->setText("Cid");
        test::WhenModal(answer);
        test::ClickAt(&save, SaveButton.x(), SaveButton.y());
        EXPECT_TRUE(save.isVisible());
        EXPECT_TRUE(g.Game.HighScoreEligible);
        EXPECT_EQ(Listed(save.savedGamesList), QStringList({"Amy", "Bob"}));
    }
    // Write permission is given back before the fixture ends, as the temporary folder could not be
    // emptied without it.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    // One report each for Delete, Resume and Save.
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(folder.ReadFile("SavedGames.gam"), before);
}

TEST_F(SavedGamesFixture, WriteOverAFolderIsReportedAndNothingChanges) {
    // A folder where the file should be: no write can replace it, even for
    // the superuser.
    std::filesystem::create_directories(folder.Path() / "SavedGames.gam");
    g.Game.Status = GameStatus::Paused;
    g.Game.HighScoreEligible = true;
    g.Game.MapSetName = "Vaskel";
    SaveGameWindow save(g);
    save.show();
    // A folder under the file's name reads as no saved games, not as an error, so the window opens
    // with an empty list.
    EXPECT_EQ(save.savedGamesList->count(), 0);
    save.nameEdit->setText("Cid");
    QString shown;
    test::WhenModal([&shown](QWidget* box) {
        // If the window is not a QMessageBox the text stays empty and the check below fails, but
        // the window is closed all the same and the test can go on.
        shown = qobject_cast<QMessageBox*>(box) ? qobject_cast<QMessageBox*>(box)->text() : QString();
        qobject_cast<QDialog*>(box)->accept();
    });
    test::ClickAt(&save, SaveButton.x(), SaveButton.y());
    EXPECT_TRUE(shown.contains("SavedGames.gam")) << shown.toStdString();
    EXPECT_TRUE(save.isVisible());
    EXPECT_TRUE(g.Game.HighScoreEligible);
    // The new game was not kept in the list either, so window and disk agree and the player can
    // try again.
    EXPECT_EQ(save.savedGamesList->count(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "SavedGames.gam"));
}

// ---------------------------------------------------------------------------
// The pause the menu shares

TEST_F(ExtrasFixture, MenuOverARunningGamePausesItAndLetsItGoOn) {
    StartPlaying();
    WithMenu([&](ExtrasMenu*) {
        EXPECT_EQ(g.Game.Status, GameStatus::Paused);
        // StartPlaying left the hero moving right. The frames go on under the menu, but a paused
        // game must not move him.
        const int x = g.Game.Hero.X;
        Ticks(10);
        EXPECT_EQ(g.Game.Hero.X, x);
    });
    EXPECT_EQ(g.Game.Status, GameStatus::Playing);
}

TEST_F(ExtrasFixture, MenuOverAPausedGameLeavesItPausedForEitherControl) {
    enum class Control { Key, Button };
    // Tries all four pairs of key and button for pausing and resuming, with the menu opened and
    // closed in between. Both controls have to share one pause, and the menu must not end a pause
    // that it did not begin.
    for (const Control pauser : {Control::Key, Control::Button}) {
        for (const Control resumer : {Control::Key, Control::Button}) {
            StartPlaying();
            if (pauser == Control::Key) {
                Key(Qt::Key_Escape);
            } else {
                ScreenButton(2);
            }
            ASSERT_EQ(g.Game.Status, GameStatus::Paused);
            WithMenu([&](ExtrasMenu*) { EXPECT_EQ(g.Game.Status, GameStatus::Paused); });
            EXPECT_EQ(g.Game.Status, GameStatus::Paused);
            if (resumer == Control::Key) {
                Key(Qt::Key_Escape);
            } else {
                ScreenButton(2);
            }
            // A failure prints the pair as two numbers: 0 for the key, 1 for the button.
            EXPECT_EQ(g.Game.Status, GameStatus::Playing) << int(pauser) << " " << int(resumer);
            g.Game.HighScoreEligible = false;  // no name to ask for
            ScreenButton(3);  // end the game for the next round
            Ticks(1);
        }
    }
}

TEST_F(ExtrasFixture, TheThreeFaultsOfTwoPauses) {
    // Closes the windows that open during this test, such as the high scores below; the key click
    // that opens one would not return otherwise.
    test::ModalCloser closer;
    // Left, pause button, pause key: the game plays on.
    StartPlaying();
    // The pause begins with the button and ends with the key. Were there two separate pauses, the
    // key would begin a second one here instead of ending the first.
    Key(Qt::Key_Left);
    ScreenButton(2);
    Key(Qt::Key_Escape);
    EXPECT_EQ(g.Game.Status, GameStatus::Playing);
    EXPECT_GT(g.Game.GuardCount, 0);

    // Pause key, high scores, Done: still paused, and the key resumes.
    Key(Qt::Key_Escape);
    // Return opens the high scores over the paused game. Closing them has to give back Paused and
    // not let the game go on.
    Key(Qt::Key_Return);
    EXPECT_EQ(g.Game.Status, GameStatus::Paused);
    Key(Qt::Key_Escape);
    EXPECT_EQ(g.Game.Status, GameStatus::Playing);

    // A button pause in the wipe after a death ends in that wipe, and a later
    // key pause ended by the button returns to play, not to a wipe.
    const int level = g.Game.LevelNumber;
    QTest::keyClick(screen.data(), Qt::Key_A, Qt::ControlModifier);  // the kill key
    ASSERT_EQ(g.Game.Status, GameStatus::Ending);
    // The first click pauses within the wipe and the second ends the pause. The status to return
    // to is Ending here, and it must not be kept for the next pause, which begins from Playing.
    ScreenButton(2);
    ScreenButton(2);
    EXPECT_EQ(g.Game.Status, GameStatus::Ending);
    // More than enough frames for the wipe to finish and the level to be set up again.
    Ticks(200);
    ASSERT_EQ(g.Game.Status, GameStatus::Ready);
    Key(Qt::Key_Right);
    Key(Qt::Key_Escape);
    ScreenButton(2);
    EXPECT_EQ(g.Game.Status, GameStatus::Playing);
    // The death led back to the same level, so neither pause has made the game skip ahead.
    EXPECT_EQ(g.Game.LevelNumber, level);
}

}  // namespace
}  // namespace vaskel

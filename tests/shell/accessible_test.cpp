// SPDX-License-Identifier: MIT
// The game's windows as assistive tools and window lists read them: every
// button of a picture is named by the command it does, and the first
// window carries the game's name.
#include <map>
#include <string>

#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "authoring/VaskelMapSetChooser.h"
#include "dialogs/VaskelCredits.h"
#include "dialogs/VaskelDefineKeys.h"
#include "dialogs/VaskelHighScores.h"
#include "dialogs/VaskelNameEntry.h"
#include "dialogs/VaskelQuestion.h"
#include "dialogs/VaskelResumeGame.h"
#include "dialogs/VaskelSaveGame.h"
#include "shell/VaskelExtras.h"
#include "shell/VaskelGameScreen.h"
#include "shell/VaskelIntro.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

// Every button of the window has a name, and the named ones have theirs.
void ExpectButtonNames(QWidget* window, const std::map<std::string, std::string>& expected) {
    // findChildren goes down through nested widgets too, so a button inside a panel of the window
    // is checked like one that lies directly on it.
    const QList<PaintBox*> boxes = window->findChildren<PaintBox*>();
    // A window without any PaintBox would pass the loop below unchecked. The assertion leaves only
    // this helper, so the calling test goes on to its next window.
    ASSERT_FALSE(boxes.isEmpty());
    for (const PaintBox* box : boxes) {
        EXPECT_FALSE(box->accessibleName().isEmpty()) << box->objectName().toStdString();
        // The object names end in "Button" (playButton, okButton), so an accessible name with that
        // ending would be an identifier passed on in place of words for the player.
        EXPECT_FALSE(box->accessibleName().endsWith("Button")) << box->accessibleName().toStdString();
    }
    // A button left out of the map has still passed the two checks above; only its wording goes
    // unchecked.
    for (const auto& [boxName, accessible] : expected) {
        const PaintBox* box = window->findChild<PaintBox*>(QString::fromStdString(boxName));
        ASSERT_NE(box, nullptr) << boxName;
        EXPECT_EQ(box->accessibleName().toStdString(), accessible) << boxName;
    }
}

// The named boxes of the game screen lie over the buttons drawn in its
// picture, in their order, at every scale, and leave the clicks to the screen.
TEST(AccessibleNames, TheGameScreensBoxesLieOverItsDrawnButtons) {
    // Declared before the state and the screen, so it is destroyed after both and the folder
    // outlasts whatever uses it.
    test::TempGameFolder folder;
    folder.WriteMapSet("Vaskel", {test::SmallLevel});
    GameState g;
    g.ProgramFolder = folder.Path();
    LoadOptions(g);
    // Set after LoadOptions, so that nothing it loads can turn music or sound on again for the
    // test.
    g.Options.MusicOn = false;
    g.Options.SoundOn = false;
    GameScreen screen(g, false);
    // The screen lives on the stack. With this attribute set, closing it would make Qt delete an
    // object that did not come from new.
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.frameTimer.stop();
    screen.TickOnlyWhenActive = false;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    for (const int scale : {1, 2}) {
        screen.resize(640 * scale, 480 * scale);
        QCoreApplication::processEvents();
        // Makes sure the picture really is drawn at this scale; otherwise the button checks below
        // would measure some other size.
        ASSERT_EQ(screen.PictureRect().width(), 640 * scale);
        // Buttons are numbered from 1 for IsOverButton, while PanelButtons starts at 0: button 7
        // is PanelButtons[6].
        for (int k = 1; k <= 7; ++k) {
            const PaintBox* box = screen.PanelButtons[static_cast<size_t>(k - 1)];
            const QRect place = box->geometry();
            // QRect's bottomRight is the last pixel inside the rectangle, so all three points
            // belong to the box. They are window pixels, and ToClient converts them to the
            // coordinates that IsOverButton takes.
            for (const QPoint corner : {place.topLeft(), place.bottomRight(), place.center()}) {
                const QPoint at = screen.ToClient(corner);
                EXPECT_TRUE(IsOverButton(k, at.x(), at.y())) << "button " << k << " at " << scale << "x";
            }
            // Just outside the box is no longer that button.
            const QPoint below = screen.ToClient(place.bottomLeft() + QPoint(0, 1));
            // bottomLeft is still inside the box, so one pixel further down is the first row
            // outside. At 2x that is a step of only half a picture pixel, which catches a box that
            // ends too early by even that much.
            EXPECT_FALSE(IsOverButton(k, below.x(), below.y())) << "button " << k << " at " << scale << "x";
            // Qt passes over a widget with this attribute when it looks for the mouse's target, so
            // the screen gets the click and finds the button by itself.
            EXPECT_TRUE(box->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
    }
    // A click on the drawn pause button reaches the screen through its box.
    screen.ButtonAction(1);
    ASSERT_NE(g.Game.Status, GameStatus::None) << "a game runs";
    // Index 1 is button 2, the pause button. The click goes to the native window rather than to
    // the box, so that Qt's own search for the widget under the mouse is part of the test. The
    // window still has the 2x size of the loop's last round.
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, screen.PanelButtons[1]->geometry().center());
    EXPECT_EQ(g.Game.Status, GameStatus::Paused);
    SetWindowScale(1.0);  // the windows of the tests that follow are at 1x
}

// The test shows none of these windows, so the names have to be in place once the constructor is
// done. Each window but the game screen has a block of its own and is gone before the next one is
// made.
TEST(AccessibleNames, PictureButtonsAreNamedByTheirCommand) {
    test::TempGameFolder folder;
    folder.WriteMapSet("Vaskel", {test::SmallLevel});
    GameState g;
    g.ProgramFolder = folder.Path();
    LoadOptions(g);
    g.Options.MusicOn = false;
    {
        IntroScreen intro(g);
        EXPECT_EQ(intro.windowTitle(), "Vaskel");
        ExpectButtonNames(&intro, {{"playButton", "Play"},
                                   {"exitButton", "Exit"},
                                   {"fullScreenButton", "Full screen"},
                                   {"windowedButton", "Windowed"}});
    }
    // A QPointer turns null by itself if the screen is deleted elsewhere, so the delete further
    // down cannot hit it twice.
    QPointer<GameScreen> screen = new GameScreen(g, false);
    screen->frameTimer.stop();
    ExpectButtonNames(screen, {{"newGameButton", "New game"},
                               {"pauseButton", "Pause or resume"},
                               {"endGameButton", "End game"},
                               {"musicButton", "Music on or off"},
                               {"soundButton", "Sound on or off"},
                               {"extrasButton", "Extras"},
                               {"quitButton", "Quit to the intro screen"}});
    {
        // The menu is given the game screen, so its block has to end before the screen is deleted.
        ExtrasMenu menu(g, *screen);
        ExpectButtonNames(&menu, {{"loadGameButton", "Resume a saved game"},
                                  {"saveGameButton", "Save the game"},
                                  {"levelMapSetButton", "Choose the map set"},
                                  {"designLevelsButton", "Design levels"},
                                  {"organizeLevelsButton", "Organize levels"},
                                  {"closeButton", "Close"},
                                  {"highScoresButton", "High scores"},
                                  {"helpButton", "Help"},
                                  {"creditsButton", "Credits"},
                                  {"defineKeysButton", "Define keys"}});
    }
    delete screen.data();
    {
        NameEntryWindow entry(g);
        ExpectButtonNames(&entry, {{"okButton", "OK"}});
    }
    {
        QuestionWindow question;
        ExpectButtonNames(&question, {{"yesButton", "Yes"}, {"noButton", "No"}});
    }
    {
        HighScoresWindow table(g);
        ExpectButtonNames(&table, {{"doneButton", "Done"}, {"resetButton", "Reset"}});
    }
    {
        ResumeGameWindow resume(g);
        ExpectButtonNames(&resume, {{"resumeButton", "Resume the game"}, {"deleteButton", "Delete"}});
    }
    {
        SaveGameWindow save(g);
        ExpectButtonNames(&save, {{"saveButton", "Save"}, {"cancelButton", "Cancel"}});
    }
    {
        MapSetChooser chooser(g);
        ExpectButtonNames(&chooser, {{"newMapSetButton", "New map set"}, {"selectButton", "Select"}});
    }
    {
        CreditsWindow credits(nullptr);
        ExpectButtonNames(&credits, {{"doneButton", "Done"}});
    }
    {
        DefineKeysWindow keys(g);
        // Names such as doneButton, helpButton and resetButton occur in several windows. The
        // search starts at the window passed in, so they don't get mixed up.
        ExpectButtonNames(&keys, {{"doneButton", "Done"}, {"helpButton", "Help"}, {"resetButton", "Reset"}});
    }
}

}  // namespace
}  // namespace vaskel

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
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

// Every button of the window has a name, and the named ones have theirs.
void ExpectButtonNames(QWidget* window, const std::map<std::string, std::string>& expected) {
    const QList<PaintBox*> boxes = window->findChildren<PaintBox*>();
    ASSERT_FALSE(boxes.isEmpty());
    for (const PaintBox* box : boxes) {
        EXPECT_FALSE(box->accessibleName().isEmpty()) << box->objectName().toStdString();
        EXPECT_FALSE(box->accessibleName().endsWith("Button")) << box->accessibleName().toStdString();
    }
    for (const auto& [boxName, accessible] : expected) {
        const PaintBox* box = window->findChild<PaintBox*>(QString::fromStdString(boxName));
        ASSERT_NE(box, nullptr) << boxName;
        EXPECT_EQ(box->accessibleName().toStdString(), accessible) << boxName;
    }
}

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
    QPointer<GameScreen> screen = new GameScreen(g, false);
    screen->frameTimer.stop();
    {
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
        ExpectButtonNames(&keys, {{"doneButton", "Done"}, {"helpButton", "Help"}, {"resetButton", "Reset"}});
    }
}

}  // namespace
}  // namespace vaskel

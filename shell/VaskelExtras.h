// SPDX-License-Identifier: MIT
// "Vaskel Extras": the menu behind the game screen's Extras button. Ten
// buttons: resume a saved game, save the game in progress, choose the level
// map set, design levels, organize levels, close, high scores, help,
// credits and define keys. A button that is not allowed in the game's
// status answers with "IllegalAction" and the menu stays open.
//
// Under them the display strip: the window's size (the largest whole scale
// that fits the screen, or 1x, 2x, 3x as far as the screen allows) and full
// screen in whole steps or filled. The choice in force is framed; a choice
// takes effect at once and is kept in the display settings, as F9's is.
//
// The menu only asks: a resumed or saved game and the designer's test game
// are signals the game screen turns into its own delayed actions.
#pragma once

#include <array>

#include <QDialog>
#include <QLabel>

#include "ui/VaskelWindow.h"

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

// The buttons of the menu, by their tags.
enum ExtrasButton {
    ExtrasLoadGame = 1,
    ExtrasSaveGame = 2,
    ExtrasLevelMapSet = 3,
    ExtrasDesignLevels = 4,
    ExtrasOrganizeLevels = 5,
    ExtrasClose = 6,
    ExtrasHighScores = 7,
    ExtrasHelp = 8,
    ExtrasCredits = 9,
    ExtrasDefineKeys = 10,
};
constexpr int ExtrasButtonCount = 10;

// The choices of the display strip.
enum DisplayChoice {
    DisplayFit = 0,  // the window at the largest whole scale that fits
    Display1x = 1,
    Display2x = 2,
    Display3x = 3,
    DisplayWhole = 4,  // full screen in whole steps
    DisplayFill = 5,   // full screen filled, keeping 4:3
};
constexpr int DisplayChoiceCount = 6;
// The tags of the strip's buttons follow those of the ten buttons.
constexpr int DisplayChoiceTag(int choice) { return ExtrasButtonCount + 1 + choice; }

// Is the button allowed while the game is in this state?
bool IsExtrasButtonAllowed(int tag, const GameRecord& game);

// Makes the map set in SelectedMapSetName the game's current one: the panel
// shows its name and a new game starts on its level 1.
void MakeMapSetCurrent(GameState& g);

class ExtrasMenu : public SkinnedDialog {
    Q_OBJECT
public:
    // The menu is a window of the game screen and opens its windows over it.
    ExtrasMenu(GameState& g, QWidget& gameScreen);

    std::array<PaintBox*, ExtrasButtonCount + 1> Buttons{};  // by tag; 0 is unused
    std::array<PaintBox*, DisplayChoiceCount> DisplayButtons{};  // by DisplayChoice
    // The frames around the window's size and the full screen way in force.
    QWidget* windowChoiceFrame = nullptr;
    QWidget* fullScreenChoiceFrame = nullptr;
    // The shades over the window sizes this screen has no room for.
    std::array<QWidget*, 4> sizeShades{};

    void displayChoiceClicked(int choice);

    // The click handlers, by tag.
    void loadGameClicked();
    void saveGameClicked();
    void levelMapSetClicked();
    void designLevelsClicked();
    void organizeLevelsClicked();
    void closeClicked();
    void highScoresClicked();
    void helpClicked();
    void creditsClicked();
    void defineKeysClicked();

signals:
    // A saved game was taken out of the file into SavedGameBuffer.
    void resumeGameRequested();
    // The game in progress was stored; it is to end now.
    void saveGameRequested();
    // The designer's Play made its level the game's level.
    void testGameRequested();

private:
    // The refusal of a button the status does not allow; true when refused.
    bool Refused(int tag);
    void MakeDisplayStrip();
    // Frames the choices in force and shades the sizes out of reach.
    void ShowDisplayChoice();

    // The windows of the authoring tools and of the game's help; each opens
    // its window and closes the menu as that window requires.
    void OpenDesigner();
    void OpenOrganizer();
    void OpenHelp();
    void OpenCredits();
    void OpenDefineKeys();

    GameState& g;
    QWidget& gameScreen;
};

}  // namespace vaskel

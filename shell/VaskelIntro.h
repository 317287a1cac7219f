// SPDX-License-Identifier: MIT
// The intro screen: the program's main window, with Play, Exit and the choice
// between full-screen and windowed play.
//
// It is worked without a mouse as well: the arrow keys and Tab move a
// highlight over the two display boxes, Play and Exit (Play at first),
// Return or Space chooses the highlighted one and Esc exits. A game
// controller's pad moves the highlight too, and Start plays. The one
// controller watch of the program belongs to the intro: while the game
// screen is up, the controller steers the game instead.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "global/VaskelGlobal.h"

namespace vaskel {

class Gamepad;
class HoverButtons;
class PaintBox;
class GameScreen;

// What the highlight of the intro can rest on, from the top down.
enum class IntroChoice { FullScreen, Windowed, Play, Exit };

class ScreenSaverWatch;

class IntroScreen : public QWidget {
    Q_OBJECT
public:
    explicit IntroScreen(GameState& g, QWidget* parent = nullptr);

    QLabel* backgroundPicture;
    QLabel* fullScreenPicture;
    QLabel* windowedPicture;
    PaintBox* playButton;
    PaintBox* exitButton;
    PaintBox* fullScreenButton;
    PaintBox* windowedButton;
    HoverButtons* buttons;

    void playClicked();
    void exitClicked();
    void fullScreenClicked();
    void windowedClicked();

    // The highlighted choice, and choosing it as a click would.
    IntroChoice Highlighted() const { return highlighted; }
    void ChooseHighlighted();
    // A command of the game controller (a GameCommand).
    void ControllerCommand(int command);
    // A controller's press as a key of the window in front, if any.
    void ControllerWindowKey(int qtKey);
    // The controller's menu button (Y): the Extras menu over the game screen.
    void ControllerMenu();

    // The game screen while it is up.
    GameScreen* Screen() const { return gameScreen.data(); }

    // Ends the program as Exit does, from wherever the player is: every
    // stored file was written when it changed, so nothing is left to save.
    // Open dialogs are left as if cancelled, the game screen goes with the
    // rest of the program's windows.
    void EndProgram();

    // Shows this display mode as chosen for this run only, as the command
    // line asks; the stored choice stays as it is until the player clicks.
    void ChooseDisplayModeForThisRun(bool fullScreen);
    // True while full screen is the display mode shown as chosen.
    bool FullScreenChosen() const;

signals:
    // The program is about to end; main() tells the event loop.
    void programEnding();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void MoveHighlight(int step);
    void ShowHighlight();
    void GameScreenGone();
    void WatchNativeWindow(GameScreen* screen);

    GameState& g;
    QPointer<GameScreen> gameScreen;
    IntroChoice highlighted = IntroChoice::Play;
    QLabel* boxHighlight;  // the frame round a display box while it is highlighted
    Gamepad* gamepad;
    // The screen saver, held away while a game is played.
    ScreenSaverWatch* screenSaver;
};

}  // namespace vaskel

// The intro screen: the program's main window, with Play, Exit and the choice
// between full-screen and windowed play.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;
class GameScreen;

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

signals:
    // The program is about to end; main() tells the event loop.
    void programEnding();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void GameScreenGone();
    void WatchNativeWindow(GameScreen* screen);

    GameState& g;
    QPointer<GameScreen> gameScreen;
};

}  // namespace vaskel

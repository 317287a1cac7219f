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
class TfrmMain;

class TfrmIntro : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIntro(GameState& g, QWidget* parent = nullptr);

    QLabel* imgBackground;
    QLabel* imgFullScreen;
    QLabel* imgWindowed;
    PaintBox* pbPlay;
    PaintBox* pbExit;
    PaintBox* pbFullScreen;
    PaintBox* pbWindowed;
    HoverButtons* buttons;

    void pbPlayClick();
    void pbExitClick();
    void pbFullScreenClick();
    void pbWindowedClick();

    // The game screen while it is up.
    TfrmMain* GameScreen() const { return gameScreen.data(); }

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
    void WatchNativeWindow(TfrmMain* screen);

    GameState& g;
    QPointer<TfrmMain> gameScreen;
};

}  // namespace vaskel

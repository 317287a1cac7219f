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

protected:
    void showEvent(QShowEvent* event) override;

private:
    GameState& g;
    QPointer<TfrmMain> gameScreen;
};

}  // namespace vaskel

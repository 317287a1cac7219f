// Asks the player for a name for the high score table.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

class TfrmNewHS : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewHS(GameState& g, QWidget* parent = nullptr);

    QLabel* imgBackground;
    QLineEdit* edtName;
    PaintBox* pbOK;
    HoverButtons* buttons;

    void pbOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeName();
    GameState& g;
};

}  // namespace vaskel

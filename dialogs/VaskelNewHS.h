// Asks the player for a name for the high score table.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

class NameEntryWindow : public QDialog {
    Q_OBJECT
public:
    explicit NameEntryWindow(GameState& g, QWidget* parent = nullptr);

    QLabel* backgroundPicture;
    QLineEdit* nameEdit;
    PaintBox* okButton;
    HoverButtons* buttons;

    void okClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeName();
    GameState& g;
};

}  // namespace vaskel

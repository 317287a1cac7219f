// SPDX-License-Identifier: MIT
// Asks the player for a name for the high score table.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QTimer>

#include "ui/VaskelWindow.h"

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

class NameEntryWindow : public SkinnedDialog {
    Q_OBJECT
public:
    explicit NameEntryWindow(GameState& g, QWidget* parent = nullptr);

    // Where the name box stands: room for twenty wide letters.
    static constexpr QRect NameBox{18, 128, 241, 21};

    QLineEdit* nameEdit;
    PaintBox* okButton;
    // The short note that characters typed or pasted did not go in.
    QLabel* refusedHint;

    void okClicked();
    // Stores the name shown, whichever way the box closes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void TakeName();
    GameState& g;
    QTimer hintTimer;
};

}  // namespace vaskel

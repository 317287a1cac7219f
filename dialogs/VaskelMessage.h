// SPDX-License-Identifier: MIT
// The game's own message box: a message the player reads and closes with OK
// (or Return, Esc, a controller's A or B), in the skin of the game's other
// windows rather than the desktop's plain box.
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

#include "ui/VaskelWindow.h"

namespace vaskel {

class PaintBox;

class MessageWindow : public SkinnedDialog {
    Q_OBJECT
public:
    explicit MessageWindow(const QString& text, QWidget* parent = nullptr);

    // Where the message is written: inside the rim, above OK.
    static constexpr QRect TextArea{14, 40, 272, 54};

    QLabel* messageLabel;
    PaintBox* okButton;
};

// Shows the message and returns when the player has closed it; a run without
// a player writes it to the standard error output instead.
void ShowGameMessage(QWidget* parent, const QString& text);

}  // namespace vaskel

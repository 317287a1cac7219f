// SPDX-License-Identifier: MIT
// The credits: one picture that names the game and its makers, with Done.
// Closing it also closes the Extras menu it was opened from, so the player
// goes straight back to the game screen.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>

#include "ui/VaskelWindow.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

class CreditsWindow : public SkinnedDialog {
    Q_OBJECT
public:
    // extrasMenu: the window closed together with the credits (may be null).
    explicit CreditsWindow(QWidget* extrasMenu = nullptr, QWidget* parent = nullptr);

    PaintBox* doneButton;

    void doneClicked();

    // However the window closes, the Extras menu closes with it.
    void done(int result) override;

private:
    QPointer<QWidget> extrasMenu;
};

}  // namespace vaskel

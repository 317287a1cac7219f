// SPDX-License-Identifier: MIT
#include "dialogs/VaskelCredits.h"

#include "ui/VaskelWindow.h"

namespace vaskel {

CreditsWindow::CreditsWindow(QWidget* extrasMenu_, QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("creditsWindow"), QStringLiteral("Credits"), QSize(300, 200)),
      extrasMenu(extrasMenu_) {
    backgroundPicture = MakeBackground(
        this, LoadPicture(QStringLiteral("CreditsWindow"), QStringLiteral("backgroundPicture"), 300, 200));
    buttons = new HoverButtons(this);
    doneButton = buttons->Add(QStringLiteral("CreditsWindow"), QStringLiteral("donePicture"), 128, 150, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    connect(doneButton, &PaintBox::clicked, this, [this]() { doneClicked(); });
}

void CreditsWindow::doneClicked() {
    accept();
}

// Done, Escape and the window's close request all end in QDialog's done, so this one override
// covers them.
void CreditsWindow::done(int result) {
    QDialog::done(result);
    // The credits are hidden first. The QPointer reads as null if the menu was destroyed
    // meanwhile.
    CloseExtrasMenu(extrasMenu);
}

}  // namespace vaskel

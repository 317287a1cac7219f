#include "dialogs/VaskelCredits.h"

#include "ui/VaskelWindow.h"

namespace vaskel {

TfrmCredits::TfrmCredits(QWidget* extrasMenu_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), extrasMenu(extrasMenu_) {
    setObjectName(QStringLiteral("frmCredits"));
    setWindowTitle(QStringLiteral("Credits"));
    setFixedSize(300, 200);
    imgBackground = MakeBackground(
        this, LoadPicture(QStringLiteral("TfrmCredits"), QStringLiteral("imgBackground"), 300, 200));
    buttons = new HoverButtons(this);
    pbDone = buttons->Add(QStringLiteral("TfrmCredits"), QStringLiteral("imgDone"), 128, 150, 35, 34);
    buttons->WatchBackground(imgBackground);
    connect(pbDone, &PaintBox::clicked, this, [this]() { pbDoneClick(); });
}

void TfrmCredits::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShapeWindow(this);
    CenterOnMainForm(this);
}

void TfrmCredits::pbDoneClick() {
    accept();
}

void TfrmCredits::done(int result) {
    QDialog::done(result);
    CloseExtrasMenu(extrasMenu);
}

}  // namespace vaskel

/*
 * Shows a frameless notice that closes by itself two seconds after it appears. The constructor
 * prepares the label and the timer, and showEvent fits the window to the text and starts the
 * timer. Until the timer sets timeUp, key presses and close requests have no effect.
 * ShowNoticeWindow blocks its caller until the notice has gone.
 */
#include "dialogs/VaskelConfirm.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/VaskelWindow.h"

namespace vaskel {

TfrmConfirm::TfrmConfirm(const QString& noticeText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmConfirm"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(175, 70, 7));
    setPalette(palette);

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(21);
    font.setBold(true);
    lblCaption->setFont(font);
    QPalette labelPalette = lblCaption->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(247, 179, 38));
    lblCaption->setPalette(labelPalette);
    lblCaption->setText(noticeText);

    tmrVisible.setInterval(2000);
    tmrVisible.setSingleShot(true);
    connect(&tmrVisible, &QTimer::timeout, this, &TfrmConfirm::tmrVisibleTimer);
}

void TfrmConfirm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The label takes the size of its text; the window keeps a margin of 20
    // pixels left and right and 15 above and below.
    lblCaption->adjustSize();
    lblCaption->move(20, 15);
    // The margins count twice: a label of 200 by 24 gives a window of 240 by 54.
    setFixedSize(lblCaption->width() + 40, lblCaption->height() + 30);
    ShapeWindow(this);
    CenterOnMainForm(this);
    // Started here and not in the constructor, so that the time counts from the showing.
    tmrVisible.start();
}

void TfrmConfirm::keyPressEvent(QKeyEvent* event) {
    // Escape does not dismiss the notice: it goes by itself.
    event->accept();
}

void TfrmConfirm::closeEvent(QCloseEvent* event) {
    if (!timeUp) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmConfirm::tmrVisibleTimer() {
    // Set before accept, so that a close event sent while the dialog closes is let through by
    // closeEvent.
    timeUp = true;
    accept();
}

void ShowNoticeWindow(const QString& text, QWidget* parent) {
    TfrmConfirm notice(text, parent);
    notice.exec();
}

}  // namespace vaskel

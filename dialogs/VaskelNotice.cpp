// SPDX-License-Identifier: MIT
#include "dialogs/VaskelNotice.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/VaskelWindow.h"

namespace vaskel {

NoticeWindow::NoticeWindow(const QString& noticeText, QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("noticeWindow"), QString(), QSize()) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(175, 70, 7));
    setPalette(palette);

    captionLabel = new QLabel(this);
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(21);
    font.setBold(true);
    captionLabel->setFont(font);
    QPalette labelPalette = captionLabel->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(247, 179, 38));
    captionLabel->setPalette(labelPalette);
    captionLabel->setText(noticeText);

    visibleTimer.setInterval(2000);
    visibleTimer.setSingleShot(true);
    connect(&visibleTimer, &QTimer::timeout, this, &NoticeWindow::onVisibleTimer);
}

void NoticeWindow::showEvent(QShowEvent* event) {
    // The label takes the size of its text; the window keeps a margin of 20
    // pixels left and right and 15 above and below.
    captionLabel->adjustSize();
    captionLabel->move(20, 15);
    setFixedSize(captionLabel->width() + 40, captionLabel->height() + 30);
    SkinnedDialog::showEvent(event);
    visibleTimer.start();
}

void NoticeWindow::keyPressEvent(QKeyEvent* event) {
    // Escape does not dismiss the notice: it goes by itself.
    event->accept();
}

void NoticeWindow::closeEvent(QCloseEvent* event) {
    if (!timeUp) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void NoticeWindow::onVisibleTimer() {
    timeUp = true;
    accept();
}

void ShowNoticeWindow(const QString& text, QWidget* parent) {
    NoticeWindow notice(text, parent);
    notice.exec();
}

}  // namespace vaskel

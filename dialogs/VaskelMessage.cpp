// SPDX-License-Identifier: MIT
// The game's own message box, for what the player must read before going on.
#include "dialogs/VaskelMessage.h"

#include <cstdio>

namespace vaskel {

MessageWindow::MessageWindow(const QString& text, QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("messageWindow"), QStringLiteral("Vaskel"), QSize(300, 150)) {
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("MessageWindow"),
                                                     QStringLiteral("backgroundPicture"), 300, 150));
    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setGeometry(TextArea);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    messageLabel->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    messageLabel->setFont(font);
    QPalette palette = messageLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(247, 179, 38));
    messageLabel->setPalette(palette);
    messageLabel->setText(text);

    buttons = new HoverButtons(this);
    okButton = buttons->Add(QStringLiteral("MessageWindow"), QStringLiteral("okPicture"), 132, 98, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    buttons->WatchBackground(messageLabel);
    connect(okButton, &PaintBox::clicked, this, &QDialog::accept);
}

void ShowGameMessage(QWidget* parent, const QString& text) {
    if (Unattended()) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    MessageWindow box(text, parent);
    box.exec();
}

}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "dialogs/VaskelQuestion.h"

#include <QPainter>

#include "ui/VaskelWindow.h"

namespace vaskel {

// The window's pictures: from the resources when the artwork has them,
// otherwise drawn here in the colours of the game.
static QImage DrawnButton(const QString& text, bool lit) {
    // The face is 35 by 34 pixels, the size the constructor gives the button areas, so a lit face
    // covers the unlit one painted into the background exactly.
    QImage face(35, 34, QImage::Format_RGB32);
    face.fill(lit ? QColor(247, 179, 38) : QColor(120, 45, 4));
    QPainter painter(&face);
    painter.setPen(QColor(60, 20, 0));
    // A one-pixel outline reaches one pixel beyond the width and height it is given, so 34 by 33
    // puts it on the outermost pixels of the 35 by 34 face.
    painter.drawRect(0, 0, 34, 33);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(lit ? QColor(120, 45, 4) : QColor(247, 179, 38));
    painter.drawText(face.rect(), Qt::AlignCenter, text);
    return face;
}

static QImage YesNoPicture(const QString& name) {
    QImage picture = ReadPicture(QStringLiteral("QuestionWindow"), name);
    if (!picture.isNull()) {
        return picture;
    }
    if (name == QLatin1String("yesPicture")) {
        return DrawnButton(QStringLiteral("Yes"), true);
    }
    if (name == QLatin1String("noPicture")) {
        return DrawnButton(QStringLiteral("No"), true);
    }
    // A name other than the two button pictures ends up here and gets the whole window background.
    QImage background(197, 138, QImage::Format_RGB32);
    background.fill(QColor(175, 70, 7));
    QPainter painter(&background);
    painter.setPen(QColor(247, 179, 38));
    painter.drawRect(2, 2, 192, 133);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 8, 197, 24), Qt::AlignCenter, QStringLiteral("Confirmation"));
    // The unlit buttons are part of the background. Their corners, 54,86 and 108,86, must stay
    // equal to those passed to buttons->Add, or the lit faces would appear beside them.
    painter.drawImage(54, 86, DrawnButton(QStringLiteral("Yes"), false));
    painter.drawImage(108, 86, DrawnButton(QStringLiteral("No"), false));
    return background;
}

QuestionWindow::QuestionWindow(QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("questionWindow"), QStringLiteral("Confirmation"), QSize(197, 138)) {
    backgroundPicture = MakeBackground(this, YesNoPicture(QStringLiteral("backgroundPicture")));

    questionLabel = new QLabel(this);
    questionLabel->setObjectName(QStringLiteral("questionLabel"));
    // Inside the window's rim, above the buttons.
    questionLabel->setGeometry(QuestionArea);
    // Centred across, written from the top: a long question runs on into
    // the lines below.
    questionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Without wrapping, a question wider than the 177 pixels of the label would stay on one line
    // and be clipped.
    questionLabel->setWordWrap(true);
    questionLabel->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    font.setItalic(true);
    questionLabel->setFont(font);
    QPalette palette = questionLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(246, 178, 38));
    questionLabel->setPalette(palette);

    buttons = new HoverButtons(this);
    yesButton = buttons->Add(QStringLiteral("QuestionWindow"), QStringLiteral("yesPicture"), 54, 86, 35, 34);
    noButton = buttons->Add(QStringLiteral("QuestionWindow"), QStringLiteral("noPicture"), 108, 86, 35, 34);
    // The highlight pictures are set here through YesNoPicture, so that the drawn faces stand in
    // when the resources have none.
    buttons->Highlight(yesButton)->setPixmap(QPixmap::fromImage(YesNoPicture(QStringLiteral("yesPicture"))));
    buttons->Highlight(noButton)->setPixmap(QPixmap::fromImage(YesNoPicture(QStringLiteral("noPicture"))));
    buttons->WatchBackground(backgroundPicture);
    // The label lies over part of the background picture, so mouse events there go to the label;
    // both widgets are therefore handed to the hover code.
    buttons->WatchBackground(questionLabel);
    connect(yesButton, &PaintBox::clicked, this, &QuestionWindow::yesClicked);
    connect(noButton, &PaintBox::clicked, this, &QuestionWindow::noClicked);
}

void QuestionWindow::yesClicked() { done(QDialog::Accepted); }
void QuestionWindow::noClicked() { done(QDialog::Rejected); }

// The text must be set before exec, which blocks until the window is done. A result other than
// Accepted counts as No.
bool AskYesNo(const QString& question, QWidget* parent) {
    QuestionWindow dialog(parent);
    dialog.questionLabel->setText(question);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace vaskel

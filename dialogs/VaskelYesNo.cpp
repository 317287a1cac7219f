/*
 * Asks a yes/no question in a small frameless window and turns the answer into a bool. AskYesNo
 * builds the dialog, sets the text and blocks in exec until a click handler ends it with Accepted
 * or Rejected. The pictures come from the resources or, failing that, are drawn here. The drawn
 * background already contains both unlit buttons, and the lit faces are separate highlights at the
 * same coordinates, so the two sets of positions must agree.
 */
#include "dialogs/VaskelYesNo.h"

#include <QPainter>

#include "ui/VaskelWindow.h"

namespace vaskel {

// The window's pictures: from the resources when the artwork has them,
// otherwise drawn here in the colours of the game.
static QImage DrawnButton(const QString& text, bool lit) {
    QImage face(35, 34, QImage::Format_RGB32);
    face.fill(lit ? QColor(247, 179, 38) : QColor(120, 45, 4));
    QPainter painter(&face);
    painter.setPen(QColor(60, 20, 0));
    // With a one-pixel pen the rectangle covers 35 by 34 pixels, so its right and bottom edges
    // still fall inside the face.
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
    QImage picture = ReadPicture(QStringLiteral("TfrmYesNo"), name);
    // A null image means the resources have no such picture, and the drawn version below takes its
    // place.
    if (!picture.isNull()) {
        return picture;
    }
    if (name == QLatin1String("imgYes")) {
        return DrawnButton(QStringLiteral("Yes"), true);
    }
    if (name == QLatin1String("imgNo")) {
        return DrawnButton(QStringLiteral("No"), true);
    }
    // Whatever is not one of the two button names gets the full background.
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
    painter.drawImage(54, 86, DrawnButton(QStringLiteral("Yes"), false));
    painter.drawImage(108, 86, DrawnButton(QStringLiteral("No"), false));
    return background;
}

TfrmYesNo::TfrmYesNo(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmYesNo"));
    setWindowTitle(QStringLiteral("Confirmation"));
    // The size equals that of the drawn background, so the picture fills the window exactly.
    setFixedSize(197, 138);
    imgBackground = MakeBackground(this, YesNoPicture(QStringLiteral("imgBackground")));

    lblQuestion = new QLabel(this);
    lblQuestion->setObjectName(QStringLiteral("lblQuestion"));
    lblQuestion->setGeometry(4, 40, 193, 45);
    // Centred across, written from the top: a long question runs on into
    // the lines below.
    lblQuestion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblQuestion->setWordWrap(true);
    lblQuestion->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    font.setItalic(true);
    lblQuestion->setFont(font);
    QPalette palette = lblQuestion->palette();
    palette.setColor(QPalette::WindowText, QColor(246, 178, 38));
    lblQuestion->setPalette(palette);

    buttons = new HoverButtons(this);
    pbYes = buttons->Add(QStringLiteral("TfrmYesNo"), QStringLiteral("imgYes"), 54, 86, 35, 34);
    pbNo = buttons->Add(QStringLiteral("TfrmYesNo"), QStringLiteral("imgNo"), 108, 86, 35, 34);
    // Setting the highlights through YesNoPicture gives them the drawn faces when the artwork is
    // absent.
    buttons->Highlight(pbYes)->setPixmap(QPixmap::fromImage(YesNoPicture(QStringLiteral("imgYes"))));
    buttons->Highlight(pbNo)->setPixmap(QPixmap::fromImage(YesNoPicture(QStringLiteral("imgNo"))));
    buttons->WatchBackground(imgBackground);
    // The label covers the middle of the background and takes the mouse events there, so it is
    // watched as well.
    buttons->WatchBackground(lblQuestion);
    connect(pbYes, &PaintBox::clicked, this, &TfrmYesNo::pbYesClick);
    connect(pbNo, &PaintBox::clicked, this, &TfrmYesNo::pbNoClick);
}

void TfrmYesNo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shape and position are applied at each show, once the base class has handled the event.
    ShapeWindow(this);
    CenterOnMainForm(this);
}

void TfrmYesNo::pbYesClick() { done(QDialog::Accepted); }
void TfrmYesNo::pbNoClick() { done(QDialog::Rejected); }

bool AskYesNo(const QString& question, QWidget* parent) {
    TfrmYesNo dialog(parent);
    dialog.lblQuestion->setText(question);
    // Only Accepted means Yes; closing the window with any other result leaves the caller's action
    // undone.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace vaskel

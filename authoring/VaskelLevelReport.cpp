// SPDX-License-Identifier: MIT
#include "authoring/VaskelLevelReport.h"

#include "authoring/core/VaskelValidate.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

// Lays out a fixed 400 x 196 window with a read-only text box and one button, and fills the box
// from Counts each time the window is shown. The caller must therefore set Counts before showing
// it; a later change appears only when BuildReport runs again. The wording comes from
// ValidationReportLines, and the button closes the window with Accepted whatever the lines say.
LevelReport::LevelReport(QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("levelReport"), QStringLiteral("Designer - Save Changes"), QSize(400, 196)) {
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("LevelReport"),
                                                     QStringLiteral("backgroundPicture"), 400, 196));

    reportText = new QPlainTextEdit(this);
    reportText->setObjectName(QStringLiteral("reportText"));
    reportText->setGeometry(7, 36, 385, 100);
    reportText->setReadOnly(true);
    reportText->setFrameShape(QFrame::NoFrame);
    reportText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    reportText->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    reportText->setFont(font);
    QPalette palette = reportText->palette();
    palette.setColor(QPalette::Base, QColor(247, 179, 38));
    palette.setColor(QPalette::Text, QColor(128, 0, 0));
    reportText->setPalette(palette);

    buttons = new HoverButtons(this);
    doneButton = buttons->Add(QStringLiteral("LevelReport"), QStringLiteral("donePicture"), 356, 144, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    buttons->WatchBackground(reportText->viewport());
    connect(doneButton, &PaintBox::clicked, this, &LevelReport::doneClicked);
}

void LevelReport::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    BuildReport();
}

void LevelReport::BuildReport() {
    // A window shown a second time would otherwise list the old findings above the new ones, since
    // appendPlainText adds to the text already there.
    reportText->clear();
    for (const std::string& line : ValidationReportLines(Counts)) {
        reportText->appendPlainText(QString::fromStdString(line));
    }
}

void LevelReport::doneClicked() { done(QDialog::Accepted); }

}  // namespace vaskel

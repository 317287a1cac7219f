#include "authoring/VaskelSaveChanges.h"

#include "authoring/core/VaskelValidate.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

TfrmSaveChanges::TfrmSaveChanges(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSaveChanges"));
    setWindowTitle(QStringLiteral("Designer - Save Changes"));
    setFixedSize(400, 196);
    imgBackground = MakeBackground(this, LoadPicture(QStringLiteral("TfrmSaveChanges"),
                                                     QStringLiteral("imgBackground"), 400, 196));

    memReport = new QPlainTextEdit(this);
    memReport->setObjectName(QStringLiteral("memReport"));
    memReport->setGeometry(7, 36, 385, 100);
    memReport->setReadOnly(true);
    memReport->setFrameShape(QFrame::NoFrame);
    memReport->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memReport->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    memReport->setFont(font);
    QPalette palette = memReport->palette();
    palette.setColor(QPalette::Base, QColor(247, 179, 38));
    palette.setColor(QPalette::Text, QColor(128, 0, 0));
    memReport->setPalette(palette);

    buttons = new HoverButtons(this);
    pbDone = buttons->Add(QStringLiteral("TfrmSaveChanges"), QStringLiteral("imgDone"), 356, 144, 35, 34);
    buttons->WatchBackground(imgBackground);
    buttons->WatchBackground(memReport->viewport());
    connect(pbDone, &PaintBox::clicked, this, &TfrmSaveChanges::pbDoneClick);
}

void TfrmSaveChanges::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShapeWindow(this);
    CenterOnMainForm(this);
    BuildReport();
}

void TfrmSaveChanges::BuildReport() {
    LevelTileCounts counts;
    counts.HeroTiles = HeroTiles;
    counts.GuardTiles = GuardTiles;
    counts.TopLadderTiles = TopLadderTiles;
    counts.TreasureTiles = TreasureTiles;
    memReport->clear();
    for (const std::string& line : ValidationReportLines(counts)) {
        memReport->appendPlainText(QString::fromStdString(line));
    }
}

void TfrmSaveChanges::pbDoneClick() { done(QDialog::Accepted); }

}  // namespace vaskel

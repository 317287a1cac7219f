/*
 * Turns four tile counts into readable findings in a small frameless dialog. The caller sets the
 * public count fields and then shows the window; showEvent calls BuildReport, which hands the
 * counts to ValidationReportLines and puts each returned line into a read-only text box. Counts
 * changed while the window is open don't reach the text until BuildReport runs again.
 */
#include "authoring/VaskelSaveChanges.h"

#include "authoring/core/VaskelValidate.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

LevelReport::LevelReport(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("levelReport"));
    setWindowTitle(QStringLiteral("Designer - Save Changes"));
    setFixedSize(400, 196);
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("LevelReport"),
                                                     QStringLiteral("backgroundPicture"), 400, 196));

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
    doneButton = buttons->Add(QStringLiteral("LevelReport"), QStringLiteral("donePicture"), 356, 144, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    buttons->WatchBackground(memReport->viewport());
    connect(doneButton, &PaintBox::clicked, this, &LevelReport::doneClicked);
}

void LevelReport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShapeWindow(this);
    CenterOnGameScreen(this);
    // Built at each show rather than in the constructor, where the counts are still 0.
    BuildReport();
}

void LevelReport::BuildReport() {
    LevelTileCounts counts;
    counts.HeroTiles = HeroTiles;
    counts.GuardTiles = GuardTiles;
    counts.TopLadderTiles = TopLadderTiles;
    counts.TreasureTiles = TreasureTiles;
    // appendPlainText only adds, so without clearing, a second show would repeat the earlier
    // findings.
    memReport->clear();
    for (const std::string& line : ValidationReportLines(counts)) {
        memReport->appendPlainText(QString::fromStdString(line));
    }
}

// Closes with Accepted whatever the report says; the result carries no verdict on the level.
void LevelReport::doneClicked() { done(QDialog::Accepted); }

}  // namespace vaskel

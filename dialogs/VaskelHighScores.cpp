// SPDX-License-Identifier: MIT
#include "dialogs/VaskelHighScores.h"

#include <QFontMetrics>

#include "data/VaskelCodePage.h"
#include "dialogs/VaskelQuestion.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

static QLabel* MakeLabel(QWidget* parent, const QString& name, int x, int y, int w, int h,
                         Qt::Alignment alignment, const QFont& font, const QColor& colour) {
    QLabel* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(x, y, w, h);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// Shows the text in the label, in its font made smaller as far as needed
// for the whole text to fit: a long name is never cut mid-letter.
static void SetFittedText(QLabel* label, const QString& text, const QFont& font) {
    QFont fitted = font;
    while (fitted.pixelSize() > 9 && QFontMetrics(fitted).horizontalAdvance(text) > label->width()) {
        fitted.setPixelSize(fitted.pixelSize() - 1);
    }
    label->setFont(fitted);
    label->setText(text);
}

static const int RowTops[HighScorePlaces] = {96, 121, 145, 170, 195, 219, 244, 269, 293, 318};

HighScoresWindow::HighScoresWindow(GameState& g_, QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("highScoresWindow"), QStringLiteral("Vaskel High Scores"), QSize(430, 410)),
      g(g_) {
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("HighScoresWindow"),
                                                     QStringLiteral("backgroundPicture"), 430, 410));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    levelMapSetLabel = MakeLabel(this, QStringLiteral("levelMapSetLabel"), 0, 40, 429, 16, Qt::AlignHCenter,
                               titleFont, QColor(246, 178, 38));
    rowFont = QFont(QStringLiteral("Arial"));
    rowFont.setPixelSize(16);
    rowFont.setBold(true);
    for (int i = 0; i < HighScorePlaces; ++i) {
        const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const int y = RowTops[i];
        // The name column has the room of twenty letters.
        MakeLabel(this, QStringLiteral("nameLabel") + n, 33, y, 188, 20, Qt::AlignLeft, rowFont, Qt::black);
        MakeLabel(this, QStringLiteral("scoreLabel") + n, 224, y, 69, 20, Qt::AlignRight, rowFont, Qt::black);
        MakeLabel(this, QStringLiteral("levelLabel") + n, 297, y, 40, 20, Qt::AlignHCenter, rowFont, Qt::black);
        MakeLabel(this, QStringLiteral("dateLabel") + n, 341, y, 82, 20, Qt::AlignLeft, rowFont, Qt::black);
    }
    buttons = new HoverButtons(this);
    doneButton = buttons->Add(QStringLiteral("HighScoresWindow"), QStringLiteral("donePicture"), 18, 356, 35, 34);
    resetButton = buttons->Add(QStringLiteral("HighScoresWindow"), QStringLiteral("resetPicture"), 78, 356, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    connect(doneButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { doneClicked(); }); });
    connect(resetButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { resetClicked(); }); });
}

void HighScoresWindow::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    for (int i = 0; i < HighScorePlaces; ++i) {
        const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        NameLabels[i] = findChild<QLabel*>(QStringLiteral("nameLabel") + n);
        ScoreLabels[i] = findChild<QLabel*>(QStringLiteral("scoreLabel") + n);
        LevelLabels[i] = findChild<QLabel*>(QStringLiteral("levelLabel") + n);
        DateLabels[i] = findChild<QLabel*>(QStringLiteral("dateLabel") + n);
    }
    RunGuarded(this, [this]() {
        LoadHighScores(g);
        ShowHighScores();
    });
}

void HighScoresWindow::ShowHighScores() {
    levelMapSetLabel->setText(QStringLiteral("Level Map Set : ") + QString::fromLatin1(g.Game.MapSetName.c_str()));
    for (int i = 0; i < HighScorePlaces; ++i) {
        const HighScoreEntry& entry = g.HighScores[i];
        if (!NameLabels[i]) {
            continue;
        }
        if (entry.Level != 0) {
            SetFittedText(NameLabels[i], QString::fromStdString(CodePageToUtf8(entry.Name)), rowFont);
            SetFittedText(ScoreLabels[i], QString::number(entry.Score), rowFont);
            SetFittedText(LevelLabels[i], QString::number(entry.Level), rowFont);
            SetFittedText(DateLabels[i], QString::fromLatin1(FormatDate(entry.Date).c_str()), rowFont);
        } else {
            NameLabels[i]->clear();
            ScoreLabels[i]->clear();
            LevelLabels[i]->clear();
            DateLabels[i]->clear();
        }
    }
}

void HighScoresWindow::doneClicked() {
    PlayWindowSound(g, SoundButtonClick);
    accept();
}

void HighScoresWindow::resetClicked() {
    if (!AskYesNo(QStringLiteral("Do you really want to reset the High Scores?"), this)) {
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    ResetHighScores(g);
    ShowHighScores();
}

}  // namespace vaskel

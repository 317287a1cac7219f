// SPDX-License-Identifier: MIT
#include "dialogs/VaskelNameEntry.h"

#include <algorithm>
#include <functional>

#include <QKeyEvent>
#include <QTimer>
#include <QValidator>

#include "data/VaskelCodePage.h"

#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

namespace {

// A close equivalent, in the code page, of a letter the code page lacks: the
// letter without its accents ("Ł" is "L", "ș" is "s"), or nothing.
QString CloseEquivalent(char32_t c) {
    switch (c) {
        case U'\u0141': return QStringLiteral("L");  // Ł
        case U'\u0142': return QStringLiteral("l");  // ł
        case U'\u0110': return QStringLiteral("D");  // Đ
        case U'\u0111': return QStringLiteral("d");  // đ
        case U'\u0126': return QStringLiteral("H");  // Ħ
        case U'\u0127': return QStringLiteral("h");  // ħ
        case U'\u0131': return QStringLiteral("i");  // dotless i
        case U'\u0166': return QStringLiteral("T");  // Ŧ
        case U'\u0167': return QStringLiteral("t");  // ŧ
        default: break;
    }
    // Take the letter apart into its base and its marks, and keep the base
    // when it alone is in the code page.
    const QString parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    QString base;
    for (const char32_t part : parts.toUcs4()) {
        if (QChar::category(part) == QChar::Mark_NonSpacing) {
            continue;
        }
        if (part < 0x20 || !IsCodePageCharacter(part)) {
            return {};
        }
        base += QString::fromUcs4(&part, 1);
    }
    return base;
}

// Lets into the name only what the high score file can hold: printable
// characters of its 8-bit code page, so that what the player sees is what
// is stored. A letter the code page lacks goes in as its close equivalent
// ("Łukasz" as "Lukasz"); anything else (a "Ж", an emoji, a control
// character) stays out, and the window says so.
class CodePageValidator : public QValidator {
public:
    CodePageValidator(QObject* parent, std::function<void(const QString&)> refused_)
        : QValidator(parent), refused(std::move(refused_)) {}

    State validate(QString& input, int& position) const override {
        QString kept;
        QString left;
        int keptBeforeCursor = 0;
        int index = 0;
        for (const char32_t c : input.toUcs4()) {
            const int width = c > 0xFFFF ? 2 : 1;
            QString in;
            if (c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && IsCodePageCharacter(c)) {
                in = QString::fromUcs4(&c, 1);
            } else if (c >= 0x20 && !(c >= 0x7F && c <= 0x9F)) {
                in = CloseEquivalent(c);
                if (in.isEmpty()) {
                    left += QString::fromUcs4(&c, 1);
                }
            }
            kept += in;
            if (index < position) {
                keptBeforeCursor += static_cast<int>(in.size());
            }
            index += width;
        }
        if (!left.isEmpty() && refused) {
            refused(left);
        }
        if (kept != input) {
            input = kept;
            position = std::min(keptBeforeCursor, static_cast<int>(kept.size()));
        }
        return Acceptable;
    }

private:
    std::function<void(const QString&)> refused;
};

}  // namespace

NameEntryWindow::NameEntryWindow(GameState& g_, QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("nameEntryWindow"), QStringLiteral("New High Score"), QSize(277, 211)),
      g(g_) {
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("NameEntryWindow"), QStringLiteral("backgroundPicture"),
                                                     277, 211));
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    // Wide enough to show all twenty characters of the longest name.
    nameEdit->setGeometry(NameBox);
    nameEdit->setFrame(false);
    nameEdit->setMaxLength(static_cast<int>(ShortStringCapacity));
    refusedHint = new QLabel(this);
    refusedHint->setObjectName(QStringLiteral("refusedHint"));
    refusedHint->setGeometry(8, 193, 261, 15);
    refusedHint->setAlignment(Qt::AlignCenter);
    QFont hintFont(QStringLiteral("Arial"));
    hintFont.setPixelSize(11);
    refusedHint->setFont(hintFont);
    QPalette hintPalette = refusedHint->palette();
    hintPalette.setColor(QPalette::WindowText, QColor(255, 214, 110));
    refusedHint->setPalette(hintPalette);
    refusedHint->hide();
    hintTimer.setSingleShot(true);
    hintTimer.setInterval(4000);
    connect(&hintTimer, &QTimer::timeout, refusedHint, &QLabel::hide);
    nameEdit->setValidator(new CodePageValidator(nameEdit, [this](const QString& left) {
        // Said at once, beside the box: the characters did not go in.
        refusedHint->setText(QStringLiteral("Not in a name: %1 (Western letters only)").arg(left));
        refusedHint->show();
        hintTimer.start();
    }));
    // "MS Sans Serif" is not on Linux; fontconfig gives its nearest sans.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    font.setBold(true);
    nameEdit->setFont(font);
    QPalette palette = nameEdit->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, QColor(246, 178, 38));
    nameEdit->setPalette(palette);
    nameEdit->installEventFilter(this);

    buttons = new HoverButtons(this);
    okButton = buttons->Add(QStringLiteral("NameEntryWindow"), QStringLiteral("okPicture"), 120, 156, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    connect(okButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { okClicked(); }); });
}

void NameEntryWindow::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    refusedHint->hide();
    nameEdit->clear();
    nameEdit->setFocus();
}

void NameEntryWindow::TakeName() {
    PlayWindowSound(g, SoundButtonClick);
    accept();
}

void NameEntryWindow::done(int result) {
    // However the box closes (OK, Enter, Esc, the window's close), the name
    // it shows is the name stored: never the one an earlier game left. The
    // table keeps names in an 8-bit code page, one byte a character; the
    // edit box allows 20 characters, all of them in that code page.
    g.NewHighScoreName = Utf8ToCodePage(nameEdit->text().toStdString());
    SkinnedDialog::done(result);
}

void NameEntryWindow::okClicked() {
    TakeName();
}

void NameEntryWindow::keyPressEvent(QKeyEvent* event) {
    // Enter reaching the window itself (the box without the keyboard, or a
    // controller's A) takes the name as in the box: when it is released.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        return;
    }
    SkinnedDialog::keyPressEvent(event);
}

void NameEntryWindow::keyReleaseEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        RunGuarded(this, [this]() { TakeName(); });
        return;
    }
    SkinnedDialog::keyReleaseEvent(event);
}

bool NameEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nameEdit) {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                return true;  // the name is taken when Enter is released
            }
        } else if (type == QEvent::KeyRelease) {
            const QKeyEvent* keyEvent = static_cast<QKeyEvent*>(event);
            const int key = keyEvent->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !keyEvent->isAutoRepeat()) {
                RunGuarded(this, [this]() { TakeName(); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vaskel

#include "dialogs/VaskelNewHS.h"

#include <QKeyEvent>
#include <QValidator>

#include "data/VaskelCodePage.h"

#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

namespace {

// Lets into the name only what the high score file can hold: printable
// characters of its 8-bit code page, so that what the player sees is what
// is stored. Anything else (a "ŋ", an emoji, a control character) is refused
// as it is typed or pasted.
class CodePageValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        for (const char32_t c : input.toUcs4()) {
            if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || !IsCodePageCharacter(c)) {
                return Invalid;
            }
        }
        return Acceptable;
    }
};

}  // namespace

NameEntryWindow::NameEntryWindow(GameState& g_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), g(g_) {
    setObjectName(QStringLiteral("nameEntryWindow"));
    setWindowTitle(QStringLiteral("New High Score"));
    setFixedSize(277, 211);
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("NameEntryWindow"), QStringLiteral("backgroundPicture"),
                                                     277, 211));
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setGeometry(82, 128, 105, 21);
    nameEdit->setFrame(false);
    nameEdit->setMaxLength(static_cast<int>(ShortStringCapacity));
    nameEdit->setValidator(new CodePageValidator(nameEdit));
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
    QDialog::showEvent(event);
    ShapeWindow(this);
    CenterOnGameScreen(this);
    nameEdit->clear();
    nameEdit->setFocus();
}

void NameEntryWindow::TakeName() {
    PlayWindowSound(g, SoundButtonClick);
    // The table keeps names in an 8-bit code page, one byte a character; the
    // edit box allows 20 characters, all of them in that code page.
    g.NewHighScoreName = Utf8ToCodePage(nameEdit->text().toStdString());
    accept();
}

void NameEntryWindow::okClicked() {
    TakeName();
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

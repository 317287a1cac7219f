// SPDX-License-Identifier: MIT
#include "dialogs/VaskelDefineKeys.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>

#include "dialogs/VaskelNotice.h"
#include "dialogs/VaskelHelp.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"
#include "ui/VaskelWindow.h"
#include "ui/VaskelWindowKeys.h"

namespace vaskel {

// Top and width of the click area over each printed name; the last is
// "New game", below the sixteen commands.
static const int NameAreaTops[DefineKeysRowCount] = {36,  54,  72,  90,  109, 127, 145, 163, 181,
                                                     199, 217, 235, 254, 272, 290, 308, 326};
static const int NameAreaWidths[DefineKeysRowCount] = {57, 65, 49, 69, 53, 57, 89, 93, 97,
                                                       69, 57, 85, 81, 117, 93, 49, 65};

// The screen, and where its three buttons stand below the rows.
static const QSize ScreenSize(250, 408);
static const int ButtonTop = 354;

static const int KeyTextRight = 106;  // the key texts are right-aligned here
static const int KeyTextMinLeft = 64;
static const int KeyTextHeight = 14;

int KeyRowTop(int row) {
    return 37 + 18 * (row - 1);
}

QRect CommandNameArea(int row) {
    return QRect(124, NameAreaTops[row - 1], NameAreaWidths[row - 1], 13);
}

DefineKeysWindow::DefineKeysWindow(GameState& g_, QWidget* extrasMenu_, QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("defineKeysWindow"), QStringLiteral("Define Keys"), ScreenSize),
      g(g_), extrasMenu(extrasMenu_) {
    setFocusPolicy(Qt::StrongFocus);
    // Every key is one to define: none moves a light over the buttons.
    setProperty(TakesEveryKeyProperty, true);
    const QString group = QStringLiteral("DefineKeysWindow");
    backgroundPicture = MakeBackground(
        this, LoadPicture(group, QStringLiteral("backgroundPicture"), ScreenSize.width(), ScreenSize.height()));

    QFont keyFont(QStringLiteral("Arial"));
    keyFont.setPixelSize(11);
    keyFont.setBold(true);
    const QPixmap arrow = QPixmap::fromImage(LoadPicture(group, QStringLiteral("arrowPicture"), 7, 11));
    buttons = new HoverButtons(this);
    for (int n = 1; n <= DefineKeysRowCount; ++n) {
        QLabel* key = new QLabel(this);
        key->setObjectName(QStringLiteral("Label%1").arg(n));
        key->setFont(keyFont);
        key->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        key->setAttribute(Qt::WA_TranslucentBackground);
        key->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = key->palette();
        palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
        key->setPalette(palette);
        key->setGeometry(KeyTextMinLeft, KeyRowTop(n), KeyTextRight - KeyTextMinLeft, KeyTextHeight);
        KeyLabels[n - 1] = key;

        QLabel* marker = new QLabel(this);
        marker->setObjectName(QStringLiteral("Image%1").arg(n));
        marker->setPixmap(arrow);
        marker->setGeometry(110, KeyRowTop(n) + 2, 7, 11);
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);
        marker->hide();
        RowMarkers[n - 1] = marker;

        // An invisible area over the printed name; a click moves the arrow there.
        PaintBox* area = new PaintBox(this);
        area->setObjectName(QStringLiteral("NameArea%1").arg(n));
        area->setProperty("Tag", n);
        area->setCursor(Qt::ArrowCursor);
        area->setGeometry(CommandNameArea(n));
        area->setAccessibleName(n == NewGameKeyRow
                                    ? QStringLiteral("Choose the new game row to define its key")
                                    : QStringLiteral("Choose the command of row %1 to define its key").arg(n));
        connect(area, &PaintBox::clicked, this, [this, n]() { IndicatorLabelClick(n); });
        connect(area, &PaintBox::mouseMoved, buttons, &HoverButtons::HideAll);
        NameAreas[n - 1] = area;
    }

    doneButton = buttons->Add(group, QStringLiteral("donePicture"), 44, ButtonTop, 35, 34);
    helpButton = buttons->Add(group, QStringLiteral("helpPicture"), 106, ButtonTop, 35, 34);
    resetButton = buttons->Add(group, QStringLiteral("resetPicture"), 168, ButtonTop, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    connect(doneButton, &PaintBox::clicked, this, [this]() { doneClicked(); });
    connect(helpButton, &PaintBox::clicked, this, [this]() { helpClicked(); });
    connect(resetButton, &PaintBox::clicked, this, [this]() { resetClicked(); });
}

void DefineKeysWindow::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    ShowKeyTexts();
    SelectRow(1);
    activateWindow();
    setFocus();
}

KeyBinding DefineKeysWindow::RowKey(int row) const {
    return row == NewGameKeyRow ? g.NewGameKey : g.Options.Keys[row - 1];
}

void DefineKeysWindow::ShowKeyTexts() {
    for (int n = 1; n <= DefineKeysRowCount; ++n) {
        QLabel* label = KeyLabels[n - 1];
        label->setText(QString::fromLatin1(KeyBindingText(KeyBindingToInt(RowKey(n))).c_str()));
        // Right edge fixed at 106; a long text grows to the left. The text's
        // width is measured at the window's scale, the place given at 1x.
        const qreal scale = ShownScale(this);
        const int textWidth = static_cast<int>(std::ceil(label->sizeHint().width() / scale));
        const int width = std::max(KeyTextRight - KeyTextMinLeft, textWidth);
        PlaceScaled(label, QRect(KeyTextRight - width, KeyRowTop(n), width, KeyTextHeight));
    }
}

void DefineKeysWindow::SelectRow(int row) {
    for (QLabel* marker : RowMarkers) {
        marker->hide();
    }
    RowMarkers[row - 1]->show();
    currentRow = row;
}

void DefineKeysWindow::keyPressEvent(QKeyEvent* event) {
    // Every key is a key to define, Esc and Enter too: the press does
    // nothing here (the dialog would close on Esc), the release defines.
    event->accept();
}

void DefineKeysWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // A key held down repeats its release; only the real one counts, or one
    // long press would define row after row.
    if (event->isAutoRepeat()) {
        return;
    }
    KeyUp(TranslateKeyEvent(*event));
}

void DefineKeysWindow::SaveKeys() {
    // A failed write is reported; the keys stay in effect as shown, and the
    // old file stays whole.
    RunGuarded(this, [this]() { SaveOptions(g); });
}

void DefineKeysWindow::SaveNewGame() {
    RunGuarded(this, [this]() { SaveNewGameKey(g); });
}

void DefineKeysWindow::KeyUp(const KeyPress& press) {
    if (KeyName(press.KeyCode).empty()) {
        return;  // Shift, Ctrl or Alt alone, or a key without a name
    }
    KeyBinding binding = RowKey(currentRow);
    binding.ShiftState = press.ShiftState;
    binding.KeyCode = press.KeyCode;
    if (IsKeyBindingTaken(g, KeyBindingToInt(binding), currentRow)) {
        if (g.Carrier) {
            PlayWindowSound(g, SoundIllegalAction);
        }
        g.NoticeText = "Duplicate key combination";
        ShowNoticeWindow(QString::fromLatin1(g.NoticeText.c_str()), this);
        return;
    }
    if (currentRow == NewGameKeyRow) {
        g.NewGameKey = binding;
        SaveNewGame();
    } else {
        g.Options.Keys[currentRow - 1] = binding;
        SaveKeys();
    }
    ShowKeyTexts();
    SelectRow(currentRow % DefineKeysRowCount + 1);
}

void DefineKeysWindow::IndicatorLabelClick(int tag) {
    SelectRow(tag);
}

void DefineKeysWindow::doneClicked() {
    accept();
}

void DefineKeysWindow::helpClicked() {
    HelpWindow help(g, HelpBook::DefineKeys, this);
    help.exec();
}

void DefineKeysWindow::resetClicked() {
    SetDefaultKeyBindings(g);
    SaveKeys();
    SaveNewGame();
    ShowKeyTexts();
}

void DefineKeysWindow::done(int result) {
    QDialog::done(result);
    CloseExtrasMenu(extrasMenu);
}

}  // namespace vaskel

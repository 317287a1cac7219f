// SPDX-License-Identifier: MIT
#include "ui/VaskelWindow.h"

#include <cstdio>
#include <exception>

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "global/VaskelGlobal.h"
#include "ui/VaskelScale.h"

namespace vaskel {

// Shapes, places and lights the game's windows, and reports messages and failures. A SkinnedDialog
// being shown is scaled, then masked with the outline built here, then centred over the widget
// given to SetGameScreenWindow. HoverButtons pairs a PaintBox that takes the mouse with a hidden
// highlight label: a move over the box arrives as a signal and lights its label, while a move over
// the watched background reaches an event filter that hides them all. The game screen pointer and
// the unattended flag are shared by all windows; the flag turns message boxes into lines on
// standard error.
QPolygon WindowOutline(int w, int h) {
    QPolygon outline;
    outline << QPoint(0, 9) << QPoint(2, 5) << QPoint(5, 2) << QPoint(9, 0)
            << QPoint(w - 9, 0) << QPoint(w - 5, 2) << QPoint(w - 2, 5) << QPoint(w, 9)
            << QPoint(w, h - 9) << QPoint(w - 2, h - 5) << QPoint(w - 5, h - 2) << QPoint(w - 9, h)
            << QPoint(9, h) << QPoint(5, h - 2) << QPoint(2, h - 5) << QPoint(0, h - 9);
    return outline;
}

QRegion WindowOutlineRegion(int w, int h) {
    return QRegion(WindowOutline(w, h), Qt::OddEvenFill);
}

void ShapeWindow(QWidget* form) {
    const QSize outer = form->frameGeometry().size();
    form->setMask(WindowOutlineRegion(outer.width(), outer.height()));
    form->update();
}

// Becomes null by itself when the game screen is destroyed, after which CenterOnGameScreen leaves
// windows where they are.
static QPointer<QWidget> TheGameScreen;

void SetGameScreenWindow(QWidget* form) {
    TheGameScreen = form;
}

void CenterOnScreen(QWidget* form) {
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize outer = form->frameGeometry().size();
    // The area's own origin is added because it need not be 0, 0: on a second screen starting at x
    // = 1920 and 1920 wide, a window 800 wide goes to 1920 + 560 = 2480.
    form->move(area.left() + (area.width() - outer.width()) / 2,
               area.top() + (area.height() - outer.height()) / 2);
}

void CenterOnGameScreen(QWidget* form) {
    QWidget* main = TheGameScreen.data();
    if (!main || main == form) {
        return;
    }
    const QRect mainOuter = main->frameGeometry();
    const QSize outer = form->frameGeometry().size();
    // Integer division toward zero, as the sizes may differ either way.
    const int left = mainOuter.left() + (mainOuter.width() - outer.width()) / 2;
    // A dialog taller than the game screen sticks out on both sides: heights 480 and 501 give -21
    // / 2 = -10, so it starts 10 pixels above.
    const int top = mainOuter.top() + (mainOuter.height() - outer.height()) / 2;
    form->move(left, top);
}

QImage ReadPicture(const QString& group, const QString& name) {
    QImageReader reader(QStringLiteral(":/images/%1/%2.png").arg(group, name), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage LoadPicture(const QString& group, const QString& name, int w, int h) {
    QImage picture = ReadPicture(group, name);
    if (picture.isNull()) {
        picture = QImage(w, h, QImage::Format_RGB32);
        picture.fill(QColor(128, 128, 128));
    }
    return picture;
}

// ---------------------------------------------------------------------------

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    // Without tracking, Qt reports moves only while a mouse button is held, and hovering would
    // light nothing.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed = true;
    }
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed;
    // Any button's release clears the flag, so releasing the right button while the left is held
    // cancels the click. Qt sends the release to the box that took the press even when the pointer
    // has left it, hence the test against the rectangle.
    pressed = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void PaintBox::mouseMoveEvent(QMouseEvent*) {
    emit mouseMoved();
}

HoverButtons::HoverButtons(QWidget* form_) : QObject(form_), form(form_) {}

QString ButtonCommandName(const QString& pictureName) {
    QString base = pictureName;
    if (base.endsWith(QStringLiteral("Picture"))) {
        base.chop(7);
    }
    // Where the picture's name is not the command the button does.
    static const std::pair<const char*, const char*> named[] = {
        {"ok", "OK"},
        {"loadGame", "Resume a saved game"},
        {"saveGame", "Save the game"},
        {"levelMapSet", "Choose the map set"},
        {"selectMapSet", "Choose the map set"},
        {"newMapSet", "New map set"},
        {"loadEdit", "Open a level"},
        {"new", "New level"},
        {"copy", "Copy the level"},
        {"clear", "Clear the level"},
        {"resume", "Resume the game"},
        {"defineKeys", "Define keys"},
    };
    for (const auto& [picture, command] : named) {
        if (base == QLatin1String(picture)) {
            return QString::fromLatin1(command);
        }
    }
    // Otherwise the words of the name: "highScores" is "High scores".
    QString words;
    for (const QChar c : base) {
        // Each capital after the first character starts a new word, so a run of them is split:
        // "mapID" becomes "Map i d".
        if (c.isUpper() && !words.isEmpty()) {
            words += QLatin1Char(' ');
            words += c.toLower();
        } else {
            words += c;
        }
    }
    // A name that is just "Picture" leaves nothing after the chop, and there is then no first
    // character to raise.
    if (!words.isEmpty()) {
        words[0] = words[0].toUpper();
    }
    return words;
}

// The form owns both widgets and the list keeps plain pointers to them, so neither may be deleted
// while the list is in use. Buttons are added before the form is shown, as Qt does not show
// children added later by itself. Nothing here handles clicked(); that is left to the user of the
// returned box.
PaintBox* HoverButtons::Add(const QString& group, const QString& name, int x, int y, int w, int h) {
    QLabel* img = new QLabel(form);
    img->setObjectName(name);
    img->setPixmap(QPixmap::fromImage(LoadPicture(group, name, w, h)));
    img->setGeometry(x, y, w, h);
    img->hide();
    PaintBox* pb = new PaintBox(form);
    QString boxName = name;  // "donePicture" lights the box "doneButton"
    if (boxName.endsWith(QStringLiteral("Picture"))) {
        boxName.chop(7);
    }
    boxName += QStringLiteral("Button");
    pb->setObjectName(boxName);
    pb->setAccessibleName(ButtonCommandName(name));
    pb->setGeometry(x, y, w, h);
    pb->raise();
    buttons.emplace_back(pb, img);
    connect(pb, &PaintBox::mouseMoved, this, [this, pb]() { Light(pb); });
    return pb;
}

void HoverButtons::WatchBackground(QWidget* background) {
    background->setMouseTracking(true);
    background->installEventFilter(this);
}

void HoverButtons::HideAll() {
    for (auto& button : buttons) {
        button.second->hide();
    }
}

// Hiding all first keeps at most one light on; a box that was never added, or null, just leaves
// them all out.
void HoverButtons::Light(PaintBox* box) {
    HideAll();
    if (QLabel* img = Highlight(box)) {
        img->show();
        box->raise();
    }
}

// Which button is lit is stored nowhere but in the visibility of these labels: LitButton in the
// keyboard code finds it by asking for each box's label here.
QLabel* HoverButtons::Highlight(PaintBox* box) const {
    for (const auto& button : buttons) {
        if (button.first == box) {
            return button.second;
        }
    }
    return nullptr;
}

bool HoverButtons::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        HideAll();
    }
    // The base filter returns false, so the background still receives the move.
    return QObject::eventFilter(watched, event);
}

void CloseExtrasMenu(QWidget* menu) {
    if (!menu) {
        return;
    }
    // A hidden dialog ignores close(); reject() ends its modal loop as well.
    if (auto* dialog = qobject_cast<QDialog*>(menu)) {
        dialog->reject();
    } else {
        menu->close();
    }
}

SkinnedDialog::SkinnedDialog(QWidget* parent, const QString& objectName, const QString& title, QSize size)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(objectName);
    if (!title.isEmpty()) {
        setWindowTitle(title);
    }
    // QSize counts as empty when either side is zero or less, so a size with only a width fixes
    // nothing.
    if (!size.isEmpty()) {
        setFixedSize(size);
    }
}

void SkinnedDialog::showEvent(QShowEvent* event) {
    // Scaling comes first because the outline and the centring are both worked out from the
    // window's frame size.
    ScaleWindowContents(this, WindowScale());
    QDialog::showEvent(event);
    ShapeWindow(this);
    CenterOnGameScreen(this);
}

namespace {

void ColourBadge(QLabel* badge, const QColor& colour) {
    QPalette palette = badge->palette();
    palette.setColor(QPalette::WindowText, colour);
    badge->setPalette(palette);
}

const QColor BadgeRed(255, 70, 50);

}  // namespace

QLabel* MakeReadOnlyBadge(QWidget* window, const QRect& place) {
    QLabel* badge = new QLabel(QStringLiteral("Read-only set: the built-in levels cannot be changed"), window);
    badge->setObjectName(QStringLiteral("readOnlyBadge"));
    badge->setGeometry(place);
    badge->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    badge->setFont(font);
    ColourBadge(badge, BadgeRed);
    badge->hide();
    return badge;
}

void FlashReadOnlyBadge(QLabel* badge) {
    // isHidden() tells whether the badge itself was hidden, not whether its window is on screen;
    // the badge starts hidden and flashes only once it has been shown.
    if (badge == nullptr || badge->isHidden()) {
        return;
    }
    ColourBadge(badge, Qt::white);
    QPointer<QLabel> watched(badge);
    // Every flash starts its own timer: with calls at 0 and 500 ms, the red returns at 700 ms. The
    // badge is also the timer's context, so its destruction cancels the call.
    QTimer::singleShot(700, badge, [watched]() {
        if (watched) {
            ColourBadge(watched, BadgeRed);
        }
    });
}

QLabel* MakeBackground(QWidget* form, const QImage& picture) {
    QLabel* background = new QLabel(form);
    background->setObjectName(QStringLiteral("backgroundPicture"));
    background->setPixmap(QPixmap::fromImage(picture));
    background->setGeometry(0, 0, picture.width(), picture.height());
    // Puts the picture beneath children that already exist; later ones are stacked above it
    // anyway.
    background->lower();
    return background;
}

// ---------------------------------------------------------------------------

static bool UnattendedRun = false;

void SetUnattended(bool unattended) {
    UnattendedRun = unattended;
}

bool Unattended() {
    return UnattendedRun;
}

// Returns at once in an unattended run, otherwise only when the box is closed.
void ShowPlainMessage(QWidget* parent, const QString& text) {
    if (UnattendedRun) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vaskel"), text, QMessageBox::Ok, parent);
    box.exec();
}

void ShowErrorMessage(QWidget* parent, const QString& text) {
    if (UnattendedRun) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vaskel"), text, QMessageBox::Ok, parent);
    box.exec();
}

// Keeps standard exceptions from unwinding into Qt's event loop, which does not support them; one
// not derived from std::exception or FileError still passes through. The text is copied because
// what() belongs to the exception, which is gone by the time the box opens after the handlers.
void RunGuarded(QWidget* parent, const std::function<void()>& action) {
    QString text;
    try {
        action();
        return;
    } catch (const FileError& error) {
        text = QString::fromLocal8Bit(error.what());
    } catch (const std::exception& error) {
        text = QString::fromLocal8Bit(error.what());
    }
    ShowErrorMessage(parent, text);
}

}  // namespace vaskel

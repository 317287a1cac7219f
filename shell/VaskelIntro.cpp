// SPDX-License-Identifier: MIT
#include "shell/VaskelIntro.h"

#include <QTimer>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <xcb/xcb.h>

#include "shell/VaskelGamepad.h"
#include "ui/VaskelWindowKeys.h"
#include "shell/VaskelGameScreen.h"
#include "shell/VaskelScreenSaver.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

namespace {

// Another program of the X session can destroy the game screen's window
// under the game (any X client may destroy any window). The toolkit does not
// notice; this filter does, and calls back once.
class NativeWindowWatch : public QAbstractNativeEventFilter {
public:
    NativeWindowWatch(WId window_, std::function<void()> gone_) : window(window_), gone(std::move(gone_)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || !gone) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) {
            return false;
        }
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (destroyed->window == window) {
            // Called later, outside the toolkit's own event handling.
            QMetaObject::invokeMethod(qApp, gone, Qt::QueuedConnection);
            gone = nullptr;
        }
        return false;
    }

private:
    WId window;
    std::function<void()> gone;
};

}  // namespace

IntroScreen::IntroScreen(GameState& g_, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), g(g_), screenSaver(new ScreenSaverWatch(g_, this)) {
    setObjectName(QStringLiteral("introScreen"));
    // The name taskbars and window lists show for the game.
    setWindowTitle(QStringLiteral("Vaskel"));
    setFixedSize(350, 300);
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("IntroScreen"), QStringLiteral("backgroundPicture"),
                                                     350, 300));
    buttons = new HoverButtons(this);
    playButton = buttons->Add(QStringLiteral("IntroScreen"), QStringLiteral("playPicture"), 20, 180, 35, 34);
    exitButton = buttons->Add(QStringLiteral("IntroScreen"), QStringLiteral("exitPicture"), 20, 240, 35, 34);
    buttons->WatchBackground(backgroundPicture);

    // The two display-mode boxes: a check mark shows the choice.
    auto checkMark = [this](const QString& name, int x, int y) {
        QLabel* img = new QLabel(this);
        img->setObjectName(name);
        img->setPixmap(QPixmap::fromImage(LoadPicture(QStringLiteral("IntroScreen"), name, 23, 23)));
        img->setGeometry(x, y, 23, 23);
        img->hide();
        return img;
    };
    fullScreenPicture = checkMark(QStringLiteral("fullScreenPicture"), 81, 73);
    windowedPicture = checkMark(QStringLiteral("windowedPicture"), 81, 106);
    fullScreenButton = new PaintBox(this);
    fullScreenButton->setObjectName(QStringLiteral("fullScreenButton"));
    fullScreenButton->setGeometry(81, 73, 23, 23);
    fullScreenButton->setAccessibleName(QStringLiteral("Full screen"));
    windowedButton = new PaintBox(this);
    windowedButton->setObjectName(QStringLiteral("windowedButton"));
    windowedButton->setGeometry(81, 106, 23, 23);
    windowedButton->setAccessibleName(QStringLiteral("Windowed"));

    connect(playButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { playClicked(); }); });
    connect(exitButton, &PaintBox::clicked, this, [this]() { exitClicked(); });
    connect(fullScreenButton, &PaintBox::clicked, this,
            [this]() { RunGuarded(this, [this]() { fullScreenClicked(); }); });
    connect(windowedButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { windowedClicked(); }); });

    setFocusPolicy(Qt::StrongFocus);
    boxHighlight = new QLabel(this);
    boxHighlight->setObjectName(QStringLiteral("boxHighlight"));
    boxHighlight->setStyleSheet(QStringLiteral("border: 2px solid rgb(255, 224, 130); background: transparent;"));
    boxHighlight->setAttribute(Qt::WA_TransparentForMouseEvents);
    boxHighlight->hide();
    gamepad = new Gamepad(this);
    connect(gamepad, &Gamepad::command, this, &IntroScreen::ControllerCommand);
    connect(gamepad, &Gamepad::windowKey, this, &IntroScreen::ControllerWindowKey);
    connect(gamepad, &Gamepad::menuPressed, this, &IntroScreen::ControllerMenu);
    // Every window of the game answers the arrows, Tab, Return and Esc.
    qApp->installEventFilter(new WindowKeys(this));

    // The options are read once, here.
    RunGuarded(this, [this]() { LoadOptions(g); });
    fullScreenPicture->setVisible(g.Options.FullScreen);
    windowedPicture->setVisible(!g.Options.FullScreen);

    CenterOnScreen(this);
}

void IntroScreen::showEvent(QShowEvent* event) {
    // The intro grows with the game screen: at its scale, in the middle.
    ScaleWindowContents(this, WindowScale());
    CenterOnScreen(this);
    QWidget::showEvent(event);
    ShapeWindow(this);
    highlighted = IntroChoice::Play;
    ShowHighlight();
    activateWindow();
    setFocus();
}

void IntroScreen::ShowHighlight() {
    buttons->HideAll();
    boxHighlight->hide();
    switch (highlighted) {
        case IntroChoice::Play:
            buttons->Light(playButton);
            break;
        case IntroChoice::Exit:
            buttons->Light(exitButton);
            break;
        case IntroChoice::FullScreen:
        case IntroChoice::Windowed: {
            const PaintBox* box = highlighted == IntroChoice::FullScreen ? fullScreenButton : windowedButton;
            boxHighlight->setGeometry(box->geometry().adjusted(-3, -3, 3, 3));
            boxHighlight->show();
            boxHighlight->raise();
            break;
        }
    }
}

void IntroScreen::MoveHighlight(int step) {
    constexpr int Choices = 4;
    const int next = (static_cast<int>(highlighted) + step + Choices) % Choices;
    highlighted = static_cast<IntroChoice>(next);
    ShowHighlight();
}

void IntroScreen::ChooseHighlighted() {
    switch (highlighted) {
        case IntroChoice::Play:
            RunGuarded(this, [this]() { playClicked(); });
            break;
        case IntroChoice::Exit:
            exitClicked();
            break;
        case IntroChoice::FullScreen:
            RunGuarded(this, [this]() { fullScreenClicked(); });
            break;
        case IntroChoice::Windowed:
            RunGuarded(this, [this]() { windowedClicked(); });
            break;
    }
}

void IntroScreen::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Backtab:
            MoveHighlight(-1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
        case Qt::Key_Tab:
            MoveHighlight(+1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            ChooseHighlighted();
            break;
        case Qt::Key_Escape:
            exitClicked();
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

bool IntroScreen::focusNextPrevChild(bool) {
    return false;  // Tab moves the highlight, not the keyboard focus
}

// A controller works the intro while it is the player's window, and the game
// screen while that is.
void IntroScreen::ControllerCommand(int command) {
    if (QApplication::activeModalWidget() != nullptr ||
        QGuiApplication::applicationState() != Qt::ApplicationActive) {
        return;
    }
    if (gameScreen) {
        gameScreen->GiveCommand(static_cast<GameCommand>(command));
        return;
    }
    if (isHidden()) {
        return;
    }
    switch (static_cast<GameCommand>(command)) {
        case cmdMoveUp:
        case cmdMoveLeft:
            MoveHighlight(-1);
            break;
        case cmdMoveDown:
        case cmdMoveRight:
            MoveHighlight(+1);
            break;
        case cmdPause:  // the Start button
            highlighted = IntroChoice::Play;
            ShowHighlight();
            ChooseHighlighted();
            break;
        default:
            break;
    }
}

// While one of the game's windows is up over the intro or the game screen,
// the controller works that window as the keys do.
void IntroScreen::ControllerWindowKey(int qtKey) {
    if (QApplication::activeModalWidget() == nullptr ||
        QGuiApplication::applicationState() != Qt::ApplicationActive) {
        return;
    }
    SendKeyToActiveWindow(qtKey);
}

// Y opens the Extras menu over the game screen, once the controller's
// events of this round have been read.
void IntroScreen::ControllerMenu() {
    if (QApplication::activeModalWidget() != nullptr ||
        QGuiApplication::applicationState() != Qt::ApplicationActive || !gameScreen) {
        return;
    }
    QPointer<GameScreen> screen = gameScreen.data();
    QTimer::singleShot(0, this, [screen]() {
        if (screen && QApplication::activeModalWidget() == nullptr) {
            screen->ButtonAction(6);
        }
    });
}

void IntroScreen::ChooseDisplayModeForThisRun(bool fullScreen) {
    fullScreenPicture->setVisible(fullScreen);
    windowedPicture->setVisible(!fullScreen);
}

bool IntroScreen::FullScreenChosen() const {
    return !fullScreenPicture->isHidden();
}

void IntroScreen::fullScreenClicked() {
    // (Shown but not stored only when the command line chose it for this run.)
    if (!fullScreenPicture->isHidden() && g.Options.FullScreen) {
        return;
    }
    fullScreenPicture->show();
    windowedPicture->hide();
    g.Options.FullScreen = true;
    SaveOptions(g);
}

void IntroScreen::windowedClicked() {
    if (!windowedPicture->isHidden() && !g.Options.FullScreen) {
        return;
    }
    windowedPicture->show();
    fullScreenPicture->hide();
    g.Options.FullScreen = false;
    SaveOptions(g);
}

void IntroScreen::playClicked() {
    if (gameScreen) {
        return;
    }
    GameScreen* screen = new GameScreen(g, !fullScreenPicture->isHidden());
    gameScreen = screen;
    screen->frameTimer.setInterval(FrameInterval(g));
    connect(screen, &GameScreen::quitToIntro, this, [this]() { show(); });
    connect(screen, &QObject::destroyed, this, [this]() { GameScreenGone(); });
    hide();
    // While the game screen is up the intro's window and the picture the
    // window system keeps of it are let go; showing it again makes new ones.
    destroy();
    screen->ShowScreen();
    screenSaver->Follow(screen);
    WatchNativeWindow(screen);
}

void IntroScreen::WatchNativeWindow(GameScreen* screen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    QPointer<GameScreen> watched(screen);
    auto* filter = new NativeWindowWatch(screen->winId(), [this, watched]() {
        // The window has gone from the display: the game cannot be seen or
        // steered any more, so it ends as Exit would end it.
        if (watched && !watched->isHidden()) {
            EndProgram();
        }
    });
    qApp->installNativeEventFilter(filter);
    connect(screen, &QObject::destroyed, qApp, [filter]() {
        qApp->removeNativeEventFilter(filter);
        delete filter;
    });
}

void IntroScreen::GameScreenGone() {
    // The game screen went without the quit button bringing the intro back:
    // no window of the program is left, so the program ends.
    if (isHidden()) {
        EndProgram();
    }
}

void IntroScreen::EndProgram() {
    emit programEnding();
}

void IntroScreen::exitClicked() {
    close();
}

}  // namespace vaskel

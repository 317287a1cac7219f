#include "shell/VaskelIntro.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include "shell/VaskelGamepad.h"
#include "shell/VaskelMain.h"
#include "ui/VaskelCore.h"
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

TfrmIntro::TfrmIntro(GameState& g_, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), g(g_) {
    setObjectName(QStringLiteral("frmIntro"));
    setWindowTitle(QStringLiteral("Intro Screen"));
    setFixedSize(350, 300);
    imgBackground = MakeBackground(this, LoadPicture(QStringLiteral("TfrmIntro"), QStringLiteral("imgBackground"),
                                                     350, 300));
    buttons = new HoverButtons(this);
    pbPlay = buttons->Add(QStringLiteral("TfrmIntro"), QStringLiteral("imgPlay"), 20, 180, 35, 34);
    pbExit = buttons->Add(QStringLiteral("TfrmIntro"), QStringLiteral("imgExit"), 20, 240, 35, 34);
    buttons->WatchBackground(imgBackground);

    // The two display-mode boxes: a check mark shows the choice.
    auto checkMark = [this](const QString& name, int x, int y) {
        QLabel* img = new QLabel(this);
        img->setObjectName(name);
        img->setPixmap(QPixmap::fromImage(LoadPicture(QStringLiteral("TfrmIntro"), name, 23, 23)));
        img->setGeometry(x, y, 23, 23);
        img->hide();
        return img;
    };
    imgFullScreen = checkMark(QStringLiteral("imgFullScreen"), 81, 73);
    imgWindowed = checkMark(QStringLiteral("imgWindowed"), 81, 106);
    pbFullScreen = new PaintBox(this);
    pbFullScreen->setObjectName(QStringLiteral("pbFullScreen"));
    pbFullScreen->setGeometry(81, 73, 23, 23);
    pbWindowed = new PaintBox(this);
    pbWindowed->setObjectName(QStringLiteral("pbWindowed"));
    pbWindowed->setGeometry(81, 106, 23, 23);

    connect(pbPlay, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { pbPlayClick(); }); });
    connect(pbExit, &PaintBox::clicked, this, [this]() { pbExitClick(); });
    connect(pbFullScreen, &PaintBox::clicked, this,
            [this]() { RunGuarded(this, [this]() { pbFullScreenClick(); }); });
    connect(pbWindowed, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { pbWindowedClick(); }); });

    // FormCreate: the options are read once, here.
    RunGuarded(this, [this]() { LoadOptions(g); });
    imgFullScreen->setVisible(g.Options.FullScreen);
    imgWindowed->setVisible(!g.Options.FullScreen);

    CenterOnScreen(this);
}

void TfrmIntro::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShapeWindow(this);
}

void TfrmIntro::ChooseDisplayModeForThisRun(bool fullScreen) {
    imgFullScreen->setVisible(fullScreen);
    imgWindowed->setVisible(!fullScreen);
}

void TfrmIntro::pbFullScreenClick() {
    // (Shown but not stored only when the command line chose it for this run.)
    if (!imgFullScreen->isHidden() && g.Options.FullScreen) {
        return;
    }
    imgFullScreen->show();
    imgWindowed->hide();
    g.Options.FullScreen = true;
    SaveOptions(g);
}

void TfrmIntro::pbWindowedClick() {
    if (!imgWindowed->isHidden() && !g.Options.FullScreen) {
        return;
    }
    imgWindowed->show();
    imgFullScreen->hide();
    g.Options.FullScreen = false;
    SaveOptions(g);
}

void TfrmIntro::pbPlayClick() {
    if (gameScreen) {
        return;
    }
    TfrmMain* screen = new TfrmMain(g, !imgFullScreen->isHidden());
    gameScreen = screen;
    screen->DXTimer.setInterval(FrameInterval(g));
    connect(screen, &TfrmMain::quitToIntro, this, [this]() { show(); });
    connect(screen, &QObject::destroyed, this, [this]() { GameScreenGone(); });
    // A gamepad steers the game screen while it is the player's window.
    Gamepad* gamepad = new Gamepad(screen);
    connect(gamepad, &Gamepad::command, screen, [screen](int n) {
        if (QApplication::activeModalWidget() == nullptr &&
            QGuiApplication::applicationState() == Qt::ApplicationActive) {
            screen->FormGameCommand(static_cast<GameCommand>(n));
        }
    });
    hide();
    // While the game screen is up the intro's window and the picture the
    // window system keeps of it are let go; showing it again makes new ones.
    destroy();
    screen->ShowScreen();
    WatchNativeWindow(screen);
}

void TfrmIntro::WatchNativeWindow(TfrmMain* screen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    QPointer<TfrmMain> watched(screen);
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

void TfrmIntro::GameScreenGone() {
    // The game screen went without the quit button bringing the intro back:
    // no window of the program is left, so the program ends.
    if (isHidden()) {
        EndProgram();
    }
}

void TfrmIntro::EndProgram() {
    emit programEnding();
}

void TfrmIntro::pbExitClick() {
    close();
}

}  // namespace vaskel

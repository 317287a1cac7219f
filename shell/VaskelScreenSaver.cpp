// SPDX-License-Identifier: MIT
// The screen saver held away while a game is played, through the desktop's
// org.freedesktop.ScreenSaver service on the session bus.
#include "shell/VaskelScreenSaver.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>

#include "shell/VaskelGameScreen.h"

namespace vaskel {

namespace {

const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString Interface = QStringLiteral("org.freedesktop.ScreenSaver");

}  // namespace

bool GameKeepsScreenAwake(GameStatus status) {
    switch (status) {
        case GameStatus::Loading:
        case GameStatus::Ready:
        case GameStatus::Playing:
        case GameStatus::DiggingLeft:
        case GameStatus::DiggingRight:
        case GameStatus::Ending:
            return true;
        case GameStatus::None:
        case GameStatus::Paused:
        case GameStatus::GameOver:
        case GameStatus::Designing:
            return false;
    }
    return false;
}

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject* parent) : QObject(parent) {}

ScreenSaverInhibitor::ScreenSaverInhibitor(QDBusConnection bus_, QObject* parent) : QObject(parent), bus(bus_) {}

QDBusConnection& ScreenSaverInhibitor::Bus() {
    if (!bus) {
        bus = QDBusConnection::sessionBus();
    }
    return *bus;
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() { Release(); }

void ScreenSaverInhibitor::Hold(bool wanted_) {
    if (wanted_ == wanted) {
        return;
    }
    wanted = wanted_;
    ++requests;
    if (!wanted) {
        Release();
        return;
    }
    if (!Bus().isConnected()) {
        return;  // no session bus: nobody to ask
    }
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Inhibit"));
    call << QStringLiteral("Vaskel") << QStringLiteral("Playing a game");
    auto* watcher = new QDBusPendingCallWatcher(Bus().asyncCall(call), this);
    const uint64_t request = requests;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, request](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<uint32_t> reply = *done;
        done->deleteLater();
        if (!reply.isError()) {
            Granting(reply.value(), request);
        }
        // An error (no screen saver on the bus) leaves things as they are.
    });
}

void ScreenSaverInhibitor::Granting(uint32_t givenCookie, uint64_t request) {
    if (request == requests && wanted && cookie == 0) {
        cookie = givenCookie;
        return;
    }
    // Let go meanwhile: the grant is returned at once.
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("UnInhibit"));
    call << givenCookie;
    Bus().send(call);
}

void ScreenSaverInhibitor::Release() {
    if (cookie == 0) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("UnInhibit"));
    call << cookie;
    cookie = 0;
    if (Bus().isConnected()) {
        Bus().send(call);
    }
}

ScreenSaverWatch::ScreenSaverWatch(const GameState& g_, QObject* parent) : QObject(parent), g(g_) {}

ScreenSaverWatch::ScreenSaverWatch(const GameState& g_, QDBusConnection bus, QObject* parent)
    : QObject(parent), g(g_), inhibitor(bus) {}

void ScreenSaverWatch::Follow(GameScreen* screen_) {
    screen = screen_;
    // After each tick, when the tick has changed the game's state.
    connect(&screen_->frameTimer, &QTimer::timeout, this, &ScreenSaverWatch::Update);
    connect(screen_, &GameScreen::quitToIntro, this, [this]() { inhibitor.Hold(false); });
    connect(screen_, &QObject::destroyed, this, [this]() { inhibitor.Hold(false); });
    Update();
}

void ScreenSaverWatch::Update() {
    // The game stands still while another program is active (unless the
    // screen ticks regardless, as in the tests): nothing to keep awake for.
    const bool ticking = screen && (!screen->TickOnlyWhenActive ||
                                    QGuiApplication::applicationState() == Qt::ApplicationActive);
    inhibitor.Hold(ticking && screen->isVisible() && GameKeepsScreenAwake(g.Game.Status));
}

}  // namespace vaskel

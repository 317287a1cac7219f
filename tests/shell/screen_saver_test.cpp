// SPDX-License-Identifier: MIT
// The screen saver held away while a game is played: on a bus of the test's
// own (a private dbus-daemon) a small stand-in for the desktop's screen saver
// records every Inhibit and UnInhibit; the game's requests are checked
// against it while a real game screen is played, paused, ended and left.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "data/VaskelOptions.h"
#include "shell/VaskelGameScreen.h"
#include "shell/VaskelScreenSaver.h"

namespace vaskel {
namespace {

const QString SaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString SaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// The desktop's screen saver as the game sees it: grants requests with
// cookies and records what it was asked.
class FakeScreenSaver : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.freedesktop.ScreenSaver\">"
            "<method name=\"Inhibit\"><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
            "<arg type=\"u\" direction=\"out\"/></method>"
            "<method name=\"UnInhibit\"><arg type=\"u\" direction=\"in\"/></method>"
            "<method name=\"Sync\"/>"
            "</interface>");
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != SaverService) {
            return false;
        }
        std::lock_guard<std::mutex> hold(lock);
        const QList<QVariant> args = message.arguments();
        if (message.member() == QLatin1String("Inhibit") && args.size() == 2) {
            const uint32_t cookie = nextCookie++;
            held[cookie] = args[0].toString().toStdString();
            calls.push_back("Inhibit " + args[0].toString().toStdString());
            connection.send(message.createReply(QVariant::fromValue(cookie)));
            return true;
        }
        if (message.member() == QLatin1String("UnInhibit") && args.size() == 1) {
            const uint32_t cookie = args[0].toUInt();
            calls.push_back(held.erase(cookie) == 1 ? "UnInhibit" : "UnInhibit of an unknown cookie");
            connection.send(message.createReply());
            return true;
        }
        if (message.member() == QLatin1String("Sync")) {
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

    // The requests granted and not let go, by the application named.
    std::map<uint32_t, std::string> Held() {
        std::lock_guard<std::mutex> hold(lock);
        return held;
    }
    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> hold(lock);
        return calls;
    }

private:
    std::mutex lock;
    uint32_t nextCookie = 41;
    std::map<uint32_t, std::string> held;
    std::vector<std::string> calls;
};

// A session bus of the test's own: a dbus-daemon, a connection for the game
// and one for the stand-in screen saver (registered only when asked).
struct PrivateBus {
    QProcess daemon;
    QString address;
    QString gameName = QStringLiteral("vaskel-test-game");
    QString saverName = QStringLiteral("vaskel-test-saver");
    FakeScreenSaver saver;

    bool Start(bool withScreenSaver) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) {
            return false;
        }
        daemon.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                               QStringLiteral("--print-address=1")});
        const QDeadlineTimer patience(20000);
        while (!daemon.canReadLine() && !patience.hasExpired() && daemon.state() != QProcess::NotRunning) {
            daemon.waitForReadyRead(100);
        }
        address = QString::fromLocal8Bit(daemon.readLine()).trimmed();
        if (address.isEmpty()) {
            return false;
        }
        if (withScreenSaver) {
            QDBusConnection saverBus = QDBusConnection::connectToBus(address, saverName);
            if (!saverBus.registerVirtualObject(SaverPath, &saver) || !saverBus.registerService(SaverService)) {
                return false;
            }
        }
        return Game().isConnected();
    }
    QDBusConnection Game() { return QDBusConnection::connectToBus(address, gameName); }

    // Returns once the stand-in has handled everything the game's connection
    // sent before, and the answers have reached the game.
    void Sync() {
        QDBusMessage sync = QDBusMessage::createMethodCall(SaverService, SaverPath, SaverService, QStringLiteral("Sync"));
        Game().call(sync, QDBus::BlockWithGui, 20000);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(gameName);
        QDBusConnection::disconnectFromBus(saverName);
        daemon.kill();
        daemon.waitForFinished(20000);
    }
};

// Waits (handling events) until the condition holds; false when it does not
// within a generous time.
bool Eventually(const std::function<bool()>& condition) {
    const QDeadlineTimer patience(20000);
    while (!condition()) {
        if (patience.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

TEST(ScreenSaver, OnlyAGameInPlayKeepsTheScreenAwake) {
    struct Case {
        GameStatus Status;
        bool Awake;
    };
    const Case cases[] = {
        {GameStatus::None, false},        {GameStatus::Loading, true},     {GameStatus::Ready, true},
        {GameStatus::Playing, true},      {GameStatus::DiggingLeft, true}, {GameStatus::DiggingRight, true},
        {GameStatus::Ending, true},       {GameStatus::Paused, false},     {GameStatus::GameOver, false},
        {GameStatus::Designing, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameKeepsScreenAwake(c.Status), c.Awake) << static_cast<int>(c.Status);
    }
}

TEST(ScreenSaver, ARequestIsSentOnceAndLetGoWithItsCookie) {
    PrivateBus bus;
    if (!bus.Start(true)) {
        GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
    }
    {
        ScreenSaverInhibitor inhibitor(bus.Game());
        struct Step {
            bool Hold;
            size_t Held;  // requests the screen saver holds afterwards
            std::vector<std::string> Calls;
        };
        const Step steps[] = {
            {true, 1, {"Inhibit Vaskel"}},
            {true, 1, {"Inhibit Vaskel"}},  // asked again: nothing more is sent
            {false, 0, {"Inhibit Vaskel", "UnInhibit"}},
            {false, 0, {"Inhibit Vaskel", "UnInhibit"}},
            {true, 1, {"Inhibit Vaskel", "UnInhibit", "Inhibit Vaskel"}},
        };
        for (const Step& step : steps) {
            inhibitor.Hold(step.Hold);
            bus.Sync();
            EXPECT_EQ(bus.saver.Held().size(), step.Held);
            EXPECT_EQ(bus.saver.Calls(), step.Calls);
            EXPECT_EQ(inhibitor.Granted(), step.Held == 1);
        }
    }
    // The program ending lets go what it held.
    EXPECT_TRUE(Eventually([&bus]() { return bus.saver.Held().empty(); }));
    EXPECT_EQ(bus.saver.Calls().back(), "UnInhibit");
}

TEST(ScreenSaver, ALetGoBeforeTheAnswerCameLeavesNothingHeld) {
    PrivateBus bus;
    if (!bus.Start(true)) {
        GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
    }
    ScreenSaverInhibitor inhibitor(bus.Game());
    // Paused at once, and resumed and paused again, before any answer.
    inhibitor.Hold(true);
    inhibitor.Hold(false);
    inhibitor.Hold(true);
    inhibitor.Hold(false);
    EXPECT_TRUE(Eventually([&bus]() { return bus.saver.Calls().size() == 4; }));
    bus.Sync();
    EXPECT_EQ(bus.saver.Held().size(), 0u);
    EXPECT_FALSE(inhibitor.Granted());
    EXPECT_EQ(bus.saver.Calls(),
              (std::vector<std::string>{"Inhibit Vaskel", "Inhibit Vaskel", "UnInhibit", "UnInhibit"}));
}

TEST(ScreenSaver, WithoutAScreenSaverOrABusNothingHappens) {
    // A bus with nobody answering for the screen saver.
    PrivateBus bus;
    if (!bus.Start(false)) {
        GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
    }
    ScreenSaverInhibitor lonely(bus.Game());
    lonely.Hold(true);
    // The bus answers that nobody has the name; the game carries on.
    QDBusMessage ping = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    bus.Game().call(ping, QDBus::BlockWithGui, 20000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lonely.Wanted());
    EXPECT_FALSE(lonely.Granted());
    lonely.Hold(false);
    EXPECT_FALSE(lonely.Granted());

    // No bus at all.
    const QString none = QStringLiteral("vaskel-test-no-bus");
    {
        ScreenSaverInhibitor nobody(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), none));
        nobody.Hold(true);
        QCoreApplication::processEvents();
        EXPECT_FALSE(nobody.Granted());
        nobody.Hold(false);
    }
    QDBusConnection::disconnectFromBus(none);
}

struct ScreenSaverGameFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    QPointer<GameScreen> screen;
    PrivateBus bus;

    ScreenSaverGameFixture() {
        folder.WriteMapSet("Vaskel", {test::SmallLevel, test::SmallLevel});
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        g.Options.SoundOn = false;
        g.Options.MusicOn = false;
        SaveOptions(g);
        screen = new GameScreen(g, false);
        screen->frameTimer.stop();  // the test gives the ticks
        screen->TickOnlyWhenActive = false;
        screen->ShowScreen();
    }
    ~ScreenSaverGameFixture() override { delete screen.data(); }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            screen->onFrameTimer();
        }
    }
};

TEST_F(ScreenSaverGameFixture, HeldWhileAGameIsPlayedAndLetGoOnPauseEndAndIntro) {
    if (!bus.Start(true)) {
        GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
    }
    ScreenSaverWatch watch(g, bus.Game());
    watch.Follow(screen);
    struct Step {
        const char* What;
        std::function<void()> Do;
        bool Held;
    };
    const Step steps[] = {
        {"the game screen without a game", [] {}, false},
        {"a new game", [this] { screen->screenMouseUp(30, 70); }, true},
        {"its start", [this] { Ticks(64); }, true},
        {"in play", [this] { QTest::keyClick(screen.data(), Qt::Key_Right); Ticks(5); }, true},
        {"paused", [this] { screen->GiveCommand(cmdPause); Ticks(2); }, false},
        {"resumed", [this] { screen->GiveCommand(cmdPause); Ticks(2); }, true},
        {"ended", [this] {
             test::ModalCloser closer;  // the name and the table
             screen->screenMouseUp(30, 190);
         }, false},
        {"another game", [this] { screen->GiveCommand(cmdPause); Ticks(2); }, true},
        {"the screen hidden", [this] { screen->hide(); }, false},
        {"shown again", [this] { screen->show(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        step.Do();
        watch.Update();  // as after each tick of the frame timer
        bus.Sync();
        EXPECT_EQ(bus.saver.Held().size(), step.Held ? 1u : 0u) << static_cast<int>(g.Game.Status);
        EXPECT_EQ(watch.Inhibitor().Granted(), step.Held);
    }
    // Back to the intro when the game is over: let go at once.
    {
        test::ModalCloser closer;
        screen->screenMouseUp(30, 190);
    }
    watch.Update();
    bus.Sync();
    ASSERT_EQ(bus.saver.Held().size(), 0u);
    screen->GiveCommand(cmdPause);  // a new game from the game-over screen
    watch.Update();
    bus.Sync();
    ASSERT_EQ(bus.saver.Held().size(), 1u);
    {
        test::ModalCloser closer;
        screen->screenMouseUp(30, 190);
    }
    EXPECT_TRUE(screen->close());
    bus.Sync();
    EXPECT_EQ(bus.saver.Held().size(), 0u);
    // Every let-go named a cookie the screen saver had given.
    for (const std::string& call : bus.saver.Calls()) {
        EXPECT_NE(call, "UnInhibit of an unknown cookie");
    }
}

TEST_F(ScreenSaverGameFixture, TheFrameTimerKeepsTheWatchUpToDate) {
    if (!bus.Start(true)) {
        GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
    }
    ScreenSaverWatch watch(g, bus.Game());
    watch.Follow(screen);
    screen->screenMouseUp(30, 70);  // a new game; the ticks come from the timer
    screen->frameTimer.start();
    EXPECT_TRUE(Eventually([this]() { return bus.saver.Held().size() == 1; }));
    // Paused in play (the opening wipe takes no pause).
    ASSERT_TRUE(Eventually([this]() { return g.Game.Status == GameStatus::Ready; }));
    QTest::keyClick(screen.data(), Qt::Key_Right);
    ASSERT_EQ(g.Game.Status, GameStatus::Playing);
    screen->GiveCommand(cmdPause);
    ASSERT_EQ(g.Game.Status, GameStatus::Paused);
    EXPECT_TRUE(Eventually([this]() { return bus.saver.Held().empty(); }));
    screen->frameTimer.stop();
}

}  // namespace
}  // namespace vaskel

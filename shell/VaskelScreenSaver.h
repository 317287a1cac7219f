// SPDX-License-Identifier: MIT
// Keeps the screen saver away while a game is played: a player steering with
// a gamepad touches neither keyboard nor mouse, and the desktop would take
// him for gone. The desktop's screen saver is asked through its freedesktop
// ScreenSaver interface on the session bus (Inhibit, UnInhibit) and let go
// as soon as the game pauses, ends or goes back to the intro. Where there is
// no session bus or no screen saver on it, nothing happens and nothing is
// said: the game plays on as before.
#pragma once

#include <cstdint>
#include <optional>

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>

#include "global/VaskelGlobal.h"

namespace vaskel {

class GameScreen;

// True while the game on the screen is one the player is playing: from the
// level's start to its end, but not paused, over or in the designer.
bool GameKeepsScreenAwake(GameStatus status);

// One request to the screen saver, held or not. Calls go out without waiting
// for the answer, so that a slow or hung screen saver never holds up the game.
class ScreenSaverInhibitor : public QObject {
    Q_OBJECT
public:
    // The session bus, looked up the first time the screen saver is asked.
    explicit ScreenSaverInhibitor(QObject* parent = nullptr);
    // Another bus (the tests' own).
    explicit ScreenSaverInhibitor(QDBusConnection bus, QObject* parent = nullptr);
    // A request still held is let go.
    ~ScreenSaverInhibitor() override;
    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

    // Asks for the screen saver to stay away (true) or lets it come again.
    // Only a change of mind is sent.
    void Hold(bool wanted);
    // What was last asked for.
    bool Wanted() const { return wanted; }
    // True while the screen saver has granted a request not yet let go.
    bool Granted() const { return cookie != 0; }

private:
    void Granting(uint32_t givenCookie, uint64_t request);
    void Release();
    QDBusConnection& Bus();

    std::optional<QDBusConnection> bus;
    bool wanted = false;
    // The screen saver's number for the request it granted, 0 for none.
    uint32_t cookie = 0;
    // Counts the requests sent, so that an answer to one since let go is
    // released at once instead of being kept.
    uint64_t requests = 0;
};

// Follows the game screen: holds the screen saver away while its game is
// played and the screen is shown; lets it go when the game pauses or ends,
// when the game stands still behind another program, when the player goes
// back to the intro and when the screen closes.
class ScreenSaverWatch : public QObject {
    Q_OBJECT
public:
    // On the session bus, or on another (the tests' own).
    explicit ScreenSaverWatch(const GameState& g, QObject* parent = nullptr);
    ScreenSaverWatch(const GameState& g, QDBusConnection bus, QObject* parent = nullptr);

    // Watches this game screen from now on (each tick of its frame timer).
    void Follow(GameScreen* screen);
    // Looks at the game screen now.
    void Update();

    const ScreenSaverInhibitor& Inhibitor() const { return inhibitor; }

private:
    const GameState& g;
    ScreenSaverInhibitor inhibitor;
    QPointer<GameScreen> screen;
};

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// A game controller steers the game as the keyboard does: the directional
// pad and the left stick run and climb, X digs to the left and B to the
// right, Start pauses and resumes (and begins a game while none runs), Back
// ends the game. Every press becomes the game command the keys give, handled
// by the same rules; Y opens the Extras menu. In the game's windows the controller works as the keys
// that work them: the pad and the stick are the arrow keys that move the
// highlight over the buttons, A is Return (choose), B is Esc (back). A
// controller
// plugged in while the game runs works at once; without one, the watch only
// looks for a new one twice a second.
#pragma once

#include <map>
#include <optional>

#include <QObject>
#include <QTimer>
#include <SDL.h>

#include "global/VaskelGlobal.h"

namespace vaskel {

// What the left stick last pointed at, between events.
struct StickState {
    int X = 0;
    int Y = 0;
    GameCommand Direction = cmdNone;  // cmdNone while near the middle
};

// How far the stick must lean (of 32767) before it means a direction, and
// how far back it must come before it means the middle again.
constexpr int StickLean = 16000;
constexpr int StickRest = 8000;

// The game command an event of a controller means. Nothing for events that
// mean nothing (releases, a stick that stays in its direction or comes back
// to the middle, events of other kinds); cmdNone for a button that is no
// command, which stops the hero as a key that is no command does.
std::optional<GameCommand> GamepadCommand(const SDL_Event& event, StickState& stick);

// The key a controller's event means in a window: an arrow for the pad's and
// the stick's directions (the stick's as GamepadCommand found it, given as
// command), Return for A, Esc for B; nothing for anything else.
std::optional<int> GamepadWindowKey(const SDL_Event& event, std::optional<GameCommand> command);

class Gamepad : public QObject {
    Q_OBJECT
public:
    explicit Gamepad(QObject* parent = nullptr);
    ~Gamepad() override;

    // False when the controller support of the library could not start.
    bool IsAvailable() const { return available; }
    int OpenControllers() const { return static_cast<int>(controllers.size()); }

signals:
    void command(int gameCommand);
    // The same press as a key of the windows (a Qt::Key).
    void windowKey(int qtKey);
    // Y: the Extras menu, as the game screen's Extras button.
    void menuPressed();

private:
    void Poll();

    bool available = false;
    QTimer poll;
    StickState stick;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
};

}  // namespace vaskel

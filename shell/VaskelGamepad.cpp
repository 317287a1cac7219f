// SPDX-License-Identifier: MIT
#include "shell/VaskelGamepad.h"

#include <cstdlib>

#include <Qt>

namespace vaskel {

namespace {

// The stick's direction from its position: the axis it leans along most.
GameCommand StickDirection(const StickState& stick, int threshold) {
    const int ax = std::abs(stick.X);
    const int ay = std::abs(stick.Y);
    if (ax < threshold && ay < threshold) {
        return cmdNone;
    }
    if (ax >= ay) {
        return stick.X < 0 ? cmdMoveLeft : cmdMoveRight;
    }
    return stick.Y < 0 ? cmdMoveUp : cmdMoveDown;
}

constexpr int IdlePollMs = 500;    // looking for a controller to be plugged in
constexpr int ActivePollMs = 10;   // reading one that is plugged in

}  // namespace

std::optional<GameCommand> GamepadCommand(const SDL_Event& event, StickState& stick) {
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (event.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return cmdMoveLeft;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return cmdMoveRight;
            case SDL_CONTROLLER_BUTTON_DPAD_UP: return cmdMoveUp;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return cmdMoveDown;
            case SDL_CONTROLLER_BUTTON_X: return cmdDigLeft;
            case SDL_CONTROLLER_BUTTON_B: return cmdDigRight;
            case SDL_CONTROLLER_BUTTON_START: return cmdPause;
            case SDL_CONTROLLER_BUTTON_BACK: return cmdEndGame;
            default: return cmdNone;
        }
    }
    if (event.type != SDL_CONTROLLERAXISMOTION) {
        return std::nullopt;
    }
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stick.X = event.caxis.value;
    } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stick.Y = event.caxis.value;
    } else {
        return std::nullopt;
    }
    // Leaning far enough gives a direction; a stick already leaning keeps its
    // direction until it comes well back towards the middle or turns.
    GameCommand direction = StickDirection(stick, StickLean);
    if (direction == cmdNone && stick.Direction != cmdNone) {
        direction = StickDirection(stick, StickRest) == cmdNone ? cmdNone : stick.Direction;
    }
    if (direction == stick.Direction) {
        return std::nullopt;
    }
    stick.Direction = direction;
    if (direction == cmdNone) {
        return std::nullopt;  // back in the middle: like a released key
    }
    return direction;
}

std::optional<int> GamepadWindowKey(const SDL_Event& event, std::optional<GameCommand> command) {
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (event.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_A: return Qt::Key_Return;
            case SDL_CONTROLLER_BUTTON_B: return Qt::Key_Escape;
            default: break;
        }
    }
    if (event.type != SDL_CONTROLLERBUTTONDOWN && event.type != SDL_CONTROLLERAXISMOTION) {
        return std::nullopt;
    }
    switch (command.value_or(cmdNone)) {
        case cmdMoveLeft: return Qt::Key_Left;
        case cmdMoveRight: return Qt::Key_Right;
        case cmdMoveUp: return Qt::Key_Up;
        case cmdMoveDown: return Qt::Key_Down;
        default: return std::nullopt;
    }
}

Gamepad::Gamepad(QObject* parent) : QObject(parent) {
    // The signals stay the game's (VaskelSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The game window is not SDL's: controller events come whatever window
    // has the keyboard, and the game screen decides what to do with them.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available) {
        return;
    }
    SDL_GameControllerEventState(SDL_ENABLE);
    poll.setInterval(IdlePollMs);
    connect(&poll, &QTimer::timeout, this, &Gamepad::Poll);
    poll.start();
}

Gamepad::~Gamepad() {
    poll.stop();
    for (auto& [id, controller] : controllers) {
        SDL_GameControllerClose(controller);
    }
    if (available) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void Gamepad::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
            }
            continue;
        }
        if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            const auto found = controllers.find(event.cdevice.which);
            if (found != controllers.end()) {
                SDL_GameControllerClose(found->second);
                controllers.erase(found);
            }
            continue;
        }
        // A press is answered after this read, from the event loop: a window
        // it opens (the name asked when Back ends a game) waits in a loop of
        // its own, and this timer cannot fire again inside its own slot, so
        // answering here would leave the controller dead in that window.
        const std::optional<GameCommand> n = GamepadCommand(event, stick);
        if (n) {
            QMetaObject::invokeMethod(this, [this, c = *n]() { emit command(c); }, Qt::QueuedConnection);
        }
        if (const std::optional<int> key = GamepadWindowKey(event, n)) {
            QMetaObject::invokeMethod(this, [this, k = *key]() { emit windowKey(k); }, Qt::QueuedConnection);
        }
        if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_Y) {
            QMetaObject::invokeMethod(this, [this]() { emit menuPressed(); }, Qt::QueuedConnection);
        }
    }
    poll.setInterval(controllers.empty() ? IdlePollMs : ActivePollMs);
}

}  // namespace vaskel

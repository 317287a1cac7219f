// SPDX-License-Identifier: MIT
// A game controller's events become the game commands of the keys.
#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "shell/VaskelGamepad.h"

namespace vaskel {
namespace {

SDL_Event Button(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event event = {};
    event.type = type;
    event.cbutton.type = type;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

SDL_Event Axis(SDL_GameControllerAxis axis, int value) {
    SDL_Event event = {};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = static_cast<Sint16>(value);
    return event;
}

constexpr int Nothing = -1;

int CommandOf(const SDL_Event& event, StickState& stick) {
    const std::optional<GameCommand> n = GamepadCommand(event, stick);
    return n ? static_cast<int>(*n) : Nothing;
}

TEST(Gamepad, ButtonsGiveTheCommandsOfTheKeys) {
    struct Case {
        SDL_GameControllerButton Button;
        int Down;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, cmdMoveLeft},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, cmdMoveRight},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, cmdMoveUp},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, cmdMoveDown},
        {SDL_CONTROLLER_BUTTON_X, cmdDigLeft},            {SDL_CONTROLLER_BUTTON_B, cmdDigRight},
        {SDL_CONTROLLER_BUTTON_START, cmdPause},          {SDL_CONTROLLER_BUTTON_BACK, cmdEndGame},
        // Buttons that are no command stop the hero, as keys that are none do.
        {SDL_CONTROLLER_BUTTON_A, cmdNone},               {SDL_CONTROLLER_BUTTON_Y, cmdNone},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, cmdNone},    {SDL_CONTROLLER_BUTTON_GUIDE, cmdNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Button));
        StickState stick;
        EXPECT_EQ(CommandOf(Button(SDL_CONTROLLERBUTTONDOWN, c.Button), stick), c.Down);
        // Letting go means nothing, as releasing a key does.
        EXPECT_EQ(CommandOf(Button(SDL_CONTROLLERBUTTONUP, c.Button), stick), Nothing);
    }
}

TEST(Gamepad, LeftStickGivesADirectionOnceUntilItTurnsOrRests) {
    struct Step {
        SDL_GameControllerAxis Axis;
        int Value;
        int Expected;
    };
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 9000, Nothing},          // a light touch
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, cmdMoveRight},    // leaning right
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, Nothing},         // further right: no repeat
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, Nothing},         // easing off, still right
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, cmdMoveUp},      // up leans more than right
        {SDL_CONTROLLER_AXIS_LEFTX, 0, Nothing},
        {SDL_CONTROLLER_AXIS_LEFTY, -4000, Nothing},         // back in the middle
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, cmdMoveUp},      // up again after resting
        {SDL_CONTROLLER_AXIS_LEFTY, 0, Nothing},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, cmdMoveDown},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, cmdMoveLeft},    // left wins the tie-break by leaning more
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, Nothing},        // the right stick means nothing
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, Nothing},
    };
    StickState stick;
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(CommandOf(Axis(s.Axis, s.Value), stick), s.Expected);
    }
}

TEST(Gamepad, OtherEventsMeanNothing) {
    StickState stick;
    for (const Uint32 type : {static_cast<Uint32>(SDL_CONTROLLERDEVICEADDED),
                              static_cast<Uint32>(SDL_JOYBUTTONDOWN), static_cast<Uint32>(SDL_KEYDOWN),
                              static_cast<Uint32>(SDL_QUIT)}) {
        SDL_Event event = {};
        event.type = type;
        EXPECT_EQ(CommandOf(event, stick), Nothing) << type;
    }
}

}  // namespace
}  // namespace vaskel

namespace vaskel {
namespace {

// Lets the event loop run until the condition holds, for at most five seconds.
bool Within5s(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return condition();
}

// A controller of SDL's own making, plugged in while the watch runs: it is
// opened, its presses arrive as commands, and unplugging it is noticed.
TEST(Gamepad, ControllerPluggedInWhileRunningWorksAtOnce) {
    Gamepad pad;
    ASSERT_TRUE(pad.IsAvailable());
    EXPECT_EQ(pad.OpenControllers(), 0);
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) {
        GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    std::vector<int> commands;
    QObject::connect(&pad, &Gamepad::command, [&commands](int n) { commands.push_back(n); });
    ASSERT_TRUE(Within5s([&pad]() { return pad.OpenControllers() == 1; }));

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
    ASSERT_TRUE(Within5s([&commands]() { return !commands.empty(); }));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, SDL_RELEASED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    ASSERT_TRUE(Within5s([&commands]() { return commands.size() >= 2; }));
    EXPECT_EQ(commands, std::vector<int>({cmdDigLeft, cmdMoveLeft}));

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    EXPECT_TRUE(Within5s([&pad]() { return pad.OpenControllers() == 0; }));
}

}  // namespace
}  // namespace vaskel

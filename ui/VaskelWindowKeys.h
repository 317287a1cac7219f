// SPDX-License-Identifier: MIT
// Working the game's windows without a mouse. While a window of the game is
// the player's (a modal one with lit buttons: the Extras menu and every
// dialog), the arrow keys and Tab move the light over its buttons, the
// nearest one in the arrow's direction or the next one in reading order, and
// Return, Enter or Space press the lit button. Esc goes back as it always
// does. A box that takes text keeps its Left and Right for its cursor, and a
// list keeps Up and Down for its rows; with no button lit, Return does what
// the window itself does with it (a name entry takes its name).
//
// A controller reaches the windows through these keys: the watch of the
// controller sends them to the window that has the keyboard.
#pragma once

#include <QObject>

class QWidget;

namespace vaskel {

class PaintBox;

// A window with this property set true takes every key as itself (the
// define-keys screen): the keys above leave it alone, and a controller only
// closes it with its back button.
constexpr const char* TakesEveryKeyProperty = "takesEveryKey";

// The button the light moves to from the lit one (nullptr: none lit yet)
// for a key: an arrow, Tab or Backtab; nullptr when there is none that way.
PaintBox* NextButton(QWidget* window, PaintBox* lit, int qtKey);

// The button of the window whose light is on, or nullptr.
PaintBox* LitButton(QWidget* window);

// Installed on the application, it gives every window of the game the keys
// above.
class WindowKeys : public QObject {
    Q_OBJECT
public:
    explicit WindowKeys(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Sends a key press and release to the widget that has the keyboard in the
// window in front (a modal window, or else the active one), as a keyboard
// would. Returns false when no window of the program has the keyboard.
bool SendKeyToActiveWindow(int qtKey);

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// The define-keys screen: one row per game command with its current key, a
// last row for the key that begins a new game, an arrow on the row the next
// key defines, and Done, Help and Reset.
//
// A key is taken when it is released, with the modifier keys held at that
// moment, through the same translation as the game screen's keys; it is
// stored and saved at once and the arrow moves to the next row (after the
// new-game row back to row 1). The sixteen commands are saved in the options
// file, the new-game key in its own file beside it. A key that another row
// already has is refused with the "Duplicate key combination" notice.
// Clicking a row's name moves the arrow to it. Reset puts back the keys the
// game came with, F2 for the new game among them. Closing the screen also
// closes the Extras menu it was opened from.
#pragma once

#include <array>

#include <QDialog>
#include <QLabel>
#include <QPointer>

#include "ui/VaskelWindow.h"

#include "global/VaskelGlobal.h"
#include "ui/VaskelKeyMap.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

// The rows of the screen: the sixteen commands, then the new-game key
// (NewGameKeyRow).
constexpr int DefineKeysRowCount = GameCommandCount + 1;

// Where the rows of the screen are: the key text of row n (1 to 17) has its
// top at 37 + 18 (n - 1); the arrow is two pixels lower at left 110; the
// click area over the printed name is at left 124, 13 pixels high.
int KeyRowTop(int row);
QRect CommandNameArea(int row);

class DefineKeysWindow : public SkinnedDialog {
    Q_OBJECT
public:
    // extrasMenu: the window closed together with this screen (may be null).
    explicit DefineKeysWindow(GameState& g, QWidget* extrasMenu = nullptr, QWidget* parent = nullptr);

    std::array<QLabel*, DefineKeysRowCount> KeyLabels{};    // Label1 ... Label17
    std::array<QLabel*, DefineKeysRowCount> RowMarkers{};   // Image1 ... Image17
    std::array<PaintBox*, DefineKeysRowCount> NameAreas{};  // NameArea1 ... NameArea17
    PaintBox* doneButton;
    PaintBox* helpButton;
    PaintBox* resetButton;

    // The row (1 to 17) that the next accepted key defines.
    int CurrentRow() const { return currentRow; }

    void ShowKeyTexts();
    void SelectRow(int row);
    // The release of a key: defines the current row, or refuses a duplicate.
    void KeyUp(const KeyPress& press);
    void IndicatorLabelClick(int tag);
    void doneClicked();
    void helpClicked();
    void resetClicked();

    // However the screen closes, the Extras menu closes with it.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void SaveKeys();
    void SaveNewGame();
    // The key of a row as it stands.
    KeyBinding RowKey(int row) const;

    GameState& g;
    QPointer<QWidget> extrasMenu;
    int currentRow = 1;
};

}  // namespace vaskel

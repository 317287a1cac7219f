// SPDX-License-Identifier: MIT
// The define-keys screen: one row per game command with its current key, an
// arrow on the row the next key defines, and Done, Help and Reset.
//
// A key is taken when it is released, with the modifier keys held at that
// moment, through the same translation as the game screen's keys; it is
// stored and saved at once and the arrow moves to the next row (after row 16
// back to row 1). A key that another command already has is refused with the
// "Duplicate key combination" notice. Clicking a command's name moves the
// arrow to its row. Closing the screen also closes the Extras menu it was
// opened from.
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

// Where the rows of the screen are: the key text of row n (1 to 16) has its
// top at 37 + 18 (n - 1); the arrow is two pixels lower at left 110; the
// click area over the printed command name is at left 124, 13 pixels high.
int KeyRowTop(int row);
QRect CommandNameArea(int row);

class DefineKeysWindow : public SkinnedDialog {
    Q_OBJECT
public:
    // extrasMenu: the window closed together with this screen (may be null).
    explicit DefineKeysWindow(GameState& g, QWidget* extrasMenu = nullptr, QWidget* parent = nullptr);

    std::array<QLabel*, GameCommandCount> KeyLabels{};    // Label1 ... Label16
    std::array<QLabel*, GameCommandCount> RowMarkers{};   // Image1 ... Image16
    std::array<PaintBox*, GameCommandCount> NameAreas{};  // Label17 ... Label32
    PaintBox* doneButton;
    PaintBox* helpButton;
    PaintBox* resetButton;

    // The row (1 to 16) that the next accepted key defines.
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

    GameState& g;
    QPointer<QWidget> extrasMenu;
    int currentRow = 1;
};

}  // namespace vaskel

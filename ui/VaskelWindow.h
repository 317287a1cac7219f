// SPDX-License-Identifier: MIT
// What every window of the game shares: the cut-corner outline, the place of
// a dialog over the game screen, the lit buttons, the plain message box and
// the error report at the edge of each player action.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPolygon>
#include <QRegion>
#include <QString>
#include <QWidget>

namespace vaskel {

// The 16-point outline of a window of outer size w x h: a rectangle whose
// corners are cut by three short edges each.
QPolygon WindowOutline(int w, int h);
QRegion WindowOutlineRegion(int w, int h);

// Gives the window the outline of its current outer size.
void ShapeWindow(QWidget* form);

// Places a dialog centred over the game screen (outer sizes). Does nothing
// while there is no game screen.
void CenterOnGameScreen(QWidget* form);

// Places a window in the middle of the screen's available area (outer
// sizes, integer division toward zero).
void CenterOnScreen(QWidget* form);

// The game screen that dialogs centre on; set by the game screen itself.
// The windows only ever centre on it: what they ask of the game screen they
// ask through their results and signals.
void SetGameScreenWindow(QWidget* form);

// The picture :/images/<group>/<name>.png of the resources, or a null
// picture when it is missing or damaged. Read as PNG only: left to guess, the
// toolkit would load every picture format it has a plugin for first.
QImage ReadPicture(const QString& group, const QString& name);

// A picture of the resources, or a plain grey one of the given size when it
// is missing, so that a window never lacks its controls.
QImage LoadPicture(const QString& group, const QString& name, int w, int h);

// The invisible, clickable box of a lit button: it paints nothing, shows the
// hand cursor and reports moves and clicks (press and release on the box).
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool pressed = false;
};

// What a button of the picture of that name does, in words, for the
// accessible name of its box: "donePicture" is "Done", "loadGamePicture"
// "Resume a saved game".
QString ButtonCommandName(const QString& pictureName);

// The lit buttons of one window: each is a hidden highlight picture with a
// paint box of the same place on top. Moving over a button lights it alone;
// moving over the background puts every light out.
class HoverButtons : public QObject {
    Q_OBJECT
public:
    explicit HoverButtons(QWidget* form);

    // Adds a button; the highlight picture is the resource group/name.
    PaintBox* Add(const QString& group, const QString& name, int x, int y, int w, int h);
    // Mouse moves over this widget put the lights out.
    void WatchBackground(QWidget* background);

    void HideAll();
    void Light(PaintBox* box);
    QLabel* Highlight(PaintBox* box) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form;
    std::vector<std::pair<PaintBox*, QLabel*>> buttons;
};

// Closes the Extras menu from a window it opened, whether the menu is shown
// or hidden behind that window: its modal loop ends either way.
void CloseExtrasMenu(QWidget* menu);

// A picture filling a window: the background of the dialogs.
QLabel* MakeBackground(QWidget* form, const QImage& picture);

// A window of the game in its own skin: frameless, of a fixed size, a
// picture for its background and lit buttons for its controls, with the
// cut-corner outline, placed over the middle of the game screen each time it
// is shown, and grown to the game screen's scale when it is first shown.
// Every dialog of the game is one; each makes its background picture and its
// buttons itself, as their pictures and places differ.
class SkinnedDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* backgroundPicture = nullptr;
    HoverButtons* buttons = nullptr;

protected:
    // A window with the object name and title, of the given client size; an
    // empty size leaves it to the window to size itself before it is shown.
    SkinnedDialog(QWidget* parent, const QString& objectName, const QString& title, QSize size);

    // Takes the game screen's scale, the outline and the place over the game
    // screen. A window that does more when shown calls this first.
    void showEvent(QShowEvent* event) override;
};

// The note a window of level authoring shows while its map set is one of the
// built-in sets, which cannot be changed; flashing it makes it stand out for
// a moment when the player tries a change there anyway.
QLabel* MakeReadOnlyBadge(QWidget* window, const QRect& place);
void FlashReadOnlyBadge(QLabel* badge);

// The plain message box of the game.
void ShowPlainMessage(QWidget* parent, const QString& text);
// The report of a failure: a message box with the failure's text.
void ShowErrorMessage(QWidget* parent, const QString& text);

// A run without a player (the screenshot run) writes its messages to the
// standard error output instead of waiting for someone to close a box.
void SetUnattended(bool unattended);
bool Unattended();

// Runs one player action; a file error or any other failure that reached
// this far is shown in a message box with its text, and the program goes on.
void RunGuarded(QWidget* parent, const std::function<void()>& action);

}  // namespace vaskel

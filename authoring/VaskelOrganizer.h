// SPDX-License-Identifier: MIT
// The level organizer: moves, deletes and resets the levels of the game's
// current map set, in memory, and writes the whole set anew on Done.
//
// A left click selects a level as in the browser, Ctrl and a left click adds
// a level to the choice or lets it go; a right click on another thumbnail
// moves the chosen levels to that place. Delete removes the chosen levels.
// Cancel forgets every change, after asking when there are changes to
// forget. When the set cannot be written, the player is told why and the
// organizer stays open with its changes, so nothing is lost.
//
// Copy and Move put the chosen levels into a second set, chosen in the map
// set window, in front of a level of the designer's choice (or at its end):
// the second set is written at once, under its lock, as it is on the disk
// then; the levels a move takes out of this set go with this set's other
// changes, on Done. Rename and Erase act on this set as a whole.
//
// Whoever opens it says whether the set may be changed, by the read-only rule
// of the built-in sets:
//
//     OrganizerWindow organizer(g, IsMapSetWritable(g.Game, g.Game.MapSetName), this);
//     organizer.exec();
//
// On a set that may not be changed, moves and deletes are refused, and a note
// says why; the reset of the solved status is allowed on every set.
#pragma once

#include <functional>
#include <string>

#include <QDialog>
#include <QLabel>

#include "ui/VaskelWindow.h"

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class LevelPageView;
class PaintBox;

class OrganizerWindow : public SkinnedDialog {
    Q_OBJECT
public:
    OrganizerWindow(GameState& g, bool mapSetWritable, QWidget* parent = nullptr);

    LevelPageView* View;
    PaintBox* doneButton;
    PaintBox* cancelButton;
    PaintBox* deleteButton;
    PaintBox* resetButton;
    PaintBox* helpButton;
    PaintBox* copyButton;
    PaintBox* moveButton;
    PaintBox* renameButton;
    PaintBox* removeSetButton;
    QLabel* readOnlyBadge;  // shown on a set that may not be changed
    QLabel* statusLabel;    // what the last action did, or why it was refused

    // Asks for the second set and the place in it for Copy and Move: the map
    // set window, then the number of the level to put them in front of.
    // False when the player cancels. Tests put answers of their own here.
    std::function<bool(std::string& set, int32_t& position)> ChooseTarget;
    // Asks for the set's new name; false when the player cancels.
    std::function<bool(std::string& name)> ChooseNewName;

    void ThumbnailMouseUp(int32_t level, Qt::MouseButton button);
    void MoveSelectedLevel(int32_t target);
    void DeleteSelectedLevel();
    // Writes the whole set; on failure the player sees why and false comes back.
    bool RewriteMapSet();

    // Puts copies of the chosen levels into the set so that the first becomes
    // level position there; with move, they then leave this set (on Done).
    // Into this set itself, copies are inserted among its changes. True
    // when done; the status line says what happened or why not.
    bool CopyChosenLevelsTo(const std::string& set, int32_t position, bool move);
    // Renames this set; the game goes on with it under the new name.
    bool RenameSet(const std::string& name);
    // Removes this set's file; the game goes on with the first built-in set.
    bool RemoveSet();
    void ShowStatus(const QString& text);

    void doneClicked();
    void cancelClicked();
    void deleteClicked();
    void resetClicked();
    void helpClicked();
    void copyClicked();
    void moveClicked();
    void renameClicked();
    void removeSetClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refuse(const QString& why);
    void RefuseReadOnly();
    void ShowChoice();
    void TransferClicked(bool move);
    // The game goes on with this set under its present name.
    void MakeSetCurrent(const std::string& name);

    GameState& g;
    const bool writable;
    bool opened = false;
};

}  // namespace vaskel

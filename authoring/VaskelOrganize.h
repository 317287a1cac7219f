// The level organizer: moves, deletes and resets the levels of the game's
// current map set, in memory, and writes the whole set anew on Done.
//
// A left click selects a level as in the browser; a right click on another
// thumbnail moves the selected level to that place. Cancel forgets every
// change. When the set cannot be written, the player is told why and the
// organizer stays open with its changes, so nothing is lost.
//
// Whoever opens it says whether the set may be changed, by the read-only rule
// of the built-in sets:
//
//     OrganizerWindow organizer(g, IsMapSetWritable(g.Game, g.Game.MapSetName), this);
//     organizer.exec();
//
// On a set that may not be changed, moves and deletes are refused; the reset
// of the solved status is allowed on every set.
#pragma once

#include <QDialog>
#include <QLabel>

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class LevelPageView;
class PaintBox;

class OrganizerWindow : public QDialog {
    Q_OBJECT
public:
    OrganizerWindow(GameState& g, bool mapSetWritable, QWidget* parent = nullptr);

    QLabel* backgroundPicture;
    LevelPageView* View;
    PaintBox* doneButton;
    PaintBox* cancelButton;
    PaintBox* deleteButton;
    PaintBox* resetButton;
    PaintBox* helpButton;
    HoverButtons* buttons;

    void ThumbnailMouseUp(int32_t level, Qt::MouseButton button);
    void MoveSelectedLevel(int32_t target);
    void DeleteSelectedLevel();
    // Writes the whole set; on failure the player sees why and false comes back.
    bool RewriteMapSet();

    void doneClicked();
    void cancelClicked();
    void deleteClicked();
    void resetClicked();
    void helpClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GameState& g;
    const bool writable;
    bool opened = false;
};

}  // namespace vaskel

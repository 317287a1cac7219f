// The level organizer: moves, deletes and resets the levels of the game's
// current map set, in memory, and writes the whole set anew on Done.
//
// A left click selects a level as in the browser; a right click on another
// thumbnail moves the selected level to that place. Cancel forgets every
// change. When the set cannot be written, the player is told why and the
// organizer stays open with its changes, so nothing is lost.
#pragma once

#include <QDialog>
#include <QLabel>

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class LevelPageView;
class PaintBox;

class TfrmOrganize : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOrganize(GameState& g, QWidget* parent = nullptr);

    QLabel* imgBackground;
    LevelPageView* View;
    PaintBox* pbDone;
    PaintBox* pbCancel;
    PaintBox* pbDelete;
    PaintBox* pbReset;
    PaintBox* pbHelp;
    HoverButtons* buttons;

    void ThumbnailMouseUp(int32_t level, Qt::MouseButton button);
    void MoveSelectedLevel(int32_t target);
    void DeleteSelectedLevel();
    // Writes the whole set; on failure the player sees why and false comes back.
    bool RewriteMapSet();

    void pbDoneClick();
    void pbCancelClick();
    void pbDeleteClick();
    void pbResetClick();
    void pbHelpClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool Writable() const;

    GameState& g;
    bool opened = false;
};

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// "Resume Saved Game": the saved games of "SavedGames.gam". Resume takes the
// chosen game out of the file and hands it to the game screen in
// SavedGameBuffer; Delete drops it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>

#include "ui/VaskelWindow.h"

#include "data/VaskelSavedGames.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

// Can the saved game be played again? Its lives, level number and score must
// be those of a game in progress, and its level offset must point into the set.
bool IsResumableSavedGame(const SavedGameRecord& game);

class ResumeGameWindow : public SkinnedDialog {
    Q_OBJECT
public:
    explicit ResumeGameWindow(GameState& g, QWidget* parent = nullptr);

    QListWidget* savedGamesList;
    PaintBox* resumeButton;
    PaintBox* cancelButton;
    PaintBox* deleteButton;

    void resumeClicked();
    void deleteClicked();
    void cancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The index of the selected game, or -1.
    int Selected() const;
    // Writes the list without the game at index; false (reported) when the
    // file could not be written, and then nothing has changed.
    bool DropGame(int index);

    GameState& g;
    SavedGameList games;  // as the file holds them, in the order of the list
};

}  // namespace vaskel

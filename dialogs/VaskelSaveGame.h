// SPDX-License-Identifier: MIT
// "Save Current Game": stores the game in progress under a new name in
// "SavedGames.gam". The game may be saved once; it is ended after the window
// has closed with Accepted.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "ui/VaskelWindow.h"

#include "data/VaskelSavedGames.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

class SaveGameWindow : public SkinnedDialog {
    Q_OBJECT
public:
    explicit SaveGameWindow(GameState& g, QWidget* parent = nullptr);

    QLineEdit* nameEdit;
    QListWidget* savedGamesList;
    PaintBox* saveButton;
    PaintBox* cancelButton;

    void saveClicked();
    void cancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GameState& g;
    SavedGameList games;  // as the file holds them, in the order of the list
};

// The list box of saved games both windows share: amber bold names on ochre,
// 22 pixels a row.
QListWidget* MakeSavedGamesList(QWidget* form, const QRect& place);
// Shows the names of the games in the list box, in their order.
void ShowSavedGames(QListWidget* list, const SavedGameList& games);
// The text of a name box as the file stores it (8-bit code page); false when
// it holds a character that code page lacks.
bool StoredName(const QString& text, std::string& name);

}  // namespace vaskel

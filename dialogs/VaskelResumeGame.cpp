// SPDX-License-Identifier: MIT
#include "dialogs/VaskelResumeGame.h"

#include "dialogs/VaskelMessage.h"

#include "dialogs/VaskelSaveGame.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

bool IsResumableSavedGame(const SavedGameRecord& game) {
    // The level inside the map set is LevelNumber minus LevelOffset, so an offset below the number
    // keeps it at 1 or more. Number 12 with offset 10 means level 2; offset 12 would give 0 and is
    // refused.
    return IsResumable(game) && game.LevelOffset >= 0 && game.LevelOffset < game.LevelNumber;
}

ResumeGameWindow::ResumeGameWindow(GameState& g_, QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("resumeGameWindow"), QStringLiteral("Resume Saved Game"), QSize(277, 300)),
      g(g_) {
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("ResumeGameWindow"),
                                                     QStringLiteral("backgroundPicture"), 277, 300));
    savedGamesList = MakeSavedGamesList(this, QRect(10, 40, 149, 249));

    buttons = new HoverButtons(this);
    resumeButton = buttons->Add(QStringLiteral("ResumeGameWindow"), QStringLiteral("resumePicture"), 200, 50, 35, 34);
    cancelButton = buttons->Add(QStringLiteral("ResumeGameWindow"), QStringLiteral("cancelPicture"), 200, 110, 35, 34);
    deleteButton = buttons->Add(QStringLiteral("ResumeGameWindow"), QStringLiteral("deletePicture"), 200, 210, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    // A list widget receives its mouse events on the viewport, so that is the widget to watch, not
    // the list itself.
    buttons->WatchBackground(savedGamesList->viewport());
    connect(resumeButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { resumeClicked(); }); });
    connect(cancelButton, &PaintBox::clicked, this, [this]() { cancelClicked(); });
    connect(deleteButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { deleteClicked(); }); });
}

void ResumeGameWindow::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    games.clear();
    // A non-empty result is a message for the player. It is held back until the list is filled, so
    // the window is complete behind the message.
    const std::string refused = LoadSavedGames(g.ProgramFolder, games);
    ShowSavedGames(savedGamesList, games);
    // ShowSavedGames leaves no row selected; choosing the first lets Resume and Delete work at
    // once. An empty list has no row 0 to choose.
    if (!games.empty()) {
        savedGamesList->setCurrentRow(0);
    }
    if (!refused.empty()) {
        ShowErrorMessage(this, QString::fromLocal8Bit(refused.c_str()));
    }
}

int ResumeGameWindow::Selected() const {
    const int row = savedGamesList->currentRow();
    // In Qt a row can be current without being selected, so both are tested. The range check keeps
    // the result valid as an index into games.
    if (row < 0 || row >= static_cast<int>(games.size()) || !savedGamesList->item(row)->isSelected()) {
        return -1;
    }
    return row;
}

bool ResumeGameWindow::DropGame(int index) {
    // Taken out of the file as it is now: the games another copy of the game
    // saved meanwhile stay, and a game it has taken already is not played twice.
    SavedGameList now;
    bool dropped = false;
    try {
        // The game is looked up by its record, not by its row, because the file may have changed
        // since the list was filled.
        dropped = DropSavedGame(g.ProgramFolder, games[static_cast<size_t>(index)], now);
    } catch (const FileError& error) {
        ShowErrorMessage(this, QStringLiteral("The saved games were not changed.\n") +
                                   QString::fromLocal8Bit(error.what()));
        return false;
    }
    // This also runs when the game was not found, so the list then shows what the file holds now.
    // After a FileError the old list stays.
    games = std::move(now);
    ShowSavedGames(savedGamesList, games);
    if (!dropped) {
        PlayWindowSound(g, SoundIllegalAction);
    }
    return dropped;
}

void ResumeGameWindow::resumeClicked() {
    const int index = Selected();
    if (index < 0 || !IsResumableSavedGame(games[static_cast<size_t>(index)])) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    // This must be a copy: DropGame replaces games, and a reference into it would dangle before
    // the buffer is filled below.
    const SavedGameRecord game = games[static_cast<size_t>(index)];
    // The game leaves the file only when its level can be played: a saved
    // game whose map set or level has gone stays where it is.
    LevelRecord level;
    // The name test comes first, so LoadLevel does not run with a map set name that fails it. The
    // loaded level itself is not used further; loading it is the test.
    if (!IsPlainMapSetName(game.MapSetName) ||
        !LoadLevel(g.ProgramFolder, game.MapSetName, game.LevelNumber - game.LevelOffset, level)) {
        PlayWindowSound(g, SoundIllegalAction);
        ShowGameMessage(this, QStringLiteral("Level %1 of the map set %2 cannot be read.")
                                   .arg(game.LevelNumber - game.LevelOffset)
                                   .arg(QString::fromLocal8Bit(game.MapSetName.c_str())));
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    // DropGame has already told the player about the failure by message or sound. The window stays
    // open and SavedGameBuffer is left as it was.
    if (!DropGame(index)) {
        return;
    }
    g.SavedGameBuffer = game;
    g.SavedGameBuffer.SaveName = ShortString(game.SaveName);
    g.SavedGameBuffer.MapSetName = ShortString(game.MapSetName);
    accept();
}

void ResumeGameWindow::deleteClicked() {
    const int index = Selected();
    if (index < 0) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    // Refilling the list cleared the selection, so the first remaining game is selected and the
    // buttons have a target again.
    if (DropGame(index) && !games.empty()) {
        savedGamesList->setCurrentRow(0);
    }
}

void ResumeGameWindow::cancelClicked() {
    reject();
}

}  // namespace vaskel

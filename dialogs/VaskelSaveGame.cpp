// SPDX-License-Identifier: MIT
#include "dialogs/VaskelSaveGame.h"

#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

namespace {

QFont SavedGamesFont() {
    // At 19 pixels the text fits both the 22-pixel rows of the list and the 23-pixel height of the
    // name box.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}

const QColor NameColour(246, 178, 38);

}  // namespace

QListWidget* MakeSavedGamesList(QWidget* form, const QRect& place) {
    // The form becomes the parent and so owns the list; callers keep the pointer but must not
    // delete it.
    QListWidget* list = new QListWidget(form);
    list->setObjectName(QStringLiteral("savedGamesList"));
    list->setGeometry(place);
    list->setFont(SavedGamesFont());
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::NoFrame);
    // Amber names on the dark brown of the field, the chosen one dark on
    // amber: both read at a contrast of well over 4.5 to 1.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, QColor(20, 14, 8));
    palette.setColor(QPalette::Text, NameColour);
    palette.setColor(QPalette::Highlight, NameColour);
    palette.setColor(QPalette::HighlightedText, QColor(40, 16, 0));
    list->setPalette(palette);
    // Without tracking, Qt sends mouse moves only while a button is held, and hovering over the
    // list would go unnoticed. The viewport has its own setting.
    list->setMouseTracking(true);
    list->viewport()->setMouseTracking(true);
    return list;
}

void ShowSavedGames(QListWidget* list, const SavedGameList& games) {
    list->clear();
    for (const SavedGameRecord& game : games) {
        // Constructing the item with the list appends it and hands over ownership. Row i therefore
        // shows games[i], which the resume window relies on when it turns a row into an index.
        QListWidgetItem* item = new QListWidgetItem(QString::fromLatin1(game.SaveName.c_str()), list);
        item->setSizeHint(QSize(0, 22));
    }
    // Current row and selection are separate in Qt, so both are reset; the caller decides whether
    // a row is chosen afterwards.
    list->setCurrentRow(-1);
    list->clearSelection();
}

bool StoredName(const QString& text, std::string& name) {
    for (const QChar ch : text) {
        // Latin-1 ends at 0xFF. An é (0xE9) passes, while a euro sign (0x20AC) is refused here,
        // since toLatin1 could not keep it. On refusal name is left untouched.
        if (ch.unicode() > 0xFF) {
            return false;
        }
    }
    name = text.toLatin1().toStdString();
    return true;
}

SaveGameWindow::SaveGameWindow(GameState& g_, QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("saveGameWindow"), QStringLiteral("Save Current Game"), QSize(277, 300)),
      g(g_) {
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("SaveGameWindow"), QStringLiteral("backgroundPicture"),
                                                     277, 300));
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setGeometry(16, 51, 141, 23);
    nameEdit->setFrame(false);
    // StoredName makes one byte of each character, so limiting the characters to the capacity of a
    // ShortString also limits the bytes, and no typed name is cut off when stored.
    nameEdit->setMaxLength(static_cast<int>(ShortStringCapacity));
    nameEdit->setFont(SavedGamesFont());
    QPalette palette = nameEdit->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, NameColour);
    nameEdit->setPalette(palette);
    nameEdit->setMouseTracking(true);

    savedGamesList = MakeSavedGamesList(this, QRect(12, 84, 149, 205));

    buttons = new HoverButtons(this);
    saveButton = buttons->Add(QStringLiteral("SaveGameWindow"), QStringLiteral("savePicture"), 200, 90, 35, 34);
    cancelButton = buttons->Add(QStringLiteral("SaveGameWindow"), QStringLiteral("cancelPicture"), 200, 150, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    buttons->WatchBackground(nameEdit);
    buttons->WatchBackground(savedGamesList->viewport());
    connect(saveButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { saveClicked(); }); });
    connect(cancelButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { cancelClicked(); }); });
}

void SaveGameWindow::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    // The window starts afresh at each show: the name box is emptied and the list is read from the
    // file again.
    games.clear();
    nameEdit->clear();
    const std::string refused = LoadSavedGames(g.ProgramFolder, games);
    ShowSavedGames(savedGamesList, games);
    // The name box takes the focus so that the player can type at once.
    nameEdit->setFocus();
    if (!refused.empty()) {
        ShowErrorMessage(this, QString::fromLocal8Bit(refused.c_str()));
    }
}

void SaveGameWindow::saveClicked() {
    std::string name;
    // An empty name is refused before StoredName is tried, because an empty text would pass its
    // character test.
    if (nameEdit->text().isEmpty() || !StoredName(nameEdit->text(), name)) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    // A name is never reused while its game is kept; a game is saved once.
    if (FindSavedGame(games, name) >= 0 || !g.Game.HighScoreEligible) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    SavedGameRecord game;
    game.SaveName = ShortString(name);
    game.MapSetName = ShortString(g.Game.MapSetName);
    game.Score = g.Game.Score;
    game.LevelOffset = g.Game.LevelOffset;
    game.LevelNumber = g.Game.LevelNumber;
    game.Lives = g.Game.Lives;
    // Saved into the file as it is now, so that the games another copy of
    // the game saved meanwhile stay.
    SavedGameList now;
    bool saved = false;
    try {
        saved = StoreSavedGame(g.ProgramFolder, game, now);
    } catch (const FileError& error) {
        // The file keeps the games it had; the game goes on unsaved.
        ShowErrorMessage(this, QStringLiteral("The game was not saved.\n") + QString::fromLocal8Bit(error.what()));
        return;
    }
    // The list is taken over even when the name was refused, so the player sees the entry that is
    // in the way.
    games = std::move(now);
    ShowSavedGames(savedGamesList, games);
    if (!saved) {
        PlayWindowSound(g, SoundIllegalAction);  // another copy took the name meanwhile
        return;
    }
    // Cleared only after the file has been written, so that a failed or refused attempt can be
    // repeated under another name.
    g.Game.HighScoreEligible = false;
    accept();
}

void SaveGameWindow::cancelClicked() {
    PlayWindowSound(g, SoundButtonClick);
    reject();
}

}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "shell/VaskelExtras.h"

#include "authoring/VaskelDesigner.h"
#include "authoring/VaskelOrganizer.h"
#include "authoring/VaskelMapSetChooser.h"
#include "data/VaskelMapSet.h"
#include "dialogs/VaskelCredits.h"
#include "dialogs/VaskelDefineKeys.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelHighScores.h"
#include "dialogs/VaskelResumeGame.h"
#include "dialogs/VaskelSaveGame.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

namespace {

struct ButtonPlace {
    const char* name;
    int x;
    int y;
};

// By tag, 1 to 10.
const ButtonPlace Places[ExtrasButtonCount + 1] = {
    {nullptr, 0, 0},
    {"loadGamePicture", 20, 55},
    {"saveGamePicture", 80, 55},
    {"levelMapSetPicture", 140, 55},
    {"designLevelsPicture", 200, 55},
    {"organizeLevelsPicture", 260, 55},
    {"closePicture", 20, 135},
    {"highScoresPicture", 80, 135},
    {"helpPicture", 140, 135},
    {"creditsPicture", 200, 135},
    {"defineKeysPicture", 260, 135},
};

bool NoGameInProgress(const GameRecord& game) {
    return game.Status == GameStatus::None || game.Status == GameStatus::GameOver;
}

}  // namespace

bool IsExtrasButtonAllowed(int tag, const GameRecord& game) {
    switch (tag) {
        case ExtrasLoadGame:
        case ExtrasLevelMapSet:
        case ExtrasDesignLevels:
        case ExtrasOrganizeLevels:
            return NoGameInProgress(game);
        case ExtrasSaveGame:
            return (game.Status == GameStatus::Ready || game.Status == GameStatus::Paused) && game.HighScoreEligible;
        case ExtrasClose:
        case ExtrasHighScores:
        case ExtrasHelp:
        case ExtrasCredits:
        case ExtrasDefineKeys:
            return true;
        default:
            return false;
    }
}

void MakeMapSetCurrent(GameState& g) {
    GameRecord& game = g.Game;
    g.DesignerReturnLevel = 0;
    game.MapSetName = ShortString(g.SelectedMapSetName);
    game.LevelNumber = 0;
    try {
        game.LevelsInSet = LevelCount(g.ProgramFolder, game.MapSetName);
    } catch (const FileError& error) {
        // The set is current all the same; a new game on it is refused.
        game.LevelsInSet = 0;
        ReportMessage(g, error.what());
    }
    // The play field shows the new set at once: its first level, where a
    // new game starts, or an empty field for a set without levels. The last
    // game's level is not left standing under the new set's name.
    LevelRecord first;
    if (game.LevelsInSet < 1 || !LoadLevel(g.ProgramFolder, game.MapSetName, 1, first)) {
        first = LevelRecord{};
    }
    g.CurrentLevel = first;
    ReportEvent(g, GameEventKind::PlayFieldChanged);
    CarryOutEvents(g);
}

ExtrasMenu::ExtrasMenu(GameState& g_, QWidget& gameScreen_)
    : SkinnedDialog(&gameScreen_, QStringLiteral("extrasMenu"), QStringLiteral("Vaskel Extras"), QSize(320, 206)),
      g(g_), gameScreen(gameScreen_) {
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("ExtrasMenu"),
                                                     QStringLiteral("backgroundPicture"), 320, 206));
    buttons = new HoverButtons(this);
    buttons->WatchBackground(backgroundPicture);
    using Handler = void (ExtrasMenu::*)();
    const Handler handlers[ExtrasButtonCount + 1] = {
        nullptr,
        &ExtrasMenu::loadGameClicked,
        &ExtrasMenu::saveGameClicked,
        &ExtrasMenu::levelMapSetClicked,
        &ExtrasMenu::designLevelsClicked,
        &ExtrasMenu::organizeLevelsClicked,
        &ExtrasMenu::closeClicked,
        &ExtrasMenu::highScoresClicked,
        &ExtrasMenu::helpClicked,
        &ExtrasMenu::creditsClicked,
        &ExtrasMenu::defineKeysClicked,
    };
    for (int tag = 1; tag <= ExtrasButtonCount; ++tag) {
        const ButtonPlace& place = Places[tag];
        PaintBox* box = buttons->Add(QStringLiteral("ExtrasMenu"), QString::fromLatin1(place.name), place.x,
                                     place.y, 35, 34);
        box->setProperty("Tag", tag);
        Buttons[static_cast<size_t>(tag)] = box;
        const Handler handler = handlers[tag];
        connect(box, &PaintBox::clicked, this, [this, handler]() { RunGuarded(this, [this, handler]() {
                    (this->*handler)();
                }); });
    }
}

bool ExtrasMenu::Refused(int tag) {
    if (IsExtrasButtonAllowed(tag, g.Game)) {
        return false;
    }
    PlayWindowSound(g, SoundIllegalAction);
    return true;
}

void ExtrasMenu::loadGameClicked() {
    if (Refused(ExtrasLoadGame)) {
        return;
    }
    ResumeGameWindow resume(g, this);
    if (resume.exec() == QDialog::Accepted) {
        emit resumeGameRequested();
        close();
    }
}

void ExtrasMenu::saveGameClicked() {
    if (Refused(ExtrasSaveGame)) {
        return;
    }
    SaveGameWindow save(g, this);
    if (save.exec() == QDialog::Accepted) {
        emit saveGameRequested();
        close();
    }
}

void ExtrasMenu::levelMapSetClicked() {
    if (Refused(ExtrasLevelMapSet)) {
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    hide();
    MapSetChooser select(g, &gameScreen);
    const bool chosen = select.exec() == QDialog::Accepted;
    close();
    if (chosen) {
        MakeMapSetCurrent(g);
    }
}

void ExtrasMenu::designLevelsClicked() {
    if (Refused(ExtrasDesignLevels)) {
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    OpenDesigner();
}

void ExtrasMenu::organizeLevelsClicked() {
    if (Refused(ExtrasOrganizeLevels)) {
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    OpenOrganizer();
}

void ExtrasMenu::closeClicked() {
    close();
}

void ExtrasMenu::highScoresClicked() {
    HighScoresWindow table(g, this);
    table.exec();
}

void ExtrasMenu::helpClicked() {
    PlayWindowSound(g, SoundButtonClick);
    OpenHelp();
}

void ExtrasMenu::creditsClicked() {
    PlayWindowSound(g, SoundButtonClick);
    OpenCredits();
}

void ExtrasMenu::defineKeysClicked() {
    OpenDefineKeys();
}

void ExtrasMenu::OpenDesigner() {
    // The game screen stands in GameStatus::Designing while the designer is open,
    // and gets its status back when the designer closes. The menu is out of
    // sight meanwhile, so leaving the designer returns to the game screen.
    // The designer is a window of the game screen itself, not of the hidden
    // menu: a window manager keeps it on top of the full-screen game, where
    // a window of a hidden one would open underneath.
    const GameStatus status = g.Game.Status;
    g.Game.Status = GameStatus::Designing;
    hide();
    {
        DesignerWindow designer(g, &gameScreen);
        connect(&designer, &DesignerWindow::testGameRequested, this, &ExtrasMenu::testGameRequested);
        designer.exec();
    }
    g.Game.Status = status;
    close();
}

void ExtrasMenu::OpenOrganizer() {
    // The organizer works on the game's current map set; the built-in sets
    // are shown but cannot be changed.
    {
        OrganizerWindow organizer(g, IsMapSetWritable(g.Game, g.Game.MapSetName), this);
        organizer.exec();
    }
    close();
}

void ExtrasMenu::OpenHelp() {
    HelpWindow help(g, HelpBook::Game, this);
    help.exec();
    close();
}

void ExtrasMenu::OpenCredits() {
    // Closing the credits closes this menu too. The menu steps aside while
    // they are up: its rim just around theirs would look like a second frame.
    hide();
    CreditsWindow credits(this, &gameScreen);
    credits.exec();
    close();
}

void ExtrasMenu::OpenDefineKeys() {
    // The menu is out of sight while the keys are defined; closing the
    // define-keys screen closes it too.
    DefineKeysWindow keys(g, this, &gameScreen);
    hide();
    keys.exec();
    close();
}

}  // namespace vaskel

#include "shell/VaskelExtras.h"

#include "authoring/VaskelDesigner.h"
#include "authoring/VaskelOrganize.h"
#include "authoring/VaskelSelectMS.h"
#include "dialogs/VaskelCredits.h"
#include "dialogs/VaskelDefineKeys.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelHighScores.h"
#include "dialogs/VaskelResume.h"
#include "dialogs/VaskelSave.h"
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
    {"imgLoadGame", 20, 55},
    {"imgSaveGame", 80, 55},
    {"imgLevelMapSet", 140, 55},
    {"imgDesignLevels", 200, 55},
    {"imgOrganizeLevels", 260, 55},
    {"imgClose", 20, 135},
    {"imgHighScores", 80, 135},
    {"imgHelp", 140, 135},
    {"imgCredits", 200, 135},
    {"imgDefineKeys", 260, 135},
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
    ReportEvent(g, GameEventKind::PlayFieldChanged);
    CarryOutEvents(g);
}

TfrmExtras::TfrmExtras(GameState& g_, QWidget& gameScreen_)
    : QDialog(&gameScreen_, Qt::Dialog | Qt::FramelessWindowHint), g(g_), gameScreen(gameScreen_) {
    setObjectName(QStringLiteral("frmExtras"));
    setWindowTitle(QStringLiteral("Vaskel Extras"));
    setFixedSize(320, 206);
    imgBackground = MakeBackground(this, LoadPicture(QStringLiteral("TfrmExtras"),
                                                     QStringLiteral("imgBackground"), 320, 206));
    buttons = new HoverButtons(this);
    buttons->WatchBackground(imgBackground);
    using Handler = void (TfrmExtras::*)();
    const Handler handlers[ExtrasButtonCount + 1] = {
        nullptr,
        &TfrmExtras::pbLoadGameClick,
        &TfrmExtras::pbSaveGameClick,
        &TfrmExtras::pbLevelMapSetClick,
        &TfrmExtras::pbDesignLevelsClick,
        &TfrmExtras::pbOrganizeLevelsClick,
        &TfrmExtras::pbCloseClick,
        &TfrmExtras::pbHighScoresClick,
        &TfrmExtras::pbHelpClick,
        &TfrmExtras::pbCreditsClick,
        &TfrmExtras::pbDefineKeysClick,
    };
    for (int tag = 1; tag <= ExtrasButtonCount; ++tag) {
        const ButtonPlace& place = Places[tag];
        PaintBox* box = buttons->Add(QStringLiteral("TfrmExtras"), QString::fromLatin1(place.name), place.x,
                                     place.y, 35, 34);
        box->setProperty("Tag", tag);
        Buttons[static_cast<size_t>(tag)] = box;
        const Handler handler = handlers[tag];
        connect(box, &PaintBox::clicked, this, [this, handler]() { RunGuarded(this, [this, handler]() {
                    (this->*handler)();
                }); });
    }
}

void TfrmExtras::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShapeWindow(this);
    CenterOnMainForm(this);
}

bool TfrmExtras::Refused(int tag) {
    if (IsExtrasButtonAllowed(tag, g.Game)) {
        return false;
    }
    PlayWindowSound(g, SoundIllegalAction);
    return true;
}

void TfrmExtras::pbLoadGameClick() {
    if (Refused(ExtrasLoadGame)) {
        return;
    }
    TfrmResume resume(g, this);
    if (resume.exec() == QDialog::Accepted) {
        emit resumeGameRequested();
        close();
    }
}

void TfrmExtras::pbSaveGameClick() {
    if (Refused(ExtrasSaveGame)) {
        return;
    }
    TfrmSave save(g, this);
    if (save.exec() == QDialog::Accepted) {
        emit saveGameRequested();
        close();
    }
}

void TfrmExtras::pbLevelMapSetClick() {
    if (Refused(ExtrasLevelMapSet)) {
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    hide();
    TfrmSelectMS select(g, &gameScreen);
    const bool chosen = select.exec() == QDialog::Accepted;
    close();
    if (chosen) {
        MakeMapSetCurrent(g);
    }
}

void TfrmExtras::pbDesignLevelsClick() {
    if (Refused(ExtrasDesignLevels)) {
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    OpenDesigner();
}

void TfrmExtras::pbOrganizeLevelsClick() {
    if (Refused(ExtrasOrganizeLevels)) {
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    OpenOrganizer();
}

void TfrmExtras::pbCloseClick() {
    close();
}

void TfrmExtras::pbHighScoresClick() {
    TfrmHighScores table(g, this);
    table.exec();
}

void TfrmExtras::pbHelpClick() {
    PlayWindowSound(g, SoundButtonClick);
    OpenHelp();
}

void TfrmExtras::pbCreditsClick() {
    PlayWindowSound(g, SoundButtonClick);
    OpenCredits();
}

void TfrmExtras::pbDefineKeysClick() {
    OpenDefineKeys();
}

void TfrmExtras::OpenDesigner() {
    // The game screen stands in GameStatus::Designing while the designer is open,
    // and gets its status back when the designer closes. The designer hides
    // this menu when it is shown, so leaving it returns to the game screen.
    const GameStatus status = g.Game.Status;
    g.Game.Status = GameStatus::Designing;
    {
        TfrmDesigner designer(g, this);
        connect(&designer, &TfrmDesigner::testGameRequested, this, &TfrmExtras::testGameRequested);
        designer.exec();
    }
    g.Game.Status = status;
    close();
}

void TfrmExtras::OpenOrganizer() {
    // The organizer works on the game's current map set; the built-in sets
    // are shown but cannot be changed.
    {
        TfrmOrganize organizer(g, IsMapSetWritable(g.Game, g.Game.MapSetName), this);
        organizer.exec();
    }
    close();
}

void TfrmExtras::OpenHelp() {
    TfrmHelp help(g, this);
    help.exec();
    close();
}

void TfrmExtras::OpenCredits() {
    // Closing the credits closes this menu too.
    TfrmCredits credits(this, this);
    credits.exec();
    close();
}

void TfrmExtras::OpenDefineKeys() {
    // The menu is out of sight while the keys are defined; closing the
    // define-keys screen closes it too.
    TfrmDefineKeys keys(g, this, &gameScreen);
    hide();
    keys.exec();
    close();
}

}  // namespace vaskel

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
#include "shell/VaskelGameScreen.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"
#include "ui/VaskelWindow.h"

#include <QPainter>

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

// The display strip's choices, by DisplayChoice: picture, place, and what a
// screen reader says of it.
struct DisplayPlace {
    const char* name;
    QRect place;
    const char* command;
};

const DisplayPlace DisplayPlaces[DisplayChoiceCount] = {
    {"displayFitPicture", QRect(92, 206, 50, 22), "Window at the largest size that fits"},
    {"display1xPicture", QRect(146, 206, 50, 22), "Window at 1x"},
    {"display2xPicture", QRect(200, 206, 50, 22), "Window at 2x"},
    {"display3xPicture", QRect(254, 206, 50, 22), "Window at 3x"},
    {"displayWholePicture", QRect(92, 234, 50, 22), "Full screen in whole steps"},
    {"displayFillPicture", QRect(146, 234, 50, 22), "Full screen filled"},
};

// The lit frame around a choice in force, two picture pixels wide.
class ChoiceFrame : public QWidget {
public:
    explicit ChoiceFrame(QWidget* parent, const QString& name) : QWidget(parent) {
        setObjectName(name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal pixel = ShownScale(window());
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(255, 240, 170), 2 * pixel));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(pixel, pixel, -pixel, -pixel), 6 * pixel, 6 * pixel);
    }
};

// A dark veil over a window size the screen has no room for.
class SizeShade : public QWidget {
public:
    explicit SizeShade(QWidget* parent, const QString& name) : QWidget(parent) {
        setObjectName(name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(10, 10, 24, 170));
    }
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
    : SkinnedDialog(&gameScreen_, QStringLiteral("extrasMenu"), QStringLiteral("Vaskel Extras"), QSize(320, 264)),
      g(g_), gameScreen(gameScreen_) {
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("ExtrasMenu"),
                                                     QStringLiteral("backgroundPicture"), 320, 264));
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
    MakeDisplayStrip();
}

void ExtrasMenu::MakeDisplayStrip() {
    for (int choice = 0; choice < DisplayChoiceCount; ++choice) {
        const DisplayPlace& place = DisplayPlaces[choice];
        PaintBox* box = buttons->Add(QStringLiteral("ExtrasMenu"), QString::fromLatin1(place.name), place.place.x(),
                                     place.place.y(), place.place.width(), place.place.height());
        box->setProperty("Tag", DisplayChoiceTag(choice));
        box->setAccessibleName(QString::fromLatin1(place.command));
        box->setToolTip(QString::fromLatin1(place.command));
        DisplayButtons[static_cast<size_t>(choice)] = box;
        connect(box, &PaintBox::clicked, this,
                [this, choice]() { RunGuarded(this, [this, choice]() { displayChoiceClicked(choice); }); });
    }
    for (int scale = 1; scale <= 3; ++scale) {
        QWidget* shade = new SizeShade(this, QStringLiteral("display%1xShade").arg(scale));
        shade->setGeometry(DisplayPlaces[scale].place);
        sizeShades[static_cast<size_t>(scale)] = shade;
    }
    windowChoiceFrame = new ChoiceFrame(this, QStringLiteral("windowChoiceFrame"));
    fullScreenChoiceFrame = new ChoiceFrame(this, QStringLiteral("fullScreenChoiceFrame"));
    ShowDisplayChoice();
}

void ExtrasMenu::ShowDisplayChoice() {
    const auto* screen = qobject_cast<const GameScreen*>(&gameScreen);
    const int largest = screen != nullptr ? screen->LargestWindowedScale() : 1;
    const int chosen = screen != nullptr ? screen->ChosenWindowScale() : 0;
    const bool fill = screen != nullptr && screen->Fill();
    for (int scale = 1; scale <= 3; ++scale) {
        // The size in force is never shaded, even where the screen's work
        // area is smaller than the window the player has.
        sizeShades[static_cast<size_t>(scale)]->setVisible(scale > largest && scale != chosen);
        sizeShades[static_cast<size_t>(scale)]->raise();
    }
    const QRect windowed = DisplayPlaces[chosen >= 1 && chosen <= 3 ? chosen : DisplayFit].place;
    // A size above 3x chosen by F9 or by resizing is none of the four: no frame.
    windowChoiceFrame->setVisible(chosen <= 3);
    PlaceScaled(windowChoiceFrame, windowed.adjusted(-2, -2, 2, 2));
    PlaceScaled(fullScreenChoiceFrame, DisplayPlaces[fill ? DisplayFill : DisplayWhole].place.adjusted(-2, -2, 2, 2));
    windowChoiceFrame->raise();
    fullScreenChoiceFrame->raise();
    windowChoiceFrame->update();
    fullScreenChoiceFrame->update();
}

void ExtrasMenu::displayChoiceClicked(int choice) {
    auto* screen = qobject_cast<GameScreen*>(&gameScreen);
    const bool size = choice >= Display1x && choice <= Display3x;
    const bool inForce = screen != nullptr && size && choice == screen->ChosenWindowScale();
    const bool beyond = screen != nullptr && size && choice > screen->LargestWindowedScale() && !inForce;
    if (screen == nullptr || beyond) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    if (inForce) {
        return;  // already the window's size
    }
    if (choice == DisplayWhole || choice == DisplayFill) {
        screen->SetFill(choice == DisplayFill);
    } else {
        screen->SetWindowedScale(choice);  // DisplayFit is 0: the largest that fits
    }
    // The menu grows or shrinks with the game screen at once, and stays over
    // its middle.
    ScaleWindowContents(this, WindowScale());
    ShowDisplayChoice();
    ShapeWindow(this);
    CenterOnGameScreen(this);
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

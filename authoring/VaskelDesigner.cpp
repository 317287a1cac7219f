#include "authoring/VaskelDesigner.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "authoring/VaskelSaveChanges.h"
#include "authoring/VaskelSelectLevel.h"
#include "authoring/VaskelSelectMS.h"
#include "authoring/core/VaskelValidate.h"
#include "dialogs/VaskelConfirm.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelYesNo.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

namespace {

const QString Group = QStringLiteral("DesignerWindow");

// Where the map lies in the window.
constexpr int MapLeft = 70;
constexpr int MapTop = 68;

struct PaletteEntry {
    const char* Name;
    uint8_t Tool;
    const char* Tooltip;
    int Left;
};

const PaletteEntry PaletteEntries[11] = {
    {"arrowPicture", ToolArrow, "Arrow cursor", 80},
    {"emptyTilePicture", TileEmpty, "Empty tile", 110},
    {"diggableFloorPicture", TileDiggableFloor, "Diggable floor", 140},
    {"nonDiggableFloorPicture", TileSolidFloor, "Non-diggable floor", 170},
    {"ladderPicture", TileLadder, "Ladder", 200},
    {"ropePicture", TileRope, "Hand-over-hand bar", 230},
    {"trapDoorPicture", TileTrapDoor, "Trap door", 260},
    {"hiddenLadderPicture", TileHiddenLadder, "Hidden ladder", 290},
    {"treasureChestPicture", TileTreasure, "Treasure chest", 320},
    {"guardPicture", TileGuard, "Guard", 350},
    {"vaskelPicture", TileHero, "Vaskel", 380},
};

QLabel* MakeLabel(QWidget* parent, const QString& name, int x, int y, int w) {
    QLabel* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(x, y, w, 18);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(247, 179, 38));
    label->setPalette(palette);
    return label;
}

void SetLabelColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

// ---------------------------------------------------------------------------

PalettePicture::PalettePicture(QWidget* parent, const QString& name, uint8_t tool, const QImage& picture,
                               const QString& tooltip, int left)
    : QLabel(parent), Tool(tool), Picture(picture) {
    setObjectName(name);
    setPixmap(QPixmap::fromImage(picture));
    setGeometry(left, 440, 20, 22);
    setToolTip(tooltip);
}

void PalettePicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

LevelMapBox::LevelMapBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("levelMap"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LevelMapBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    emit painting(painter);
}

void LevelMapBox::mousePressEvent(QMouseEvent* event) { emit mouseDown(event); }
void LevelMapBox::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event); }
void LevelMapBox::mouseReleaseEvent(QMouseEvent* event) { emit mouseUp(event); }

// ---------------------------------------------------------------------------
// Opening

DesignerWindow::DesignerWindow(GameState& g_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), g(g_) {
    setObjectName(QStringLiteral("designerWindow"));
    setWindowTitle(QStringLiteral("Level Designer"));
    setFixedSize(640, 480);
    backgroundPicture = MakeBackground(this, LoadPicture(Group, QStringLiteral("backgroundPicture"), 640, 480));

    levelMapSetLabel = MakeLabel(this, QStringLiteral("levelMapSetLabel"), 12, 4, 600);
    levelNumberLabel = MakeLabel(this, QStringLiteral("levelNumberLabel"), 12, 22, 300);
    solveCountLabel = MakeLabel(this, QStringLiteral("solveCountLabel"), 12, 40, 100);
    winHintLabel = MakeLabel(this, QStringLiteral("winHintLabel"), 120, 40, 500);

    levelMap = new LevelMapBox(this);
    levelMap->setGeometry(MapLeft, MapTop, PlayFieldWidth, PlayFieldHeight);
    connect(levelMap, &LevelMapBox::painting, this, &DesignerWindow::paintLevelMap);
    connect(levelMap, &LevelMapBox::mouseDown, this, &DesignerWindow::cursorMouseDown);
    connect(levelMap, &LevelMapBox::mouseMoved, this, [this](QMouseEvent* event) {
        if (State.Painting) {
            cursorMouseMove(event);
        } else {
            levelMapMouseMove(event);
        }
    });
    connect(levelMap, &LevelMapBox::mouseUp, this, &DesignerWindow::cursorMouseUp);

    for (int i = 0; i < 11; ++i) {
        const PaletteEntry& entry = PaletteEntries[i];
        const QString name = QString::fromLatin1(entry.Name);
        PalettePicture* picture = new PalettePicture(this, name, entry.Tool, LoadPicture(Group, name, 20, 22),
                                                     QString::fromLatin1(entry.Tooltip), entry.Left);
        Palette[static_cast<size_t>(i)] = picture;
        if (entry.Tool <= TileHero) {
            tilePictures[entry.Tool] = picture->Picture;
        }
        connect(picture, &PalettePicture::clicked, this, [this, picture]() { ChooseTool(picture); });
    }

    // The cursor picture floats over the map and lets the mouse through to
    // it, so the map keeps the mouse while a button is held down.
    cursorPicture = new QLabel(this);
    cursorPicture->setObjectName(QStringLiteral("cursorPicture"));
    cursorPicture->setGeometry(0, 0, 20, 22);
    cursorPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    cursorPicture->hide();

    buttons = new HoverButtons(this);
    struct ButtonPlace {
        PaintBox** Box;
        const char* Name;
        int X;
        int Y;
        void (DesignerWindow::*Click)();
    };
    const ButtonPlace places[] = {
        {&selectMapSetButton, "selectMapSetPicture", 15, 60, &DesignerWindow::selectMapSetClicked},
        {&newButton, "newPicture", 15, 120, &DesignerWindow::newClicked},
        {&loadEditButton, "loadEditPicture", 15, 180, &DesignerWindow::loadEditClicked},
        {&copyButton, "copyPicture", 15, 240, &DesignerWindow::copyClicked},
        {&saveButton, "savePicture", 15, 300, &DesignerWindow::saveClicked},
        {&playButton, "playPicture", 15, 360, &DesignerWindow::playClicked},
        {&doneButton, "donePicture", 15, 420, &DesignerWindow::doneClicked},
        {&helpButton, "helpPicture", 485, 426, &DesignerWindow::helpClicked},
        {&clearButton, "clearPicture", 426, 426, &DesignerWindow::clearClicked},
    };
    int tag = 1;
    for (const ButtonPlace& place : places) {
        PaintBox* box = buttons->Add(Group, QString::fromLatin1(place.Name), place.X, place.Y, 35, 34);
        box->setProperty("Tag", tag++);
        *place.Box = box;
        const auto click = place.Click;
        connect(box, &PaintBox::clicked, this, [this, click]() { Guarded([this, click]() { (this->*click)(); }); });
        connect(box, &PaintBox::mouseMoved, this, [this]() { cursorPicture->hide(); });
    }
    buttons->WatchBackground(backgroundPicture);
    backgroundPicture->installEventFilter(this);
    for (QLabel* label : {levelMapSetLabel, levelNumberLabel, solveCountLabel, winHintLabel}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    for (PalettePicture* picture : Palette) {
        picture->setMouseTracking(true);
        picture->installEventFilter(this);
    }
    cursorPicture->raise();

    winHintTimer.setInterval(100);
    connect(&winHintTimer, &QTimer::timeout, this, &DesignerWindow::onWinHintTimer);

    // FormCreate
    for (LevelRow& row : ClipboardLevel.Grid) {
        row.fill(TileEmpty);
    }
    State.MapSetName = g.Game.MapSetName;
    ShowMapSetName();
    State.Tool = ToolArrow;
    State.Modified = false;
    State.Painting = false;
    Guarded([this]() {
        State.LevelsInSet = LevelCount(g.ProgramFolder, State.MapSetName);
        OpenInitialLevel();
    });
    DrawLevelMap();
}

DesignerWindow::~DesignerWindow() = default;

void DesignerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShapeWindow(this);
    CenterOnGameScreen(this);
    // Leaving the designer goes straight back to the game screen: the menu
    // that opened it closes now.
    if (auto* menu = qobject_cast<QDialog*>(parentWidget())) {
        menu->hide();
        menu->setResult(QDialog::Rejected);
    }
}

void DesignerWindow::Guarded(const std::function<void()>& action) { RunGuarded(this, action); }

void DesignerWindow::Sound(SoundEffect effect) {
    if (g.Carrier) {
        PlayWindowSound(g, effect);
    }
}

void DesignerWindow::Notice(const std::string& text) {
    g.NoticeText = text;
    ShowNoticeWindow(QString::fromLatin1(text.c_str()), this);
}

void DesignerWindow::ShowMapSetName() {
    levelMapSetLabel->setText(QStringLiteral("Level Map Set : ") + QString::fromLatin1(State.MapSetName.c_str()));
}

void DesignerWindow::ShowLevelNumber() {
    levelNumberLabel->setText(QStringLiteral("Level Number : %1").arg(State.LevelNumber, 3, 10, QLatin1Char('0')));
}

bool DesignerWindow::Writable() const { return IsMapSetWritable(g.Game, State.MapSetName); }

void DesignerWindow::EmptyMap() {
    for (LevelRow& row : EditedLevel.Grid) {
        row.fill(TileEmpty);
    }
}

void DesignerWindow::OpenInitialLevel() {
    if (Writable()) {
        if (g.DesignerReturnLevel <= 0) {
            ShowBlankLevel();
            return;
        }
        State.LevelNumber = g.DesignerReturnLevel;
        g.DesignerReturnLevel = 0;
    } else if (g.DesignerReturnLevel > 0) {
        State.LevelNumber = g.DesignerReturnLevel;
        g.DesignerReturnLevel = 0;
    } else {
        State.LevelNumber = 1;
    }
    LoadShownLevel();
}

// Reads level LevelNumber of the set into the map.
bool DesignerWindow::LoadShownLevel() {
    if (LoadLevel(g.ProgramFolder, State.MapSetName, State.LevelNumber, EditedLevel)) {
        LevelChanged();
        ForgetHistory();
        ShowLevelNumber();
        DrawLevelMap();
        State.Modified = false;
        State.BlankLevel = false;
        return true;
    }
    ShowPlainMessage(this, QStringLiteral("Level does not exist"));
    return false;
}

// An empty map as the next level after the last of the set, with the arrow
// as the tool.
void DesignerWindow::ShowBlankLevel() {
    LevelChanged();
    ForgetHistory();
    EmptyMap();
    EditedLevel.SolveCount = 0;
    State.BlankLevel = true;
    DrawLevelMap();
    State.Modified = false;
    State.Tool = ToolArrow;
    State.LevelNumber = State.LevelsInSet + 1;
    ShowLevelNumber();
}

void DesignerWindow::StartNewLevel() {
    if (Writable()) {
        Sound(SoundButtonClick);
        ShowBlankLevel();
        cursorPicture->hide();
        levelMap->unsetCursor();
    } else {
        Sound(SoundIllegalAction);
    }
}

void DesignerWindow::MarkModified() {
    State.Modified = true;
    EditedLevel.SolveCount = 0;
    LevelChanged();
}

// ---------------------------------------------------------------------------
// Drawing

void DesignerWindow::DrawLevelMap() {
    levelMap->update();
    const int32_t count = EditedLevel.SolveCount;
    if (count == 0) {
        solveCountLabel->setText(QStringLiteral("NOT TESTED"));
        SetLabelColour(solveCountLabel, QColor(255, 0, 0));
    } else if (count == 1) {
        solveCountLabel->setText(QStringLiteral("TESTED OK"));
        SetLabelColour(solveCountLabel, QColor(0, 255, 255));
    } else {
        solveCountLabel->setText(QStringLiteral("SOLVED"));
        SetLabelColour(solveCountLabel, QColor(0, 255, 0));
    }
}

void DesignerWindow::paintLevelMap(QPainter& painter) {
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            const uint8_t tile = EditedLevel.Grid[r][c];
            const QImage& picture = tilePictures[tile <= TileHero ? tile : uint8_t{TileEmpty}];
            painter.drawImage(c * CellWidth, r * CellHeight, picture);
        }
    }
}

// ---------------------------------------------------------------------------
// The palette, the cursor picture and painting

void DesignerWindow::ChooseTool(const PalettePicture* picture) {
    if (picture->Tool == ToolArrow) {
        State.Tool = ToolArrow;
        return;
    }
    Guarded([this, picture]() {
        if (Writable()) {
            cursorPicture->setPixmap(QPixmap::fromImage(picture->Picture));
            State.Tool = picture->Tool;
        } else {
            Sound(SoundIllegalAction);
        }
    });
}

void DesignerWindow::PlaceCursor(const QPoint& windowPoint) {
    cursorPicture->move(windowPoint.x() - 10, windowPoint.y() - 11);
}

void DesignerWindow::levelMapMouseMove(QMouseEvent* event) {
    buttons->HideAll();
    if (State.Tool == ToolArrow) {
        cursorPicture->hide();
        levelMap->setCursor(Qt::ArrowCursor);
        return;
    }
    levelMap->setCursor(Qt::BlankCursor);
    PlaceCursor(levelMap->mapTo(this, event->position().toPoint()));
    cursorPicture->show();
    cursorPicture->raise();
}

// Paints (or erases) the cell under the point, when it lies in the grid.
bool DesignerWindow::PaintAt(const QPoint& windowPoint) {
    // Division truncates toward zero: a point less than one cell left of or
    // above the map still counts as column 0 or row 0.
    const int col = (windowPoint.x() - MapLeft) / CellWidth;
    const int row = (windowPoint.y() - MapTop) / CellHeight;
    if (row < 0 || row >= LevelRows || col < 0 || col >= LevelCols) {
        return false;
    }
    EditedLevel.Grid[row][col] = State.Erasing ? static_cast<uint8_t>(TileEmpty) : State.Tool;
    MarkModified();
    State.BlankLevel = false;
    DrawLevelMap();
    return true;
}

void DesignerWindow::cursorMouseDown(QMouseEvent* event) {
    // The cursor picture is under the pointer wherever a tile tool is over the map.
    if (State.Tool == ToolArrow) {
        return;
    }
    if (!State.Painting) {
        strokeStart = EditedLevel.Grid;
        strokeBlank = State.BlankLevel;
    }
    State.Painting = true;
    if (event->button() == Qt::LeftButton) {
        State.Erasing = false;
    } else if (event->button() == Qt::RightButton) {
        State.Erasing = true;
    }
}

void DesignerWindow::cursorMouseMove(QMouseEvent* event) {
    const QPoint point = levelMap->mapTo(this, event->position().toPoint());
    if (State.Painting) {
        PaintAt(point);
    }
    const QRect map(MapLeft, MapTop, PlayFieldWidth + 1, PlayFieldHeight + 1);  // edges count as inside
    if (!map.contains(point)) {
        cursorPicture->hide();
    } else {
        PlaceCursor(point);
        if (State.Tool != ToolArrow) {
            cursorPicture->show();
        }
    }
}

void DesignerWindow::cursorMouseUp(QMouseEvent* event) {
    if (!State.Painting) {
        return;
    }
    State.Painting = false;
    PaintAt(levelMap->mapTo(this, event->position().toPoint()));
    // One stroke of the mouse is one step to take back.
    if (EditedLevel.Grid != strokeStart) {
        const LevelGrid after = EditedLevel.Grid;
        const bool blankAfter = State.BlankLevel;
        EditedLevel.Grid = strokeStart;
        State.BlankLevel = strokeBlank;
        RememberForUndo();
        EditedLevel.Grid = after;
        State.BlankLevel = blankAfter;
    }
}

bool DesignerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && watched != levelMap) {
        buttons->HideAll();
        // The cursor picture covers the pointer: on the right and bottom edge
        // of the map it is still over the picture, which stays.
        const auto* move = static_cast<QMouseEvent*>(event);
        const QPoint point = static_cast<QWidget*>(watched)->mapTo(this, move->position().toPoint());
        const QRect map(MapLeft, MapTop, PlayFieldWidth + 1, PlayFieldHeight + 1);
        if (cursorPicture->isVisible() && map.contains(point)) {
            PlaceCursor(point);
        } else {
            cursorPicture->hide();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Validation and saving

int32_t DesignerWindow::CountTiles(uint8_t tile, int rows) const {
    return vaskel::CountTiles(EditedLevel.Grid, tile, rows);
}

bool DesignerWindow::ValidateLevel() {
    LevelTileCounts counts;
    counts.HeroTiles = CountTiles(TileHero, LevelRows);
    counts.GuardTiles = CountTiles(TileGuard, LevelRows);
    counts.TopLadderTiles = CountTiles(TileLadder, 2) + CountTiles(TileHiddenLadder, 2);
    counts.TreasureTiles = CountTiles(TileTreasure, LevelRows);
    const bool valid = LevelCountsValid(counts);
    if (valid && counts.TreasureTiles > 0) {
        return true;
    }
    LevelReport report(this);
    report.HeroTiles = counts.HeroTiles;
    report.GuardTiles = counts.GuardTiles;
    report.TopLadderTiles = counts.TopLadderTiles;
    report.TreasureTiles = counts.TreasureTiles;
    report.exec();
    return valid;
}

bool DesignerWindow::SaveChanges() {
    if (!State.Modified) {
        return true;
    }
    if (!Writable() || !ValidateLevel()) {
        return false;
    }
    EditedLevel.SolveCount = 0;
    if (!SaveLevel(g.ProgramFolder, State.MapSetName, State.LevelNumber, EditedLevel)) {
        // The level was not written: the player is told, and the map stays
        // modified so that nothing is lost without a word.
        ShowPlainMessage(this, QString::fromLatin1(CannotFindFileText(State.MapSetName).c_str()));
        return false;
    }
    State.Modified = false;
    State.LevelsInSet = LevelCount(g.ProgramFolder, State.MapSetName);
    DrawLevelMap();
    // Whether the level as saved can be won at all, worked out beside the window.
    winHint.Start(EditedLevel);
    hintShown = WinHintSearch::HintSearching;
    winHintLabel->setText(WinHintText(hintShown));
    winHintTimer.start();
    return true;
}

// Asks whether to save a changed level. Returns false when the action that
// asked must stop: the answer was Yes and the save failed.
bool DesignerWindow::AskToSave(bool& saveFailed) {
    saveFailed = false;
    if (!State.Modified) {
        return true;
    }
    if (!AskYesNo(QStringLiteral("Do you want to save the changes you have made to this level map?"), this)) {
        return true;
    }
    saveFailed = !SaveChanges();
    return !saveFailed;
}

// ---------------------------------------------------------------------------
// Buttons

void DesignerWindow::selectMapSetClicked() {
    // Unsaved changes of the level shown are dropped without a question.
    MapSetChooser select(g, this);
    if (select.exec() != QDialog::Accepted) {
        return;
    }
    State.MapSetName = g.SelectedMapSetName;
    State.LevelNumber = 0;
    State.LevelsInSet = LevelCount(g.ProgramFolder, State.MapSetName);
    ShowMapSetName();
    OpenInitialLevel();
}

void DesignerWindow::newClicked() {
    bool failed = false;
    if (!AskToSave(failed)) {
        return;
    }
    StartNewLevel();
}

void DesignerWindow::loadEditClicked() {
    bool failed = false;
    if (!AskToSave(failed)) {
        return;
    }
    const int32_t shown = State.LevelNumber <= State.LevelsInSet ? State.LevelNumber : 0;
    LevelBrowser browser(g, State.MapSetName, shown, this);
    if (browser.exec() != QDialog::Accepted) {
        return;
    }
    // The number changes only with the map: a level that cannot be read
    // leaves both as they were, so a later save cannot put the old map
    // under the new number.
    const int32_t before = State.LevelNumber;
    State.LevelNumber = g.SelectedLevelNumber;
    if (!LoadShownLevel()) {
        State.LevelNumber = before;
    }
}

void DesignerWindow::copyClicked() {
    Sound(SoundButtonClick);
    if (State.BlankLevel) {
        RememberForUndo();
        EditedLevel.Grid = ClipboardLevel.Grid;
        MarkModified();
        DrawLevelMap();
    } else {
        ClipboardLevel.Grid = EditedLevel.Grid;
        Notice("Level copied");
    }
}

void DesignerWindow::saveClicked() {
    if (SaveChanges()) {
        Sound(SoundButtonClick);
        if (Writable()) {
            Notice("Changes have been saved");
            return;
        }
    }
    Sound(SoundIllegalAction);
}

void DesignerWindow::playClicked() {
    if (SaveChanges() && State.LevelNumber > 0 && State.LevelNumber <= State.LevelsInSet) {
        Sound(SoundButtonClick);
        g.Game.MapSetName = ShortString(State.MapSetName);
        g.Game.LevelNumber = State.LevelNumber;
        g.Game.LevelsInSet = LevelCount(g.ProgramFolder, State.MapSetName);
        emit testGameRequested();
        g.DesignerReturnLevel = State.LevelNumber;
        done(QDialog::Accepted);
        return;
    }
    Sound(SoundIllegalAction);
}

void DesignerWindow::doneClicked() {
    if (!State.Modified) {
        done(QDialog::Accepted);
        return;
    }
    if (!AskYesNo(QStringLiteral("Do you want to save the changes you have made to this level map?"), this)) {
        done(QDialog::Accepted);
        return;
    }
    if (SaveChanges()) {
        Sound(SoundButtonClick);
        done(QDialog::Accepted);
    } else {
        Sound(SoundIllegalAction);
    }
}

void DesignerWindow::helpClicked() {
    Sound(SoundButtonClick);
    HelpWindow help(g, HelpBook::Designer, this);
    help.exec();
}

void DesignerWindow::clearClicked() {
    if (!AskYesNo(QStringLiteral("Do you really want to clear this level map?"), this)) {
        return;
    }
    if (Writable()) {
        RememberForUndo();
        EmptyMap();
        MarkModified();
        State.BlankLevel = true;
        DrawLevelMap();
    } else {
        Sound(SoundIllegalAction);
    }
}

// ---------------------------------------------------------------------------
// Taking changes back

void DesignerWindow::ForgetHistory() {
    undoSteps.clear();
    redoSteps.clear();
}

void DesignerWindow::RememberForUndo() {
    undoSteps.push_back({EditedLevel.Grid, State.BlankLevel});
    if (static_cast<int>(undoSteps.size()) > DesignerUndoSteps) {
        undoSteps.erase(undoSteps.begin());
    }
    redoSteps.clear();
}

void DesignerWindow::RestoreSnapshot(const MapSnapshot& snapshot) {
    EditedLevel.Grid = snapshot.Grid;
    MarkModified();
    State.BlankLevel = snapshot.BlankLevel;
    DrawLevelMap();
}

void DesignerWindow::Undo() {
    if (undoSteps.empty() || State.Painting) {
        return;
    }
    redoSteps.push_back({EditedLevel.Grid, State.BlankLevel});
    const MapSnapshot snapshot = undoSteps.back();
    undoSteps.pop_back();
    RestoreSnapshot(snapshot);
}

void DesignerWindow::Redo() {
    if (redoSteps.empty() || State.Painting) {
        return;
    }
    undoSteps.push_back({EditedLevel.Grid, State.BlankLevel});
    const MapSnapshot snapshot = redoSteps.back();
    redoSteps.pop_back();
    RestoreSnapshot(snapshot);
}

void DesignerWindow::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (ctrl && event->key() == Qt::Key_Z && !shift) {
        Undo();
    } else if (ctrl && (event->key() == Qt::Key_Y || (event->key() == Qt::Key_Z && shift))) {
        Redo();
    } else if (event->key() == Qt::Key_Escape) {
        // The designer is left through Done only, so that no change is lost.
        event->accept();
    } else {
        QDialog::keyPressEvent(event);
    }
}

void DesignerWindow::closeEvent(QCloseEvent* event) {
    // Closed from outside (the window manager's close key): the same as
    // Done, so that changes are not dropped without the question.
    event->ignore();
    Guarded([this]() { doneClicked(); });
}

// ---------------------------------------------------------------------------
// The winnability hint

void DesignerWindow::LevelChanged() {
    winHint.Drop();
    winHintTimer.stop();
    hintShown = WinHintSearch::HintIdle;
    winHintLabel->setText(QString());
}

QString DesignerWindow::WinHintText(WinHintSearch::Outcome outcome) {
    switch (outcome) {
        case WinHintSearch::HintSearching:
            return QStringLiteral("Looking for a way to win...");
        case WinHintSearch::HintWon:
            return QStringLiteral("Can be won (without guards)");
        case WinHintSearch::HintNotWon:
            return QStringLiteral("No way to win found (without guards)");
        default:
            return QString();
    }
}

void DesignerWindow::onWinHintTimer() {
    const WinHintSearch::Outcome outcome = winHint.Poll();
    if (outcome == WinHintSearch::HintSearching) {
        return;
    }
    winHintTimer.stop();
    hintShown = outcome;
    winHintLabel->setText(WinHintText(outcome));
    SetLabelColour(winHintLabel, outcome == WinHintSearch::HintWon ? QColor(0, 255, 0) : QColor(247, 179, 38));
}

}  // namespace vaskel

namespace vaskel {

bool SaveDesignerPicture(GameState& g, const QString& file) {
    SetUnattended(true);
    g.Game.MapSetName = "Vaskel";
    DesignerWindow designer(g);
    designer.show();
    QCoreApplication::processEvents();
    designer.buttons->Light(designer.loadEditButton);
    designer.repaint();
    return designer.grab().save(file);
}

}  // namespace vaskel

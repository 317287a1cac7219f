#include "authoring/VaskelDesigner.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "authoring/VaskelLevelReport.h"
#include "authoring/VaskelLevelBrowser.h"
#include "authoring/VaskelMapSetChooser.h"
#include "dialogs/VaskelNotice.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelQuestion.h"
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
    : SkinnedDialog(parent, QStringLiteral("designerWindow"), QStringLiteral("Level Designer"), QSize(640, 480)),
      g(g_) {
    KeepUnscaled();  // draws its level pictures at fixed places
    backgroundPicture = MakeBackground(this, LoadPicture(Group, QStringLiteral("backgroundPicture"), 640, 480));
    MakeMapAndLabels();
    MakePalette();
    MakeButtons();
    winHintTimer.setInterval(100);
    connect(&winHintTimer, &QTimer::timeout, this, &DesignerWindow::onWinHintTimer);

    Design.MapSetName = g.Game.MapSetName;
    ShowMapSetName();
    Guarded([this]() {
        Design.LevelsInSet = LevelCount(g.ProgramFolder, Design.MapSetName);
        OpenInitialLevel();
    });
    DrawLevelMap();
}

// The four lines of text above the map, and the map.
void DesignerWindow::MakeMapAndLabels() {
    levelMapSetLabel = MakeLabel(this, QStringLiteral("levelMapSetLabel"), 12, 4, 600);
    levelNumberLabel = MakeLabel(this, QStringLiteral("levelNumberLabel"), 12, 22, 300);
    solveCountLabel = MakeLabel(this, QStringLiteral("solveCountLabel"), 12, 40, 100);
    winHintLabel = MakeLabel(this, QStringLiteral("winHintLabel"), 120, 40, 500);
    readOnlyBadge = MakeReadOnlyBadge(this, QRect(330, 22, 300, 18));

    levelMap = new LevelMapBox(this);
    levelMap->setGeometry(MapLeft, MapTop, PlayFieldWidth, PlayFieldHeight);
    connect(levelMap, &LevelMapBox::painting, this, &DesignerWindow::paintLevelMap);
    connect(levelMap, &LevelMapBox::mouseDown, this, &DesignerWindow::cursorMouseDown);
    connect(levelMap, &LevelMapBox::mouseMoved, this, [this](QMouseEvent* event) {
        if (Design.Painting()) {
            cursorMouseMove(event);
        } else {
            levelMapMouseMove(event);
        }
    });
    connect(levelMap, &LevelMapBox::mouseUp, this, &DesignerWindow::cursorMouseUp);
}

// The palette of tools under the map, and the cursor picture that shows the
// tile in hand over the map.
void DesignerWindow::MakePalette() {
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
}

// The buttons on the left and under the map, lit as the pointer passes over
// them; moving over anything else puts their lights out.
void DesignerWindow::MakeButtons() {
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
}

DesignerWindow::~DesignerWindow() = default;

void DesignerWindow::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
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
    levelMapSetLabel->setText(QStringLiteral("Level Map Set : ") + QString::fromLatin1(Design.MapSetName.c_str()));
    readOnlyBadge->setVisible(!Writable());
}

void DesignerWindow::RefuseChange() {
    Sound(SoundIllegalAction);
    if (!Writable()) {
        FlashReadOnlyBadge(readOnlyBadge);
    }
}

void DesignerWindow::ShowLevelNumber() {
    levelNumberLabel->setText(QStringLiteral("Level Number : %1").arg(Design.LevelNumber, 3, 10, QLatin1Char('0')));
}

bool DesignerWindow::Writable() const { return IsMapSetWritable(g.Game, Design.MapSetName); }

void DesignerWindow::OpenInitialLevel() {
    if (Writable()) {
        if (g.DesignerReturnLevel <= 0) {
            ShowBlankLevel();
            return;
        }
        Design.LevelNumber = g.DesignerReturnLevel;
        g.DesignerReturnLevel = 0;
    } else if (g.DesignerReturnLevel > 0) {
        Design.LevelNumber = g.DesignerReturnLevel;
        g.DesignerReturnLevel = 0;
    } else {
        Design.LevelNumber = 1;
    }
    LoadShownLevel(Design.LevelNumber);
}

// Reads level number of the set into the map.
bool DesignerWindow::LoadShownLevel(int32_t number) {
    LevelRecord level;
    if (LoadLevel(g.ProgramFolder, Design.MapSetName, number, level)) {
        Design.OpenLevel(number, level);
        ShowHint(WinHintSearch::HintIdle);
        ShowLevelNumber();
        DrawLevelMap();
        return true;
    }
    ShowPlainMessage(this, QStringLiteral("Level does not exist"));
    return false;
}

// An empty map as the next level after the last of the set, with the arrow
// as the tool.
void DesignerWindow::ShowBlankLevel() {
    Design.OpenBlankLevel();
    ShowHint(WinHintSearch::HintIdle);
    DrawLevelMap();
    ShowLevelNumber();
}

void DesignerWindow::StartNewLevel() {
    if (Writable()) {
        Sound(SoundButtonClick);
        ShowBlankLevel();
        cursorPicture->hide();
        levelMap->unsetCursor();
    } else {
        RefuseChange();
    }
}

// ---------------------------------------------------------------------------
// Drawing

void DesignerWindow::DrawLevelMap() {
    levelMap->update();
    if (hintShown != WinHintSearch::HintIdle && Design.PollHint() == WinHintSearch::HintIdle) {
        ShowHint(WinHintSearch::HintIdle);  // the map changed: the hint spoke of the level saved
    }
    const int32_t count = Design.Level.SolveCount;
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
            const uint8_t tile = Design.Level.Grid[r][c];
            if (tile <= TileHero) {
                painter.drawImage(c * CellWidth, r * CellHeight, tilePictures[tile]);
            } else {
                painter.drawImage(c * CellWidth, r * CellHeight, UnknownTilePicture());
            }
        }
    }
}

// A cell of a kind the game does not know (a damaged file can hold one): a
// red question mark on a black cell, so that it can be found and painted over.
const QImage& DesignerWindow::UnknownTilePicture() {
    static const QImage picture = []() {
        QImage cell(CellWidth, CellHeight, QImage::Format_RGB32);
        cell.fill(Qt::black);
        QPainter painter(&cell);
        painter.setPen(QPen(QColor(255, 40, 40), 1));
        painter.drawRect(0, 0, CellWidth - 1, CellHeight - 1);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(16);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(cell.rect(), Qt::AlignCenter, QStringLiteral("?"));
        return cell;
    }();
    return picture;
}

// ---------------------------------------------------------------------------
// The palette, the cursor picture and painting

void DesignerWindow::ChooseTool(const PalettePicture* picture) {
    if (picture->Tool == ToolArrow) {
        Design.Tool = ToolArrow;
        return;
    }
    Guarded([this, picture]() {
        if (Writable()) {
            cursorPicture->setPixmap(QPixmap::fromImage(picture->Picture));
            Design.Tool = picture->Tool;
        } else {
            RefuseChange();
        }
    });
}

void DesignerWindow::PlaceCursor(const QPoint& windowPoint) {
    cursorPicture->move(windowPoint.x() - 10, windowPoint.y() - 11);
}

void DesignerWindow::levelMapMouseMove(QMouseEvent* event) {
    buttons->HideAll();
    if (Design.Tool == ToolArrow) {
        cursorPicture->hide();
        levelMap->setCursor(Qt::ArrowCursor);
        return;
    }
    levelMap->setCursor(Qt::BlankCursor);
    PlaceCursor(levelMap->mapTo(this, event->position().toPoint()));
    cursorPicture->show();
    cursorPicture->raise();
}

// Paints (or erases) the cell under the point and the cells on the way to
// it from the cell painted before in the stroke.
bool DesignerWindow::PaintAt(const QPoint& windowPoint) {
    // Division truncates toward zero: a point less than one cell left of or
    // above the map still counts as column 0 or row 0.
    const int col = (windowPoint.x() - MapLeft) / CellWidth;
    const int row = (windowPoint.y() - MapTop) / CellHeight;
    const bool reached = Design.PaintTo(row, col);
    DrawLevelMap();
    return reached;
}

void DesignerWindow::cursorMouseDown(QMouseEvent* event) {
    // The cursor picture is under the pointer wherever a tile tool is over the map.
    if (Design.Tool == ToolArrow) {
        return;
    }
    const bool erase = event->button() == Qt::RightButton ||
                       (event->button() != Qt::LeftButton && Design.Erasing());
    Design.BeginStroke(erase);
    // The cell under the press is painted at once, so that a quick move
    // away from it cannot leave it out.
    PaintAt(levelMap->mapTo(this, event->position().toPoint()));
}

void DesignerWindow::cursorMouseMove(QMouseEvent* event) {
    const QPoint point = levelMap->mapTo(this, event->position().toPoint());
    if (Design.Painting()) {
        PaintAt(point);
    }
    const QRect map(MapLeft, MapTop, PlayFieldWidth + 1, PlayFieldHeight + 1);  // edges count as inside
    if (!map.contains(point)) {
        cursorPicture->hide();
    } else {
        PlaceCursor(point);
        if (Design.Tool != ToolArrow) {
            cursorPicture->show();
        }
    }
}

void DesignerWindow::cursorMouseUp(QMouseEvent* event) {
    if (!Design.Painting()) {
        return;
    }
    PaintAt(levelMap->mapTo(this, event->position().toPoint()));
    // One stroke of the mouse is one step to take back.
    Design.EndStroke();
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

bool DesignerWindow::ValidateLevel() {
    const LevelTileCounts counts = Design.Counts();
    const bool valid = LevelCountsValid(counts);
    if (valid && counts.TreasureTiles > 0) {
        return true;
    }
    LevelReport report(this);
    report.Counts = counts;
    report.exec();
    return valid;
}

bool DesignerWindow::SaveChanges() {
    if (!Design.Modified) {
        return true;
    }
    if (!Writable() || !ValidateLevel()) {
        return false;
    }
    LevelRecord level = Design.Level;
    level.SolveCount = 0;
    int reason = 0;
    if (!SaveLevel(g.ProgramFolder, Design.MapSetName, Design.LevelNumber, level, &reason)) {
        // The level was not written: the player is told why, and the map
        // stays modified so that nothing is lost without a word.
        ShowPlainMessage(this, QString::fromLocal8Bit(CannotFindFileText(Design.MapSetName, reason).c_str()));
        return false;
    }
    // Whether the level as saved can be won at all is worked out beside the window.
    Design.Saved(LevelCount(g.ProgramFolder, Design.MapSetName));
    ShowHint(WinHintSearch::HintSearching);
    DrawLevelMap();
    winHintTimer.start();
    return true;
}

// Asks whether to save a changed level. Returns false when the action that
// asked must stop: the answer was Yes and the save failed.
bool DesignerWindow::AskToSave(bool& saveFailed) {
    saveFailed = false;
    if (!Design.Modified) {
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
    // Another set shows another level: a changed one is offered for saving
    // first, as New and Load Edit do.
    bool failed = false;
    if (!AskToSave(failed)) {
        return;
    }
    MapSetChooser select(g, this);
    if (select.exec() != QDialog::Accepted) {
        return;
    }
    Design.MapSetName = g.SelectedMapSetName;
    Design.LevelNumber = 0;
    Design.LevelsInSet = LevelCount(g.ProgramFolder, Design.MapSetName);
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
    const int32_t shown = Design.LevelNumber <= Design.LevelsInSet ? Design.LevelNumber : 0;
    LevelBrowser browser(g, Design.MapSetName, shown, this);
    if (browser.exec() != QDialog::Accepted) {
        return;
    }
    // The number changes only with the map: a level that cannot be read
    // leaves both as they were, so a later save cannot put the old map
    // under the new number.
    LoadShownLevel(g.SelectedLevelNumber);
}

void DesignerWindow::copyClicked() {
    Sound(SoundButtonClick);
    if (Design.CopyOrPaste()) {
        DrawLevelMap();
    } else {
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
    RefuseChange();
}

void DesignerWindow::playClicked() {
    if (SaveChanges() && Design.LevelNumber > 0 && Design.LevelNumber <= Design.LevelsInSet) {
        Sound(SoundButtonClick);
        g.Game.MapSetName = ShortString(Design.MapSetName);
        g.Game.LevelNumber = Design.LevelNumber;
        g.Game.LevelsInSet = LevelCount(g.ProgramFolder, Design.MapSetName);
        emit testGameRequested();
        g.DesignerReturnLevel = Design.LevelNumber;
        done(QDialog::Accepted);
        return;
    }
    RefuseChange();
}

void DesignerWindow::doneClicked() {
    if (!Design.Modified) {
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
        RefuseChange();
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
        Design.Clear();
        DrawLevelMap();
    } else {
        RefuseChange();
    }
}

// ---------------------------------------------------------------------------
// Taking changes back

void DesignerWindow::Undo() {
    if (Design.Undo()) {
        DrawLevelMap();
    }
}

void DesignerWindow::Redo() {
    if (Design.Redo()) {
        DrawLevelMap();
    }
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

void DesignerWindow::ShowHint(WinHintSearch::Outcome outcome) {
    hintShown = outcome;
    if (outcome != WinHintSearch::HintSearching) {
        winHintTimer.stop();
    }
    winHintLabel->setText(WinHintText(outcome, Design.HintBudget()));
    SetLabelColour(winHintLabel, outcome == WinHintSearch::HintWon ? QColor(0, 255, 0) : QColor(247, 179, 38));
}

QString DesignerWindow::WinHintText(WinHintSearch::Outcome outcome, std::chrono::milliseconds budget) {
    switch (outcome) {
        case WinHintSearch::HintSearching:
            return QStringLiteral("Looking for a way to win...");
        case WinHintSearch::HintWon:
            return QStringLiteral("Can be won (without guards)");
        case WinHintSearch::HintNotWon:
            return QStringLiteral("No way to win found (without guards)");
        case WinHintSearch::HintGaveUp:
            return QStringLiteral("No answer within %1 s: winnable or not is unknown")
                .arg(std::max<long long>(1, static_cast<long long>(budget.count() + 999) / 1000));
        default:
            return QString();
    }
}

void DesignerWindow::onWinHintTimer() {
    const WinHintSearch::Outcome outcome = Design.PollHint();
    if (outcome != WinHintSearch::HintSearching) {
        ShowHint(outcome);
    }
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

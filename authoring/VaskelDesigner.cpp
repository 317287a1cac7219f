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

const QString Group = QStringLiteral("TfrmDesigner");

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
    {"imgArrow", ToolArrow, "Arrow cursor", 80},
    {"imgEmptyTile", TileEmpty, "Empty tile", 110},
    {"imgDiggableFloor", TileDiggableFloor, "Diggable floor", 140},
    {"imgNonDiggableFloor", TileSolidFloor, "Non-diggable floor", 170},
    {"imgLadder", TileLadder, "Ladder", 200},
    {"imgRope", TileRope, "Hand-over-hand bar", 230},
    {"imgTrapDoor", TileTrapDoor, "Trap door", 260},
    {"imgHiddenLadder", TileHiddenLadder, "Hidden ladder", 290},
    {"imgTreasureChest", TileTreasure, "Treasure chest", 320},
    {"imgGuard", TileGuard, "Guard", 350},
    {"imgVaskel", TileHero, "Vaskel", 380},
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
    setObjectName(QStringLiteral("pbLevelMap"));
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

TfrmDesigner::TfrmDesigner(GameState& g_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), g(g_) {
    setObjectName(QStringLiteral("frmDesigner"));
    setWindowTitle(QStringLiteral("Level Designer"));
    setFixedSize(640, 480);
    imgBackground = MakeBackground(this, LoadPicture(Group, QStringLiteral("imgBackground"), 640, 480));

    lblLevelMapSet = MakeLabel(this, QStringLiteral("lblLevelMapSet"), 12, 4, 600);
    lblLevelNumber = MakeLabel(this, QStringLiteral("lblLevelNumber"), 12, 22, 300);
    lblSolveCount = MakeLabel(this, QStringLiteral("lblSolveCount"), 12, 40, 100);
    lblWinHint = MakeLabel(this, QStringLiteral("lblWinHint"), 120, 40, 500);

    pbLevelMap = new LevelMapBox(this);
    pbLevelMap->setGeometry(MapLeft, MapTop, PlayFieldWidth, PlayFieldHeight);
    connect(pbLevelMap, &LevelMapBox::painting, this, &TfrmDesigner::pbLevelMapPaint);
    connect(pbLevelMap, &LevelMapBox::mouseDown, this, &TfrmDesigner::imgCursorMouseDown);
    connect(pbLevelMap, &LevelMapBox::mouseMoved, this, [this](QMouseEvent* event) {
        if (Parms.Painting) {
            imgCursorMouseMove(event);
        } else {
            pbLevelMapMouseMove(event);
        }
    });
    connect(pbLevelMap, &LevelMapBox::mouseUp, this, &TfrmDesigner::imgCursorMouseUp);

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
    imgCursor = new QLabel(this);
    imgCursor->setObjectName(QStringLiteral("imgCursor"));
    imgCursor->setGeometry(0, 0, 20, 22);
    imgCursor->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgCursor->hide();

    buttons = new HoverButtons(this);
    struct ButtonPlace {
        PaintBox** Box;
        const char* Name;
        int X;
        int Y;
        void (TfrmDesigner::*Click)();
    };
    const ButtonPlace places[] = {
        {&pbSelectMapSet, "imgSelectMapSet", 15, 60, &TfrmDesigner::pbSelectMapSetClick},
        {&pbNew, "imgNew", 15, 120, &TfrmDesigner::pbNewClick},
        {&pbLoadEdit, "imgLoadEdit", 15, 180, &TfrmDesigner::pbLoadEditClick},
        {&pbCopy, "imgCopy", 15, 240, &TfrmDesigner::pbCopyClick},
        {&pbSave, "imgSave", 15, 300, &TfrmDesigner::pbSaveClick},
        {&pbPlay, "imgPlay", 15, 360, &TfrmDesigner::pbPlayClick},
        {&pbDone, "imgDone", 15, 420, &TfrmDesigner::pbDoneClick},
        {&pbHelp, "imgHelp", 485, 426, &TfrmDesigner::pbHelpClick},
        {&pbClear, "imgClear", 426, 426, &TfrmDesigner::pbClearClick},
    };
    int tag = 1;
    for (const ButtonPlace& place : places) {
        PaintBox* box = buttons->Add(Group, QString::fromLatin1(place.Name), place.X, place.Y, 35, 34);
        box->setProperty("Tag", tag++);
        *place.Box = box;
        const auto click = place.Click;
        connect(box, &PaintBox::clicked, this, [this, click]() { Guarded([this, click]() { (this->*click)(); }); });
        connect(box, &PaintBox::mouseMoved, this, [this]() { imgCursor->hide(); });
    }
    buttons->WatchBackground(imgBackground);
    imgBackground->installEventFilter(this);
    for (QLabel* label : {lblLevelMapSet, lblLevelNumber, lblSolveCount, lblWinHint}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    for (PalettePicture* picture : Palette) {
        picture->setMouseTracking(true);
        picture->installEventFilter(this);
    }
    imgCursor->raise();

    tmrWinHint.setInterval(100);
    connect(&tmrWinHint, &QTimer::timeout, this, &TfrmDesigner::tmrWinHintTimer);

    // FormCreate
    for (LevelRow& row : ClipboardLevel.Grid) {
        row.fill(TileEmpty);
    }
    Parms.MapSetName = g.Game.MapSetName;
    ShowMapSetName();
    Parms.Tool = ToolArrow;
    Parms.Modified = false;
    Parms.Painting = false;
    Guarded([this]() {
        Parms.LevelsInSet = LevelCount(g.ProgramFolder, Parms.MapSetName);
        OpenInitialLevel();
    });
    DrawLevelMap();
}

TfrmDesigner::~TfrmDesigner() = default;

void TfrmDesigner::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShapeWindow(this);
    CenterOnMainForm(this);
    // Leaving the designer goes straight back to the game screen: the menu
    // that opened it closes now.
    if (auto* menu = qobject_cast<QDialog*>(parentWidget())) {
        menu->hide();
        menu->setResult(QDialog::Rejected);
    }
}

void TfrmDesigner::Guarded(const std::function<void()>& action) { RunGuarded(this, action); }

void TfrmDesigner::Sound(SoundEffect effect) {
    if (g.Carrier) {
        PlayWindowSound(g, effect);
    }
}

void TfrmDesigner::Notice(const std::string& text) {
    g.NoticeText = text;
    ShowNoticeWindow(QString::fromLatin1(text.c_str()), this);
}

void TfrmDesigner::ShowMapSetName() {
    lblLevelMapSet->setText(QStringLiteral("Level Map Set : ") + QString::fromLatin1(Parms.MapSetName.c_str()));
}

void TfrmDesigner::ShowLevelNumber() {
    lblLevelNumber->setText(QStringLiteral("Level Number : %1").arg(Parms.LevelNumber, 3, 10, QLatin1Char('0')));
}

bool TfrmDesigner::Writable() const { return IsMapSetWritable(g.Game, Parms.MapSetName); }

void TfrmDesigner::EmptyMap() {
    for (LevelRow& row : EditedLevel.Grid) {
        row.fill(TileEmpty);
    }
}

void TfrmDesigner::OpenInitialLevel() {
    if (Writable()) {
        if (g.DesignerReturnLevel <= 0) {
            ShowBlankLevel();
            return;
        }
        Parms.LevelNumber = g.DesignerReturnLevel;
        g.DesignerReturnLevel = 0;
    } else if (g.DesignerReturnLevel > 0) {
        Parms.LevelNumber = g.DesignerReturnLevel;
        g.DesignerReturnLevel = 0;
    } else {
        Parms.LevelNumber = 1;
    }
    LoadShownLevel();
}

// Reads level LevelNumber of the set into the map.
bool TfrmDesigner::LoadShownLevel() {
    if (LoadLevel(g.ProgramFolder, Parms.MapSetName, Parms.LevelNumber, EditedLevel)) {
        LevelChanged();
        ForgetHistory();
        ShowLevelNumber();
        DrawLevelMap();
        Parms.Modified = false;
        Parms.BlankLevel = false;
        return true;
    }
    ShowPlainMessage(this, QStringLiteral("Level does not exist"));
    return false;
}

// An empty map as the next level after the last of the set, with the arrow
// as the tool.
void TfrmDesigner::ShowBlankLevel() {
    LevelChanged();
    ForgetHistory();
    EmptyMap();
    EditedLevel.SolveCount = 0;
    Parms.BlankLevel = true;
    DrawLevelMap();
    Parms.Modified = false;
    Parms.Tool = ToolArrow;
    Parms.LevelNumber = Parms.LevelsInSet + 1;
    ShowLevelNumber();
}

void TfrmDesigner::StartNewLevel() {
    if (Writable()) {
        Sound(SoundButtonClick);
        ShowBlankLevel();
        imgCursor->hide();
        pbLevelMap->unsetCursor();
    } else {
        Sound(SoundIllegalAction);
    }
}

void TfrmDesigner::MarkModified() {
    Parms.Modified = true;
    EditedLevel.SolveCount = 0;
    LevelChanged();
}

// ---------------------------------------------------------------------------
// Drawing

void TfrmDesigner::DrawLevelMap() {
    pbLevelMap->update();
    const int32_t count = EditedLevel.SolveCount;
    if (count == 0) {
        lblSolveCount->setText(QStringLiteral("NOT TESTED"));
        SetLabelColour(lblSolveCount, QColor(255, 0, 0));
    } else if (count == 1) {
        lblSolveCount->setText(QStringLiteral("TESTED OK"));
        SetLabelColour(lblSolveCount, QColor(0, 255, 255));
    } else {
        lblSolveCount->setText(QStringLiteral("SOLVED"));
        SetLabelColour(lblSolveCount, QColor(0, 255, 0));
    }
}

void TfrmDesigner::pbLevelMapPaint(QPainter& painter) {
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

void TfrmDesigner::ChooseTool(const PalettePicture* picture) {
    if (picture->Tool == ToolArrow) {
        Parms.Tool = ToolArrow;
        return;
    }
    Guarded([this, picture]() {
        if (Writable()) {
            imgCursor->setPixmap(QPixmap::fromImage(picture->Picture));
            Parms.Tool = picture->Tool;
        } else {
            Sound(SoundIllegalAction);
        }
    });
}

void TfrmDesigner::PlaceCursor(const QPoint& windowPoint) {
    imgCursor->move(windowPoint.x() - 10, windowPoint.y() - 11);
}

void TfrmDesigner::pbLevelMapMouseMove(QMouseEvent* event) {
    buttons->HideAll();
    if (Parms.Tool == ToolArrow) {
        imgCursor->hide();
        pbLevelMap->setCursor(Qt::ArrowCursor);
        return;
    }
    pbLevelMap->setCursor(Qt::BlankCursor);
    PlaceCursor(pbLevelMap->mapTo(this, event->position().toPoint()));
    imgCursor->show();
    imgCursor->raise();
}

// Paints (or erases) the cell under the point, when it lies in the grid.
bool TfrmDesigner::PaintAt(const QPoint& windowPoint) {
    // Division truncates toward zero: a point less than one cell left of or
    // above the map still counts as column 0 or row 0.
    const int col = (windowPoint.x() - MapLeft) / CellWidth;
    const int row = (windowPoint.y() - MapTop) / CellHeight;
    if (row < 0 || row >= LevelRows || col < 0 || col >= LevelCols) {
        return false;
    }
    EditedLevel.Grid[row][col] = Parms.Erasing ? static_cast<uint8_t>(TileEmpty) : Parms.Tool;
    MarkModified();
    Parms.BlankLevel = false;
    DrawLevelMap();
    return true;
}

void TfrmDesigner::imgCursorMouseDown(QMouseEvent* event) {
    // The cursor picture is under the pointer wherever a tile tool is over the map.
    if (Parms.Tool == ToolArrow) {
        return;
    }
    if (!Parms.Painting) {
        strokeStart = EditedLevel.Grid;
        strokeBlank = Parms.BlankLevel;
    }
    Parms.Painting = true;
    if (event->button() == Qt::LeftButton) {
        Parms.Erasing = false;
    } else if (event->button() == Qt::RightButton) {
        Parms.Erasing = true;
    }
}

void TfrmDesigner::imgCursorMouseMove(QMouseEvent* event) {
    const QPoint point = pbLevelMap->mapTo(this, event->position().toPoint());
    if (Parms.Painting) {
        PaintAt(point);
    }
    const QRect map(MapLeft, MapTop, PlayFieldWidth + 1, PlayFieldHeight + 1);  // edges count as inside
    if (!map.contains(point)) {
        imgCursor->hide();
    } else {
        PlaceCursor(point);
        if (Parms.Tool != ToolArrow) {
            imgCursor->show();
        }
    }
}

void TfrmDesigner::imgCursorMouseUp(QMouseEvent* event) {
    if (!Parms.Painting) {
        return;
    }
    Parms.Painting = false;
    PaintAt(pbLevelMap->mapTo(this, event->position().toPoint()));
    // One stroke of the mouse is one step to take back.
    if (EditedLevel.Grid != strokeStart) {
        const LevelGrid after = EditedLevel.Grid;
        const bool blankAfter = Parms.BlankLevel;
        EditedLevel.Grid = strokeStart;
        Parms.BlankLevel = strokeBlank;
        RememberForUndo();
        EditedLevel.Grid = after;
        Parms.BlankLevel = blankAfter;
    }
}

bool TfrmDesigner::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && watched != pbLevelMap) {
        buttons->HideAll();
        // The cursor picture covers the pointer: on the right and bottom edge
        // of the map it is still over the picture, which stays.
        const auto* move = static_cast<QMouseEvent*>(event);
        const QPoint point = static_cast<QWidget*>(watched)->mapTo(this, move->position().toPoint());
        const QRect map(MapLeft, MapTop, PlayFieldWidth + 1, PlayFieldHeight + 1);
        if (imgCursor->isVisible() && map.contains(point)) {
            PlaceCursor(point);
        } else {
            imgCursor->hide();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Validation and saving

int32_t TfrmDesigner::CountTiles(uint8_t tile, int rows) const {
    return vaskel::CountTiles(EditedLevel.Grid, tile, rows);
}

bool TfrmDesigner::ValidateLevel() {
    LevelTileCounts counts;
    counts.HeroTiles = CountTiles(TileHero, LevelRows);
    counts.GuardTiles = CountTiles(TileGuard, LevelRows);
    counts.TopLadderTiles = CountTiles(TileLadder, 2) + CountTiles(TileHiddenLadder, 2);
    counts.TreasureTiles = CountTiles(TileTreasure, LevelRows);
    const bool valid = LevelCountsValid(counts);
    if (valid && counts.TreasureTiles > 0) {
        return true;
    }
    TfrmSaveChanges report(this);
    report.HeroTiles = counts.HeroTiles;
    report.GuardTiles = counts.GuardTiles;
    report.TopLadderTiles = counts.TopLadderTiles;
    report.TreasureTiles = counts.TreasureTiles;
    report.exec();
    return valid;
}

bool TfrmDesigner::SaveChanges() {
    if (!Parms.Modified) {
        return true;
    }
    if (!Writable() || !ValidateLevel()) {
        return false;
    }
    EditedLevel.SolveCount = 0;
    if (!SaveLevel(g.ProgramFolder, Parms.MapSetName, Parms.LevelNumber, EditedLevel)) {
        // The level was not written: the player is told, and the map stays
        // modified so that nothing is lost without a word.
        ShowPlainMessage(this, QString::fromLatin1(CannotFindFileText(Parms.MapSetName).c_str()));
        return false;
    }
    Parms.Modified = false;
    Parms.LevelsInSet = LevelCount(g.ProgramFolder, Parms.MapSetName);
    DrawLevelMap();
    // Whether the level as saved can be won at all, worked out beside the window.
    winHint.Start(EditedLevel);
    hintShown = WinHintSearch::HintSearching;
    lblWinHint->setText(WinHintText(hintShown));
    tmrWinHint.start();
    return true;
}

// Asks whether to save a changed level. Returns false when the action that
// asked must stop: the answer was Yes and the save failed.
bool TfrmDesigner::AskToSave(bool& saveFailed) {
    saveFailed = false;
    if (!Parms.Modified) {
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

void TfrmDesigner::pbSelectMapSetClick() {
    // Unsaved changes of the level shown are dropped without a question.
    TfrmSelectMS select(g, this);
    if (select.exec() != QDialog::Accepted) {
        return;
    }
    Parms.MapSetName = g.SelectedMapSetName;
    Parms.LevelNumber = 0;
    Parms.LevelsInSet = LevelCount(g.ProgramFolder, Parms.MapSetName);
    ShowMapSetName();
    OpenInitialLevel();
}

void TfrmDesigner::pbNewClick() {
    bool failed = false;
    if (!AskToSave(failed)) {
        return;
    }
    StartNewLevel();
}

void TfrmDesigner::pbLoadEditClick() {
    bool failed = false;
    if (!AskToSave(failed)) {
        return;
    }
    const int32_t shown = Parms.LevelNumber <= Parms.LevelsInSet ? Parms.LevelNumber : 0;
    TfrmSelectLevel browser(g, Parms.MapSetName, shown, this);
    if (browser.exec() != QDialog::Accepted) {
        return;
    }
    // The number changes only with the map: a level that cannot be read
    // leaves both as they were, so a later save cannot put the old map
    // under the new number.
    const int32_t before = Parms.LevelNumber;
    Parms.LevelNumber = g.SelectedLevelNumber;
    if (!LoadShownLevel()) {
        Parms.LevelNumber = before;
    }
}

void TfrmDesigner::pbCopyClick() {
    Sound(SoundButtonClick);
    if (Parms.BlankLevel) {
        RememberForUndo();
        EditedLevel.Grid = ClipboardLevel.Grid;
        MarkModified();
        DrawLevelMap();
    } else {
        ClipboardLevel.Grid = EditedLevel.Grid;
        Notice("Level copied");
    }
}

void TfrmDesigner::pbSaveClick() {
    if (SaveChanges()) {
        Sound(SoundButtonClick);
        if (Writable()) {
            Notice("Changes have been saved");
            return;
        }
    }
    Sound(SoundIllegalAction);
}

void TfrmDesigner::pbPlayClick() {
    if (SaveChanges() && Parms.LevelNumber > 0 && Parms.LevelNumber <= Parms.LevelsInSet) {
        Sound(SoundButtonClick);
        g.Game.MapSetName = ShortString(Parms.MapSetName);
        g.Game.LevelNumber = Parms.LevelNumber;
        g.Game.LevelsInSet = LevelCount(g.ProgramFolder, Parms.MapSetName);
        emit testGameRequested();
        g.DesignerReturnLevel = Parms.LevelNumber;
        done(QDialog::Accepted);
        return;
    }
    Sound(SoundIllegalAction);
}

void TfrmDesigner::pbDoneClick() {
    if (!Parms.Modified) {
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

void TfrmDesigner::pbHelpClick() {
    Sound(SoundButtonClick);
    TfrmHelp2 help(g, this);
    help.exec();
}

void TfrmDesigner::pbClearClick() {
    if (!AskYesNo(QStringLiteral("Do you really want to clear this level map?"), this)) {
        return;
    }
    if (Writable()) {
        RememberForUndo();
        EmptyMap();
        MarkModified();
        Parms.BlankLevel = true;
        DrawLevelMap();
    } else {
        Sound(SoundIllegalAction);
    }
}

// ---------------------------------------------------------------------------
// Taking changes back

void TfrmDesigner::ForgetHistory() {
    undoSteps.clear();
    redoSteps.clear();
}

void TfrmDesigner::RememberForUndo() {
    undoSteps.push_back({EditedLevel.Grid, Parms.BlankLevel});
    if (static_cast<int>(undoSteps.size()) > DesignerUndoSteps) {
        undoSteps.erase(undoSteps.begin());
    }
    redoSteps.clear();
}

void TfrmDesigner::RestoreSnapshot(const MapSnapshot& snapshot) {
    EditedLevel.Grid = snapshot.Grid;
    MarkModified();
    Parms.BlankLevel = snapshot.BlankLevel;
    DrawLevelMap();
}

void TfrmDesigner::Undo() {
    if (undoSteps.empty() || Parms.Painting) {
        return;
    }
    redoSteps.push_back({EditedLevel.Grid, Parms.BlankLevel});
    const MapSnapshot snapshot = undoSteps.back();
    undoSteps.pop_back();
    RestoreSnapshot(snapshot);
}

void TfrmDesigner::Redo() {
    if (redoSteps.empty() || Parms.Painting) {
        return;
    }
    undoSteps.push_back({EditedLevel.Grid, Parms.BlankLevel});
    const MapSnapshot snapshot = redoSteps.back();
    redoSteps.pop_back();
    RestoreSnapshot(snapshot);
}

void TfrmDesigner::keyPressEvent(QKeyEvent* event) {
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

void TfrmDesigner::closeEvent(QCloseEvent* event) {
    // Closed from outside (the window manager's close key): the same as
    // Done, so that changes are not dropped without the question.
    event->ignore();
    Guarded([this]() { pbDoneClick(); });
}

// ---------------------------------------------------------------------------
// The winnability hint

void TfrmDesigner::LevelChanged() {
    winHint.Drop();
    tmrWinHint.stop();
    hintShown = WinHintSearch::HintIdle;
    lblWinHint->setText(QString());
}

QString TfrmDesigner::WinHintText(WinHintSearch::Outcome outcome) {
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

void TfrmDesigner::tmrWinHintTimer() {
    const WinHintSearch::Outcome outcome = winHint.Poll();
    if (outcome == WinHintSearch::HintSearching) {
        return;
    }
    tmrWinHint.stop();
    hintShown = outcome;
    lblWinHint->setText(WinHintText(outcome));
    SetLabelColour(lblWinHint, outcome == WinHintSearch::HintWon ? QColor(0, 255, 0) : QColor(247, 179, 38));
}

}  // namespace vaskel

namespace vaskel {

bool SaveDesignerPicture(GameState& g, const QString& file) {
    SetUnattended(true);
    g.Game.MapSetName = "Vaskel";
    TfrmDesigner designer(g);
    designer.show();
    QCoreApplication::processEvents();
    designer.buttons->Light(designer.pbLoadEdit);
    designer.repaint();
    return designer.grab().save(file);
}

}  // namespace vaskel

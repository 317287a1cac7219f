// SPDX-License-Identifier: MIT
// The level designer's window: the map, the palette, the tool tray and the
// buttons, turned into changes of the designer's model.

#include "authoring/VaskelDesigner.h"

#include <algorithm>
#include <cmath>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringDecoder>

#include "authoring/VaskelLevelReport.h"
#include "authoring/VaskelLevelBrowser.h"
#include "authoring/VaskelMapSetChooser.h"
#include "data/VaskelCodePage.h"
#include "dialogs/VaskelNotice.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelQuestion.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"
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

// The hint's details: a line of text that opens them when clicked.
class HintDetailsLabel : public QLabel {
public:
    HintDetailsLabel(QWidget* parent, std::function<void()> clicked) : QLabel(parent), clicked(std::move(clicked)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            clicked();
        }
    }

private:
    std::function<void()> clicked;
};

QLabel* MakeHintDetailsLabel(QWidget* parent, std::function<void()> clicked) {
    QLabel* label = new HintDetailsLabel(parent, std::move(clicked));
    label->setObjectName(QStringLiteral("hintDetailsLabel"));
    label->setGeometry(476, 40, 156, 18);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setCursor(Qt::PointingHandCursor);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(120, 200, 255));
    label->setPalette(palette);
    label->hide();
    return label;
}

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

// The colours of the palette's tray and of a lit tool.
const QColor TrayColour(24, 26, 44);
const QColor InkColour(247, 179, 38);
const QColor LitColour(255, 240, 170);

// A tooltip with the key that does the same.
QString WithKey(const char* text, const DesignerShortcut* shortcut) {
    const QString tip = QString::fromLatin1(text);
    return shortcut ? tip + QStringLiteral(" (") + QString::fromStdString(ShortcutName(*shortcut)) + QLatin1Char(')')
                    : tip;
}

// The sunken tray the tool buttons lie in, drawn like the palette's.
class ToolTray : public QWidget {
public:
    explicit ToolTray(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("toolTray"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Drawn at 1x and grown with the window, bevel and all.
        QPainter p(this);
        p.scale(width() / qreal(Width), height() / qreal(Height));
        const QRect r(0, 0, Width, Height);
        for (int i = 0; i < 3; ++i) {
            const QRect edge = r.adjusted(i, i, -i - 1, -i - 1);
            p.setPen(QColor(10, 10, 20));  // shade above and to the left
            p.drawLine(edge.topLeft(), edge.topRight());
            p.drawLine(edge.topLeft(), edge.bottomLeft());
            p.setPen(QColor(96, 100, 140));  // light below and to the right
            p.drawLine(edge.bottomLeft(), edge.bottomRight());
            p.drawLine(edge.topRight(), edge.bottomRight());
        }
        p.fillRect(r.adjusted(3, 3, -3, -3), TrayColour);
    }

public:
    static constexpr int Width = 102;
    static constexpr int Height = 48;
};

// The lit frame around the palette picture of the tile in hand.
class TileHighlight : public QWidget {
public:
    explicit TileHighlight(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("tileHighlight"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Two picture pixels wide at the window's scale.
        const qreal pixel = width() / 24.0;
        QPainter p(this);
        p.setPen(QPen(LitColour, 2 * pixel));
        p.drawRect(QRectF(rect()).adjusted(pixel, pixel, -pixel, -pixel));
    }
};

// The caption under the Copy button, painted over the caption in the
// background so that it can say Paste when the button pastes.
class ButtonCaption : public QLabel {
public:
    // The caption lies on a plain piece of the background from beside the
    // button, which covers the caption drawn in the background itself.
    ButtonCaption(QWidget* parent, const QImage& background, const QRect& place, QPoint plain) : QLabel(parent) {
        setObjectName(QStringLiteral("copyCaption"));
        setGeometry(place);
        under = background.copy(QRect(plain, place.size()));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(9);
        font.setHintingPreference(QFont::PreferFullHinting);
        setFont(font);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(rect(), under);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setPen(QColor(200, 200, 220));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QImage under;
};

// Where the tool buttons lie: two rows of four in the tray at the bottom right.
QPoint ToolButtonPlace(int index) { return QPoint(533 + 24 * (index % 4), 430 + 22 * (index / 4)); }

struct ToolEntry {
    const char* Name;
    ToolButton::Kind Kind;
    const char* Tooltip;
};

const ToolEntry ToolEntries[7] = {
    {"pencilTool", ToolButton::Pencil, "Pencil"},
    {"lineTool", ToolButton::Line, "Line"},
    {"rectangleTool", ToolButton::Rectangle, "Rectangle"},
    {"filledRectangleTool", ToolButton::FilledRectangle, "Filled rectangle"},
    {"fillTool", ToolButton::Fill, "Flood fill"},
    {"selectTool", ToolButton::Select, "Select"},
    {"gridSwitch", ToolButton::Grid, "Grid"},
};

}  // namespace

QString MapSetNameText(const std::string& name) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    if (!utf8.hasError()) {
        return text;
    }
    return QString::fromStdString(CodePageToUtf8(name));
}

// ---------------------------------------------------------------------------
// The tool buttons

ToolButton::ToolButton(QWidget* parent, Kind kind, const QString& tooltip, QPoint place)
    : QWidget(parent), Which(kind) {
    setGeometry(QRect(place, QSize(20, 20)));
    setToolTip(tooltip);
    setMouseTracking(true);
}

void ToolButton::SetLit(bool on) {
    if (lit != on) {
        lit = on;
        update();
    }
}

void ToolButton::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ToolButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void ToolButton::paintEvent(QPaintEvent*) {
    // The icon is drawn on a 20 x 20 grid and grows with the window.
    QPainter p(this);
    p.scale(width() / 20.0, height() / 20.0);
    const QRect box(0, 0, 20, 20);
    p.fillRect(box, lit ? QColor(92, 70, 24) : QColor(40, 43, 70));
    p.setPen(lit ? LitColour : QColor(70, 74, 110));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink = lit ? LitColour : InkColour;
    switch (Which) {
        case Pencil: {
            p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(7, 13), QPointF(15, 5));
            QPainterPath tip;
            tip.moveTo(4, 16);
            tip.lineTo(5.5, 11.5);
            tip.lineTo(8.5, 14.5);
            tip.closeSubpath();
            p.fillPath(tip, ink);
            break;
        }
        case Line:
            p.setPen(QPen(ink, 2));
            p.drawLine(QPointF(5, 15), QPointF(15, 5));
            p.fillRect(QRectF(3, 13, 4, 4), ink);
            p.fillRect(QRectF(13, 3, 4, 4), ink);
            break;
        case Rectangle:
            p.setPen(QPen(ink, 2));
            p.drawRect(QRectF(4, 5, 12, 10));
            break;
        case FilledRectangle:
            p.fillRect(QRectF(3, 4, 14, 12), ink);
            break;
        case Fill: {
            // A tipped paint pot pouring a drop.
            QPainterPath pot;
            pot.moveTo(3, 9);
            pot.lineTo(9, 3);
            pot.lineTo(15, 9);
            pot.lineTo(9, 15);
            pot.closeSubpath();
            p.setPen(QPen(ink, 1.5));
            p.drawPath(pot);
            p.fillRect(QRectF(5, 9, 8, 3), ink);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawEllipse(QRectF(14, 12, 4, 5));
            break;
        }
        case Select:
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(ink, 1, Qt::DashLine));
            p.drawRect(QRect(3, 4, 13, 11));
            break;
        case Grid:
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(ink, 1));
            for (int i = 0; i < 3; ++i) {
                p.drawLine(4 + 6 * i, 4, 4 + 6 * i, 16);
                p.drawLine(4, 4 + 6 * i, 16, 4 + 6 * i);
            }
            break;
    }
}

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
    const QImage background = LoadPicture(Group, QStringLiteral("backgroundPicture"), 640, 480);
    backgroundPicture = MakeBackground(this, background);
    MakeMapAndLabels();
    MakePalette();
    MakeButtons();
    copyCaption = new ButtonCaption(this, background, QRect(5, 274, 55, 12), QPoint(5, 287));
    MakeToolTray();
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
    hintDetailsLabel = MakeHintDetailsLabel(this, [this]() { ShowHintDetails(); });
    readOnlyBadge = MakeReadOnlyBadge(this, QRect(330, 22, 300, 18));
    statusLabel = MakeLabel(this, QStringLiteral("statusLabel"), 160, 22, 170);
    SetLabelColour(statusLabel, LitColour);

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
                                                     WithKey(entry.Tooltip, ShortcutForTile(entry.Tool)),
                                                     entry.Left);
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

    tileHighlight = new TileHighlight(this);
}

// The tray of drawing tools at the bottom right, where the palette's tray
// ends, and the grid switch.
void DesignerWindow::MakeToolTray() {
    (new ToolTray(this))->setGeometry(529, 427, ToolTray::Width, ToolTray::Height);
    for (int i = 0; i < 7; ++i) {
        const ToolEntry& entry = ToolEntries[i];
        const DesignerShortcut* key = entry.Kind == ToolButton::Grid
                                          ? ShortcutFor(DesignerAction::SwitchGrid)
                                          : ShortcutForTool(static_cast<DrawingTool>(entry.Kind));
        QString tooltip = WithKey(entry.Tooltip, key);
        if (entry.Kind == ToolButton::Select) {
            tooltip += QStringLiteral(", then Ctrl+X cut, Ctrl+C copy, Ctrl+V paste, Esc drops");
        }
        ToolButton* button = new ToolButton(this, entry.Kind, tooltip, ToolButtonPlace(i));
        button->setObjectName(QString::fromLatin1(entry.Name));
        button->installEventFilter(this);
        ToolButtons[static_cast<size_t>(i)] = button;
        connect(button, &ToolButton::clicked, this, [this, button]() {
            if (button->Which == ToolButton::Grid) {
                SwitchGrid();
            } else {
                ChooseDrawingTool(static_cast<DrawingTool>(button->Which));
            }
        });
    }
    cursorPicture->raise();
    ShowTools();
}

// Lights the tile in hand in the palette and the drawing tool in the tray.
void DesignerWindow::ShowTools() {
    for (size_t i = 0; i < Palette.size(); ++i) {
        if (Palette[i]->Tool == Design.Tool) {
            PlaceScaled(tileHighlight, QRect(PaletteEntries[i].Left - 2, 438, 24, 26));
        }
    }
    tileHighlight->show();
    tileHighlight->raise();
    cursorPicture->raise();
    for (ToolButton* button : ToolButtons) {
        button->SetLit(button->Which == ToolButton::Grid ? GridShown
                                                          : static_cast<DrawingTool>(button->Which) == Design.Drawing);
    }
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
    saveButton->setToolTip(WithKey("Save", ShortcutFor(DesignerAction::Save)));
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

// News of an action goes on the status line rather than into a window that
// would wait there and take the designer's next click.
void DesignerWindow::ShowStatus(const QString& text) {
    statusLabel->setText(text);
    statusGrid = Design.Level.Grid;
}

void DesignerWindow::ShowMapSetName() {
    levelMapSetLabel->setText(QStringLiteral("Level Map Set : ") + MapSetNameText(Design.MapSetName));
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
    if (!statusLabel->text().isEmpty() && Design.Level.Grid != statusGrid) {
        statusLabel->clear();  // the news spoke of the map as it was
    }
    copyCaption->setText(Design.BlankLevel ? QStringLiteral("Paste") : QStringLiteral("Copy"));
    copyButton->setToolTip(Design.BlankLevel ? QStringLiteral("Paste the copied level onto this empty one")
                                             : QStringLiteral("Copy this level"));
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
    // The map is drawn at 1x; a grown window shows each pixel as a block.
    painter.scale(levelMap->width() / qreal(PlayFieldWidth), levelMap->height() / qreal(PlayFieldHeight));
    const LevelGrid shown = Design.ShownGrid();
    for (int r = 0; r < LevelRows; ++r) {
        for (int c = 0; c < LevelCols; ++c) {
            const uint8_t tile = shown[r][c];
            if (tile <= TileHero) {
                painter.drawImage(c * CellWidth, r * CellHeight, tilePictures[tile]);
            } else {
                painter.drawImage(c * CellWidth, r * CellHeight, UnknownTilePicture());
            }
        }
    }
    if (GridShown) {
        painter.setPen(QColor(255, 255, 255, 56));
        for (int c = 1; c < LevelCols; ++c) {
            painter.drawLine(c * CellWidth, 0, c * CellWidth, PlayFieldHeight);
        }
        for (int r = 1; r < LevelRows; ++r) {
            painter.drawLine(0, r * CellHeight, PlayFieldWidth, r * CellHeight);
        }
    }
    // The selection in marching black and white, the piece being pasted in amber.
    const auto outline = [&painter](const CellArea& area, const QColor& colour) {
        const QRect box(area.Left * CellWidth, area.Top * CellHeight, area.Cols * CellWidth - 1,
                        area.Rows * CellHeight - 1);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(box);
        painter.setPen(QPen(colour, 1, Qt::DashLine));
        painter.drawRect(box);
    };
    if (Design.Pasting()) {
        outline(Design.PasteArea(), InkColour);
    } else if (Design.HasSelection()) {
        outline(Design.Selection(), Qt::white);
    }
    PaintHintMarks(painter);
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
        ShowTools();
        return;
    }
    Guarded([this, picture]() {
        if (Writable()) {
            SetScaledPicture(cursorPicture, QPixmap::fromImage(picture->Picture));
            Design.Tool = picture->Tool;
            ShowTools();
        } else {
            RefuseChange();
        }
    });
}

void DesignerWindow::ChooseDrawingTool(DrawingTool tool) {
    Design.Drawing = tool;
    ShowTools();
    DrawLevelMap();
}

void DesignerWindow::SwitchGrid() {
    GridShown = !GridShown;
    ShowTools();
    DrawLevelMap();
}

// The cell under a point of the window; division truncates toward zero, so
// a point less than one cell left of or above the map counts as column 0 or
// row 0.
static std::pair<int, int> CellAt(const QPoint& windowPoint) {
    return {(windowPoint.y() - MapTop) / CellHeight, (windowPoint.x() - MapLeft) / CellWidth};
}

// Whether the cursor picture of the tile in hand follows the pointer: not
// while selecting or pasting, which show the ordinary pointer.
static bool ShowsTileCursor(const LevelDesign& design) {
    return design.Tool != ToolArrow && design.Drawing != DrawingTool::Select && !design.Pasting();
}

void DesignerWindow::PlaceCursor(const QPoint& windowPoint) {
    PlaceScaled(cursorPicture, QRect(windowPoint.x() - 10, windowPoint.y() - 11, 20, 22));
}

// A point of a control of the window in the window's coordinates at 1x,
// where the map, the palette and the buttons have their places: in a grown
// window every shown pixel of a cell is in that cell.
QPoint DesignerWindow::At1x(const QWidget* control, const QPointF& point) const {
    const QPointF shown = control->mapTo(this, point);
    const qreal scale = ShownScale(this);
    return QPoint(static_cast<int>(std::floor(shown.x() / scale)), static_cast<int>(std::floor(shown.y() / scale)));
}

void DesignerWindow::levelMapMouseMove(QMouseEvent* event) {
    buttons->HideAll();
    if (Design.Pasting()) {
        // The piece being pasted hangs from the pointer by its top left cell.
        const auto [row, col] = CellAt(At1x(levelMap, event->position()));
        Design.MovePaste(row, col);
        levelMap->update();
    }
    if (!ShowsTileCursor(Design)) {
        cursorPicture->hide();
        levelMap->setCursor(Design.Tool == ToolArrow && Design.Drawing != DrawingTool::Select && !Design.Pasting()
                                ? Qt::ArrowCursor
                                : Qt::CrossCursor);
        return;
    }
    levelMap->setCursor(Qt::BlankCursor);
    PlaceCursor(At1x(levelMap, event->position()));
    cursorPicture->show();
    cursorPicture->raise();
}

// Paints (or erases) the cell under the point and the cells on the way to
// it from the cell painted before in the stroke.
bool DesignerWindow::PaintAt(const QPoint& windowPoint) {
    const auto [row, col] = CellAt(windowPoint);
    const bool reached = Design.PaintTo(row, col);
    DrawLevelMap();
    return reached;
}

void DesignerWindow::cursorMouseDown(QMouseEvent* event) {
    if (Design.Pasting()) {
        // A left click places the piece where it shows; the right button drops it.
        if (event->button() == Qt::RightButton) {
            Design.DropPaste();
        } else if (Writable()) {
            const auto [row, col] = CellAt(At1x(levelMap, event->position()));
            Design.MovePaste(row, col);
            Design.PlacePaste();
        } else {
            Design.DropPaste();
            RefuseChange();
        }
        DrawLevelMap();
        return;
    }
    // The cursor picture is under the pointer wherever a tile tool is over the map.
    if (!Design.CanStroke()) {
        return;
    }
    const bool erase = event->button() == Qt::RightButton ||
                       (event->button() != Qt::LeftButton && Design.Erasing());
    Design.BeginStroke(erase);
    // The cell under the press is painted at once, so that a quick move
    // away from it cannot leave it out.
    PaintAt(At1x(levelMap, event->position()));
}

void DesignerWindow::cursorMouseMove(QMouseEvent* event) {
    const QPoint point = At1x(levelMap, event->position());
    if (Design.Painting()) {
        PaintAt(point);
    }
    const QRect map(MapLeft, MapTop, PlayFieldWidth + 1, PlayFieldHeight + 1);  // edges count as inside
    if (!map.contains(point)) {
        cursorPicture->hide();
    } else {
        PlaceCursor(point);
        if (ShowsTileCursor(Design)) {
            cursorPicture->show();
        }
    }
}

void DesignerWindow::cursorMouseUp(QMouseEvent* event) {
    if (!Design.Painting()) {
        return;
    }
    PaintAt(At1x(levelMap, event->position()));
    // One stroke of the mouse is one step to take back.
    Design.EndStroke();
}

bool DesignerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && watched != levelMap) {
        buttons->HideAll();
        // The cursor picture covers the pointer: on the right and bottom edge
        // of the map it is still over the picture, which stays.
        const auto* move = static_cast<QMouseEvent*>(event);
        const QPoint point = At1x(static_cast<QWidget*>(watched), move->position());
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
        ShowStatus(QStringLiteral("Level copied"));
    }
}

void DesignerWindow::saveClicked() {
    if (SaveChanges()) {
        Sound(SoundButtonClick);
        if (Writable()) {
            ShowStatus(QStringLiteral("Changes have been saved"));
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

// The tile in hand floats over the cell under the pointer and would hide
// what a change from the keyboard did to that cell: it steps aside until the
// pointer moves again.
void DesignerWindow::Undo() {
    if (Design.Undo()) {
        cursorPicture->hide();
        DrawLevelMap();
    }
}

void DesignerWindow::Redo() {
    if (Design.Redo()) {
        cursorPicture->hide();
        DrawLevelMap();
    }
}

// ---------------------------------------------------------------------------
// The selection and the clipboard

void DesignerWindow::CutSelection() {
    if (!Design.HasSelection()) {
        return;
    }
    if (!Writable()) {
        RefuseChange();
        return;
    }
    Design.CutSelection();
    cursorPicture->hide();
    DrawLevelMap();
}

void DesignerWindow::CopySelection() {
    const bool part = Design.HasSelection();
    Design.CopySelection();
    ShowStatus(part ? QStringLiteral("Selection copied") : QStringLiteral("Level copied"));
}

void DesignerWindow::BeginPaste() {
    if (!Writable()) {
        RefuseChange();
        return;
    }
    if (Design.BeginPaste()) {
        // The piece hangs from the pointer when the pointer is over the map.
        const QPoint pointer = At1x(this, mapFromGlobal(QCursor::pos()));
        if (QRect(MapLeft, MapTop, PlayFieldWidth, PlayFieldHeight).contains(pointer)) {
            const auto [row, col] = CellAt(pointer);
            Design.MovePaste(row, col);
        }
        cursorPicture->hide();
        DrawLevelMap();
    }
}

void DesignerWindow::DropSelectionOrPaste() {
    if (Design.Pasting()) {
        Design.DropPaste();
    } else {
        Design.DropSelection();
    }
    DrawLevelMap();
}

// A key of the designer's shortcuts; returns whether the key was one.
bool DesignerWindow::KeyShortcut(QKeyEvent* event) {
    const int key = event->key();
    char name = 0;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        name = static_cast<char>('A' + (key - Qt::Key_A));
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        name = static_cast<char>('0' + (key - Qt::Key_0));
    } else if (key == Qt::Key_Escape) {
        name = 27;
    }
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (ctrl && event->modifiers().testFlag(Qt::ShiftModifier) && name == 'Z') {
        Redo();
        return true;
    }
    const DesignerShortcut* shortcut = name ? FindDesignerShortcut(name, ctrl) : nullptr;
    if (!shortcut) {
        return false;
    }
    if (Design.Painting() && shortcut->Action != DesignerAction::SwitchGrid) {
        return true;  // nothing changes hands in the middle of a stroke
    }
    switch (shortcut->Action) {
        case DesignerAction::ChooseTile:
            for (PalettePicture* picture : Palette) {
                if (picture->Tool == shortcut->Tile) {
                    ChooseTool(picture);
                }
            }
            break;
        case DesignerAction::ChooseTool:
            ChooseDrawingTool(shortcut->Drawing);
            break;
        case DesignerAction::SwitchGrid:
            SwitchGrid();
            break;
        case DesignerAction::Save:
            Guarded([this]() { saveClicked(); });
            break;
        case DesignerAction::Undo:
            Undo();
            break;
        case DesignerAction::Redo:
            Redo();
            break;
        case DesignerAction::Cut:
            CutSelection();
            break;
        case DesignerAction::Copy:
            CopySelection();
            break;
        case DesignerAction::Paste:
            BeginPaste();
            break;
        case DesignerAction::Drop:
        case DesignerAction::None:
            // Esc never closes the designer: it is left through Done only,
            // so that no change is lost.
            DropSelectionOrPaste();
            break;
    }
    return true;
}

void DesignerWindow::keyPressEvent(QKeyEvent* event) {
    if (KeyShortcut(event)) {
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
    hintReport = outcome == WinHintSearch::HintIdle || outcome == WinHintSearch::HintSearching
                     ? WinHintSearch::Report{}
                     : Design.HintReport();
    winHintLabel->setText(WinHintText(outcome, Design.HintBudget()));
    const bool won = outcome == WinHintSearch::HintWon || outcome == WinHintSearch::HintWonWithGuards;
    SetLabelColour(winHintLabel, won ? QColor(0, 255, 0) : QColor(247, 179, 38));
    QString details;
    if (won && !hintReport.Route.empty()) {
        details = QStringLiteral("Show the route");
    } else if (!hintReport.UnreachableChests.empty()) {
        const size_t n = hintReport.UnreachableChests.size();
        details = n == 1 ? QStringLiteral("1 chest out of reach") : QStringLiteral("%1 chests out of reach").arg(n);
    }
    hintDetailsLabel->setText(details);
    hintDetailsLabel->setVisible(!details.isEmpty());
    levelMap->update();  // the chests out of reach are marked on the map
}

// Red frames around the chests the hero cannot reach, while the hint says so.
void DesignerWindow::PaintHintMarks(QPainter& painter) {
    if (hintShown == WinHintSearch::HintIdle || hintShown == WinHintSearch::HintSearching) {
        return;
    }
    painter.save();
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    painter.setBrush(Qt::NoBrush);
    for (const LevelCell& cell : hintReport.UnreachableChests) {
        painter.drawRect(QRect(cell.second * CellWidth + 1, cell.first * CellHeight + 1, CellWidth - 2,
                               CellHeight - 2));
    }
    painter.restore();
}

QString DesignerWindow::HintDetailsText() const {
    QString text;
    if (!hintReport.Route.empty()) {
        text = hintShown == WinHintSearch::HintWonWithGuards
                   ? QStringLiteral("A win with the guards in play, step by step (column,row):")
                   : QStringLiteral("A win without the guards, step by step (column,row):");
        for (const std::string& line : RouteLines(hintReport.Route)) {
            text += QLatin1Char('\n') + QString::fromLatin1(line.c_str());
        }
    } else if (!hintReport.UnreachableChests.empty()) {
        text = QStringLiteral("These chests cannot be reached from the hero's start, marked in red on the map "
                              "(column,row):\n");
        for (const LevelCell& cell : hintReport.UnreachableChests) {
            text += QStringLiteral(" (%1,%2)").arg(cell.second + 1).arg(cell.first + 1);
        }
    }
    return text;
}

void DesignerWindow::ShowHintDetails() {
    const QString text = HintDetailsText();
    if (!text.isEmpty()) {
        ShowPlainMessage(this, text);
    }
}

QString DesignerWindow::WinHintText(WinHintSearch::Outcome outcome, std::chrono::milliseconds budget) {
    switch (outcome) {
        case WinHintSearch::HintSearching:
            return QStringLiteral("Looking for a way to win...");
        case WinHintSearch::HintWon:
            return QStringLiteral("Can be won (without guards)");
        case WinHintSearch::HintWonWithGuards:
            return QStringLiteral("Can be won, with the guards in play too");
        case WinHintSearch::HintNotWon:
            return QStringLiteral("Cannot be won (without guards): every way was tried");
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
    // The first level of the default set, open as a set of one's own would be,
    // so that a tile can be taken in hand.
    g.Game.MapSetName = "Vaskel";
    g.Game.WriteOverride = true;
    g.DesignerReturnLevel = 1;
    DesignerWindow designer(g);
    designer.show();
    QCoreApplication::processEvents();
    // The tools in use: a ladder in hand, the rectangle, the grid, and a
    // piece of the level selected.
    designer.ChooseTool(designer.Palette[1 + TileLadder]);
    designer.Design.Drawing = DrawingTool::Select;
    designer.Design.BeginStroke(false);
    designer.Design.PaintTo(3, 5);
    designer.Design.PaintTo(6, 12);
    designer.Design.EndStroke();
    designer.ChooseDrawingTool(DrawingTool::Rectangle);
    designer.SwitchGrid();
    designer.buttons->Light(designer.loadEditButton);
    designer.repaint();
    return designer.grab().save(file);
}

}  // namespace vaskel

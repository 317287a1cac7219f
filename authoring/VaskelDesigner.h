// SPDX-License-Identifier: MIT
// The level designer's window: one level of one map set on a 28 x 16 map,
// painted with the mouse from a palette of eleven tiles and a tray of drawing
// tools (pencil, line, rectangle, filled rectangle, flood fill, selection,
// and the grid switch), with buttons to choose the map set, start, load, copy
// and paste, save, clear and test-play a level.
//
// The window is a view of a LevelDesign, which holds the level, the strokes,
// the selection and the piece being pasted, the steps to take back (Ctrl+Z,
// Ctrl+Y), the keyboard shortcuts and the hint whether the saved level can be
// won once the guards are left out. The window turns the mouse and the keys
// into cells and actions, reads and writes the map set file, and asks the
// player's questions.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "ui/VaskelWindow.h"

#include "authoring/core/VaskelLevelDesign.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

// A palette picture: clicking it chooses its tool.
class PalettePicture : public QLabel {
    Q_OBJECT
public:
    PalettePicture(QWidget* parent, const QString& name, uint8_t tool, const QImage& picture,
                   const QString& tooltip, int left);
    const uint8_t Tool;
    const QImage Picture;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A button of the tool tray: a drawing tool, or the grid switch. Its icon is
// drawn here, in the palette's colours; the tool in use is lit.
class ToolButton : public QWidget {
    Q_OBJECT
public:
    enum Kind : uint8_t { Pencil, Line, Rectangle, FilledRectangle, Fill, Select, Grid };
    ToolButton(QWidget* parent, Kind kind, const QString& tooltip, QPoint place);
    const Kind Which;
    void SetLit(bool lit);
    bool Lit() const { return lit; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool lit = false;
};

// The map: draws the cells and hands its mouse events to the designer.
class LevelMapBox : public QWidget {
    Q_OBJECT
public:
    explicit LevelMapBox(QWidget* parent);

signals:
    void painting(QPainter& painter);
    void mouseDown(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseUp(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class DesignerWindow : public SkinnedDialog {
    Q_OBJECT
public:
    explicit DesignerWindow(GameState& g, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    // The level, the tool, the steps to take back, the clipboard and the hint.
    LevelDesign Design;

    LevelMapBox* levelMap;
    QLabel* cursorPicture;
    QLabel* levelMapSetLabel;
    QLabel* levelNumberLabel;
    QLabel* solveCountLabel;
    QLabel* winHintLabel;
    QLabel* hintDetailsLabel;  // "Show route" or the chests out of reach; a click shows them
    QLabel* readOnlyBadge;  // shown while the set is a built-in one
    PaintBox* selectMapSetButton;
    PaintBox* newButton;
    PaintBox* loadEditButton;
    PaintBox* copyButton;
    PaintBox* saveButton;
    PaintBox* playButton;
    PaintBox* doneButton;
    PaintBox* helpButton;
    PaintBox* clearButton;
    // The palette in its order: arrow, then the tiles 0 to 9.
    std::array<PalettePicture*, 11> Palette{};
    // The frame around the palette picture of the tile in hand.
    QWidget* tileHighlight;
    // The tool tray: the six drawing tools in their order, then the grid switch.
    std::array<ToolButton*, 7> ToolButtons{};
    // What the Copy button does now: "Copy", or "Paste" on a blank level.
    QLabel* copyCaption;
    // One line of news about the last action ("Changes have been saved"),
    // shown until the map changes; it asks for no click.
    QLabel* statusLabel;
    bool GridShown = false;

    // Operations of the designer.
    void DrawLevelMap();
    void OpenInitialLevel();
    void StartNewLevel();
    bool SaveChanges();
    bool ValidateLevel();

    // Button handlers.
    void selectMapSetClicked();
    void newClicked();
    void loadEditClicked();
    void copyClicked();
    void saveClicked();
    void playClicked();
    void doneClicked();
    void helpClicked();
    void clearClicked();
    void ChooseTool(const PalettePicture* picture);
    void ChooseDrawingTool(DrawingTool tool);
    void SwitchGrid();
    // The selection and the clipboard.
    void CutSelection();
    void CopySelection();
    void BeginPaste();
    void DropSelectionOrPaste();

    // Taking map changes back and doing them again.
    void Undo();
    void Redo();
    int UndoSteps() const { return Design.UndoSteps(); }
    int RedoSteps() const { return Design.RedoSteps(); }

    // The winnability hint of the level last saved.
    WinHintSearch::Outcome HintOutcome() const { return hintShown; }
    const WinHintSearch::Report& HintReport() const { return hintReport; }
    // The route that wins, step by step, or the chests that cannot be
    // reached, as the click on the hint's details shows them.
    QString HintDetailsText() const;
    void ShowHintDetails();
    // How a cell of an unknown kind is drawn on the map.
    static const QImage& UnknownTilePicture();
    // The text of the hint for an outcome of a search that may take the given time.
    static QString WinHintText(WinHintSearch::Outcome outcome,
                               std::chrono::milliseconds budget = std::chrono::milliseconds(4000));

signals:
    // Play saved the level and made it the game's level: whoever opened the
    // designer starts the test game once the designer has closed.
    void testGameRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeMapAndLabels();
    void MakePalette();
    void MakeButtons();
    bool Writable() const;
    // A change the set does not allow: the sound, and the badge that says why.
    void RefuseChange();
    void ShowLevelNumber();
    void ShowMapSetName();
    void ShowStatus(const QString& text);
    void ShowTools();
    void MakeToolTray();
    bool KeyShortcut(QKeyEvent* event);
    bool LoadShownLevel(int32_t number);
    void ShowBlankLevel();
    void ShowHint(WinHintSearch::Outcome outcome);
    void PaintHintMarks(QPainter& painter);
    bool AskToSave(bool& saveFailed);
    void Sound(SoundEffect effect);
    void Guarded(const std::function<void()>& action);

    void paintLevelMap(QPainter& painter);
    void levelMapMouseMove(QMouseEvent* event);
    void cursorMouseDown(QMouseEvent* event);
    void cursorMouseMove(QMouseEvent* event);
    void cursorMouseUp(QMouseEvent* event);
    void PlaceCursor(const QPoint& windowPoint);
    QPoint At1x(const QWidget* control, const QPointF& point) const;
    bool PaintAt(const QPoint& windowPoint);
    void onWinHintTimer();

    GameState& g;
    std::array<QImage, 10> tilePictures;
    WinHintSearch::Outcome hintShown = WinHintSearch::HintIdle;
    WinHintSearch::Report hintReport;
    QTimer winHintTimer;
    // The map when the status line last changed: a change of the map clears it.
    LevelGrid statusGrid{};
};

// The map set name as shown in a window: file names are UTF-8, and a name
// from an older file in the Western code page is shown in that.
QString MapSetNameText(const std::string& name);

// Opens the designer on the first level of the default map set, with a
// ladder in hand, the rectangle tool, the grid and a selection, and saves a
// picture of it: the project's documentation shows the designer with it.
bool SaveDesignerPicture(GameState& g, const QString& file);

}  // namespace vaskel

// The level designer: one level of one map set on a 28 x 16 map, painted
// with the mouse from a palette of eleven tools, with buttons to choose the
// map set, start, load, copy and paste, save, clear and test-play a level.
//
// Beyond painting, map changes can be taken back and done again (Ctrl+Z,
// Ctrl+Y), and after each save a search in the background tells whether the
// level can be won at all once the guards are left out.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "authoring/VaskelWinHint.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

// The tool that paints nothing.
constexpr uint8_t ToolArrow = 12;

// How many map changes the designer can take back.
constexpr int DesignerUndoSteps = 200;

struct DesignerState {
    std::string MapSetName;
    bool Painting = false;
    bool Erasing = false;
    int32_t LevelNumber = 0;
    int32_t LevelsInSet = 0;
    bool Modified = false;
    bool BlankLevel = false;
    uint8_t Tool = ToolArrow;
};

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

class DesignerWindow : public QDialog {
    Q_OBJECT
public:
    explicit DesignerWindow(GameState& g, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    LevelRecord EditedLevel;
    LevelRecord ClipboardLevel;
    DesignerState State;

    QLabel* backgroundPicture;
    LevelMapBox* levelMap;
    QLabel* cursorPicture;
    QLabel* levelMapSetLabel;
    QLabel* levelNumberLabel;
    QLabel* solveCountLabel;
    QLabel* winHintLabel;
    HoverButtons* buttons;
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

    // Operations of the designer.
    void DrawLevelMap();
    void OpenInitialLevel();
    void StartNewLevel();
    bool SaveChanges();
    void MarkModified();
    bool ValidateLevel();
    int32_t CountTiles(uint8_t tile, int rows) const;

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

    // Taking map changes back and doing them again.
    void Undo();
    void Redo();
    int UndoSteps() const { return static_cast<int>(undoSteps.size()); }
    int RedoSteps() const { return static_cast<int>(redoSteps.size()); }

    // The winnability hint of the level last saved.
    WinHintSearch::Outcome HintOutcome() const { return hintShown; }
    // The text of the hint for an outcome.
    static QString WinHintText(WinHintSearch::Outcome outcome);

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
    struct MapSnapshot {
        LevelGrid Grid;
        bool BlankLevel;
    };

    bool Writable() const;
    void ShowLevelNumber();
    void ShowMapSetName();
    bool LoadShownLevel();
    void ShowBlankLevel();
    void EmptyMap();
    void ForgetHistory();
    void RememberForUndo();
    void RestoreSnapshot(const MapSnapshot& snapshot);
    void LevelChanged();
    bool AskToSave(bool& saveFailed);
    void Sound(SoundEffect effect);
    void Notice(const std::string& text);
    void Guarded(const std::function<void()>& action);

    void paintLevelMap(QPainter& painter);
    void levelMapMouseMove(QMouseEvent* event);
    void cursorMouseDown(QMouseEvent* event);
    void cursorMouseMove(QMouseEvent* event);
    void cursorMouseUp(QMouseEvent* event);
    void PlaceCursor(const QPoint& windowPoint);
    bool PaintAt(const QPoint& windowPoint);
    void onWinHintTimer();

    GameState& g;
    std::array<QImage, 10> tilePictures;
    std::vector<MapSnapshot> undoSteps;
    std::vector<MapSnapshot> redoSteps;
    LevelGrid strokeStart{};
    bool strokeBlank = false;
    WinHintSearch winHint;
    WinHintSearch::Outcome hintShown = WinHintSearch::HintIdle;
    QTimer winHintTimer;
};

// Opens the designer on the first level of the default map set and saves a
// picture of it: the project's documentation shows the designer with it.
bool SaveDesignerPicture(GameState& g, const QString& file);

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// The game screen: a 640 x 480 picture composed once per tick of the frame
// timer, the seven buttons down its left edge, the keys, the sound and the
// music. Each tick runs the rules, carries out what they reported (sounds,
// cells, settings kept), draws the world as the tick left it, and then opens
// the windows the rules asked for (messages, the high score name and table).
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

class QScreen;

#include "global/VaskelGlobal.h"
#include "session/VaskelRequests.h"
#include "shell/VaskelDisplaySettings.h"
#include "shell/VaskelDraw.h"
#include "shell/VaskelFrameRate.h"
#include "shell/VaskelSound.h"
#include "ui/VaskelKeyMap.h"

namespace vaskel {

class PaintBox;

// The number of window coordinates per picture pixel the game screen will
// show its picture at on this screen, in this display mode.
qreal PictureScaleOnScreen(const QScreen* screen, bool fullScreen, const DisplaySettings& display);

// The window pixels of part (a rectangle of the window inside target, the
// place of the picture) showing the 16-bit picture enlarged to target: each
// screen pixel is the picture pixel under its centre.
QImage ScaledPart(const QImage& picture, const QRect& part, const QRect& target, qreal devicePixelRatio);

// Button k (1 to 7) covers (15, 60 k) to (50, 60 k + 34), both ends included.
bool IsOverButton(int k, int x, int y);

class GameScreen : public QWidget, public EventCarrier {
    Q_OBJECT
public:
    GameScreen(GameState& g, bool fullScreen, QWidget* parent = nullptr);
    ~GameScreen() override;

    // Shows the screen in its display mode.
    void ShowScreen();

    // The frame timer.
    QTimer frameTimer;
    QTimer midiPauseTimer;
    // The one-shot timers of what the Extras menu asked for: the designer's
    // test game (1000 ms), the resumed game and the end of the saved game
    // (500 ms each). Only the game screen starts them; tests may look.
    const QTimer& PlayLevelTimer() const { return playLevelTimer; }
    const QTimer& ResumeGameTimer() const { return resumeGameTimer; }
    const QTimer& SaveGameTimer() const { return saveGameTimer; }

    // Handlers, public so that tests can drive them.
    void onFrameTimer();
    void KeyDown(int qtKey, Qt::KeyboardModifiers modifiers);
    void KeyDown(const KeyPress& press);
    // A command that came from elsewhere than the keyboard (a gamepad).
    void GiveCommand(GameCommand n);
    void screenMouseDown(int x, int y);
    void screenMouseMove(int x, int y);
    void screenMouseUp(int x, int y);
    void UpdateHotButton(int x, int y);
    void ButtonAction(int k);

    // The seven buttons of the panel are drawn in the picture; for screen
    // readers each has an invisible box over it named by its command ("New
    // game", "Pause or resume"…). The boxes let the mouse through to the
    // screen, which answers the clicks itself.
    std::array<PaintBox*, 7> PanelButtons{};
    void onPlayLevelTimer();
    void onResumeGameTimer();
    void onSaveGameTimer();
    // Shows the Extras menu and returns when it has closed; what the menu
    // asked for starts after the delays of the timers above.
    void ShowExtras();

    bool FullScreenMode() const { return fullScreen; }
    bool Dragging() const { return dragging; }
    ScreenDrawing& Drawing() { return drawing; }
    const ScreenPictures& Pictures() const { return pictures; }
    MusicBox& Music() { return musicBox; }
    // True once the music folder's list has arrived: it is read beside the
    // game when the screen first shows, and play does not wait for it.
    bool MusicFolderListed() const { return musicListed; }
    SoundEffects& Effects() { return *effects; }

    // While set (the default), ticks run only while the program is the active
    // application; tests and the screenshot run clear it.
    bool TickOnlyWhenActive = true;

    // The size the picture is shown at. A window shows it at a whole scale
    // of the screen's pixels (it opens at the one the player chose last, or
    // the largest that fits the screen's work area, and snaps to whole scales
    // when resized); full screen shows it at whole steps, or filling the
    // screen in its 4:3 shape when the player asks. F9 steps the window
    // through its scales, and in full screen switches between whole steps
    // and fill. The choice is kept in the display settings.
    int WindowedScale() const { return windowScale; }
    // The window's scale as the player chose it: 0 for the largest that fits.
    int ChosenWindowScale() const { return display.WindowScale; }
    bool Fill() const { return display.Fill; }
    void SetFill(bool fill);
    // Shows the window at a whole scale (at most the largest that fits), or
    // with 0 at the largest that fits, and keeps the choice; in full screen
    // only keeps it for the window.
    void SetWindowedScale(int scale);
    void NextDisplaySize();
    // The whole scales a window can take on this screen: 1 up to this.
    int LargestWindowedScale() const;

    // Maps a point of the window to the pixels of the 640 x 480 picture.
    QPoint ToClient(const QPointF& windowPoint) const;
    // Where the 640 x 480 picture is shown in the window.
    QRect PictureRect() const;
    // The window pixels that show a rectangle of the picture.
    QRect ToWindow(const QRect& pictureRect) const;
    // The same with the picture's place worked out already.
    QRect ToWindow(const QRect& pictureRect, const QRect& target) const;

    // Carries out the events the rules left: sounds, cells and pictures,
    // music, speed and the settings kept at once, then the windows asked for.
    void CarryOut(GameState& g) override;

    // The windows the rules may ask for, public so that tests can open them.
    void ShowMessage(const std::string& text);
    void ShowNotice(const std::string& text);
    std::string AskHighScoreName(int place);
    void ShowHighScores();

signals:
    // The player left the game screen; it closes itself after this.
    void quitToIntro();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The picture's scale became known or changed: the dialogs follow it.
    void ScaleChanged();
    void MakePanelButtons();
    void PlacePanelButtons();
    void KeepDisplaySettings();
    // True over the corner of the window that resizes it.
    bool OverResizeCorner(const QPoint& windowPoint) const;
    void QuitToIntro();
    // The composed frame becomes visible: the window repaints what changed.
    void FlipFrame();
    void Guarded(const std::function<void()>& action);
    // Runs an action on the game, then carries out what it reported.
    void Act(const std::function<void()>& action);
    // The events but the windows, in order; the windows wait in line.
    void ApplyEvents();
    // The windows in line, one after the other. Ticks go on behind them; a
    // window asked for meanwhile joins the line.
    void ShowWaitingWindows();
    // A message joins the line of windows: a plain one, or an error report.
    void WaitWithText(const std::string& text, bool error);
    // The music folder's list has arrived: the songs are shuffled and the
    // music starts if it is on.
    void MusicFolderScanned(MusicFolderScan scan);
    // The game's place in the table, the name asked, the table kept and shown.
    void EnterHighScoreWindow(const GameEvent& event);
    bool CanQuit() const;

    GameState& g;
    bool fullScreen;
    QTimer playLevelTimer;
    QTimer resumeGameTimer;
    QTimer saveGameTimer;
    ProgramFolderMapSets folderLevels;
    // Windows asked for, and what failed to be kept (shown as errors).
    struct WaitingWindow {
        GameEvent Event;
        bool Error = false;
    };
    std::deque<WaitingWindow> waitingWindows;
    bool showingWindows = false;
    ScreenPictures pictures;
    ScreenDrawing drawing;
    SoundEffects* effects;
    std::unique_ptr<SdlMusicPlayer> musicPlayer;
    MusicBox musicBox;
    // Shuffles the music list when it arrives, drawn from the game's numbers
    // once when the screen shows, so that a list arriving during play takes
    // nothing from the numbers the rules draw.
    std::mt19937 musicRandom;
    bool musicListed = false;

    bool shown = false;
    bool quitting = false;
    bool dragging = false;
    QPoint dragStart;
    QPoint dragWindowStart;
    // A resize by the window's bottom right corner, snapping to whole scales.
    bool resizing = false;
    DisplaySettings display;
    int windowScale = 1;
    bool snapping = false;
    int errorDepth = 0;

    QElapsedTimer fpsClock;
    FrameRateMeter fpsMeter;
};

}  // namespace vaskel

// The game screen: a 640 x 480 picture composed once per tick of the frame
// timer, the seven buttons down its left edge, the keys, the sound and the
// music. The rules reach it through GameView.
#pragma once

#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "global/VaskelGlobal.h"
#include "shell/VaskelDraw.h"
#include "shell/VaskelFrameRate.h"
#include "shell/VaskelKeyMap.h"
#include "shell/VaskelSound.h"

namespace vaskel {

// Button k (1 to 7) covers (15, 60 k) to (50, 60 k + 34), both ends included.
bool IsOverButton(int k, int x, int y);

class TfrmMain : public QWidget, public GameView {
    Q_OBJECT
public:
    TfrmMain(GameState& g, bool fullScreen, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Shows the screen in its display mode.
    void ShowScreen();

    // The frame timer and the one-shot timers other windows start.
    QTimer DXTimer;
    QTimer tmrPlayLevel;
    QTimer tmrResumeGame;
    QTimer tmrSaveGame;
    QTimer tmrMidiPause;

    // Handlers, public so that tests can drive them.
    void DXTimerTimer();
    void FormKeyDown(int qtKey, Qt::KeyboardModifiers modifiers);
    void FormKeyDown(const KeyPress& press);
    // A command that came from elsewhere than the keyboard (a gamepad).
    void FormGameCommand(GameCommand n);
    void DXDrawMouseDown(int x, int y);
    void DXDrawMouseMove(int x, int y);
    void DXDrawMouseUp(int x, int y);
    void UpdateHotButton(int x, int y);
    void ButtonAction(int k);
    void tmrPlayLevelTimer();
    void tmrResumeGameTimer();
    void tmrSaveGameTimer();
    // Shows the Extras menu and returns when it has closed.
    void ShowExtras();

    bool FullScreenMode() const { return fullScreen; }
    bool Dragging() const { return dragging; }
    ScreenDrawing& Drawing() { return drawing; }
    const ScreenPictures& Pictures() const { return pictures; }
    MusicBox& Music() { return musicBox; }
    SoundEffects& Effects() { return *effects; }

    // While set (the default), ticks run only while the program is the active
    // application; tests and the screenshot run clear it.
    bool TickOnlyWhenActive = true;

    // Maps a point of the window to the pixels of the 640 x 480 picture.
    QPoint ToClient(const QPointF& windowPoint) const;
    // Where the 640 x 480 picture is shown in the window.
    QRect PictureRect() const;
    // The window pixels that show a rectangle of the picture.
    QRect ToWindow(const QRect& pictureRect) const;

    // GameView
    void DrawTile(int row, int col) override;
    void RedrawBackground() override;
    void RedrawPlayField() override;
    void PlaySound(SoundEffect effect) override;
    void ShowMessage(const std::string& text) override;
    void ShowNotice(const std::string& text) override;
    std::string AskHighScoreName(int place) override;
    void ShowHighScores() override;
    void StartMusic() override;
    void StopMusic() override;
    void SetFrameInterval(int milliseconds) override;
    void CopyBackgroundToFrame() override;
    void DrawWipe() override;
    void PresentFrame() override;
    void DrawOpenHoles() override;
    void DrawFigures() override;
    void DrawPanel() override;
    void FlipFrame() override;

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

private:
    void QuitToIntro();
    void Guarded(const std::function<void()>& action);
    bool CanQuit() const;

    GameState& g;
    bool fullScreen;
    ScreenPictures pictures;
    ScreenDrawing drawing;
    SoundEffects* effects;
    std::unique_ptr<SdlMusicPlayer> musicPlayer;
    MusicBox musicBox;

    bool shown = false;
    bool quitting = false;
    bool dragging = false;
    QPoint dragStart;
    int errorDepth = 0;

    QElapsedTimer fpsClock;
    FrameRateMeter fpsMeter;
};

}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "shell/VaskelGameScreen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include "dialogs/VaskelNotice.h"
#include "dialogs/VaskelHighScores.h"
#include "dialogs/VaskelNameEntry.h"
#include "shell/VaskelExtras.h"
#include "shell/VaskelGameFolder.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelKeyMap.h"
#include "ui/VaskelScale.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

bool IsOverButton(int k, int x, int y) {
    return x >= 15 && x <= 15 + 35 && y >= 60 * k && y <= 60 * k + 34;
}

namespace {

QScreen* ScreenOf(const QWidget* widget) {
    QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// The whole scale a window opens at: the one the player chose last while it
// fits the screen's work area, else the largest that fits.
int OpeningScale(const QScreen* screen, const DisplaySettings& display) {
    if (screen == nullptr) {
        return 1;
    }
    const int fits = WholeScaleThatFits(screen->availableGeometry().size(), screen->devicePixelRatio());
    return display.WindowScale > 0 ? std::min(display.WindowScale, fits) : fits;
}

}  // namespace

qreal PictureScaleOnScreen(const QScreen* screen, bool fullScreen, const DisplaySettings& display) {
    if (screen == nullptr) {
        return 1.0;
    }
    if (fullScreen) {
        return FullScreenPictureRect(screen->geometry().size(), screen->devicePixelRatio(), display.Fill).width() /
               qreal(PictureWidth);
    }
    return WindowSizeAtScale(OpeningScale(screen, display), screen->devicePixelRatio()).width() / qreal(PictureWidth);
}

GameScreen::GameScreen(GameState& g_, bool fullScreen_, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      g(g_),
      fullScreen(fullScreen_),
      folderLevels(g_),
      drawing(g_, pictures),
      effects(&GameSoundEffects()),
      musicPlayer(std::make_unique<SdlMusicPlayer>([this](bool successful) {
          Guarded([this, successful]() { musicBox.PlayerFinished(successful); });
      })),
      musicBox(*musicPlayer, [this]() { midiPauseTimer.start(); }) {
    setObjectName(QStringLiteral("gameScreen"));
    setWindowTitle(QStringLiteral("Vaskel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    resize(ScreenWidth, ScreenHeight);
    display = ReadDisplaySettings(CurrentDisplaySettingsFile());
    MakePanelButtons();

    // A new random sequence each time the game screen opens.
    g.Random.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    pictures.Load();
    InitGameScreen(g);
    g.Carrier = this;
    g.Levels = &folderLevels;
    SetGameScreenWindow(this);

    frameTimer.setTimerType(Qt::PreciseTimer);
    frameTimer.setInterval(20);
    connect(&frameTimer, &QTimer::timeout, this, &GameScreen::onFrameTimer);

    playLevelTimer.setSingleShot(true);
    playLevelTimer.setInterval(1000);
    connect(&playLevelTimer, &QTimer::timeout, this, &GameScreen::onPlayLevelTimer);
    resumeGameTimer.setSingleShot(true);
    resumeGameTimer.setInterval(500);
    connect(&resumeGameTimer, &QTimer::timeout, this, &GameScreen::onResumeGameTimer);
    saveGameTimer.setSingleShot(true);
    saveGameTimer.setInterval(500);
    connect(&saveGameTimer, &QTimer::timeout, this, &GameScreen::onSaveGameTimer);
    midiPauseTimer.setSingleShot(true);
    midiPauseTimer.setTimerType(Qt::PreciseTimer);  // the pause between songs is heard
    midiPauseTimer.setInterval(1500);
    connect(&midiPauseTimer, &QTimer::timeout, this,
            [this]() { Guarded([this]() { musicBox.PauseTimerFired(); }); });

    fpsClock.start();
    frameTimer.start();
}

GameScreen::~GameScreen() {
    frameTimer.stop();
    midiPauseTimer.stop();
    musicPlayer->Stop();
    ClearHoles(g);
    if (g.Carrier == this) {
        g.Carrier = nullptr;
    }
    if (g.Levels == &folderLevels) {
        g.Levels = nullptr;
    }
}

void GameScreen::ShowScreen() {
    if (fullScreen) {
        // The window covers the whole display by itself, on top of the rest,
        // so that the picture fills the screen with or without a window
        // manager to obey the full-screen request.
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            setGeometry(screen->geometry());
        }
        showFullScreen();
    } else {
        const qreal ratio = devicePixelRatioF();
        setMinimumSize(WindowSizeAtScale(1, ratio));
        windowScale = OpeningScale(ScreenOf(this), display);
        snapping = true;  // opening at a whole scale is no choice of the player's
        resize(WindowSizeAtScale(windowScale, ratio));
        snapping = false;
        CenterOnScreen(this);
        show();
    }
    ScaleChanged();
    raise();
    activateWindow();
    setFocus();
}

void GameScreen::Guarded(const std::function<void()>& action) {
    QString text;
    try {
        action();
        return;
    } catch (const std::exception& error) {
        text = QString::fromLocal8Bit(error.what());
    }
    // Ticks wait while the report is up, so that a failure that repeats
    // every tick shows one box and not a pile of them.
    ++errorDepth;
    ShowErrorMessage(this, text);
    --errorDepth;
}

void GameScreen::Act(const std::function<void()>& action) {
    Guarded([this, &action]() {
        action();
        ApplyEvents();
    });
    ShowWaitingWindows();
}

// ---------------------------------------------------------------------------
// Showing and closing

void GameScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown) {
        return;
    }
    shown = true;
    if (!fullScreen) {
        ShapeWindow(this);
    }
    // The music folder is listed beside the game: a folder of thousands of
    // songs, or one on a slow disk, does not hold up the first frame or the
    // start of play. The music starts when the list arrives.
    musicRandom.seed(static_cast<std::mt19937::result_type>(g.Random()));
    QPointer<GameScreen> screen(this);
    ScanMusicFolderLater(MusicFolder(g.ProgramFolder), [screen](MusicFolderScan scan) {
        if (screen) {
            screen->MusicFolderScanned(std::move(scan));
        }
    });
    Guarded([this]() {
        if (!g.Options.MusicOn) {
            musicBox.StopMusic();
        }
        drawing.RedrawBackground();
        drawing.CopyBackground = true;
    });
    // The first frame is shown at once, not a timer interval later. Before a
    // game starts there is nothing for the rules to do; it is only drawn.
    QTimer::singleShot(0, this, [this]() {
        if (isVisible() && !quitting && errorDepth == 0 && g.Game.Status == GameStatus::None && drawing.CopyBackground) {
            drawing.MusicName = musicBox.NextSongName();
            Guarded([this]() {
                drawing.DrawFrame();
                FlipFrame();
            });
        }
    });
    if (g.KeyBindingsReset) {
        // Said once, when the player first sees the keys fail to do what he set.
        g.KeyBindingsReset = false;
        QTimer::singleShot(0, this, [this]() { ShowNotice(KeyBindingsResetText); });
    }
}

void GameScreen::MusicFolderScanned(MusicFolderScan scan) {
    if (quitting) {
        return;
    }
    Guarded([this, &scan]() {
        const std::string refused = musicBox.TakeMusicList(std::move(scan), musicRandom);
        musicListed = true;
        if (!refused.empty()) {
            WaitWithText(refused, false);
        }
        if (g.Options.MusicOn) {
            musicBox.StartMusic();
        }
    });
    ShowWaitingWindows();
}

bool GameScreen::CanQuit() const {
    return g.Game.Status == GameStatus::None || g.Game.Status == GameStatus::GameOver;
}

void GameScreen::QuitToIntro() {
    quitting = true;
    frameTimer.stop();
    emit quitToIntro();
    close();
}

void GameScreen::closeEvent(QCloseEvent* event) {
    if (quitting) {
        event->accept();
        return;
    }
    // The window manager's close is answered as the quit button: back to the
    // intro where quitting is allowed, refused while a game runs.
    if (CanQuit()) {
        Act([this]() { PlaySoundEffect(g, SoundButtonClick); });
        quitting = true;
        frameTimer.stop();
        emit quitToIntro();
        event->accept();
    } else {
        Act([this]() { PlaySoundEffect(g, SoundIllegalAction); });
        event->ignore();
    }
}

// ---------------------------------------------------------------------------
// The picture

QRect GameScreen::PictureRect() const {
    // The whole window, keeping the picture's shape: whole-number steps of
    // the device pixels where the picture fits (a window is sized to one of
    // them), or in full screen with fill the largest 4:3 size; black borders
    // around it.
    return FullScreenPictureRect(size(), devicePixelRatioF(), fullScreen && display.Fill);
}

QPoint GameScreen::ToClient(const QPointF& windowPoint) const {
    const QRect target = PictureRect();
    if (target.width() <= 0 || target.height() <= 0) {
        return QPoint(-1, -1);
    }
    const qreal x = (windowPoint.x() - target.left()) * ScreenWidth / target.width();
    const qreal y = (windowPoint.y() - target.top()) * ScreenHeight / target.height();
    return QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

QRect GameScreen::ToWindow(const QRect& pictureRect) const {
    return ToWindow(pictureRect, PictureRect());
}

QRect GameScreen::ToWindow(const QRect& pictureRect, const QRect& target) const {
    if (target.size() == QSize(ScreenWidth, ScreenHeight)) {
        return pictureRect.translated(target.topLeft());
    }
    // Scaled: the window pixels the rectangle's pixels fall on, and one more
    // around them for the rounding.
    const qreal sx = qreal(target.width()) / ScreenWidth;
    const qreal sy = qreal(target.height()) / ScreenHeight;
    const int left = static_cast<int>(std::floor(target.left() + pictureRect.left() * sx)) - 1;
    const int top = static_cast<int>(std::floor(target.top() + pictureRect.top() * sy)) - 1;
    const int right = static_cast<int>(std::ceil(target.left() + (pictureRect.right() + 1) * sx)) + 1;
    const int bottom = static_cast<int>(std::ceil(target.top() + (pictureRect.bottom() + 1) * sy)) + 1;
    return QRect(QPoint(left, top), QPoint(right, bottom)) & rect();
}

void GameScreen::paintEvent(QPaintEvent* event) {
    // Only the rectangles that changed come here in a tick; the toolkit
    // converts their 16-bit pixels into the window's picture as it paints.
    QPainter painter(this);
    const QRect target = PictureRect();
    if (target.size() == QSize(ScreenWidth, ScreenHeight)) {
        for (const QRect& r : event->region()) {
            const QRect inside = r & target;
            if (!inside.isEmpty()) {
                painter.drawImage(inside.topLeft(), drawing.Shown, inside.translated(-target.topLeft()));
            }
        }
        if (target != rect()) {
            painter.setClipRegion(event->region() - QRegion(target));
            painter.fillRect(rect(), Qt::black);
        }
        return;
    }
    if (target != rect()) {
        painter.setClipRegion(event->region() - QRegion(target));
        painter.fillRect(rect(), Qt::black);
        painter.setClipRegion(event->region());
    }
    // Nearest pixel scaling: the picture stays sharp on dense displays. Each
    // changed rectangle alone is scaled, each screen pixel showing the
    // picture pixel under its centre, so that a rectangle repainted alone
    // shows exactly what a repaint of the whole window shows.
    const qreal ratio = devicePixelRatioF();
    for (const QRect& r : event->region()) {
        const QRect inside = r & target;
        if (!inside.isEmpty()) {
            painter.drawImage(inside.topLeft(), ScaledPart(drawing.Shown, inside, target, ratio));
        }
    }
}

QImage ScaledPart(const QImage& picture, const QRect& part, const QRect& target, qreal devicePixelRatio) {
    // The 16-bit colours as the toolkit itself turns them into 32 bits,
    // worked out once.
    static const std::vector<QRgb> Colours = []() {
        QImage all(256, 256, QImage::Format_RGB16);
        for (int y = 0; y < 256; ++y) {
            auto* line = reinterpret_cast<quint16*>(all.scanLine(y));
            for (int x = 0; x < 256; ++x) {
                line[x] = static_cast<quint16>(y * 256 + x);
            }
        }
        const QImage wide = all.convertToFormat(QImage::Format_RGB32);
        std::vector<QRgb> colours(65536);
        for (int y = 0; y < 256; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(wide.constScanLine(y));
            std::copy(line, line + 256, colours.begin() + y * 256);
        }
        return colours;
    }();
    if (picture.format() != QImage::Format_RGB16) {
        return ScaledPart(picture.convertToFormat(QImage::Format_RGB16), part, target, devicePixelRatio);
    }
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int w = qRound(part.width() * ratio);
    const int h = qRound(part.height() * ratio);
    QImage scaled(w, h, QImage::Format_RGB32);
    scaled.setDevicePixelRatio(ratio);
    // In whole screen pixels, so that no rounding of fractions moves an
    // edge: the centre of screen pixel x, (2x + 1) / 2, over the screen
    // pixels per picture pixel.
    const long across = qRound(target.width() * ratio);
    const long down = qRound(target.height() * ratio);
    const long left = qRound((part.left() - target.left()) * ratio);
    const long top = qRound((part.top() - target.top()) * ratio);
    std::vector<int> columns(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        const long column = (2 * (left + x) + 1) * picture.width() / (2 * across);
        columns[static_cast<size_t>(x)] = static_cast<int>(std::clamp(column, 0L, long(picture.width() - 1)));
    }
    // Enlarged, several window lines show the same picture line: it is
    // converted once and copied to the others.
    int lastRow = -1;
    const QRgb* lastLine = nullptr;
    for (int y = 0; y < h; ++y) {
        const long line = (2 * (top + y) + 1) * picture.height() / (2 * down);
        const int row = static_cast<int>(std::clamp(line, 0L, long(picture.height() - 1)));
        auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        if (row == lastRow) {
            std::memcpy(to, lastLine, static_cast<size_t>(w) * sizeof(QRgb));
            continue;
        }
        const auto* from = reinterpret_cast<const quint16*>(picture.constScanLine(row));
        for (int x = 0; x < w; ++x) {
            to[x] = Colours[from[columns[static_cast<size_t>(x)]]];
        }
        lastRow = row;
        lastLine = to;
    }
    return scaled;
}

// ---------------------------------------------------------------------------
// The size of the picture

int GameScreen::LargestWindowedScale() const {
    const QScreen* screen = ScreenOf(this);
    return screen != nullptr ? WholeScaleThatFits(screen->availableGeometry().size(), devicePixelRatioF()) : 1;
}

void GameScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!fullScreen && isVisible()) {
        // A window resized by the player snaps to the whole scale that fits
        // the size he gave it.
        const qreal ratio = devicePixelRatioF();
        const int scale = WholeScaleThatFits(size(), ratio);
        const QSize snapped = WindowSizeAtScale(scale, ratio);
        if (size() != snapped) {
            resize(snapped);
            return;  // the snapped size comes back as a resize of its own
        }
        ShapeWindow(this);
        if (scale != windowScale) {
            windowScale = scale;
            if (!snapping) {
                display.WindowScale = scale;
                KeepDisplaySettings();
            }
        }
    }
    ScaleChanged();
    update();
}

void GameScreen::ScaleChanged() {
    SetWindowScale(qreal(PictureRect().width()) / ScreenWidth);
    PlacePanelButtons();
}

namespace {

// What each of the panel's buttons does, from the top.
const char* const PanelCommands[7] = {"New game",        "Pause or resume", "End game", "Music on or off",
                                      "Sound on or off", "Extras",          "Quit to the intro screen"};
const char* const PanelButtonNames[7] = {"newGameButton", "pauseButton",  "endGameButton", "musicButton",
                                         "soundButton",   "extrasButton", "quitButton"};

}  // namespace

void GameScreen::MakePanelButtons() {
    for (size_t i = 0; i < PanelButtons.size(); ++i) {
        auto* box = new PaintBox(this);
        box->setObjectName(QLatin1String(PanelButtonNames[i]));
        box->setAccessibleName(QLatin1String(PanelCommands[i]));
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        PanelButtons[i] = box;
    }
    PlacePanelButtons();
}

void GameScreen::PlacePanelButtons() {
    const QRect target = PictureRect();
    const qreal scale = qreal(target.width()) / ScreenWidth;
    for (size_t i = 0; i < PanelButtons.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        // The place IsOverButton answers for, edges included.
        PanelButtons[i]->setGeometry(ScaledRect(QRect(15, 60 * k, 36, 35), scale).translated(target.topLeft()));
    }
}

void GameScreen::KeepDisplaySettings() {
    Guarded([this]() { WriteDisplaySettings(CurrentDisplaySettingsFile(), display); });
}

void GameScreen::SetFill(bool fill) {
    if (display.Fill == fill) {
        return;
    }
    display.Fill = fill;
    KeepDisplaySettings();
    ScaleChanged();
    update();
}

void GameScreen::SetWindowedScale(int chosen) {
    const int largest = LargestWindowedScale();
    const int scale = chosen <= 0 ? largest : std::clamp(chosen, 1, largest);
    display.WindowScale = chosen <= 0 ? 0 : scale;
    KeepDisplaySettings();
    if (fullScreen) {
        return;  // the window takes it when windowed play comes next
    }
    snapping = true;
    windowScale = scale;
    const QPoint centre = geometry().center();
    resize(WindowSizeAtScale(scale, devicePixelRatioF()));
    // The window grows and shrinks about its centre, kept on the screen.
    QRect place(QPoint(0, 0), size());
    place.moveCenter(centre);
    if (const QScreen* screen = ScreenOf(this)) {
        const QRect area = screen->availableGeometry();
        place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() + 1 - place.width())));
        place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() + 1 - place.height())));
    }
    move(place.topLeft());
    snapping = false;
    ShapeWindow(this);
    ScaleChanged();
    update();
}

void GameScreen::NextDisplaySize() {
    if (fullScreen) {
        SetFill(!display.Fill);
        return;
    }
    SetWindowedScale(windowScale >= LargestWindowedScale() ? 1 : windowScale + 1);
}

bool GameScreen::OverResizeCorner(const QPoint& windowPoint) const {
    constexpr int Corner = 24;
    return !fullScreen && windowPoint.x() >= width() - Corner && windowPoint.y() >= height() - Corner &&
           rect().contains(windowPoint);
}

// ---------------------------------------------------------------------------
// The frame loop

void GameScreen::onFrameTimer() {
    if (!isVisible() || quitting || errorDepth > 0) {
        return;
    }
    if (TickOnlyWhenActive && QGuiApplication::applicationState() != Qt::ApplicationActive) {
        return;  // the game stands still while another program is active
    }
    if (fpsMeter.Tick(fpsClock.elapsed())) {
        drawing.Fps = fpsMeter.Rate();
    }
    drawing.MusicName = musicBox.NextSongName();
    Guarded([this]() {
        RunFrameTick(g);
        ApplyEvents();
        drawing.DrawFrame();
        FlipFrame();
    });
    // The windows the tick asked for open over the frame it drew.
    ShowWaitingWindows();
}

void GameScreen::onPlayLevelTimer() {
    playLevelTimer.stop();
    Act([this]() { PlayDesignerLevel(g); });
}

void GameScreen::onResumeGameTimer() {
    resumeGameTimer.stop();
    Act([this]() { ResumeGame(g); });
}

void GameScreen::onSaveGameTimer() {
    saveGameTimer.stop();
    // The saved game may have ended on its own meanwhile; it ends only once.
    Act([this]() {
        if (g.Game.Status != GameStatus::None && g.Game.Status != GameStatus::GameOver) {
            EndGame(g);
        }
    });
}

void GameScreen::ShowExtras() {
    ExtrasMenu menu(g, *this);
    connect(&menu, &ExtrasMenu::resumeGameRequested, this, [this]() { resumeGameTimer.start(); });
    connect(&menu, &ExtrasMenu::saveGameRequested, this, [this]() { saveGameTimer.start(); });
    connect(&menu, &ExtrasMenu::testGameRequested, this, [this]() { playLevelTimer.start(); });
    menu.exec();
}

// ---------------------------------------------------------------------------
// Keys

bool GameScreen::event(QEvent* e) {
    // Tab is a game key here, not a move of the focus.
    if (e->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QWidget::event(e);
}

void GameScreen::keyPressEvent(QKeyEvent* e) {
    KeyDown(TranslateKeyEvent(*e));
    e->accept();
}

void GameScreen::KeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    KeyDown(TranslateKey(qtKey, modifiers));
}

namespace {

// F9, unless the player gave it to one of the game's commands or made it the
// new-game key: the next size of the picture.
constexpr uint16_t DisplaySizeKey = 120;
// F10 opens the Extras menu, as its button does, unless the player gave it
// to one of the game's commands or made it the new-game key.
constexpr uint16_t ExtrasKey = 121;

bool NoGameRunning(const GameState& g) {
    return g.Game.Status == GameStatus::None || g.Game.Status == GameStatus::GameOver;
}

}  // namespace

void GameScreen::KeyDown(const KeyPress& press) {
    const GameCommand n = KeyToCommand(g, press.ShiftState, press.KeyCode);
    // While no game runs, the new-game key (F2 unless the player chose
    // another) begins one, as the new game button does; in a game it is a
    // key without a command. A command on the same key (which only a
    // hand-edited or damaged file can give) comes first.
    const bool newGameKey = n == cmdNone && IsNewGameKey(g, press.ShiftState, press.KeyCode);
    if (newGameKey && NoGameRunning(g)) {
        ButtonAction(1);
        return;
    }
    if (!newGameKey && n == cmdNone && press.ShiftState == 0 && press.KeyCode == DisplaySizeKey) {
        NextDisplaySize();
        return;
    }
    if (!newGameKey && n == cmdNone && press.ShiftState == 0 && press.KeyCode == ExtrasKey) {
        ButtonAction(6);
        return;
    }
    Act([this, n]() { HandleGameCommand(g, n); });
}

void GameScreen::GiveCommand(GameCommand n) {
    // A controller's Start pauses a game, and begins one while none runs.
    if (n == cmdPause && NoGameRunning(g)) {
        ButtonAction(1);
        return;
    }
    Act([this, n]() { HandleGameCommand(g, n); });
}

// ---------------------------------------------------------------------------
// Mouse and the seven buttons

void GameScreen::mousePressEvent(QMouseEvent* e) {
    const QPoint windowPoint = e->position().toPoint();
    if (e->button() == Qt::LeftButton && OverResizeCorner(windowPoint)) {
        resizing = true;
        return;
    }
    const QPoint p = ToClient(e->position());
    screenMouseDown(p.x(), p.y());
    dragWindowStart = windowPoint;
}

void GameScreen::mouseMoveEvent(QMouseEvent* e) {
    const QPoint windowPoint = e->position().toPoint();
    if (resizing) {
        // The window takes the largest whole scale that fits inside the
        // pointer; the snap happens as it resizes.
        resize(windowPoint.x() + 1, windowPoint.y() + 1);
        return;
    }
    const QPoint p = ToClient(e->position());
    if (dragging) {
        // The point pressed stays under the pointer, to the window's pixel.
        move(pos() + windowPoint - dragWindowStart);
        UpdateHotButton(p.x(), p.y());
        return;
    }
    screenMouseMove(p.x(), p.y());
    if (!fullScreen && g.Game.HotButton == 0 && OverResizeCorner(windowPoint)) {
        setCursor(Qt::SizeFDiagCursor);
    }
}

void GameScreen::mouseReleaseEvent(QMouseEvent* e) {
    if (resizing) {
        resizing = false;
        return;
    }
    const QPoint p = ToClient(e->position());
    screenMouseUp(p.x(), p.y());
}

void GameScreen::screenMouseDown(int x, int y) {
    dragging = !fullScreen;
    dragStart = QPoint(x, y);
}

void GameScreen::screenMouseMove(int x, int y) {
    if (dragging) {
        // The point pressed stays under the pointer: picture pixels are
        // window pixels times the scale.
        const qreal scale = qreal(PictureRect().width()) / ScreenWidth;
        move(pos() + QPoint(qRound((x - dragStart.x()) * scale), qRound((y - dragStart.y()) * scale)));
    }
    UpdateHotButton(x, y);
}

void GameScreen::screenMouseUp(int x, int y) {
    dragging = false;
    for (int k = 1; k <= 7; ++k) {
        if (IsOverButton(k, x, y)) {
            ButtonAction(k);
            return;
        }
    }
}

void GameScreen::UpdateHotButton(int x, int y) {
    g.Game.HotButton = 0;
    for (int k = 1; k <= 7; ++k) {
        if (IsOverButton(k, x, y)) {
            g.Game.HotButton = static_cast<uint8_t>(k);
            break;
        }
    }
    setCursor(g.Game.HotButton != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void GameScreen::ButtonAction(int k) {
    Act([this, k]() {
        const GameStatus status = g.Game.Status;
        const bool noGame = status == GameStatus::None || status == GameStatus::GameOver;
        switch (k) {
            case 1:  // new game
                if (noGame) {
                    PlaySoundEffect(g, SoundButtonClick);
                    NewGame(g);
                } else {
                    PlaySoundEffect(g, SoundIllegalAction);
                }
                break;
            case 2:  // pause and resume
                TogglePause(g, true);
                break;
            case 3:  // end game
                if (!noGame) {
                    PlaySoundEffect(g, SoundButtonClick);
                    EndGame(g);
                } else {
                    PlaySoundEffect(g, SoundIllegalAction);
                }
                break;
            case 4:
                ToggleMusic(g);
                break;
            case 5:
                ToggleSound(g);
                break;
            case 6: {  // the Extras menu, over a paused game
                PlaySoundEffect(g, SoundButtonClick);
                ApplyEvents();  // the click is heard as the menu opens
                const bool paused = PauseForWindow(g);
                ShowExtras();
                EndWindowPause(g, paused);
                break;
            }
            case 7:  // quit to the intro screen
                if (noGame) {
                    PlaySoundEffect(g, SoundButtonClick);
                    ApplyEvents();
                    QuitToIntro();
                } else {
                    PlaySoundEffect(g, SoundIllegalAction);
                }
                break;
            default:
                break;
        }
    });
}

// ---------------------------------------------------------------------------
// What the rules reported

void GameScreen::CarryOut(GameState&) {
    ApplyEvents();
    ShowWaitingWindows();
}

void GameScreen::ApplyEvents() {
    // Taken first: carrying out an event never adds to the list being read.
    std::vector<GameEvent> events;
    events.swap(g.Events);
    for (GameEvent& event : events) {
        try {
            switch (event.Kind) {
                case GameEventKind::Sound:
                    effects->Play(event.Effect);
                    break;
                case GameEventKind::CellChanged:
                    drawing.DrawTile(drawing.FrameBitmap, event.Row, event.Col);
                    break;
                case GameEventKind::PlayFieldChanged:
                    drawing.RedrawPlayField();
                    break;
                case GameEventKind::BackgroundChanged:
                    drawing.RedrawBackground();
                    break;
                case GameEventKind::MusicSwitched:
                    if (g.Options.MusicOn) {
                        musicBox.StartMusic();
                    } else {
                        musicBox.StopMusic();
                    }
                    break;
                case GameEventKind::SpeedChanged:
                    frameTimer.setInterval(event.Number);
                    break;
                case GameEventKind::OptionsChanged:
                    KeepOptions(g, event);
                    break;
                case GameEventKind::LevelSolved:
                    try {
                        KeepSolvedLevel(g, event);
                    } catch (const FileError& error) {
                        // Said as a plain message: the game goes on.
                        WaitWithText(error.what(), false);
                    }
                    break;
                case GameEventKind::HeroCaught:
                case GameEventKind::LevelWon:
                case GameEventKind::TreasureTaken:
                case GameEventKind::GuardTrapped:
                case GameEventKind::GuardKilled:
                    break;  // answered by the session within the tick
                case GameEventKind::Notice:
                case GameEventKind::Message:
                case GameEventKind::HighScoreEarned:
                case GameEventKind::HighScoresAsked:
                    waitingWindows.push_back({std::move(event), false});
                    break;
            }
        } catch (const std::exception& error) {
            WaitWithText(error.what(), true);
        }
    }
    // The list keeps its room for the next tick.
    events.clear();
    if (g.Events.empty()) {
        g.Events.swap(events);
    }
}

void GameScreen::WaitWithText(const std::string& text, bool error) {
    GameEvent message;
    message.Kind = GameEventKind::Message;
    message.Text = text;
    waitingWindows.push_back({std::move(message), error});
}

void GameScreen::ShowWaitingWindows() {
    if (showingWindows) {
        return;  // the window up now is one of the line; the rest follow it
    }
    showingWindows = true;
    while (!waitingWindows.empty()) {
        const WaitingWindow window = std::move(waitingWindows.front());
        waitingWindows.pop_front();
        if (window.Error) {
            ++errorDepth;
            ShowErrorMessage(this, QString::fromLocal8Bit(window.Event.Text.c_str()));
            --errorDepth;
            continue;
        }
        Guarded([this, &window]() {
            switch (window.Event.Kind) {
                case GameEventKind::Notice:
                    ShowNotice(window.Event.Text);
                    break;
                case GameEventKind::Message:
                    ShowMessage(window.Event.Text);
                    break;
                case GameEventKind::HighScoreEarned:
                    EnterHighScoreWindow(window.Event);
                    break;
                case GameEventKind::HighScoresAsked: {
                    // Over a paused game the table leaves the pause as it was.
                    const bool paused = PauseForWindow(g);
                    ShowHighScores();
                    EndWindowPause(g, paused);
                    break;
                }
                default:
                    break;
            }
        });
    }
    showingWindows = false;
}

void GameScreen::EnterHighScoreWindow(const GameEvent& event) {
    const int place = EnterHighScore(g, event);
    if (place == 0) {
        return;
    }
    g.NewHighScoreName = AskHighScoreName(place);
    NameHighScore(g, place, g.NewHighScoreName);
    ShowHighScores();
}

void GameScreen::ShowMessage(const std::string& text) {
    ShowPlainMessage(this, QString::fromLatin1(text.c_str()));
}

void GameScreen::ShowNotice(const std::string& text) {
    if (Unattended()) {
        ShowPlainMessage(this, QString::fromLatin1(text.c_str()));
        return;
    }
    ShowNoticeWindow(QString::fromLatin1(text.c_str()), this);
}

std::string GameScreen::AskHighScoreName(int) {
    if (Unattended()) {
        return g.NewHighScoreName;
    }
    NameEntryWindow dialog(g, this);
    dialog.exec();
    return g.NewHighScoreName;
}

void GameScreen::ShowHighScores() {
    if (Unattended()) {
        return;
    }
    HighScoresWindow dialog(g, this);
    dialog.exec();
}

void GameScreen::FlipFrame() {
    const DamageList& changed = drawing.FinishFrame();
    if (changed.Empty()) {
        return;
    }
    // The changed places are painted and sent to the display now, in the
    // tick, as one region: a later repaint would cost the event loop another
    // turn each tick.
    const QRect target = PictureRect();
    QRegion region;
    for (const QRect& r : changed) {
        region += ToWindow(r, target);
    }
    repaint(region);
}

}  // namespace vaskel

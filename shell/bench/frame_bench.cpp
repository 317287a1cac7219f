// SPDX-License-Identifier: MIT
// One whole frame of the game screen after a tick of play (background copy,
// frame copy, floor line, buttons, holes, five guards and the hero, digits,
// game-over picture, overlays, and bringing the window's copy of the frame up
// to date) against a plain copy of a 640 x 480 frame of 16-bit pixels; a tick
// of play with the figures moving, the same with the changed rectangles
// painted into a 32-bit picture as the window paints them, a tick of the
// wipe, and the conversion of a whole frame to the screen's format that a
// repaint of the whole 16-bit picture costs. Every figure is the processor time of the whole
// process, all its threads (Qt's among them), not the wall clock.
#include <cstring>
#include <vector>

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "shell/VaskelDraw.h"
#include "ui/VaskelCore.h"

namespace {

using namespace vaskel;

const char* const BenchLevel =
    "............................\n"
    "..$......H..........$.......\n"
    "#####T###H######--------....\n"
    ".........H..........H.......\n"
    ".....G...H....G.....H...G...\n"
    "#########H##########H#######\n"
    ".........H..........H.......\n"
    "...$.....H....$.....H...$...\n"
    "#########H####=#####H#######\n"
    ".........H..........H.......\n"
    "....G....H.....G....H.......\n"
    "#########H##########H#######\n"
    ".........H..........H..h....\n"
    "....$....H....P.....H..h$...\n"
    "############################\n"
    "============================\n";

struct BenchScreen {
    GameState g;
    ScreenPictures pictures;
    ScreenDrawing drawing{g, pictures};

    BenchScreen() {
        pictures.Load();
        LevelGrid grid{};
        ParseLevelText(BenchLevel, grid);
        g.CurrentLevel.Grid = grid;
        g.CurrentLevel.SolveCount = 2;
        GameRecord& game = g.Game;
        game.MapSetName = "Vaskel";
        game.Status = GameStatus::Playing;
        game.GuardCount = 5;
        for (int i = 0; i < 5; ++i) {
            const PixelPoint p = CellToPixel(4 + ((i + 1) % 3) * 3, 3 + (i + 1) * 4);
            game.Guards[i].X = p.X;
            game.Guards[i].Y = p.Y;
            game.Guards[i].State = FigureState::RunLeft;
        }
        const PixelPoint hero = CellToPixel(13, 14);
        game.Hero.X = hero.X;
        game.Hero.Y = hero.Y;
        game.Hero.State = FigureState::RunRight;
        game.HeroVisible = true;
        HoleRecord digging;
        digging.Row = 14;
        digging.Col = 10;
        digging.Digging = true;
        HoleRecord open;
        open.Row = 14;
        open.Col = 16;
        HoleRecord closing;
        closing.Row = 14;
        closing.Col = 20;
        closing.Closing = true;
        game.Holes = {digging, open, closing};
        game.Score = 1234567;
        game.Lives = 5;
        game.LevelNumber = 12;
        game.HotButton = 2;
        game.ShowDiagnostics = true;
        g.Options.MusicOn = true;
        g.Options.SoundOn = true;
        drawing.MusicName = "Vaskel Theme.mid";
        drawing.Fps = 25;
        drawing.RedrawPlayField();
    }
};

// A tick of play: the figures move two pixels, the score counts.
void PlayTick(BenchScreen& screen, int& step) {
    GameRecord& game = screen.g.Game;
    const int dx = (step++ % 20) < 10 ? 2 : -2;
    game.Hero.X += dx;
    for (int i = 0; i < game.GuardCount; ++i) {
        game.Guards[i].X -= dx;
    }
    ++game.Score;
}

// The whole frame, after a tick of play: each frame composed differs from
// the one before, as in a game.
void BM_ComposeFrame(benchmark::State& state) {
    BenchScreen screen;
    int step = 0;
    for (auto _ : state) {
        PlayTick(screen, step);
        screen.drawing.CopyBackgroundToFrame();
        screen.drawing.PresentFrame();
        screen.drawing.DrawOpenHoles();
        screen.drawing.DrawFigures();
        screen.drawing.DrawPanel();
        benchmark::DoNotOptimize(screen.drawing.FinishFrame().Count());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeFrame)->MeasureProcessCPUTime();

// A tick of play and the frame drawn as the game screen draws it in play.
void ComposePlayTick(BenchScreen& screen, int& step) {
    PlayTick(screen, step);
    screen.drawing.PresentFrame();
    screen.drawing.DrawOpenHoles();
    screen.drawing.DrawFigures();
    screen.drawing.DrawPanel();
}

// A tick of the wipe over the play field, its circle ten pixels wider than
// in the last tick.
void ComposeWipeTick(BenchScreen& screen) {
    GameRecord& game = screen.g.Game;
    game.Status = GameStatus::Loading;
    game.WipeSize = game.WipeSize >= 640 ? 10 : game.WipeSize + 10;
    screen.drawing.CopyBackgroundToFrame();
    screen.drawing.DrawWipe();
    screen.drawing.PresentFrame();
    screen.drawing.DrawOpenHoles();
    screen.drawing.DrawFigures();
    screen.drawing.DrawPanel();
}

// The end of a tick as the window sees it: the rectangles that changed,
// painted from the 16-bit copy into a 32-bit picture as the window's paint
// event does. Gives the pixels painted.
long PaintChanged(BenchScreen& screen, QImage& window) {
    long painted = 0;
    QPainter painter(&window);
    for (const QRect& r : screen.drawing.FinishFrame()) {
        painter.drawImage(r.topLeft(), screen.drawing.Shown, r);
        painted += static_cast<long>(r.width()) * r.height();
    }
    return painted;
}

void BM_PlayTick(benchmark::State& state) {
    BenchScreen screen;
    int step = 0;
    for (auto _ : state) {
        ComposePlayTick(screen, step);
        benchmark::DoNotOptimize(screen.drawing.FinishFrame().Count());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlayTick)->MeasureProcessCPUTime();

void BM_PlayTickPainted(benchmark::State& state) {
    BenchScreen screen;
    QImage window(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    window.fill(Qt::black);
    int step = 0;
    long painted = 0;
    for (auto _ : state) {
        ComposePlayTick(screen, step);
        painted += PaintChanged(screen, window);
        benchmark::DoNotOptimize(window.constBits());
        benchmark::ClobberMemory();
    }
    state.counters["painted_per_tick"] =
        benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayTickPainted)->MeasureProcessCPUTime();

void BM_WipeTick(benchmark::State& state) {
    BenchScreen screen;
    for (auto _ : state) {
        ComposeWipeTick(screen);
        benchmark::DoNotOptimize(screen.drawing.FinishFrame().Count());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WipeTick)->MeasureProcessCPUTime();

void BM_WipeTickPainted(benchmark::State& state) {
    BenchScreen screen;
    QImage window(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    window.fill(Qt::black);
    long painted = 0;
    for (auto _ : state) {
        ComposeWipeTick(screen);
        painted += PaintChanged(screen, window);
        benchmark::DoNotOptimize(window.constBits());
        benchmark::ClobberMemory();
    }
    state.counters["painted_per_tick"] =
        benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WipeTickPainted)->MeasureProcessCPUTime();

// What showing a 16-bit picture costs on a 32-bit screen when it is
// converted at every repaint.
void BM_ConvertWholeFrame(benchmark::State& state) {
    BenchScreen screen;
    for (auto _ : state) {
        QImage shown = screen.drawing.Surface.convertToFormat(QImage::Format_RGB32);
        benchmark::DoNotOptimize(shown.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConvertWholeFrame)->MeasureProcessCPUTime();

void BM_ComposeGameOverFrame(benchmark::State& state) {
    BenchScreen screen;
    screen.g.Game.Status = GameStatus::GameOver;
    screen.g.Game.GameOverBounces = 4;
    screen.g.Game.GameOverFrame = 9;
    for (auto _ : state) {
        screen.drawing.PresentFrame();
        screen.drawing.DrawPanel();
        benchmark::DoNotOptimize(screen.drawing.FinishFrame().Count());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeGameOverFrame)->MeasureProcessCPUTime();

void BM_MemcpyFrame(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(ScreenWidth) * ScreenHeight * 2;
    std::vector<uint8_t> from(bytes, 1);
    std::vector<uint8_t> to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

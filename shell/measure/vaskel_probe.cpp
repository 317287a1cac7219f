// SPDX-License-Identifier: MIT
// The game as scripts/measure.sh measures it: the program's own start (the
// intro screen), a click on Play, a game on the game screen driven by keys
// for a given time, with the game speed and the music as asked.
//
//   vaskel-probe --folder DIR --launched NS --seconds S --speed N --music on|off
//
// DIR is a game folder (Level Maps, Music) the probe may write into. Prints
// "shown_ms" (from NS, the wall clock when it was started, to the intro
// screen's first paint), "play_ms" (from the click on Play to the game
// screen's first paint), "cpu_s" (processor time of the S seconds of play)
// and "peak_kb".
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "session/VaskelControls.h"
#include "shell/VaskelIntro.h"
#include "shell/VaskelGameScreen.h"
#include "shell/measure/MeasureClock.h"

namespace {

using namespace vaskel;
using namespace vaskel::measure;

// Notes the wall clock of the first paint in a window (the window or any
// widget in it), or of the first paint after a frame of the game was
// composed (once the background was taken).
struct FirstPaint : QObject {
    long long At = 0;
    QWidget* Window = nullptr;
    const ScreenDrawing* Drawing = nullptr;
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && At == 0 && Window && object->isWidgetType() &&
            static_cast<QWidget*>(object)->window() == Window && !(Drawing && Drawing->CopyBackground)) {
            At = WallNanoseconds();
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    long long launched = 0;
    double seconds = 10;
    int speed = 5;
    bool music = false;
    const char* folder = ".";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--launched") == 0) {
            launched = std::atoll(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--speed") == 0) {
            speed = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--music") == 0) {
            music = std::strcmp(argv[i + 1], "on") == 0;
        } else if (std::strcmp(argv[i], "--folder") == 0) {
            folder = argv[i + 1];
        }
    }

    const long long begun = WallNanoseconds();
    QApplication application(argc, argv);
    static GameState g;
    g.ProgramFolder = folder;
    FirstPaint introPaint;
    IntroScreen intro(g);
    introPaint.Window = &intro;
    application.installEventFilter(&introPaint);
    intro.show();

    // The settings of the run, as the player would have chosen them.
    g.Options.FullScreen = false;
    g.Options.GameSpeed = speed;
    g.Options.MusicOn = music;
    g.Options.SoundOn = true;

    FirstPaint gamePaint;
    GameScreen* screen = nullptr;
    long long clicked = 0;
    double cpuStart = -1;
    int tick = 0;
    QTimer keys;
    keys.setInterval(FrameInterval(g));
    // Every half second or so a move or a dig; a life now and then, and a new
    // game when one ends, so that the game runs all the time.
    QObject::connect(&keys, &QTimer::timeout, [&]() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            return;
        }
        static const int Keys[] = {Qt::Key_Left, Qt::Key_Z, Qt::Key_Right, Qt::Key_Up,
                                   Qt::Key_X,    Qt::Key_Down, Qt::Key_Right, Qt::Key_Left};
        ++tick;
        if (g.Game.Status == GameStatus::GameOver || g.Game.Status == GameStatus::None) {
            screen->ButtonAction(1);
        } else if (tick % 25 == 0) {
            screen->KeyDown(Keys[(tick / 25) % 8], Qt::NoModifier);
        }
        if (tick % 500 == 0) {
            HandleGameCommand(g, cmdExtraLife);
        }
    });

    QTimer step;
    step.setSingleShot(true);
    QObject::connect(&step, &QTimer::timeout, [&]() {
        if (introPaint.At == 0) {
            if (WallNanoseconds() - begun > 20000000000LL) {
                std::fprintf(stderr, "vaskel-probe: the intro screen was not shown\n");
                application.exit(1);
                return;
            }
            step.start(5);
            return;
        }
        if (!screen) {
            clicked = WallNanoseconds();
            intro.playClicked();
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (GameScreen* main = qobject_cast<GameScreen*>(widget)) {
                    screen = main;
                }
            }
            if (!screen) {
                std::fprintf(stderr, "vaskel-probe: the game screen did not open\n");
                application.exit(1);
                return;
            }
            gamePaint.Window = screen;
            gamePaint.Drawing = &screen->Drawing();
            application.installEventFilter(&gamePaint);
            // Without a window manager the program may never count as active.
            screen->TickOnlyWhenActive = false;
            step.start(300);
            return;
        }
        screen->ButtonAction(1);  // a new game
        keys.start();
        cpuStart = ProcessorSeconds();
        // Ends the loop without asking the windows: the game screen refuses
        // to close while a game runs.
        QTimer::singleShot(static_cast<int>(seconds * 1000), &application, []() { QApplication::exit(0); });
    });
    step.start(300);  // the player looks at the intro screen for a moment
    const int result = application.exec();
    if (result != 0) {
        return result;
    }
    std::printf("shown_ms %.1f\nplay_ms %.1f\ncpu_s %.3f\npeak_kb %ld\n", (introPaint.At - launched) / 1e6,
                (gamePaint.At - clicked) / 1e6, ProcessorSeconds() - cpuStart, PeakKilobytes());
    std::fflush(stdout);
    std::_Exit(0);  // the measurement is taken; nothing to tidy
}

// SPDX-License-Identifier: MIT
// A yardstick of the measurements: a bare Qt window of 640 x 480 without a
// frame that repaints a 16-bit picture of its size every tick, and nothing
// else. scripts/measure.sh runs it under x-measure, in turn with the game,
// for the start-up and the memory a Qt program needs at the least; x-measure
// reads its figures from outside.
//
//   bare-window --launched NS --seconds S --interval MS
//
// It ends after S seconds of ticks. Run by hand, it prints its own view:
// "shown_ms" (from NS, the wall clock when it was started, to its first
// paint), "cpu_s" (processor time of the S seconds after it was shown) and
// "peak_kb".
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "shell/measure/MeasureClock.h"

namespace {

using namespace vaskel::measure;

class BareWindow : public QWidget {
public:
    BareWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), picture(640, 480, QImage::Format_RGB16) {
        setFixedSize(640, 480);
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (int y = 0; y < picture.height(); ++y) {
            uint16_t* line = reinterpret_cast<uint16_t*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                line[x] = static_cast<uint16_t>((x * 31 / 640) << 11 | (y * 63 / 480) << 5 | ((x + y) & 31));
            }
        }
    }
    long long FirstPaint = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, picture);
        if (FirstPaint == 0) {
            FirstPaint = WallNanoseconds();
        }
    }

private:
    QImage picture;
};

}  // namespace

int main(int argc, char** argv) {
    long long launched = 0;
    double seconds = 10;
    int interval = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--launched") == 0) {
            launched = std::atoll(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--interval") == 0) {
            interval = std::atoi(argv[i + 1]);
        }
    }
    QApplication application(argc, argv);
    BareWindow window;
    window.show();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(interval);
    QObject::connect(&tick, &QTimer::timeout, &window, [&window]() { window.update(); });
    tick.start();
    double cpuStart = -1;
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, [&]() {
        cpuStart = ProcessorSeconds();
        QTimer::singleShot(static_cast<int>(seconds * 1000), &application, &QApplication::quit);
    });
    // The measured time starts once the window is up.
    QTimer waitShown;
    QObject::connect(&waitShown, &QTimer::timeout, [&]() {
        if (window.FirstPaint != 0 && !start.isActive() && cpuStart < 0) {
            waitShown.stop();
            start.start(500);
        }
    });
    waitShown.start(5);
    application.exec();
    std::printf("shown_ms %.1f\ncpu_s %.3f\npeak_kb %ld\n", (window.FirstPaint - launched) / 1e6,
                ProcessorSeconds() - cpuStart, PeakKilobytes());
    return 0;
}

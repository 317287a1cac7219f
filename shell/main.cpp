// Vaskel: the program starts on the intro screen and ends when it closes.
#include <cstdio>

#include <QApplication>
#include <QKeyEvent>

#include "authoring/VaskelDesigner.h"
#include "shell/VaskelCore.h"
#include "shell/VaskelIntro.h"
#include "shell/VaskelMain.h"
#include "shell/VaskelSignals.h"
#include "shell/VaskelWindow.h"

namespace {

// The screenshot run, for the project's documentation: with VASKEL_SCREENSHOT
// set to a file name the program starts a windowed game on the default map
// set, plays a fixed number of ticks with a few keys at fixed ticks, saves the
// game screen as a picture and ends.
int TakeScreenshot(vaskel::GameState& g, const QString& file) {
    using namespace vaskel;
    SetUnattended(true);
    RunGuarded(nullptr, [&g]() { LoadOptions(g); });
    TfrmMain* screen = new TfrmMain(g, false);
    screen->TickOnlyWhenActive = false;
    screen->DXTimer.stop();  // the run drives the ticks itself
    screen->ShowScreen();
    QCoreApplication::processEvents();

    struct ScriptedKey {
        int Tick;
        int Key;
    };
    static const ScriptedKey Script[] = {
        {70, Qt::Key_Left}, {96, Qt::Key_Z},
    };
    bool ok = true;
    const int ticks = qEnvironmentVariableIsSet("VASKEL_SCREENSHOT_TICKS")
                          ? qEnvironmentVariableIntValue("VASKEL_SCREENSHOT_TICKS", &ok)
                          : 112;
    screen->ButtonAction(1);  // new game
    for (int tick = 0; tick < (ok ? ticks : 112); ++tick) {
        for (const ScriptedKey& key : Script) {
            if (key.Tick == tick) {
                QKeyEvent press(QEvent::KeyPress, key.Key, Qt::NoModifier);
                QCoreApplication::sendEvent(screen, &press);
            }
        }
        screen->DXTimerTimer();
        QCoreApplication::processEvents();
    }
    screen->repaint();
    const bool saved = screen->grab().save(file);
    if (!saved) {
        std::fprintf(stderr, "Cannot write %s\n", file.toLocal8Bit().constData());
    }
    delete screen;
    return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before anything starts the sound library: the signals are the game's.
    vaskel::KeepSignalsFromSoundLibrary();
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Vaskel"));

    static vaskel::GameState g;
    g.ProgramFolder = QCoreApplication::applicationDirPath().toStdString();

    const QString screenshot = qEnvironmentVariable("VASKEL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        return TakeScreenshot(g, screenshot);
    }
    // The same for the level designer.
    const QString designerShot = qEnvironmentVariable("VASKEL_SCREENSHOT_DESIGNER");
    if (!designerShot.isEmpty()) {
        return vaskel::SaveDesignerPicture(g, designerShot) ? 0 : 1;
    }

    vaskel::SignalWatch signalWatch;
    vaskel::TfrmIntro intro(g);
    QObject::connect(&intro, &vaskel::TfrmIntro::programEnding, &application,
                     []() { QCoreApplication::exit(0); });
    QObject::connect(&signalWatch, &vaskel::SignalWatch::signalled, &intro, [&intro](int) { intro.EndProgram(); });
    intro.show();
    const int result = application.exec();

    // The game screen, if the program ends while it is up, goes first: its
    // music and sounds stop before the sound device closes.
    delete intro.GameScreen();
    // Ended by a signal: say so the usual way, 128 and the signal's number.
    return signalWatch.Received() != 0 ? 128 + signalWatch.Received() : result;
}

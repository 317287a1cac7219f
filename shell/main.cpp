// SPDX-License-Identifier: MIT
// Vaskel: the program starts on the intro screen and ends when it closes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QTimer>

#include "authoring/VaskelDesigner.h"
#include "data/VaskelFileIO.h"
#include "data/VaskelStoreLock.h"
#include "dialogs/VaskelNotice.h"
#include "shell/VaskelCommandLine.h"
#include "shell/VaskelDisplaySettings.h"
#include "shell/VaskelGameFolder.h"
#include "shell/VaskelIntro.h"
#include "shell/VaskelGameScreen.h"
#include "shell/VaskelSignals.h"
#include "shell/VaskelWindowPictures.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"
#include "ui/VaskelWindow.h"

namespace {

// The screenshot run, for the project's documentation: with VASKEL_SCREENSHOT
// set to a file name the program starts a windowed game on the default map
// set, plays a fixed number of ticks with a few keys at fixed ticks, saves the
// game screen as a picture and ends.
int TakeScreenshot(vaskel::GameState& g, const QString& file) {
    using namespace vaskel;
    SetUnattended(true);
    RunGuarded(nullptr, [&g]() { LoadOptions(g); });
    GameScreen* screen = new GameScreen(g, false);
    screen->TickOnlyWhenActive = false;
    screen->frameTimer.stop();  // the run drives the ticks itself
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
        screen->onFrameTimer();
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

// The value of an environment variable, empty when it is not set.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

int main(int argc, char* argv[]) {
    // The command line first: --help and --version need no display.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const vaskel::CommandLine line = vaskel::ParseCommandLine(arguments);
    const std::string programName = vaskel::ProgramName(argc > 0 ? std::string(argv[0]) : std::string());
    switch (line.What) {
        case vaskel::CommandLine::Action::Help:
            std::fputs(vaskel::UsageText(programName).c_str(), stdout);
            return 0;
        case vaskel::CommandLine::Action::Version:
            std::fputs(vaskel::VersionText().c_str(), stdout);
            return 0;
        case vaskel::CommandLine::Action::Misuse:
            std::fputs(vaskel::MisuseText(programName, line.Problem).c_str(), stderr);
            return 2;
        case vaskel::CommandLine::Action::Play:
            break;
    }

    // Before anything starts the sound library: the signals are the game's.
    vaskel::KeepSignalsFromSoundLibrary();
    // A file size limit fails a write with its message, as a full disk does.
    vaskel::IgnoreFileSizeSignal();
    // The toolkit sees only its own options, in the form it reads; the
    // game's options above are none of its business.
    static std::vector<std::string> qtArguments;
    qtArguments.push_back(argc > 0 ? std::string(argv[0]) : std::string("vaskel"));
    qtArguments.insert(qtArguments.end(), line.ToolkitArguments.begin(), line.ToolkitArguments.end());
    static std::vector<char*> qtArgv;
    for (std::string& argument : qtArguments) {
        qtArgv.push_back(argument.data());
    }
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());
    QApplication application(qtArgc, qtArgv.data());
    application.setApplicationName(QStringLiteral("Vaskel"));
    application.setDesktopFileName(QStringLiteral("page.codeberg.vaskel.vaskel"));
    application.setWindowIcon(QIcon(QPixmap::fromImage(vaskel::ReadPicture(QStringLiteral("Desktop"), QStringLiteral("vaskel")))));

    static vaskel::GameState g;
    const vaskel::GameFolders folders = vaskel::ChooseGameFolders(
        QCoreApplication::applicationDirPath().toStdString(), Environment("XDG_DATA_HOME"), Environment("HOME"),
        Environment("XDG_CONFIG_HOME"));
    if (!folders.Refused.empty()) {
        // No folder the player chose: nothing is written anywhere, and he
        // is told why the game does not start.
        std::fprintf(stderr, "%s\n", folders.Refused.c_str());
        vaskel::ShowErrorMessage(nullptr, QString::fromLocal8Bit(folders.Refused.c_str()));
        return 1;
    }
    const std::string folderProblem = vaskel::PrepareGameFolder(folders);
    g.ProgramFolder = folders.Game;
    g.ConfigFolder = folders.Config;
    vaskel::SetMusicFolder(folders.Music);

    const QString screenshot = qEnvironmentVariable("VASKEL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        return TakeScreenshot(g, screenshot);
    }
    // Pictures of every window at 1x and 2x, for the documentation.
    const QString windowPictures = qEnvironmentVariable("VASKEL_WINDOW_PICTURES");
    if (!windowPictures.isEmpty()) {
        vaskel::SetUnattended(true);
        try {
            for (const std::string& name : vaskel::SaveWindowPictures(g, windowPictures.toStdString())) {
                std::printf("%s\n", name.c_str());
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        return 0;
    }
    // The same for the level designer.
    const QString designerShot = qEnvironmentVariable("VASKEL_SCREENSHOT_DESIGNER");
    if (!designerShot.isEmpty()) {
        return vaskel::SaveDesignerPicture(g, designerShot) ? 0 : 1;
    }

    // A store that waits for another copy of the game on the same folder
    // says so on the screen as well as on the standard error, and waits on.
    vaskel::SetLockWaitNotice([](const std::filesystem::path& file) {
        const std::string text = vaskel::LockWaitText(file);
        std::fprintf(stderr, "%s\n", text.c_str());
        vaskel::ShowNoticeWindow(QString::fromLocal8Bit(text.c_str()), QApplication::activeWindow());
    });
    // How the player likes the game shown is kept in a file of its own.
    vaskel::UseDisplaySettingsFile(vaskel::DisplaySettingsFile(folders.Config));
    vaskel::SignalWatch signalWatch;
    vaskel::IntroScreen intro(g);
    if (line.FullScreen) {
        intro.ChooseDisplayModeForThisRun(*line.FullScreen);
    }
    // The intro is shown at the scale the game screen will take.
    vaskel::SetWindowScale(vaskel::PictureScaleOnScreen(
        QGuiApplication::primaryScreen(), intro.FullScreenChosen(),
        vaskel::ReadDisplaySettings(vaskel::CurrentDisplaySettingsFile())));
    QObject::connect(&intro, &vaskel::IntroScreen::programEnding, &application,
                     []() { QCoreApplication::exit(0); });
    QObject::connect(&signalWatch, &vaskel::SignalWatch::signalled, &intro, [&intro](int) { intro.EndProgram(); });
    intro.show();
    if (!folderProblem.empty()) {
        std::fprintf(stderr, "%s\n", folderProblem.c_str());
        QTimer::singleShot(0, &intro, [&intro, folderProblem]() {
            vaskel::ShowPlainMessage(&intro, QString::fromStdString(folderProblem));
        });
    }
    const int result = application.exec();

    // The game screen, if the program ends while it is up, goes first: its
    // music and sounds stop before the sound device closes.
    delete intro.Screen();
    // Ended by a signal: say so the usual way, 128 and the signal's number.
    return signalWatch.Received() != 0 ? 128 + signalWatch.Received() : result;
}

// SPDX-License-Identifier: MIT
// Pictures of every window at 1x and 2x, taken from the real windows.
#include "shell/VaskelWindowPictures.h"

#include <functional>
#include <memory>

#include <QBuffer>
#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

#include "authoring/VaskelDesigner.h"
#include "authoring/VaskelLevelBrowser.h"
#include "authoring/VaskelLevelReport.h"
#include "authoring/VaskelMapSetChooser.h"
#include "authoring/VaskelOrganizer.h"
#include "data/VaskelFileIO.h"
#include "dialogs/VaskelCredits.h"
#include "dialogs/VaskelDefineKeys.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelHighScores.h"
#include "dialogs/VaskelNameEntry.h"
#include "dialogs/VaskelNotice.h"
#include "dialogs/VaskelQuestion.h"
#include "dialogs/VaskelResumeGame.h"
#include "dialogs/VaskelSaveGame.h"
#include "shell/VaskelExtras.h"
#include "shell/VaskelGameScreen.h"
#include "shell/VaskelIntro.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

namespace fs = std::filesystem;

namespace {

// Handling one event can post others, such as a layout followed by a paint, so the queue is run
// five times rather than once. Due timers fire in here too, which is why the game screen's own
// timer has to be stopped before this is called.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// The PNG is encoded in memory first and handed to ReplaceFile as a whole, so a failed encoding
// throws before the file on disk is touched. The const_cast is needed because QWidget::grab is not
// a const method.
void SavePicture(const QWidget& window, const fs::path& file) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!const_cast<QWidget&>(window).grab().save(&buffer, "PNG")) {
        throw FileError("Cannot draw the picture " + file.string());
    }
    ReplaceFile(file, reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

}  // namespace

std::vector<std::string> SaveWindowPictures(GameState& g, const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // A folder that already exists sets no error, so a second run into the same folder goes on.
    if (error) {
        throw FileError("Cannot create the folder " + folder.string() + ": " + error.message());
    }
    std::vector<std::string> written;
    // Hides the window rather than closing it, so that it stays with its owner and no
    // delete-on-close can take it away. The name is noted only once its picture is saved.
    const auto keep = [&](QWidget& window, const std::string& name) {
        window.show();
        Settle();
        window.repaint();
        SavePicture(window, folder / name);
        written.push_back(name);
        window.hide();
    };

    for (const int scale : {1, 2}) {
        const std::string suffix = "-" + std::to_string(scale) + "x.png";
        // Set before any window of this round is built.
        SetWindowScale(scale);
        {
            IntroScreen intro(g);
            keep(intro, "intro" + suffix);
        }
        // A game in play, as the screenshot run plays it.
        std::unique_ptr<GameScreen> screen = std::make_unique<GameScreen>(g, false);
        // The unique_ptr owns the screen; a close that also deleted it would free it twice.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->TickOnlyWhenActive = false;
        // Ticks come only from the loop below. A running timer would add its own during Settle,
        // and the picture would vary with the machine's speed.
        screen->frameTimer.stop();
        screen->ShowScreen();
        screen->resize(WindowSizeAtScale(scale, screen->devicePixelRatioF()));
        Settle();
        screen->ButtonAction(1);
        // Ticks 0 to 111: the left key goes down after 70 ticks have run, which leaves 42 for its
        // effect to show.
        for (int tick = 0; tick < 112; ++tick) {
            if (tick == 70) {
                screen->KeyDown(Qt::Key_Left, Qt::NoModifier);
            }
            screen->onFrameTimer();
            Settle();
        }
        screen->ButtonAction(2);  // paused under the windows
        screen->onFrameTimer();
        Settle();
        screen->repaint();
        // Saved directly, not through keep, which would hide the screen that the next windows open
        // over.
        SavePicture(*screen, folder / ("game" + suffix));
        written.push_back("game" + suffix);

        struct Window {
            std::string Name;
            std::function<QWidget*()> Make;
        };
        QWidget* over = screen.get();
        // Functions rather than ready windows: each is built only when its turn comes. They
        // capture by reference, so they are good only within this round.
        const Window windows[] = {
            {"extras", [&]() { return new ExtrasMenu(g, *over); }},
            {"credits", [&]() { return new CreditsWindow(nullptr, over); }},
            {"define-keys", [&]() { return new DefineKeysWindow(g, nullptr, over); }},
            {"help", [&]() { return new HelpWindow(g, HelpBook::Game, over); }},
            {"high-scores", [&]() { return new HighScoresWindow(g, over); }},
            {"name-entry", [&]() { return new NameEntryWindow(g, over); }},
            {"notice", [&]() { return new NoticeWindow(QStringLiteral("The music folder has no songs."), over); }},
            {"question",
             [&]() {
                 auto* question = new QuestionWindow(over);
                 question->questionLabel->setText(QStringLiteral("Delete this saved game?"));
                 return question;
             }},
            {"resume-game", [&]() { return new ResumeGameWindow(g, over); }},
            {"save-game", [&]() { return new SaveGameWindow(g, over); }},
            {"map-set-chooser", [&]() { return new MapSetChooser(g, over); }},
            {"level-report", [&]() { return new LevelReport(over); }},
            {"designer", [&]() { return new DesignerWindow(g, over); }},
            {"level-browser", [&]() { return new LevelBrowser(g, g.Game.MapSetName, 0, over); }},
            {"organizer", [&]() { return new OrganizerWindow(g, true, over); }},
        };
        for (const Window& window : windows) {
            // Freed at the end of its turn, also when keep throws, and so before the game screen
            // it was given.
            std::unique_ptr<QWidget> shown(window.Make());
            keep(*shown, window.Name + suffix);
        }
        screen.reset();  // the game goes with it; nothing is stored
        Settle();
    }
    // The scale outlasts the loop, whose last round left it at 2.
    SetWindowScale(1);
    // Two rounds of the intro, the game and fifteen windows give 34 names, all the 1x ones first.
    return written;
}

}  // namespace vaskel

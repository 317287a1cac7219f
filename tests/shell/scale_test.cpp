// SPDX-License-Identifier: MIT
// The picture at the sizes of today's screens: the whole scales a window
// takes and snaps to, full screen in whole steps or filling the screen, the
// display settings kept in their own file, and the dialogs and the intro
// grown with the game screen, clicked at their scaled pixel positions.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "WindowClicks.h"
#include "dialogs/VaskelCredits.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelQuestion.h"
#include "shell/VaskelDisplaySettings.h"
#include "shell/VaskelExtras.h"
#include "shell/VaskelGameScreen.h"
#include "shell/VaskelIntro.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"
#include "ui/VaskelWindow.h"
#include "ui/VaskelWindowKeys.h"

namespace vaskel {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// ---------------------------------------------------------------------------
// The sizes

TEST(PictureSizes, AWindowTakesTheLargestWholeScaleThatFits) {
    struct Case {
        QSize Area;
        qreal Ratio;
        int Scale;
    };
    const Case cases[] = {
        {{1920, 1080}, 1.0, 2},  // 1280 x 960
        {{1920, 1040}, 1.0, 2},  // a panel takes some of it
        {{1024, 768}, 1.0, 1},   {{1366, 768}, 1.0, 1}, {{1280, 960}, 1.0, 2}, {{1279, 960}, 1.0, 1},
        {{2560, 1440}, 1.0, 3},  {{3840, 2160}, 1.0, 4},
        {{1920, 1080}, 2.0, 4},  // a high-DPI screen: 3840 x 2160 device pixels
        {{1280, 720}, 1.5, 2},   // 1920 x 1080 device pixels at 150 %
        {{800, 600}, 1.0, 1},    {{300, 200}, 1.0, 1},  // never below 1x
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WholeScaleThatFits(c.Area, c.Ratio), c.Scale)
            << c.Area.width() << "x" << c.Area.height() << " at " << c.Ratio;
    }
    EXPECT_EQ(WindowSizeAtScale(2, 1.0), QSize(1280, 960));
    EXPECT_EQ(WindowSizeAtScale(4, 2.0), QSize(1280, 960));
    EXPECT_EQ(WindowSizeAtScale(3, 2.0), QSize(960, 720));
    EXPECT_EQ(WindowSizeAtScale(0, 1.0), QSize(640, 480));
}

TEST(PictureSizes, FullScreenKeepsWholeStepsOrFills) {
    struct Case {
        QSize Screen;
        bool Fill;
        QRect Picture;
    };
    const Case cases[] = {
        {{1920, 1080}, false, {320, 60, 1280, 960}}, {{1920, 1080}, true, {240, 0, 1440, 1080}},
        {{1024, 768}, false, {192, 144, 640, 480}},  {{1024, 768}, true, {0, 0, 1024, 768}},
        {{1366, 768}, false, {363, 144, 640, 480}},  {{1366, 768}, true, {171, 0, 1024, 768}},
        {{640, 480}, true, {0, 0, 640, 480}},        {{320, 400}, false, {0, 80, 320, 240}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FullScreenPictureRect(c.Screen, 1.0, c.Fill), c.Picture)
            << c.Screen.width() << "x" << c.Screen.height() << (c.Fill ? " fill" : " whole");
    }
    // On a dense screen the whole steps are of its own pixels.
    EXPECT_EQ(FullScreenPictureRect(QSize(1920, 1080), 2.0, false), QRect(320, 60, 1280, 960));
    EXPECT_EQ(FullScreenPictureRect(QSize(1280, 720), 1.5, false), QRect(213, 40, 853, 640));
}

TEST(PictureSizes, ScaledControlsStaySideBySide) {
    // Two boxes touching at 1x touch at every scale.
    for (const qreal scale : {1.0, 1.6, 2.0, 2.25, 3.0}) {
        const QRect left = ScaledRect(QRect(20, 55, 35, 34), scale);
        const QRect right = ScaledRect(QRect(55, 55, 35, 34), scale);
        EXPECT_EQ(left.right() + 1, right.left()) << scale;
        EXPECT_EQ(left.top(), right.top()) << scale;
    }
    EXPECT_EQ(ScaledRect(QRect(128, 150, 35, 34), 2.0), QRect(256, 300, 70, 68));
}

// ---------------------------------------------------------------------------
// The settings file

// The folder itself is GameFolders::Config, chosen with the other folders.
TEST(DisplaySettingsFile, LivesInTheSettingsFolder) {
    EXPECT_EQ(DisplaySettingsFile("/x/vaskel"), fs::path("/x/vaskel/Display.ini"));
    EXPECT_EQ(DisplaySettingsFile(""), fs::path());
}

TEST(DisplaySettingsFile, WrittenAndReadBack) {
    test::TempGameFolder folder;
    // The configuration folder does not exist yet: it is made.
    const fs::path file = folder.Path() / "config" / "vaskel" / "Display.ini";
    const DisplaySettings chosen{true, 3};
    WriteDisplaySettings(file, chosen);
    EXPECT_EQ(ReadText(file), "[Display]\nFill=true\nWindowScale=3\n");
    EXPECT_EQ(ReadDisplaySettings(file), chosen);
    WriteDisplaySettings(file, DisplaySettings{});
    EXPECT_EQ(ReadText(file), "[Display]\nFill=false\nWindowScale=0\n");
    EXPECT_EQ(ReadDisplaySettings(file), DisplaySettings{});
}

TEST(DisplaySettingsFile, DamagedOrStrangeFilesGiveTheDefaultsForWhatIsWrong) {
    test::TempGameFolder folder;
    const fs::path file = folder.Path() / "Display.ini";
    struct Case {
        std::string Text;
        DisplaySettings Read;
    };
    const Case cases[] = {
        {"", {}},
        {"\x89PNG\r\n\x1a\n\0\0garbage", {}},
        {"[Display]\nFill=yes\nWindowScale=two\n", {}},
        {"[Display]\nWindowScale=-2\n", {}},
        {"[Display]\nWindowScale=99\n", {}},
        {"[Display]\nWindowScale=123456789012345678901234567890\n", {}},
        {"[Other]\nFill=true\nWindowScale=2\n", {}},
        {"[Display]\r\nFill = true\r\nWindowScale = 2\r\n", {true, 2}},
        {"; kept by Vaskel\n[Display]\nWindowScale=2\nUnknown=1\n", {false, 2}},
        {"[Display]\nFill=true\n", {true, 0}},
    };
    for (const Case& c : cases) {
        WriteText(file, c.Text);
        EXPECT_EQ(ReadDisplaySettings(file), c.Read) << c.Text;
    }
    EXPECT_EQ(ReadDisplaySettings(folder.Path() / "missing.ini"), DisplaySettings{});
}

TEST(DisplaySettingsFile, AFolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
    test::TempGameFolder folder;
    WriteText(folder.Path() / "blocked", "a file where the folder should be");
    EXPECT_THROW(WriteDisplaySettings(folder.Path() / "blocked" / "vaskel" / "Display.ini", DisplaySettings{true, 2}),
                 FileError);
    EXPECT_EQ(ReadText(folder.Path() / "blocked"), "a file where the folder should be");
}

// ---------------------------------------------------------------------------
// Windows at their scale

struct ScaleFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    QPointer<GameScreen> screen;
    fs::path settings;

    ScaleFixture() {
        folder.WriteMapSet("Vaskel", {test::SmallLevel, test::SmallLevel});
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        g.Options.SoundOn = false;
        g.Options.MusicOn = false;
        SaveOptions(g);
        settings = folder.Path() / "config" / "Display.ini";
        UseDisplaySettingsFile(settings);
    }
    ~ScaleFixture() override {
        delete screen.data();
        UseDisplaySettingsFile(fs::path());
        SetWindowScale(1.0);
    }
    void Open(bool fullScreen) {
        delete screen.data();
        screen = new GameScreen(g, fullScreen);
        screen->frameTimer.stop();
        screen->TickOnlyWhenActive = false;
        screen->ShowScreen();
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(ScaleFixture, AResizedWindowSnapsToWholeScalesAndIsRemembered) {
    Open(false);
    ASSERT_EQ(screen->size(), QSize(640, 480));
    EXPECT_FALSE(fs::exists(settings));  // opening is no choice of the player's
    struct Case {
        QSize Asked;
        QSize Snapped;
        int Scale;
    };
    const Case cases[] = {
        {{1000, 800}, {640, 480}, 1},  {{1300, 1000}, {1280, 960}, 2}, {{1279, 2000}, {640, 480}, 1},
        {{2000, 1500}, {1920, 1440}, 3}, {{500, 300}, {640, 480}, 1},
    };
    for (const Case& c : cases) {
        screen->resize(c.Asked);
        Settle();
        EXPECT_EQ(screen->size(), c.Snapped) << c.Asked.width() << "x" << c.Asked.height();
        EXPECT_EQ(screen->WindowedScale(), c.Scale);
        EXPECT_EQ(screen->PictureRect(), QRect(QPoint(0, 0), c.Snapped));
        EXPECT_DOUBLE_EQ(WindowScale(), c.Scale);
    }
    screen->resize(1300, 1000);
    Settle();
    EXPECT_EQ(ReadText(settings), "[Display]\nFill=false\nWindowScale=2\n");
    // The cut corners follow the window's size.
    EXPECT_FALSE(screen->mask().contains(QPoint(1279, 959)));
    EXPECT_TRUE(screen->mask().contains(QPoint(1270, 950)));
}

TEST_F(ScaleFixture, TheWindowOpensAtTheScaleChosenLastWhileItFits) {
    // This screen (the test platform's) fits 1x only: a 3x kept from a larger
    // screen opens at 1x, and is kept as it was.
    WriteDisplaySettings(settings, DisplaySettings{false, 3});
    const int fits = WholeScaleThatFits(QGuiApplication::primaryScreen()->availableGeometry().size(),
                                        QGuiApplication::primaryScreen()->devicePixelRatio());
    Open(false);
    EXPECT_EQ(screen->WindowedScale(), std::min(3, fits));
    EXPECT_EQ(screen->size(), WindowSizeAtScale(std::min(3, fits), screen->devicePixelRatioF()));
    EXPECT_EQ(ReadText(settings), "[Display]\nFill=false\nWindowScale=3\n");
}

TEST_F(ScaleFixture, ClicksAtScaledPositionsLandOnTheSameButtonsAndPixels) {
    test::ModalCloser closer;  // the end of a game may ask for a name
    struct Case {
        bool FullScreen;
        QSize Size;
        bool Fill;
    };
    const Case cases[] = {
        {false, {640, 480}, false}, {false, {1280, 960}, false}, {false, {1920, 1440}, false},
        {true, {1920, 1080}, false}, {true, {1920, 1080}, true}, {true, {1024, 768}, true},
    };
    for (const Case& c : cases) {
        Open(c.FullScreen);
        screen->resize(c.Size);
        screen->SetFill(c.Fill);
        Settle();
        const QRect target = screen->PictureRect();
        const qreal scale = qreal(target.width()) / 640;
        const auto at = [&](int x, int y) {
            return QPoint(target.left() + static_cast<int>((x + 0.5) * scale),
                          target.top() + static_cast<int>((y + 0.5) * scale));
        };
        const std::string what = std::to_string(c.Size.width()) + (c.Fill ? " fill" : "");
        // Every picture pixel maps back from the window pixels showing it.
        for (const QPoint picture : {QPoint(0, 0), QPoint(30, 70), QPoint(639, 479), QPoint(333, 222)}) {
            EXPECT_EQ(screen->ToClient(at(picture.x(), picture.y())), picture) << what;
        }
        // The pause button lights under the pointer, and the new game button starts a game.
        QTest::mouseMove(screen.data(), at(30, 140));
        EXPECT_EQ(g.Game.HotButton, 2) << what;
        QTest::mouseMove(screen.data(), at(60, 140));  // beside the buttons
        EXPECT_EQ(g.Game.HotButton, 0) << what;
        QTest::mouseClick(screen.data(), Qt::LeftButton, Qt::NoModifier, at(30, 70));
        EXPECT_EQ(g.Game.Status, GameStatus::Loading) << what;
        // The end game button ends it.
        QTest::mouseClick(screen.data(), Qt::LeftButton, Qt::NoModifier, at(20, 190));
        EXPECT_NE(g.Game.Status, GameStatus::Loading) << what;
        InitGameScreen(g);
        g.Game.Status = GameStatus::None;
    }
}

TEST_F(ScaleFixture, F9StepsTheWindowAndSwitchesFullScreenFill) {
    Open(true);
    screen->resize(1024, 768);
    Settle();
    EXPECT_EQ(screen->PictureRect(), QRect(192, 144, 640, 480));
    QTest::keyClick(screen.data(), Qt::Key_F9);
    EXPECT_TRUE(screen->Fill());
    EXPECT_EQ(screen->PictureRect(), QRect(0, 0, 1024, 768));
    EXPECT_DOUBLE_EQ(WindowScale(), 1.6);
    EXPECT_EQ(ReadText(settings), "[Display]\nFill=true\nWindowScale=0\n");
    QTest::keyClick(screen.data(), Qt::Key_F9);
    EXPECT_FALSE(screen->Fill());
    EXPECT_EQ(screen->PictureRect(), QRect(192, 144, 640, 480));
    EXPECT_EQ(ReadText(settings), "[Display]\nFill=false\nWindowScale=0\n");

    // In a window it steps up as far as the screen allows, then back to 1x.
    Open(false);
    const int largest = screen->LargestWindowedScale();
    for (int step = 1; step <= largest; ++step) {
        const int expected = step == largest ? 1 : step + 1;
        QTest::keyClick(screen.data(), Qt::Key_F9);
        EXPECT_EQ(screen->WindowedScale(), expected);
        EXPECT_EQ(screen->size(), WindowSizeAtScale(expected, screen->devicePixelRatioF()));
        EXPECT_EQ(ReadText(settings), "[Display]\nFill=false\nWindowScale=" + std::to_string(expected) + "\n");
    }
}

TEST_F(ScaleFixture, F9GivenToACommandIsThatCommand) {
    g.Options.Keys[cmdPause - 1] = KeyBinding{0, 0, 120};  // F9 pauses
    Open(true);
    screen->resize(1024, 768);
    screen->ButtonAction(1);
    for (int i = 0; i < 100 && g.Game.Status == GameStatus::Loading; ++i) {
        screen->onFrameTimer();
    }
    ASSERT_EQ(g.Game.Status, GameStatus::Ready);
    QTest::keyClick(screen.data(), Qt::Key_Right);  // play starts
    screen->onFrameTimer();
    ASSERT_EQ(g.Game.Status, GameStatus::Playing);
    QTest::keyClick(screen.data(), Qt::Key_F9);
    EXPECT_EQ(g.Game.Status, GameStatus::Paused);
    EXPECT_FALSE(screen->Fill());
    EXPECT_FALSE(fs::exists(settings));
}

// A dialog grows with the game screen: its size, its pictures, its text and
// its buttons, which take clicks at their grown places only.
TEST_F(ScaleFixture, DialogsGrowWithTheGameScreenAndTakeClicksWhereTheyShow) {
    for (const qreal scale : {1.0, 2.0, 1.6, 3.0}) {
        SetWindowScale(scale);
        CreditsWindow credits(nullptr, nullptr);
        const QImage picture = credits.backgroundPicture->pixmap().toImage();
        credits.show();
        Settle();
        const std::string what = std::to_string(scale);
        EXPECT_EQ(credits.size(), ScaledRect(QRect(0, 0, 300, 200), scale).size()) << what;
        EXPECT_EQ(credits.doneButton->geometry(), ScaledRect(QRect(128, 150, 35, 34), scale)) << what;
        const QImage grown = credits.backgroundPicture->pixmap().toImage();
        ASSERT_EQ(grown.size(), credits.size()) << what;
        // Pixel by pixel: each shown pixel is the picture's pixel under it.
        for (const QPoint p : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199), QPoint(131, 153)}) {
            const QPoint shown(static_cast<int>((p.x() + 0.5) * scale), static_cast<int>((p.y() + 0.5) * scale));
            EXPECT_EQ(grown.pixel(shown), picture.pixel(p)) << what << " at " << p.x() << "," << p.y();
        }
        if (scale != 1.0) {
            // Where the button is at 1x there is background now.
            test::ClickAt(&credits, 128 + 30, 150 + 30);
            EXPECT_TRUE(credits.isVisible()) << what;
        }
        test::ClickAt(&credits, qRound((128 + 30) * scale), qRound((150 + 30) * scale));
        EXPECT_FALSE(credits.isVisible()) << what;
        EXPECT_EQ(credits.result(), QDialog::Accepted) << what;
    }
}

TEST_F(ScaleFixture, TheTextOfADialogGrowsWithIt) {
    SetWindowScale(1.0);
    QuestionWindow small(nullptr);
    small.questionLabel->setText(QStringLiteral("Delete the level?"));
    small.show();
    Settle();
    SetWindowScale(2.0);
    QuestionWindow large(nullptr);
    large.questionLabel->setText(QStringLiteral("Delete the level?"));
    large.show();
    Settle();
    const QList<QLabel*> smallLabels = small.findChildren<QLabel*>();
    const QList<QLabel*> largeLabels = large.findChildren<QLabel*>();
    ASSERT_EQ(smallLabels.size(), largeLabels.size());
    int texts = 0;
    for (int i = 0; i < smallLabels.size(); ++i) {
        if (smallLabels[i]->text().isEmpty()) {
            continue;
        }
        ++texts;
        const QFont a = smallLabels[i]->font();
        const QFont b = largeLabels[i]->font();
        if (a.pixelSize() > 0) {
            EXPECT_EQ(b.pixelSize(), 2 * a.pixelSize());
        } else {
            EXPECT_DOUBLE_EQ(b.pointSizeF(), 2 * a.pointSizeF());
        }
        EXPECT_EQ(largeLabels[i]->geometry(), ScaledRect(smallLabels[i]->geometry(), 2.0));
    }
    EXPECT_GT(texts, 0);
}

// Sizes set in a style sheet (the help's tabs) grow as well.
TEST_F(ScaleFixture, StyledSizesGrowWithTheWindow) {
    int tabHeight[2] = {0, 0};
    int index = 0;
    for (const qreal scale : {1.0, 2.0}) {
        SetWindowScale(scale);
        HelpWindow help(g, HelpBook::Game);
        help.show();
        Settle();
        const QTabBar* tabs = help.findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        tabHeight[index++] = tabs->sizeHint().height();
    }
    EXPECT_GE(tabHeight[1], 2 * tabHeight[0] - 2);
    EXPECT_LE(tabHeight[1], 2 * tabHeight[0] + 2);
}

TEST_F(ScaleFixture, TheIntroGrowsWithTheGameScreenAndPlayIsWhereItShows) {
    for (const qreal scale : {1.0, 2.0}) {
        SetWindowScale(scale);
        g.Options.FullScreen = true;
        SaveOptions(g);
        IntroScreen intro(g);
        intro.show();
        Settle();
        EXPECT_EQ(intro.size(), ScaledRect(QRect(0, 0, 350, 300), scale).size());
        EXPECT_EQ(intro.playButton->geometry(), ScaledRect(QRect(20, 180, 35, 34), scale));
        // The windowed box, then Play, at their places on this scale.
        test::ClickAt(&intro, qRound(92 * scale), qRound(117 * scale));
        EXPECT_FALSE(g.Options.FullScreen);
        test::ClickAt(&intro, qRound(37 * scale), qRound(197 * scale));
        ASSERT_NE(intro.Screen(), nullptr) << scale;
        delete intro.Screen();
        SetWindowScale(1.0);
    }
}

// The display strip of the Extras menu: each choice clicked where it shows
// takes effect at once and is kept in the display settings file; a window
// size the screen has no room for is shaded and refused; the menu grows
// with the game screen and frames the choice in force.
TEST_F(ScaleFixture, TheExtrasMenuChoosesTheDisplaySizeAndKeepsIt) {
    Open(false);
    const int largest = screen->LargestWindowedScale();
    ExtrasMenu menu(g, *screen);
    menu.show();
    Settle();
    // The middle of a 1x place of the menu, where it shows at the menu's scale.
    const auto clickChoice = [&](int choice) {
        const QRect place = menu.DisplayButtons[static_cast<size_t>(choice)]->geometry();
        test::ClickAt(&menu, place.center().x(), place.center().y());
        Settle();
    };
    const auto framed = [&](const QWidget* frame, int choice) {
        return frame->isVisible() &&
               frame->geometry().contains(menu.DisplayButtons[static_cast<size_t>(choice)]->geometry());
    };
    for (int scale = 1; scale <= 3; ++scale) {
        EXPECT_EQ(menu.sizeShades[static_cast<size_t>(scale)]->isVisible(), scale > largest) << scale;
    }
    EXPECT_TRUE(framed(menu.windowChoiceFrame, DisplayFit));
    EXPECT_TRUE(framed(menu.fullScreenChoiceFrame, DisplayWhole));
    EXPECT_FALSE(fs::exists(settings));

    struct Case {
        int Choice;
        int Kept;   // the window scale in the file afterwards
        bool Fill;  // full screen filled afterwards
        int Shown;  // the window's scale afterwards
    };
    std::vector<Case> cases = {
        {Display1x, 1, false, 1},
        {DisplayFill, 1, true, 1},
        {DisplayFit, 0, true, largest},
        {DisplayWhole, 0, false, largest},
        {Display1x, 1, false, 1},
    };
    int kept = 1;
    for (int scale = 2; scale <= 3; ++scale) {
        // Taken where the screen has room, else refused: nothing changes.
        kept = scale <= largest ? scale : kept;
        cases.push_back(Case{scale, kept, false, kept});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Choice);
        clickChoice(c.Choice);
        EXPECT_EQ(ReadText(settings), "[Display]\nFill=" + std::string(c.Fill ? "true" : "false") +
                                          "\nWindowScale=" + std::to_string(c.Kept) + "\n");
        EXPECT_EQ(screen->size(), WindowSizeAtScale(c.Shown, screen->devicePixelRatioF()));
        EXPECT_EQ(screen->Fill(), c.Fill);
        // The menu is shown at the game screen's scale, over its middle.
        EXPECT_EQ(menu.size(), ScaledRect(QRect(0, 0, 320, 264), WindowScale()).size());
        EXPECT_TRUE(framed(menu.windowChoiceFrame, c.Kept));
        EXPECT_TRUE(framed(menu.fullScreenChoiceFrame, c.Fill ? DisplayFill : DisplayWhole));
        EXPECT_TRUE(menu.isVisible());
    }
    // What the file keeps is what the next game screen opens with.
    EXPECT_EQ(ReadDisplaySettings(settings), (DisplaySettings{false, std::min(3, largest)}));
    menu.close();

    // A size the player gave the window by hand is framed and never shaded,
    // even where the screen's work area is smaller; taking it again keeps it.
    screen->resize(WindowSizeAtScale(2, screen->devicePixelRatioF()));
    Settle();
    ASSERT_EQ(screen->ChosenWindowScale(), 2);
    ExtrasMenu again(g, *screen);
    again.show();
    Settle();
    EXPECT_FALSE(again.sizeShades[2]->isVisible());
    EXPECT_EQ(again.sizeShades[3]->isVisible(), largest < 3);
    const QRect twoX = again.DisplayButtons[Display2x]->geometry();
    EXPECT_TRUE(again.windowChoiceFrame->geometry().contains(twoX));
    test::ClickAt(&again, twoX.center().x(), twoX.center().y());
    Settle();
    EXPECT_EQ(screen->size(), WindowSizeAtScale(2, screen->devicePixelRatioF()));
    EXPECT_EQ(ReadText(settings), "[Display]\nFill=false\nWindowScale=2\n");
}

// The strip worked from the keyboard (and so from a controller's pad, which
// reaches the windows as these keys): down from the buttons, along to a
// choice, Return takes it.
TEST_F(ScaleFixture, TheExtrasDisplayStripAnswersTheKeys) {
    WindowKeys keys;
    qApp->installEventFilter(&keys);
    Open(true);
    screen->resize(1024, 768);
    Settle();
    ExtrasMenu menu(g, *screen);
    menu.show();
    Settle();
    ASSERT_EQ(screen->PictureRect(), QRect(192, 144, 640, 480));
    // Load, then down past Close to the strip's first row, down again to
    // whole steps, right to fill beside it.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}) {
        QTest::keyClick(&menu, key);
    }
    EXPECT_EQ(LitButton(&menu), menu.DisplayButtons[DisplayFill]);
    QTest::keyClick(&menu, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(screen->Fill());
    EXPECT_EQ(screen->PictureRect(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(ReadText(settings), "[Display]\nFill=true\nWindowScale=0\n");
    // The menu grew with the picture, and is still there for the next choice.
    EXPECT_EQ(menu.size(), ScaledRect(QRect(0, 0, 320, 264), 1.6).size());
    EXPECT_TRUE(menu.isVisible());
    QTest::keyClick(&menu, Qt::Key_Left);
    EXPECT_EQ(LitButton(&menu), menu.DisplayButtons[DisplayWhole]);
    QTest::keyClick(&menu, Qt::Key_Space);
    Settle();
    EXPECT_FALSE(screen->Fill());
    EXPECT_EQ(ReadText(settings), "[Display]\nFill=false\nWindowScale=0\n");
    qApp->removeEventFilter(&keys);
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
// The built game on screens of today's sizes, each a private X server of its
// own: the window opens at the largest whole scale that fits, snaps to whole
// scales when resized, and full screen shows whole steps or fills the
// screen; the intro, the Extras menu and a dialog grow with it and are
// clicked at their grown places; the display settings file is read back.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "XSession.h"

namespace vaskel::e2e {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The intro and the game screen share the game's name; the intro is told by
// its shape (350 x 300 at any scale, rounded), the game screen by any other.
bool IsIntroShaped(const TopWindow& w) {
    return std::abs(w.Width * 300 - w.Height * 350) <= 350;
}

bool WaitForShaped(const VirtualDisplay& x, bool intro, TopWindow& window) {
    return WaitFor(
        [&]() {
            std::vector<TopWindow> found;
            for (const TopWindow& w : x.Windows("Vaskel")) {
                if (IsIntroShaped(w) == intro) {
                    found.push_back(w);
                }
            }
            if (found.size() != 1) {
                return false;
            }
            window = found[0];
            return true;
        },
        30000);
}

bool WaitForIntro(const VirtualDisplay& x, TopWindow& intro) { return WaitForShaped(x, true, intro); }
bool WaitForGameScreen(const VirtualDisplay& x, TopWindow& screen) { return WaitForShaped(x, false, screen); }

class ScaledGame : public testing::Test {
protected:
    fs::path scratch;
    fs::path game;
    fs::path program;
    fs::path log;

    void SetUp() override {
        char pattern[] = "/tmp/vaskel-e2e-scale-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        game = scratch / "game";
        log = scratch / "game.log";
        const fs::path built = VASKEL_GAME_DIR;
        fs::create_directories(game);
        fs::copy_file(built / "vaskel", game / "vaskel");
        fs::copy(built / "Level Maps", game / "Level Maps", fs::copy_options::recursive);
        program = game / "vaskel";
    }

    void TearDown() override {
        if (HasFailure() && fs::exists(log)) {
            std::ifstream in(log);
            std::cerr << "The game said:\n" << in.rdbuf() << "\n";
        }
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    std::string Settings() const { return ReadText(game / "Display.ini"); }

    // Exit from the intro, at the scale it shows at, and the program ends well.
    static void ExitFromIntro(VirtualDisplay& x, GameProcess& process) {
        TopWindow intro;
        ASSERT_TRUE(WaitForIntro(x, intro));
        const double scale = intro.Width / 350.0;
        x.ClickIn(intro, static_cast<int>((20 + 17.5) * scale), static_cast<int>((240 + 17.5) * scale));
        int status = 0;
        ASSERT_TRUE(process.WaitForExit(20000, status));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
};

// A point of a window, at the centre of a picture pixel shown at a scale.
int At(int coordinate, double scale) {
    return static_cast<int>((coordinate + 0.5) * scale);
}

TEST_F(ScaledGame, TheWindowOpensAtTheLargestWholeScaleAndEveryClickLandsAtIt) {
    struct Case {
        int Width;
        int Height;
        int Scale;
    };
    for (const Case c : {Case{1920, 1080, 2}, Case{1366, 768, 1}, Case{1024, 768, 1}}) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        fs::remove(game / "Display.ini");  // each screen as on a first start
        VirtualDisplay x(c.Width, c.Height);
        ASSERT_TRUE(x.IsUp()) << "no X server";
        GameProcess process(program, x.Name(), log);
        const int s = c.Scale;

        // The intro at the game screen's scale, in the middle of the screen.
        TopWindow intro;
        ASSERT_TRUE(WaitForIntro(x, intro));
        EXPECT_EQ(intro.Width, 350 * s);
        EXPECT_EQ(intro.Height, 300 * s);
        EXPECT_EQ(intro.X, (c.Width - 350 * s) / 2);
        x.ClickIn(intro, At(20 + 17, s), At(180 + 17, s));  // Play

        TopWindow screen;
        ASSERT_TRUE(WaitForGameScreen(x, screen));
        EXPECT_EQ(screen.Width, 640 * s);
        EXPECT_EQ(screen.Height, 480 * s);
        EXPECT_EQ(screen.X, (c.Width - 640 * s) / 2);
        EXPECT_EQ(screen.Y, (c.Height - 480 * s) / 2);

        // The Extras button, the Credits button of the menu and the Done
        // button of the credits, each at its grown place.
        x.ClickIn(screen, At(30, s), At(360 + 17, s));
        TopWindow extras;
        ASSERT_TRUE(x.WaitForWindow("Vaskel Extras", extras));
        EXPECT_EQ(extras.Width, 320 * s);
        EXPECT_EQ(extras.Height, 264 * s);
        EXPECT_EQ(extras.X, screen.X + (640 * s - 320 * s) / 2);
        x.ClickIn(extras, At(200 + 17, s), At(135 + 17, s));
        TopWindow credits;
        ASSERT_TRUE(x.WaitForWindow("Credits", credits));
        EXPECT_EQ(credits.Width, 300 * s);
        EXPECT_EQ(credits.Height, 200 * s);
        x.ClickIn(credits, At(128 + 17, s), At(150 + 17, s));
        ASSERT_TRUE(x.WaitForNoWindow("Credits"));
        ASSERT_TRUE(x.WaitForNoWindow("Vaskel Extras"));
        EXPECT_FALSE(fs::exists(game / "Display.ini"));  // nothing chosen yet

        if (s > 1) {
            // Resized by hand, the window snaps to the whole scale that fits.
            x.Resize(screen, 1000, 800);
            ASSERT_TRUE(WaitFor(
                [&]() {
                    const auto now = x.Windows("Vaskel");
                    return now.size() == 1 && now[0].Width == 640 && now[0].Height == 480;
                },
                10000));
            ASSERT_TRUE(WaitFor([&]() { return Settings() == "[Display]\nFill=false\nWindowScale=1\n"; }, 10000));
            x.Resize(screen, 1300, 1000);
            ASSERT_TRUE(WaitFor(
                [&]() {
                    const auto now = x.Windows("Vaskel");
                    return now.size() == 1 && now[0].Width == 1280 && now[0].Height == 960;
                },
                10000));
            ASSERT_TRUE(WaitFor([&]() { return Settings() == "[Display]\nFill=false\nWindowScale=2\n"; }, 10000));
        }
        // F9 steps up as far as the screen allows, then back to 1x.
        ASSERT_TRUE(WaitForGameScreen(x, screen));
        x.MovePointer(screen.X + screen.Width / 2, screen.Y + screen.Height / 2);
        x.Key(XK_F9);
        ASSERT_TRUE(WaitFor(
            [&]() {
                const auto now = x.Windows("Vaskel");
                return now.size() == 1 && now[0].Width == 640 && now[0].Height == 480;
            },
            10000));
        ASSERT_TRUE(WaitFor([&]() { return Settings() == "[Display]\nFill=false\nWindowScale=1\n"; }, 10000));

        // Quit at 1x now; the intro follows the game screen's scale.
        ASSERT_TRUE(WaitForGameScreen(x, screen));
        x.ClickIn(screen, 30, 430);
        ExitFromIntro(x, process);
    }
}

// The display strip of the Extras menu on a 1920 x 1080 screen: 1x shrinks
// the window at once and the menu with it, Fit brings the largest whole
// scale back, 3x (no room for it) changes nothing; each choice is in the
// settings file at once.
TEST_F(ScaledGame, TheExtrasStripSetsTheWindowSizeAtOnce) {
    fs::remove(game / "Display.ini");
    VirtualDisplay x(1920, 1080);
    ASSERT_TRUE(x.IsUp()) << "no X server";
    GameProcess process(program, x.Name(), log);
    TopWindow intro;
    ASSERT_TRUE(WaitForIntro(x, intro));
    x.ClickIn(intro, At(20 + 17, 2), At(180 + 17, 2));  // Play
    TopWindow screen;
    ASSERT_TRUE(WaitForGameScreen(x, screen));
    ASSERT_EQ(screen.Width, 1280);

    // The middle of a choice of the strip, in the menu shown at a scale.
    struct Choice {
        const char* Name;
        int X, Y;  // its middle at 1x
    };
    const Choice fit{"Fit", 92 + 25, 206 + 11};
    const Choice oneX{"1x", 146 + 25, 206 + 11};
    const Choice threeX{"3x", 254 + 25, 206 + 11};
    const auto choose = [&](const Choice& choice, int menuScale) {
        SCOPED_TRACE(choice.Name);
        TopWindow extras;
        ASSERT_TRUE(WaitFor(
            [&]() {
                const auto menus = x.Windows("Vaskel Extras");
                if (menus.size() != 1 || menus[0].Width != 320 * menuScale) {
                    return false;
                }
                extras = menus[0];
                return true;
            },
            10000));
        x.ClickIn(extras, At(choice.X, menuScale), At(choice.Y, menuScale));
    };
    const auto windowIs = [&](int width) {
        return WaitFor(
            [&]() {
                const auto now = x.Windows("Vaskel");
                return now.size() == 1 && now[0].Width == width;
            },
            10000);
    };
    x.ClickIn(screen, At(30, 2), At(360 + 17, 2));  // Extras
    choose(oneX, 2);
    ASSERT_TRUE(windowIs(640));
    ASSERT_TRUE(WaitFor([&]() { return Settings() == "[Display]\nFill=false\nWindowScale=1\n"; }, 10000));
    choose(threeX, 1);  // shaded: refused
    choose(fit, 1);
    ASSERT_TRUE(windowIs(1280));
    ASSERT_TRUE(WaitFor([&]() { return Settings() == "[Display]\nFill=false\nWindowScale=0\n"; }, 10000));

    // Close the menu at its grown place, quit at 2x, exit.
    TopWindow extras;
    ASSERT_TRUE(x.WaitForWindow("Vaskel Extras", extras));
    ASSERT_EQ(extras.Width, 640);
    x.ClickIn(extras, At(20 + 17, 2), At(135 + 17, 2));
    ASSERT_TRUE(x.WaitForNoWindow("Vaskel Extras"));
    ASSERT_TRUE(WaitForGameScreen(x, screen));
    x.ClickIn(screen, At(30, 2), At(430, 2));
    ExitFromIntro(x, process);
    EXPECT_EQ(Settings(), "[Display]\nFill=false\nWindowScale=0\n");
}

TEST_F(ScaledGame, FullScreenShowsWholeStepsOrFillsTheScreen) {
    struct Case {
        int Width;
        int Height;
        int WholeLeft, WholeTop, WholeScale;  // the picture in whole steps
        int FillLeft, FillTop, FillWidth;     // and filling the screen
    };
    for (const Case c : {Case{1920, 1080, 320, 60, 2, 240, 0, 1440}, Case{1024, 768, 192, 144, 1, 0, 0, 1024}}) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        fs::remove(game / "Display.ini");
        VirtualDisplay x(c.Width, c.Height);
        ASSERT_TRUE(x.IsUp()) << "no X server";
        GameProcess process(program, x.Name(), log);
        // The intro at the scale of the window the game would open (windowed
        // is the choice of a first start).
        TopWindow intro;
        ASSERT_TRUE(WaitForIntro(x, intro));
        const double introScale = intro.Width / 350.0;
        EXPECT_EQ(introScale, c.WholeScale);
        x.ClickIn(intro, At(81 + 11, introScale), At(73 + 11, introScale));  // full screen
        x.ClickIn(intro, At(20 + 17, introScale), At(180 + 17, introScale));  // Play
        TopWindow screen;
        ASSERT_TRUE(WaitForGameScreen(x, screen));
        EXPECT_EQ(screen.Width, c.Width);
        EXPECT_EQ(screen.Height, c.Height);

        // The new game button's face, at its place in whole steps; the left
        // border is black.
        const auto whole = [&](int px, int py) {
            return x.Pixel(c.WholeLeft + At(px, c.WholeScale), c.WholeTop + At(py, c.WholeScale));
        };
        unsigned long face = 0;
        ASSERT_TRUE(WaitFor(
            [&]() {
                face = whole(30, 77);
                return face != 0;
            },
            10000));
        if (c.WholeLeft > 0) {
            EXPECT_EQ(x.Pixel(c.WholeLeft / 2, c.Height / 2), 0u);
        }

        // F9: the same picture pixel is where fill puts it.
        x.MovePointer(c.Width / 2, c.Height / 2);
        x.Key(XK_F9);
        ASSERT_TRUE(WaitFor([&]() { return ReadText(game / "Display.ini") == "[Display]\nFill=true\nWindowScale=0\n"; },
                            10000));
        const double fill = c.FillWidth / 640.0;
        const auto filled = [&](int px, int py) {
            return x.Pixel(c.FillLeft + static_cast<int>((px + 0.5) * fill),
                           c.FillTop + static_cast<int>((py + 0.5) * fill));
        };
        ASSERT_TRUE(WaitFor([&]() { return filled(30, 77) == face; }, 10000));
        if (c.FillLeft > 0) {
            EXPECT_EQ(x.Pixel(c.FillLeft / 2, c.Height / 2), 0u);
        }

        // A click at the grown place of the quit button brings the intro
        // back, grown as the game screen was.
        x.Click(c.FillLeft + At(30, fill), c.FillTop + At(430, fill));
        ASSERT_TRUE(WaitForIntro(x, intro));
        EXPECT_EQ(intro.Width, static_cast<int>(350 * fill + 0.5));
        ExitFromIntro(x, process);
    }
}

}  // namespace
}  // namespace vaskel::e2e

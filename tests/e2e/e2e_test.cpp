// SPDX-License-Identifier: MIT
// The built game as a player meets it: started as a program of its own on a
// private X server, with or without a window manager (openbox), steered with
// the pointer and the keys through the X test extension, ended by its Exit
// button, by a signal and by losing its window; the files it leaves are read
// back byte for byte.
// The game's own headers first: the X headers define names (None, Status)
// the game's types use as well.
#include "data/VaskelSavedGames.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "XSession.h"
#include "data/VaskelDate.h"

namespace vaskel::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int ScreenW = 1024;
constexpr int ScreenH = 768;

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of a folder, by its path inside the folder, with its bytes.
std::map<std::string, std::vector<uint8_t>> Snapshot(const fs::path& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
}

// The options file of a first start: music off, sound on, speed 3, windowed,
// and the sixteen default keys.
std::vector<uint8_t> DefaultOptions() {
    std::vector<uint8_t> bytes(76, 0);
    bytes[1] = 1;
    PutInt32(bytes, 4, 3);
    struct Binding {
        uint8_t Shift;
        uint16_t Code;
    };
    const Binding keys[16] = {{0, 37}, {0, 39}, {0, 38}, {0, 40}, {0, 90}, {0, 88}, {4, 65}, {0, 107},
                              {0, 109}, {0, 27}, {4, 82}, {4, 83}, {4, 77}, {0, 13}, {4, 54}, {4, 50}};
    for (int n = 0; n < 16; ++n) {
        bytes[10 + 4 * n] = keys[n].Shift;
        bytes[10 + 4 * n + 2] = static_cast<uint8_t>(keys[n].Code & 0xff);
        bytes[10 + 4 * n + 3] = static_cast<uint8_t>(keys[n].Code >> 8);
    }
    return bytes;
}

class GameOnDisplay : public testing::Test {
protected:
    fs::path scratch;
    fs::path game;
    fs::path program;
    fs::path log;
    std::map<std::string, std::vector<uint8_t>> builtInMaps;

    void SetUp() override {
        char pattern[] = "/tmp/vaskel-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        game = scratch / "game";
        log = scratch / "game.log";
        // A copy of the built game: the program with its map sets and music,
        // and no stored settings yet.
        const fs::path built = VASKEL_GAME_DIR;
        fs::create_directories(game);
        fs::copy_file(built / "vaskel", game / "vaskel");
        fs::copy(built / "Level Maps", game / "Level Maps", fs::copy_options::recursive);
        if (fs::exists(built / "Music")) {
            fs::copy(built / "Music", game / "Music", fs::copy_options::recursive);
        }
        program = game / "vaskel";
        builtInMaps = Snapshot(game / "Level Maps");
        ASSERT_FALSE(builtInMaps.empty());
    }

    void TearDown() override {
        if (HasFailure() && fs::exists(log)) {
            std::ifstream in(log);
            std::cerr << "The game said:\n" << in.rdbuf() << "\n";
        }
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    std::vector<uint8_t> Stored(const std::string& relative) const { return ReadBytes(game / relative); }
};

TEST_F(GameOnDisplay, PlayAGameToTheHighScoreTableAndExit) {
    VirtualDisplay x(ScreenW, ScreenH);
    ASSERT_TRUE(x.IsUp()) << "no X server";
    SavedGameRecord saved;
    saved.SaveName = "Evening";
    saved.MapSetName = "Vaskel";
    saved.Score = 750;
    saved.LevelNumber = 1;
    saved.Lives = 5;
    const SavedGameRecordBytes savedBytes = EncodeSavedGameRecord(saved);
    {
        std::ofstream out(game / "SavedGames.gam", std::ios::binary);
        out.write(reinterpret_cast<const char*>(savedBytes.data()), static_cast<std::streamsize>(savedBytes.size()));
    }
    const double before = CurrentDateTime();
    GameProcess process(program, x.Name(), log);

    // The intro, exactly in the middle of the screen; the options of a
    // first start are written at once.
    TopWindow intro;
    ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", 350, 300, intro));
    EXPECT_EQ(intro.X, (ScreenW - 350) / 2);
    EXPECT_EQ(intro.Y, (ScreenH - 300) / 2);
    EXPECT_EQ(intro.Width, 350);
    EXPECT_EQ(intro.Height, 300);
    ASSERT_TRUE(WaitFor([&]() { return Stored("Vaskel.opt") == DefaultOptions(); }, 10000));

    // Windowed is chosen already: choosing it again writes nothing.
    const auto optionsTime = fs::last_write_time(game / "Vaskel.opt");
    x.ClickIn(intro, 81 + 11, 106 + 11);

    // Play: the windowed game screen in the middle, the intro gone.
    x.ClickIn(intro, 20 + 17, 180 + 17);
    TopWindow screen;
    ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", 640, 480, screen));
    ASSERT_TRUE(x.WaitForNoSizedWindow("Vaskel", 350, 300));
    EXPECT_EQ(fs::last_write_time(game / "Vaskel.opt"), optionsTime);
    EXPECT_EQ(screen.X, (ScreenW - 640) / 2);
    EXPECT_EQ(screen.Y, (ScreenH - 480) / 2);
    EXPECT_EQ(screen.Width, 640);
    EXPECT_EQ(screen.Height, 480);

    // One speed step up with the pad's Add key: stored at once.
    x.MovePointer(screen.X + 340, screen.Y + 240);
    x.Key(XK_KP_Add);
    std::vector<uint8_t> options = DefaultOptions();
    PutInt32(options, 4, 4);
    ASSERT_TRUE(WaitFor([&]() { return Stored("Vaskel.opt") == options; }, 10000));

    // A game saved earlier with points (a game that scored nothing earns
    // no place in the table): Extras, Resume, the first saved game.
    // The game has begun once the floor line is drawn under the field.
    const unsigned long noFloorLine = x.PixelAt(screen.X + 300, screen.Y + 425);
    x.ClickIn(screen, 30, 370);
    TopWindow menu;
    ASSERT_TRUE(x.WaitForWindow("Vaskel Extras", menu));
    x.ClickIn(menu, 20 + 17, 55 + 17);
    TopWindow resume;
    ASSERT_TRUE(x.WaitForWindow("Resume Saved Game", resume));
    x.ClickIn(resume, 200 + 17, 50 + 17);
    ASSERT_TRUE(x.WaitForNoWindow("Resume Saved Game"));
    ASSERT_TRUE(x.WaitForNoWindow("Vaskel Extras"));
    ASSERT_TRUE(WaitFor([&]() { return x.PixelAt(screen.X + 300, screen.Y + 425) != noFloorLine; }, 20000));

    // The quit button is refused while a game runs. Once the level is open
    // the hero runs and digs, the game pauses and goes on, and Ctrl+R ends
    // it: the name is asked for.
    x.ClickIn(screen, 30, 430);
    x.MovePointer(screen.X + 340, screen.Y + 240);
    TopWindow name;
    ASSERT_TRUE(WaitFor(
        [&]() {
            x.Key(XK_Left);
            x.Key(XK_Escape);
            x.Key(XK_Escape);
            x.Key(XK_z);
            x.Key(XK_r, {XK_Control_L});
            return x.WaitForWindow("New High Score", name, 300);
        },
        60000));
    EXPECT_EQ(x.SizedWindows("Vaskel", 640, 480).size(), 1u);
    EXPECT_EQ(x.SizedWindows("Vaskel", 350, 300).size(), 0u);
    // Centred over the game screen.
    EXPECT_EQ(name.X, screen.X + (640 - 277) / 2);
    EXPECT_EQ(name.Y, screen.Y + (480 - 211) / 2);

    x.MovePointer(name.X + 30, name.Y + 30);
    x.Type("Ann7");
    x.Key(XK_Return);
    TopWindow table;
    ASSERT_TRUE(x.WaitForWindow("Vaskel High Scores", table));
    ASSERT_TRUE(x.WaitForNoWindow("New High Score"));

    // The table of the map set: the game in place 1, as "Ann7", its 750
    // points, level 1, made during this run; the nine other places empty.
    const fs::path tableFile = game / "High Scores" / "Vaskel.ten";
    ASSERT_TRUE(WaitFor([&]() { return ReadBytes(tableFile).size() == 400 && ReadBytes(tableFile)[0] == 4; }, 10000));
    const std::vector<uint8_t> scores = ReadBytes(tableFile);
    EXPECT_EQ(std::string(scores.begin() + 1, scores.begin() + 5), "Ann7");
    std::vector<uint8_t> place1Numbers(scores.begin() + 24, scores.begin() + 32);
    EXPECT_EQ(place1Numbers, std::vector<uint8_t>({0xEE, 0x02, 0, 0, 1, 0, 0, 0}));
    double date = 0;
    std::memcpy(&date, &scores[32], sizeof date);
    EXPECT_GE(date, before - 1.0 / 86400);
    EXPECT_LE(date, CurrentDateTime() + 1.0 / 86400);
    for (int place = 2; place <= 10; ++place) {
        const size_t at = 40 * (place - 1);
        EXPECT_EQ(scores[at], 0) << "name length of place " << place;
        EXPECT_EQ(std::vector<uint8_t>(scores.begin() + at + 24, scores.begin() + at + 40), std::vector<uint8_t>(16, 0))
            << "place " << place;
    }

    // Done, then the quit button: back on the intro; Exit ends the program.
    x.ClickIn(table, 18 + 17, 356 + 17);
    ASSERT_TRUE(x.WaitForNoWindow("Vaskel High Scores"));
    x.ClickIn(screen, 30, 430);
    ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", 350, 300, intro));
    ASSERT_TRUE(x.WaitForNoSizedWindow("Vaskel", 640, 480));
    x.ClickIn(intro, 20 + 17, 240 + 17);
    int status = 0;
    ASSERT_TRUE(process.WaitForExit(20000, status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // What the run left: the options, the table, the map sets as they were
    // (no level was won), and nothing else.
    const auto files = Snapshot(game);
    EXPECT_EQ(files.at("Vaskel.opt"), options);
    EXPECT_EQ(files.at("High Scores/Vaskel.ten"), scores);
    // The resumed game has left the saved games.
    ASSERT_EQ(files.count("SavedGames.gam"), 1u);
    EXPECT_EQ(files.at("SavedGames.gam"), std::vector<uint8_t>{});
    EXPECT_EQ(Snapshot(game / "Level Maps"), builtInMaps);
    for (const auto& [path, bytes] : files) {
        const bool known = path == "vaskel" || path == "Vaskel.opt" || path == "High Scores/Vaskel.ten" ||
                           path == "SavedGames.gam" ||
                           path.rfind("Level Maps/", 0) == 0 || path.rfind("Music/", 0) == 0;
        EXPECT_TRUE(known) << "unexpected file " << path;
    }
}

// A player without a mouse, on a desktop with a window manager: the intro,
// a saved game resumed through the Extras menu, play, pause, the end of the
// game, the name and the table, and the menu again, all with the keys; the
// pointer stays in the corner of the screen throughout.
TEST_F(GameOnDisplay, AGameWithTheKeyboardAlone) {
    SavedGameRecord saved;
    saved.SaveName = "Late";
    saved.MapSetName = "Vaskel";
    saved.Score = 1250;
    saved.LevelNumber = 1;
    saved.Lives = 5;
    const SavedGameRecordBytes savedBytes = EncodeSavedGameRecord(saved);
    {
        std::ofstream out(game / "SavedGames.gam", std::ios::binary);
        out.write(reinterpret_cast<const char*>(savedBytes.data()), static_cast<std::streamsize>(savedBytes.size()));
    }
    VirtualDisplay x(ScreenW, ScreenH, true);
    ASSERT_TRUE(x.IsUp()) << "no X server or no window manager (openbox)";
    x.MovePointer(0, 0);
    GameProcess process(program, x.Name(), log);
    TopWindow intro;
    ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", 350, 300, intro));
    ASSERT_TRUE(WaitFor([&]() { return Stored("Vaskel.opt").size() == 76; }, 10000));

    // Return plays (Play is lit at first): the windowed game screen.
    x.Key(XK_Return);
    TopWindow screen;
    ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", 640, 480, screen));
    ASSERT_TRUE(x.WaitForNoSizedWindow("Vaskel", 350, 300));

    // F10: the menu; Tab lights its first button (Resume a saved game),
    // Return presses it; in the saved games Tab lights Resume, Return.
    TopWindow menu;
    ASSERT_TRUE(WaitFor(
        [&]() {
            x.Key(XK_F10);
            return x.WaitForWindow("Vaskel Extras", menu, 1000);
        },
        20000));
    x.Key(XK_Tab);
    x.Key(XK_Return);
    TopWindow resume;
    ASSERT_TRUE(x.WaitForWindow("Resume Saved Game", resume));
    x.Key(XK_Tab);
    x.Key(XK_Return);
    ASSERT_TRUE(x.WaitForNoWindow("Resume Saved Game"));
    ASSERT_TRUE(x.WaitForNoWindow("Vaskel Extras"));

    // The hero runs, the game pauses and goes on (Esc), Ctrl+R ends it.
    TopWindow name;
    ASSERT_TRUE(WaitFor(
        [&]() {
            x.Key(XK_Left);
            x.Key(XK_Escape);
            x.Key(XK_Escape);
            x.Key(XK_r, {XK_Control_L});
            return x.WaitForWindow("New High Score", name, 300);
        },
        60000));
    x.Type("Kay");
    x.Key(XK_Return);
    TopWindow table;
    ASSERT_TRUE(x.WaitForWindow("Vaskel High Scores", table));
    ASSERT_TRUE(x.WaitForNoWindow("New High Score"));
    const fs::path tableFile = game / "High Scores" / "Vaskel.ten";
    ASSERT_TRUE(WaitFor([&]() { return ReadBytes(tableFile).size() == 400 && ReadBytes(tableFile)[0] == 3; }, 10000));
    const std::vector<uint8_t> scores = ReadBytes(tableFile);
    EXPECT_EQ(std::string(scores.begin() + 1, scores.begin() + 4), "Kay");
    EXPECT_EQ(std::vector<uint8_t>(scores.begin() + 24, scores.begin() + 32),
              std::vector<uint8_t>({0xE2, 0x04, 0, 0, 1, 0, 0, 0}));
    x.Key(XK_Escape);
    ASSERT_TRUE(x.WaitForNoWindow("Vaskel High Scores"));

    // The menu once more: Tab, Down to Close, Return.
    ASSERT_TRUE(WaitFor(
        [&]() {
            x.Key(XK_F10);
            return x.WaitForWindow("Vaskel Extras", menu, 1000);
        },
        20000));
    x.Key(XK_Tab);
    x.Key(XK_Down);
    x.Key(XK_Return);
    ASSERT_TRUE(x.WaitForNoWindow("Vaskel Extras"));
    EXPECT_EQ(x.SizedWindows("Vaskel", 640, 480).size(), 1u);

    process.Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(process.WaitForExit(20000, status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(ReadBytes(tableFile), scores);
}

// Full screen covers the display on its own, without a window manager; the
// interrupt from the terminal ends a running game at once and leaves every
// stored file as it was.
TEST_F(GameOnDisplay, FullScreenGameEndsOnInterruptWithFilesWhole) {
    VirtualDisplay x(ScreenW, ScreenH);
    ASSERT_TRUE(x.IsUp()) << "no X server";
    GameProcess process(program, x.Name(), log);
    TopWindow intro;
    ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", 350, 300, intro));
    x.ClickIn(intro, 81 + 11, 73 + 11);
    ASSERT_TRUE(WaitFor([&]() { return Stored("Vaskel.opt").size() == 76 && Stored("Vaskel.opt")[8] == 1; }, 10000));
    x.ClickIn(intro, 20 + 17, 180 + 17);
    TopWindow screen;
    ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", ScreenW, ScreenH, screen));
    EXPECT_EQ(screen.X, 0);
    EXPECT_EQ(screen.Y, 0);
    EXPECT_EQ(screen.Width, ScreenW);
    EXPECT_EQ(screen.Height, ScreenH);

    // The picture sits in the middle at its own size.
    const int left = (ScreenW - 640) / 2;
    const int top = (ScreenH - 480) / 2;
    x.Click(left + 30, top + 70);
    for (int i = 0; i < 20; ++i) {
        x.Key(i % 2 ? XK_Right : XK_Left);
    }
    const auto before = Snapshot(game);
    process.Signal(SIGINT);
    int status = 0;
    ASSERT_TRUE(process.WaitForExit(20000, status));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
    EXPECT_EQ(Snapshot(game), before);
}

// Under a window manager, the full-screen game keeps itself on top of the
// desktop; every window opened from its Extras menu must still come up over
// it, where the player sees it and can use it, and not open hidden behind.
TEST_F(GameOnDisplay, WindowsOfTheExtrasMenuShowOverTheFullScreenGameUnderAWindowManager) {
    VirtualDisplay x(ScreenW, ScreenH, true);
    ASSERT_TRUE(x.IsUp()) << "no X server or no window manager (openbox)";
    GameProcess process(program, x.Name(), log);
    TopWindow intro;
    ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", 350, 300, intro));
    x.ClickIn(intro, 81 + 11, 73 + 11);
    ASSERT_TRUE(WaitFor([&]() { return Stored("Vaskel.opt").size() == 76 && Stored("Vaskel.opt")[8] == 1; }, 10000));
    x.ClickIn(intro, 20 + 17, 180 + 17);
    TopWindow screen;
    ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", ScreenW, ScreenH, screen));
    ASSERT_TRUE(WaitFor([&]() { return x.TopmostAt(ScreenW / 2, ScreenH / 2) == "Vaskel"; }, 10000));
    const int left = (ScreenW - 640) / 2;
    const int top = (ScreenH - 480) / 2;

    struct Case {
        int x;  // the button's top left corner in the menu
        int y;
        const char* window;
        bool menuStays;  // the menu is still open when the window closes
    };
    const Case cases[] = {
        {200, 55, "Level Designer", false}, {260, 55, "Organize Levels", false},
        {140, 55, "Select Map Set", false}, {80, 135, "Vaskel High Scores", true},
        {140, 135, "Vaskel - Help", false}, {200, 135, "Credits", false},
        {260, 135, "Define Keys", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        x.Click(left + 30, top + 60 * 6 + 10);
        TopWindow menu;
        ASSERT_TRUE(x.WaitForWindow("Vaskel Extras", menu));
        ASSERT_TRUE(WaitFor([&]() { return x.TopmostAt(menu.X + 5, menu.Y + 100) == "Vaskel Extras"; }, 10000));
        x.ClickIn(menu, c.x + 17, c.y + 17);
        TopWindow window;
        ASSERT_TRUE(x.WaitForWindow(c.window, window));
        const int middleX = window.X + window.Width / 2;
        const int middleY = window.Y + window.Height / 2;
        EXPECT_TRUE(WaitFor([&]() { return x.TopmostAt(middleX, middleY) == c.window; }, 5000))
            << "the player sees " << x.TopmostAt(middleX, middleY) << " there";
        x.AskToClose(window);
        ASSERT_TRUE(x.WaitForNoWindow(c.window));
        if (c.menuStays) {
            ASSERT_TRUE(x.WaitForWindow("Vaskel Extras", menu));
            x.AskToClose(menu);
        }
        ASSERT_TRUE(x.WaitForNoWindow("Vaskel Extras"));
        ASSERT_TRUE(WaitFor([&]() { return x.TopmostAt(ScreenW / 2, ScreenH / 2) == "Vaskel"; }, 10000));
    }
    process.Signal(SIGTERM);
    int status = 0;
    EXPECT_TRUE(process.WaitForExit(20000, status));
}

// Termination at the intro ends the program as well; a game screen whose
// window another program destroys ends the program instead of leaving it
// running unseen; the window manager's close is refused during a game.
TEST_F(GameOnDisplay, LostWindowAndTerminationEndTheProgram) {
    VirtualDisplay x(ScreenW, ScreenH);
    ASSERT_TRUE(x.IsUp()) << "no X server";
    {
        GameProcess process(program, x.Name(), log);
        TopWindow intro;
        ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", 350, 300, intro));
        process.Signal(SIGTERM);
        int status = 0;
        ASSERT_TRUE(process.WaitForExit(20000, status));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    }
    GameProcess process(program, x.Name(), log);
    TopWindow intro;
    ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", 350, 300, intro));
    x.ClickIn(intro, 20 + 17, 180 + 17);
    TopWindow screen;
    ASSERT_TRUE(x.WaitForSizedWindow("Vaskel", 640, 480, screen));
    x.ClickIn(screen, 30, 70);
    x.MovePointer(screen.X + 340, screen.Y + 240);
    // Into the game (the level opens in under three seconds), then the
    // window manager's close: refused while the game runs.
    for (int i = 0; i < 40; ++i) {
        x.Key(XK_Left);
    }
    x.AskToClose(screen);
    EXPECT_FALSE(x.WaitForNoSizedWindow("Vaskel", 640, 480, 1500));
    const auto before = Snapshot(game);

    x.Destroy(screen);
    int status = 0;
    ASSERT_TRUE(process.WaitForExit(20000, status));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Snapshot(game), before);
}

// An installed game started with an empty HOME and no XDG_DATA_HOME (as a
// system account may start it) has no folder the player chose: it says so
// in a window and on the standard error, ends, and writes nothing anywhere,
// neither beside the installed files nor in a made-up folder of the system.
TEST_F(GameOnDisplay, InstalledGameWithoutAHomeFolderSaysSoAndWritesNothing) {
    const fs::path prefix = scratch / "usr";
    fs::create_directories(prefix / "games");
    fs::create_directories(prefix / "share" / "games" / "vaskel");
    fs::copy_file(program, prefix / "games" / "vaskel");
    fs::copy(game / "Level Maps", prefix / "share" / "games" / "vaskel" / "Level Maps", fs::copy_options::recursive);
    const auto before = Snapshot(scratch);
    const bool systemFolderThere = fs::exists("/nonexistent/vaskel");

    VirtualDisplay x(ScreenW, ScreenH);
    ASSERT_TRUE(x.IsUp()) << "no X server";
    GameProcess process(prefix / "games" / "vaskel", x.Name(), log, {{"HOME", ""}});
    TopWindow message;
    ASSERT_TRUE(x.WaitForWindow("Vaskel", message));
    EXPECT_TRUE(x.SizedWindows("Vaskel", 350, 300).empty());
    x.ClickIn(message, 4, 4);
    x.Key(XK_Return);
    int status = 0;
    ASSERT_TRUE(process.WaitForExit(20000, status));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream said(log);
    const std::string text((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("HOME is not set and XDG_DATA_HOME is not set"), std::string::npos) << text;

    auto after = Snapshot(scratch);
    after.erase("game.log");
    EXPECT_EQ(after, before);
    if (!systemFolderThere) {
        EXPECT_FALSE(fs::exists("/nonexistent/vaskel"));
    }
}

}  // namespace
}  // namespace vaskel::e2e

// SPDX-License-Identifier: MIT
// A music folder far larger than the game's own: the shuffle draws one
// number per song (counted on the random engine, not timed), and a folder
// of more songs than the game will play is refused with a message naming
// it, the game going on without music. The folder is listed beside the game:
// the screen shows and play starts without waiting for the list.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "shell/VaskelGameScreen.h"
#include "shell/VaskelSound.h"
#include "ui/VaskelCore.h"

namespace vaskel {
namespace {

class SilentPlayer : public MusicPlayer {
public:
    void Open(const std::filesystem::path&) override {}
    void Play() override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
};

// How many numbers the engine drew since it was at start: up to the most
// given, or -1 for more.
long DrawsSince(const std::mt19937& start, const std::mt19937& now, long most) {
    std::mt19937 counter = start;
    for (long drawn = 0; drawn <= most; ++drawn) {
        if (counter == now) {
            return drawn;
        }
        counter();
    }
    return -1;
}

TEST(MusicLimits, TheShuffleDrawsOneNumberPerSong) {
    for (const size_t songs : {3u, 10u, 1000u, 10000u}) {
        std::vector<std::string> names;
        for (size_t i = 0; i < songs; ++i) {
            names.push_back("song" + std::to_string(i) + ".mid");
        }
        SilentPlayer player;
        MusicBox box(player, []() {});
        std::mt19937 random(11);
        const std::mt19937 start = random;
        box.SetMusicList("/m", names, random);
        const long drawn = DrawsSince(start, random, 2 * static_cast<long>(songs));
        EXPECT_GE(drawn, 0) << songs << " songs: more than two numbers drawn per song";
        EXPECT_LE(drawn, static_cast<long>(songs)) << songs;
        // Every song is still there once.
        std::vector<std::string> listed = box.MusicList();
        std::sort(listed.begin(), listed.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(listed, names);
    }
}

TEST(MusicLimits, AFolderOfMoreSongsThanTheGamePlaysIsRefusedByName) {
    test::TempGameFolder folder;
    const std::filesystem::path music = folder.Path() / "Music";
    std::filesystem::create_directories(music);
    for (size_t i = 0; i < MusicBox::MaxSongs; ++i) {
        std::ofstream(music / ("s" + std::to_string(i) + ".mid"));
    }
    SilentPlayer player;
    MusicBox box(player, []() {});
    std::mt19937 random(5);
    EXPECT_EQ(box.LoadMusicList(music, random), "");
    EXPECT_EQ(box.MusicList().size(), MusicBox::MaxSongs);

    std::ofstream(music / "one-more.mid");
    const std::string refused = box.LoadMusicList(music, random);
    EXPECT_NE(refused.find("\"" + music.string() + "\""), std::string::npos) << refused;
    EXPECT_NE(refused.find("10000"), std::string::npos) << refused;
    EXPECT_TRUE(box.MusicList().empty());
    EXPECT_TRUE(box.FileName().empty());
}

// The list reaches the screen through its event loop, after the screen has
// shown: nothing before it waits for the folder. Ticks run and a game starts
// while it is on its way; once there the songs are all listed and the music
// (on in this game) starts from it, and the game has gone on undisturbed.
TEST(MusicLimits, ThePlayDoesNotWaitForTheMusicFolder) {
    test::TempGameFolder folder;
    folder.WriteMapSet("Vaskel", {test::SmallLevel});
    const std::filesystem::path music = folder.Path() / "Music";
    std::filesystem::create_directories(music);
    std::vector<std::string> songs;
    for (int i = 0; i < 300; ++i) {
        songs.push_back("song" + std::to_string(1000 + i) + ".mid");
        std::ofstream(music / songs.back());
    }
    GameState g;
    g.ProgramFolder = folder.Path();
    LoadOptions(g);
    g.Options.MusicOn = true;
    QPointer<GameScreen> screen = new GameScreen(g, false);
    screen->frameTimer.stop();  // the test gives the ticks
    screen->TickOnlyWhenActive = false;
    screen->ShowScreen();
    EXPECT_FALSE(screen->MusicFolderListed());
    EXPECT_TRUE(screen->Music().MusicList().empty());

    screen->screenMouseUp(30, 70);  // a new game
    for (int tick = 0; tick < 64; ++tick) {
        screen->onFrameTimer();
    }
    EXPECT_EQ(g.Game.Status, GameStatus::Ready);
    EXPECT_FALSE(screen->MusicFolderListed());

    ASSERT_TRUE(QTest::qWaitFor([&screen]() { return screen->MusicFolderListed(); }, 30000));
    std::vector<std::string> listed = screen->Music().MusicList();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, songs);
    EXPECT_EQ(screen->Music().FileName().parent_path(), music);
    EXPECT_EQ(g.Game.Status, GameStatus::Ready);
    EXPECT_EQ(g.Game.LevelNumber, 1);
    delete screen.data();
}

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
// The order of the background music, with a player that only writes down
// what it was asked.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>

#include <QCoreApplication>
#include <QTimer>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "shell/VaskelSound.h"

#include <SDL_mixer.h>

namespace vaskel {
namespace {

class FakePlayer : public MusicPlayer {
public:
    std::vector<std::string> Played;  // file names, in the order played
    std::filesystem::path Open_;
    bool Playing = false;

    void Open(const std::filesystem::path& file) override {
        Playing = false;
        Open_ = file;
    }
    void Play() override {
        Playing = true;
        Played.push_back(Open_.filename().string());
    }
    void Stop() override { Playing = false; }
    bool IsPlaying() const override { return Playing; }
};

struct MusicFixture : testing::Test {
    FakePlayer player;
    int pauses = 0;
    MusicBox box{player, [this]() { ++pauses; }};
    std::mt19937 random{7};

    // The song ends by itself, the pause runs out, the next one starts.
    void PlayToEnd() {
        player.Playing = false;
        box.PlayerFinished(true);
        ASSERT_EQ(pauses, 1);
        pauses = 0;
        box.PauseTimerFired();
    }
};

TEST_F(MusicFixture, TwoFilesPlayBThenAThenB) {
    test::TempGameFolder folder;
    for (const char* name : {"b.mid", "a.mid", "notes.txt"}) {
        std::ofstream(folder.Path() / "Music" / name) << "x";
    }
    box.LoadMusicList(folder.Path() / "Music", random);
    ASSERT_EQ(box.MusicList(), (std::vector<std::string>{"a.mid", "b.mid"}));
    EXPECT_EQ(box.SongIndex(), 1);
    box.StartMusic();
    PlayToEnd();
    PlayToEnd();
    EXPECT_EQ(player.Played, (std::vector<std::string>{"b.mid", "a.mid", "b.mid"}));
    EXPECT_EQ(player.Open_, folder.Path() / "Music" / "b.mid");
}

TEST_F(MusicFixture, FolderIsListedInNameOrderWhateverTheCase) {
    // The folder's listing puts names in alphabetical order, capitals or
    // not, and takes any case of the ".mid" ending.
    test::TempGameFolder folder;
    for (const char* name : {"B.mid", "a.mid"}) {
        std::ofstream(folder.Path() / "Music" / name) << "x";
    }
    box.LoadMusicList(folder.Path() / "Music", random);
    EXPECT_EQ(box.MusicList(), (std::vector<std::string>{"a.mid", "B.mid"}));
    box.StartMusic();
    PlayToEnd();
    EXPECT_EQ(player.Played, (std::vector<std::string>{"B.mid", "a.mid"}));

    test::TempGameFolder second;
    for (const char* name : {"cellar.MID", "Attic.mid", "bridge.Mid"}) {
        std::ofstream(second.Path() / "Music" / name) << "x";
    }
    // Three songs are shuffled; the listing itself is what the folder holds.
    box.LoadMusicList(second.Path() / "Music", random);
    std::vector<std::string> listed = box.MusicList();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Attic.mid", "bridge.Mid", "cellar.MID"}));
}

TEST_F(MusicFixture, SwitchingOffAndOnTakesTheNextSong) {
    box.SetMusicList("/m", {"a.mid", "b.mid"}, random);
    box.StartMusic();  // b
    box.StopMusic();
    EXPECT_FALSE(player.IsPlaying());
    // A stopped play reports no normal end and starts no pause.
    box.PlayerFinished(false);
    EXPECT_EQ(pauses, 0);
    box.StartMusic();  // a, not b again
    EXPECT_EQ(player.Played, (std::vector<std::string>{"b.mid", "a.mid"}));
}

TEST_F(MusicFixture, StartWhilePlayingDoesNothing) {
    box.SetMusicList("/m", {"a.mid", "b.mid"}, random);
    box.StartMusic();
    box.StartMusic();
    EXPECT_EQ(player.Played.size(), 1u);
    EXPECT_EQ(box.NextSongName(), "a.mid");
}

TEST_F(MusicFixture, EndReportedWhilePlayingAgainStartsNoPause) {
    box.SetMusicList("/m", {"a.mid", "b.mid"}, random);
    box.StartMusic();
    box.PlayerFinished(true);  // the player still plays: not an end
    EXPECT_EQ(pauses, 0);
}

TEST_F(MusicFixture, NoMusicFilesPlaysNothingAndNamesNothing) {
    test::TempGameFolder folder;
    box.LoadMusicList(folder.Path() / "Music", random);
    box.StartMusic();
    box.PauseTimerFired();
    EXPECT_TRUE(player.Played.empty());
    EXPECT_TRUE(box.FileName().empty());
    EXPECT_EQ(box.NextSongName(), "");
    box.LoadMusicList(folder.Path() / "No such folder", random);
    box.StartMusic();
    EXPECT_TRUE(player.Played.empty());
}

TEST_F(MusicFixture, ShuffledListPlaysEverySongOncePerCycle) {
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("song" + std::to_string(i) + ".mid");
    }
    box.SetMusicList("/m", names, random);
    std::vector<std::string> shuffled = box.MusicList();
    EXPECT_NE(shuffled, names);  // with this seed the order changes
    box.StartMusic();
    for (int i = 0; i < 11; ++i) {
        PlayToEnd();
    }
    ASSERT_EQ(player.Played.size(), 12u);
    // The first song is entry 1 of the shuffled list, entry 0 ends the cycle,
    // and the second cycle repeats the first.
    EXPECT_EQ(player.Played[0], shuffled[1]);
    EXPECT_EQ(player.Played[5], shuffled[0]);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(player.Played[i], player.Played[i + 6]);
    }
    std::vector<std::string> cycle(player.Played.begin(), player.Played.begin() + 6);
    std::sort(cycle.begin(), cycle.end());
    EXPECT_EQ(cycle, names);
}

TEST(SoundEffects, WithoutAudioDeviceEffectsAreSilentAndSafe) {
    SoundEffects& effects = GameSoundEffects();
    for (int i = 0; i < SoundEffectCount; ++i) {
        effects.Play(static_cast<SoundEffect>(i));
    }
    effects.Play(static_cast<SoundEffect>(200));
    EXPECT_EQ(effects.LastPlayed(), SoundDigHole);
}

}  // namespace
}  // namespace vaskel

namespace vaskel {
namespace {

// A song of one short note.
void WriteShortSong(const std::filesystem::path& file) {
    const unsigned char song[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
        'M', 'T', 'r', 'k', 0, 0, 0, 12,
        0x00, 0x90, 0x3C, 0x40,
        0x30, 0x80, 0x3C, 0x00,
        0x00, 0xFF, 0x2F, 0x00,
    };
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(song), sizeof(song));
}

TEST(SdlMusicPlayer, EndOfASongArrivesOnTheUserInterfaceThread) {
    if (!AudioDevice::Instance().HasMusic()) {
        GTEST_SKIP() << "no audio device or no soundfont";
    }
    test::TempGameFolder folder;
    WriteShortSong(folder.Path() / "Music" / "short.mid");
    int ends = 0;
    bool onUiThread = false;
    SdlMusicPlayer player([&](bool successful) {
        ends += successful ? 1 : 0;
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    player.Open(folder.Path() / "Music" / "short.mid");
    player.Play();
    QElapsedTimer clock;
    clock.start();
    while (ends == 0 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(onUiThread);
    EXPECT_FALSE(player.IsPlaying());

    // A stopped song reports no end.
    ends = 0;
    player.Play();
    player.Stop();
    clock.restart();
    while (clock.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(ends, 0);
}

TEST(SdlMusicPlayer, TheGamesOwnSongsPlay) {
    const std::filesystem::path music = std::filesystem::path(VASKEL_GAME_DIR) / "Music";
    if (!AudioDevice::Instance().HasMusic() || !std::filesystem::is_directory(music)) {
        GTEST_SKIP() << "no synthesizer or no music built";
    }
    int pauses = 0;
    SdlMusicPlayer player([](bool) {});
    MusicBox box(player, [&pauses]() { ++pauses; });
    std::mt19937 random(1);
    box.LoadMusicList(music, random);
    ASSERT_FALSE(box.MusicList().empty());
    for (size_t i = 0; i < box.MusicList().size(); ++i) {
        box.StartMusic();
        EXPECT_TRUE(player.IsPlaying()) << box.FileName();
        box.StopMusic();
        EXPECT_FALSE(player.IsPlaying());
    }
    EXPECT_EQ(pauses, 0);
}

TEST(SdlMusicPlayer, DamagedOrMissingSongDoesNotHoldTheMusicUp) {
    // Whether a damaged file is refused at once or "plays" as silence, its
    // end comes, so the next song follows.
    test::TempGameFolder folder;
    std::ofstream(folder.Path() / "Music" / "broken.mid") << "not a song";
    int ends = 0;
    SdlMusicPlayer player([&ends](bool successful) { ends += successful ? 1 : 0; });
    player.Open(folder.Path() / "Music" / "broken.mid");
    player.Play();
    QElapsedTimer clock;
    clock.start();
    while (player.IsPlaying() && clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_FALSE(player.IsPlaying());
    player.Open(folder.Path() / "Music" / "missing.mid");
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace vaskel

namespace vaskel {
namespace {

// A song of one note of about a third of a second, on the piano.
void WriteOneNoteSong(const std::filesystem::path& file, unsigned char note) {
    const unsigned char song[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
        'M', 'T', 'r', 'k', 0, 0, 0, 16,
        0x00, 0xC0, 0x00,
        0x00, 0x90, note, 0x64,
        0x40, 0x80, note, 0x00,
        // A long quiet tail before the end of the track, as songs may have.
        0x83, 0x60, 0xFF, 0x2F, 0x00,
    };
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(song), sizeof(song));
}

// Listens to the whole mix: the times at which sound started after a
// silence of more than half a second, and the length of that silence.
struct MixListener {
    static constexpr int Heard = 8;  // about -72 dB
    std::mutex Mutex;
    std::vector<double> Silences;
    double LastHeard = -1;
    int Rate = 22050;
    int Channels = 2;

    static void Listen(void* self, Uint8* stream, int length) {
        MixListener& listener = *static_cast<MixListener*>(self);
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        const int16_t* samples = reinterpret_cast<const int16_t*>(stream);
        const int count = length / 2;
        std::lock_guard<std::mutex> lock(listener.Mutex);
        for (int i = 0; i < count; ++i) {
            if (std::abs(static_cast<int>(samples[i])) < Heard) {
                continue;
            }
            const double at = now + static_cast<double>(i / listener.Channels) / listener.Rate;
            if (listener.LastHeard >= 0 && at - listener.LastHeard > 0.5) {
                listener.Silences.push_back(at - listener.LastHeard);
            }
            listener.LastHeard = at;
        }
    }
};

TEST(SdlMusicPlayer, TheSilenceHeardBetweenSongsIsASecondAndAHalf) {
    AudioDevice& device = AudioDevice::Instance();
    if (!device.HasMusic()) {
        GTEST_SKIP() << "no audio device or no soundfont";
    }
    test::TempGameFolder folder;
    WriteOneNoteSong(folder.Path() / "Music" / "a.mid", 60);
    WriteOneNoteSong(folder.Path() / "Music" / "b.mid", 67);
    MixListener listener;
    listener.Rate = device.Rate();
    listener.Channels = device.Channels();
    Mix_SetPostMix(&MixListener::Listen, &listener);

    // The game screen's way: the end starts the pause timer, which starts the next song.
    QTimer pause;
    pause.setSingleShot(true);
    pause.setTimerType(Qt::PreciseTimer);
    pause.setInterval(1500);
    MusicBox* box = nullptr;
    SdlMusicPlayer player([&box](bool successful) { box->PlayerFinished(successful); });
    MusicBox musicBox(player, [&pause]() { pause.start(); });
    box = &musicBox;
    QObject::connect(&pause, &QTimer::timeout, [&musicBox]() { musicBox.PauseTimerFired(); });
    std::mt19937 random(1);
    musicBox.SetMusicList(folder.Path() / "Music", {"a.mid", "b.mid"}, random);
    musicBox.StartMusic();

    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::lock_guard<std::mutex> lock(listener.Mutex);
        if (listener.Silences.size() >= 2 || clock.elapsed() > 15000) {
            break;
        }
    }
    musicBox.StopMusic();
    Mix_SetPostMix(nullptr, nullptr);
    std::lock_guard<std::mutex> lock(listener.Mutex);
    ASSERT_GE(listener.Silences.size(), 2u) << "the songs did not follow each other";
    for (const double silence : listener.Silences) {
        EXPECT_NEAR(silence, 1.5, 0.2);
    }
}

// Counts the samples of the whole mix that are heard.
std::atomic<long> HeardSamples{0};
void CountHeard(void*, Uint8* stream, int length) {
    const int16_t* samples = reinterpret_cast<const int16_t*>(stream);
    long heard = 0;
    for (int i = 0; i < length / 2; ++i) {
        heard += std::abs(static_cast<int>(samples[i])) >= 8 ? 1 : 0;
    }
    HeardSamples += heard;
}

// Runs the event loop until done() holds, for at most ten seconds.
bool EventuallyHolds(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

TEST(AudioDevice, ClosedWhileNothingSoundsOpenedByAnEffectAndClosedAfterIt) {
    AudioDevice& device = AudioDevice::Instance();
    SoundEffects& effects = GameSoundEffects();
    effects.Play(SoundButtonClick);
    if (device.Failed()) {
        GTEST_SKIP() << "no audio device";
    }
    ASSERT_TRUE(device.IsOpen()) << "an effect did not open the device";
    Mix_SetPostMix(&CountHeard, nullptr);
    // Twice: the device opens again after it has closed, and the effect
    // converted at the first opening still plays.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(EventuallyHolds([&]() { return !device.IsOpen(); })) << "round " << round;
        const unsigned openings = device.Openings();
        HeardSamples = 0;
        effects.Play(round == 0 ? SoundButtonClick : SoundDigHole);
        EXPECT_TRUE(device.IsOpen());
        EXPECT_EQ(device.Openings(), openings + 1);
        EXPECT_EQ(Mix_Playing(0), 1);
        EXPECT_TRUE(EventuallyHolds([]() { return HeardSamples.load() > 0; })) << "the effect was not heard";
        // When it has sounded, the device closes again.
        EXPECT_TRUE(EventuallyHolds([&]() { return !device.IsOpen(); }));
    }
    Mix_SetPostMix(nullptr, nullptr);
}

TEST(AudioDevice, AnEffectPlayedInTheQuietSpellKeepsTheDeviceOpenUntilItEnds) {
    AudioDevice& device = AudioDevice::Instance();
    SoundEffects& effects = GameSoundEffects();
    effects.Play(SoundButtonClick);
    if (device.Failed()) {
        GTEST_SKIP() << "no audio device";
    }
    ASSERT_TRUE(device.IsOpen()) << "an effect did not open the device";
    // The first effect ends and the quiet spell begins; another effect,
    // started before the device closes, needs no new opening, and the
    // device is not closed under it.
    const unsigned openings = device.Openings();
    ASSERT_TRUE(EventuallyHolds([]() { return Mix_Playing(0) == 0; }));
    QCoreApplication::processEvents();
    if (!device.IsOpen()) {
        GTEST_SKIP() << "the machine was too slow to start an effect within the quiet spell";
    }
    effects.Play(SoundLevelComplete);
    EXPECT_EQ(device.Openings(), openings);
    // The spell that was running when the effect started closes nothing: the
    // device is open for as long as the effect sounds.
    bool closedUnderIt = false;
    EXPECT_TRUE(EventuallyHolds([&]() {
        closedUnderIt = closedUnderIt || !device.IsOpen();
        return closedUnderIt || Mix_Playing(0) == 0;
    }));
    EXPECT_FALSE(closedUnderIt) << "the device was closed while the effect sounded";
    EXPECT_TRUE(EventuallyHolds([&]() { return !device.IsOpen(); }));
}

TEST(AudioDevice, MusicOpensTheDeviceAndItClosesWhenTheMusicStops) {
    AudioDevice& device = AudioDevice::Instance();
    if (!device.HasMusic()) {
        GTEST_SKIP() << "no audio device or no soundfont";
    }
    test::TempGameFolder folder;
    WriteOneNoteSong(folder.Path() / "Music" / "a.mid", 60);
    ASSERT_TRUE(EventuallyHolds([&]() { return !device.IsOpen(); }));
    SdlMusicPlayer player([](bool) {});
    player.Open(folder.Path() / "Music" / "a.mid");
    EXPECT_FALSE(device.IsOpen()) << "choosing a song is no reason to open the device";
    player.Play();
    EXPECT_TRUE(device.IsOpen());
    player.Stop();
    EXPECT_TRUE(EventuallyHolds([&]() { return !device.IsOpen(); }));
}

TEST(MidiFile, LastNoteTickFollowsDeltasRunningStatusAndOtherEvents) {
    struct Case {
        std::vector<uint8_t> Track;  // the events of the one track
        int Last;
    };
    const Case cases[] = {
        {{0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}, 0x60},
        // Running status, a program change (one data byte), a tempo and a long delta.
        {{0x00, 0xC0, 5, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0x90, 60, 100, 0x81, 0x00, 60, 0,
          0x10, 0xFF, 0x2F, 0x00},
         0x80},
        // A system exclusive message and a controller after the last note.
        {{0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x05, 0x90, 64, 90, 0x05, 64, 0, 0x30, 0xB0, 7, 100, 0x00, 0xFF, 0x2F, 0x00},
         10},
        {{0x00, 0xFF, 0x2F, 0x00}, -1},        // no note
        {{0x00, 0x90, 60}, -1},                 // cut off in the middle of a note
        {{0x00, 0x40, 0x00}, -1},               // data without a status
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0,
                                     static_cast<uint8_t>(c.Track.size())};
        file.insert(file.end(), c.Track.begin(), c.Track.end());
        EXPECT_EQ(LastNoteTick(file), c.Last) << testing::PrintToString(c.Track);
    }
    EXPECT_EQ(LastNoteTick({'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'n', 'g', '!', '!', '!', '!'}), -1);
    EXPECT_EQ(LastNoteTick({}), -1);
}

}  // namespace
}  // namespace vaskel

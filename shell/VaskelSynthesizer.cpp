// SPDX-License-Identifier: MIT
// The music's synthesizer: FluidSynth loaded when music is first played,
// the soundfont and the songs read on a loader thread of their own so that
// play never waits for them, and the player that renders a song into the
// audio device's stream and tells the music box when it has faded out. The
// song order is in VaskelMusicBox.cpp, the device in VaskelAudioDevice.cpp.

#include "shell/VaskelSound.h"
#include "shell/VaskelSynthesizer.h"
#include "shell/VaskelSynthesizerSettings.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

#include <fluidsynth.h>

#include <dlfcn.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vaskel {

namespace {

// FluidSynth's functions, looked up when music is first played. Debian's
// SDL2_mixer links libfluidsynth itself, so the library and the libraries it
// needs are mapped from the start either way; what waiting saves a game with
// the music off is making the synthesizer and reading the soundfont.
struct FluidLibrary {
    decltype(&::delete_fluid_player) delete_fluid_player = nullptr;
    decltype(&::delete_fluid_settings) delete_fluid_settings = nullptr;
    decltype(&::delete_fluid_synth) delete_fluid_synth = nullptr;
    decltype(&::fluid_player_add_mem) fluid_player_add_mem = nullptr;
    decltype(&::fluid_player_get_current_tick) fluid_player_get_current_tick = nullptr;
    decltype(&::fluid_player_get_status) fluid_player_get_status = nullptr;
    decltype(&::fluid_player_play) fluid_player_play = nullptr;
    decltype(&::fluid_player_stop) fluid_player_stop = nullptr;
    decltype(&::fluid_set_log_function) fluid_set_log_function = nullptr;
    decltype(&::fluid_settings_setint) fluid_settings_setint = nullptr;
    decltype(&::fluid_settings_setnum) fluid_settings_setnum = nullptr;
    decltype(&::fluid_synth_all_sounds_off) fluid_synth_all_sounds_off = nullptr;
    decltype(&::fluid_synth_sfload) fluid_synth_sfload = nullptr;
    decltype(&::fluid_synth_write_s16) fluid_synth_write_s16 = nullptr;
    decltype(&::new_fluid_player) new_fluid_player = nullptr;
    decltype(&::new_fluid_settings) new_fluid_settings = nullptr;
    decltype(&::new_fluid_synth) new_fluid_synth = nullptr;

    // Loader thread. True when every function was found.
    bool Open() {
        if (handle) {
            return true;
        }
        for (const char* name : {"libfluidsynth.so.3", "libfluidsynth.so"}) {
            handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (handle) {
                break;
            }
        }
        if (!handle) {
            return false;
        }
        bool found = true;
        const auto take = [this, &found](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            found = found && function != nullptr;
        };
        take(delete_fluid_player, "delete_fluid_player");
        take(delete_fluid_settings, "delete_fluid_settings");
        take(delete_fluid_synth, "delete_fluid_synth");
        take(fluid_player_add_mem, "fluid_player_add_mem");
        take(fluid_player_get_current_tick, "fluid_player_get_current_tick");
        take(fluid_player_get_status, "fluid_player_get_status");
        take(fluid_player_play, "fluid_player_play");
        take(fluid_player_stop, "fluid_player_stop");
        take(fluid_set_log_function, "fluid_set_log_function");
        take(fluid_settings_setint, "fluid_settings_setint");
        take(fluid_settings_setnum, "fluid_settings_setnum");
        take(fluid_synth_all_sounds_off, "fluid_synth_all_sounds_off");
        take(fluid_synth_sfload, "fluid_synth_sfload");
        take(fluid_synth_write_s16, "fluid_synth_write_s16");
        take(new_fluid_player, "new_fluid_player");
        take(new_fluid_settings, "new_fluid_settings");
        take(new_fluid_synth, "new_fluid_synth");
        return found;
    }

    void* handle = nullptr;
};

FluidLibrary Fluid;

}  // namespace

namespace {

// Reading the soundfont and a song leaves this thread's own heap with many
// megabytes that were only needed while reading; glibc keeps such a heap
// mapped, so it is handed back to the system once the reading is done.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Work that must not hold up the user interface (reading the soundfont and
// the songs), done one job after the other on a thread of its own.
class Loader {
public:
    ~Loader() { Finish(); }
    void Post(std::function<void()> job) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!thread.joinable()) {
            thread = std::thread([this]() { Run(); });
        }
        jobs.push_back(std::move(job));
        wake.notify_one();
    }
    void Finish() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            quit = true;
            wake.notify_one();
        }
        if (thread.joinable()) {
            thread.join();
        }
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this]() { return quit || !jobs.empty(); });
                if (quit) {
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
            bool idle = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                idle = jobs.empty();
            }
            if (idle) {
                ReturnFreedMemory();
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::thread thread;
    bool quit = false;
};

// The synthesizer and the song it renders. The synthesizer is made by the
// loader; the song is set and cleared by the UI thread while it holds the
// audio device's lock, and rendered by the audio thread, which holds the
// same lock while it mixes.
struct MusicState {
    Loader Loads;
    std::atomic<fluid_synth_t*> Synth{nullptr};
    fluid_settings_t* Settings = nullptr;  // loader thread, then kept
    bool SynthTried = false;               // loader thread only
    fluid_player_t* Player = nullptr;
    int LastNote = -1;
    bool Ending = false;                   // the last note has passed
    bool Done = false;                     // the song has faded out
    unsigned Generation = 0;
    std::atomic<bool> Sounding{false};
};

MusicState& Music() {
    static MusicState state;
    return state;
}

}  // namespace

bool SynthesizerSounding() {
    return Music().Sounding.load();
}

void StopSynthesizerLoader() {
    Music().Loads.Finish();
}

void FreeSynthesizer() {
    MusicState& music = Music();
    if (music.Player) {
        Fluid.delete_fluid_player(music.Player);
        music.Player = nullptr;
    }
    if (fluid_synth_t* synth = music.Synth.exchange(nullptr)) {
        Fluid.delete_fluid_synth(synth);
    }
    if (music.Settings) {
        Fluid.delete_fluid_settings(music.Settings);
        music.Settings = nullptr;
    }
}

// ---------------------------------------------------------------------------
// MIDI player

// Below this level (about -60 dB) a fading song is not heard any more.
static const int SilentLevel = 32;

// The one player whose songs and ends are reported, and the serial of it.
static std::atomic<SdlMusicPlayer*> CurrentPlayer{nullptr};
static std::atomic<unsigned> PlayerSerial{0};
static unsigned ActiveSerial = 0;  // UI thread only

// Runs on the UI thread, later, if the player asking is still the one.
template <typename Action>
static void ToPlayer(SdlMusicPlayer* player, unsigned serial, Action action) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application,
            [player, serial, action]() {
                if (CurrentPlayer.load() == player && ActiveSerial == serial) {
                    action(player);
                }
            },
            Qt::QueuedConnection);
    }
}

// Loader thread: the synthesizer with the soundfont, made once.
static fluid_synth_t* MakeSynth() {
    MusicState& music = Music();
    if (music.SynthTried) {
        return music.Synth.load();
    }
    music.SynthTried = true;
    if (!Fluid.Open()) {
        return nullptr;
    }
    const AudioDevice& device = AudioDevice::Instance();
    Fluid.fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    Fluid.fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    Fluid.fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    fluid_settings_t* settings = Fluid.new_fluid_settings();
    if (!settings) {
        return nullptr;
    }
    Fluid.fluid_settings_setnum(settings, "synth.sample-rate", device.Rate());
    Fluid.fluid_settings_setnum(settings, "synth.gain", SynthesizerSettings::Gain);
    Fluid.fluid_settings_setint(settings, "synth.polyphony", SynthesizerSettings::Polyphony);
    Fluid.fluid_settings_setint(settings, "synth.reverb.active", SynthesizerSettings::Reverb ? 1 : 0);
    Fluid.fluid_settings_setint(settings, "synth.chorus.active", SynthesizerSettings::Chorus ? 1 : 0);
    fluid_synth_t* synth = Fluid.new_fluid_synth(settings);
    if (!synth || Fluid.fluid_synth_sfload(synth, device.SoundFont().c_str(), 1) == FLUID_FAILED) {
        if (synth) {
            Fluid.delete_fluid_synth(synth);
        }
        Fluid.delete_fluid_settings(settings);
        return nullptr;
    }
    music.Settings = settings;
    music.Synth = synth;
    return synth;
}

// Loader thread: the bytes of a song, from a plain file only (a pipe or a
// device in the music folder would never end).
static std::shared_ptr<const std::vector<uint8_t>> ReadSong(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return nullptr;
    }
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size == 0 || size > 16 * 1024 * 1024) {
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size))) {
        return nullptr;
    }
    return bytes;
}

void ScanMusicFolderLater(const std::filesystem::path& folder, std::function<void(MusicFolderScan)> done) {
    // On the loader's thread, one job among the songs and the soundfont; the
    // list goes back to the UI thread through the application's event loop.
    Music().Loads.Post([folder, done = std::move(done)]() {
        auto scan = std::make_shared<MusicFolderScan>(ScanMusicFolder(folder));
        if (QCoreApplication* application = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                application, [done, scan]() { done(std::move(*scan)); }, Qt::QueuedConnection);
        }
    });
}

// Audio thread, inside the mix: renders the song and notices its end.
void MixSynthesizer(void*, uint8_t* stream, int length) {
    MusicState& music = Music();
    fluid_synth_t* synth = music.Synth.load();
    if (!music.Player || music.Done || !synth) {
        return;
    }
    const int channels = std::max(1, AudioDevice::Instance().Channels());
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    const int frames = length / (2 * channels);
    int peak = 0;
    if (channels >= 2) {
        Fluid.fluid_synth_write_s16(synth, frames, out, 0, channels, out, 1, channels);
        for (int i = 0; i < frames * channels; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(out[i])));
        }
    } else {
        int16_t pair[2 * 256];
        for (int done = 0; done < frames;) {
            const int n = std::min(256, frames - done);
            Fluid.fluid_synth_write_s16(synth, n, pair, 0, 2, pair, 1, 2);
            for (int i = 0; i < n; ++i) {
                out[done + i] = static_cast<int16_t>((pair[2 * i] + pair[2 * i + 1]) / 2);
                peak = std::max(peak, std::abs(static_cast<int>(out[done + i])));
            }
            done += n;
        }
    }
    if (!music.Ending) {
        music.Ending = Fluid.fluid_player_get_status(music.Player) == FLUID_PLAYER_DONE ||
                       (music.LastNote >= 0 && Fluid.fluid_player_get_current_tick(music.Player) >= music.LastNote);
    }
    if (music.Ending && peak < SilentLevel) {
        // The last note has passed and its sound has faded: the song is over.
        Fluid.fluid_player_stop(music.Player);
        Fluid.fluid_synth_all_sounds_off(synth, -1);
        music.Done = true;
        music.Sounding = false;
        const unsigned generation = music.Generation;
        SdlMusicPlayer* player = CurrentPlayer.load();
        const unsigned serial = PlayerSerial.load();
        ToPlayer(player, serial, [generation](SdlMusicPlayer* p) { p->DeliverFinished(generation); });
    }
}

// UI thread: takes the song out of the mix.
static void ClearSong() {
    MusicState& music = Music();
    if (!music.Player) {
        return;
    }
    AudioDevice::Instance().Lock();
    fluid_player_t* player = music.Player;
    music.Player = nullptr;
    music.Sounding = false;
    if (fluid_synth_t* synth = music.Synth.load()) {
        Fluid.fluid_player_stop(player);
        Fluid.fluid_synth_all_sounds_off(synth, -1);
    }
    AudioDevice::Instance().Unlock();
    Fluid.delete_fluid_player(player);
}

SdlMusicPlayer::SdlMusicPlayer(std::function<void(bool)> onFinished_)
    : onFinished(std::move(onFinished_)) {
    ActiveSerial = ++PlayerSerial;
    CurrentPlayer = this;
}

SdlMusicPlayer::~SdlMusicPlayer() {
    ++generation;
    if (CurrentPlayer == this) {
        CurrentPlayer = nullptr;
        ActiveSerial = 0;
        ClearSong();
        AudioDevice::Instance().RestIfSilent();
    }
}

void SdlMusicPlayer::Open(const std::filesystem::path& song) {
    Stop();
    file.clear();
    std::error_code ec;
    if (song.empty() || !AudioDevice::Instance().HasMusic() || !std::filesystem::is_regular_file(song, ec)) {
        // No song (or no synthesizer): the player stays silent.
        return;
    }
    file = song;
}

void SdlMusicPlayer::Play() {
    if (file.empty()) {
        return;
    }
    Stop();
    // The synthesizer is made for the rate the device opens at; a device
    // that cannot be opened plays no music.
    if (!AudioDevice::Instance().Wake()) {
        return;
    }
    playing = true;
    const unsigned play = generation;
    const unsigned serial = ActiveSerial;
    const std::filesystem::path song = file;
    Music().Loads.Post([this, play, serial, song]() {
        MakeSynth();
        std::shared_ptr<const std::vector<uint8_t>> bytes = ReadSong(song);
        ToPlayer(this, serial, [play, bytes](SdlMusicPlayer* p) { p->SongRead(play, bytes); });
    });
}

void SdlMusicPlayer::SongRead(unsigned play, std::shared_ptr<const std::vector<uint8_t>> song) {
    if (play != generation || !playing) {
        return;  // stopped or replaced meanwhile
    }
    MusicState& music = Music();
    fluid_synth_t* synth = music.Synth.load();
    const int lastNote = song ? LastNoteTick(*song) : -1;
    fluid_player_t* player = nullptr;
    if (synth && lastNote >= 0) {
        player = Fluid.new_fluid_player(synth);
        if (player && (Fluid.fluid_player_add_mem(player, song->data(), song->size()) != FLUID_OK)) {
            Fluid.delete_fluid_player(player);
            player = nullptr;
        }
    }
    if (!player) {
        // A song that cannot be played ends at once, so that the next follows.
        DeliverFinishedNow();
        return;
    }
    ClearSong();
    AudioDevice::Instance().Lock();
    music.Player = player;
    music.LastNote = lastNote;
    music.Ending = false;
    music.Done = false;
    music.Generation = generation;
    music.Sounding = true;
    Fluid.fluid_player_play(player);
    AudioDevice::Instance().Unlock();
    rendering = true;
    AudioDevice::Instance().Wake();
}

void SdlMusicPlayer::DeliverFinished(unsigned play) {
    if (play != generation || !playing) {
        return;  // a stopped or replaced play
    }
    DeliverFinishedNow();
}

void SdlMusicPlayer::DeliverFinishedNow() {
    playing = false;
    rendering = false;
    ClearSong();
    AudioDevice::Instance().RestIfSilent();
    if (onFinished) {
        onFinished(true);
    }
}

void SdlMusicPlayer::Stop() {
    ++generation;
    playing = false;
    if (rendering) {
        rendering = false;
        ClearSong();
    }
    // The device, opened for the play even before its song was read, may
    // close once nothing sounds.
    AudioDevice::Instance().RestIfSilent();
}

bool SdlMusicPlayer::IsPlaying() const {
    return playing;
}

}  // namespace vaskel

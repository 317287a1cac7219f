/*
 * Plays one-shot sound effects and MIDI songs over one shared SDL_mixer device. A song goes from
 * folder listing through shuffle to SelectNextSong, which opens it in the player; a separate Play
 * starts it. When it ends, a hook on the audio thread queues a call to the UI thread, which drops
 * ends of stopped or replaced plays and hands the others to the player's callback.
 */
#include "shell/VaskelSound.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <system_error>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

#include <SDL.h>
#include <SDL_mixer.h>

namespace vaskel {

// ---------------------------------------------------------------------------
// Music order

MusicBox::MusicBox(MusicPlayer& player_, std::function<void()> startPause_)
    : player(player_), startPause(std::move(startPause_)) {}

// Each byte is taken as unsigned char, since std::tolower is undefined for the negative values a
// plain char can hold.
static std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "Song.MID" passes; "song.midi" does not, nor does a file named just ".mid", whose extension is
// empty.
static bool IsMidiName(const std::filesystem::path& file) {
    return LowerCase(file.extension().string()) == ".mid";
}

// Directory errors land in ec instead of throwing: a missing folder gives an empty list, and a
// failure part way keeps the names found so far.
void MusicBox::LoadMusicList(const std::filesystem::path& musicFolder, std::mt19937& random) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(musicFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec) && IsMidiName(it->path())) {
            names.push_back(it->path().filename().string());
        }
    }
    // Alphabetical order, capitals or not, as a file list shows the folder.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = LowerCase(a);
        const std::string lb = LowerCase(b);
        // Names that differ only in capitals are compared as they stand, so the order before the
        // shuffle doesn't depend on how the directory lists them.
        return la != lb ? la < lb : a < b;
    });
    SetMusicList(musicFolder, std::move(names), random);
}

void MusicBox::SetMusicList(const std::filesystem::path& musicFolder, std::vector<std::string> names,
                            std::mt19937& random) {
    folder = musicFolder;
    musicList = std::move(names);
    ShuffleMusicList(random);
    songIndex = 0;
    // Opens the first song without playing it. With three songs songIndex is now 1, so a following
    // StartMusic, which selects again, plays the second.
    SelectNextSong();
}

// One or two songs keep their order and draw no numbers. Otherwise five songs mean 500 swaps and
// 1000 draws, which also advance the caller's generator.
void MusicBox::ShuffleMusicList(std::mt19937& random) {
    const uint32_t n = static_cast<uint32_t>(musicList.size());
    if (n < 3) {
        return;
    }
    for (uint32_t i = 0; i < 100 * n; ++i) {
        const uint32_t a = static_cast<uint32_t>(random()) % n;
        const uint32_t b = static_cast<uint32_t>(random()) % n;
        std::swap(musicList[a], musicList[b]);
    }
}

// Between calls songIndex names the song after the opened one. With three songs it goes 0, 1, 2
// and back to 0; an empty list clears fileName, which makes PlaySelected do nothing.
void MusicBox::SelectNextSong() {
    if (musicList.empty()) {
        fileName.clear();
        return;
    }
    fileName = folder / musicList[songIndex];
    ++songIndex;
    if (songIndex >= static_cast<int>(musicList.size())) {
        songIndex = 0;
    }
    player.Open(fileName);
}

void MusicBox::PlaySelected() {
    if (!fileName.empty()) {
        player.Play();
    }
}

void MusicBox::StartMusic() {
    if (player.IsPlaying()) {
        return;
    }
    SelectNextSong();
    PlaySelected();
}

void MusicBox::StopMusic() {
    if (player.IsPlaying()) {
        player.Stop();
    }
}

void MusicBox::PlayerFinished(bool successful) {
    if (successful && !player.IsPlaying() && startPause) {
        startPause();
    }
}

// Unlike StartMusic this doesn't ask whether a song is playing: the next one is opened in any
// case.
void MusicBox::PauseTimerFired() {
    SelectNextSong();
    PlaySelected();
}

std::string MusicBox::NextSongName() const {
    if (songIndex < 0 || songIndex >= static_cast<int>(musicList.size())) {
        return std::string();
    }
    return musicList[songIndex];
}

// ---------------------------------------------------------------------------
// Audio device

static const char* const SoundFontPath = "/usr/share/sounds/sf2/TimGM6mb.sf2";

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice() {
    // The library would catch Ctrl+C and the end of the session for itself
    // and swallow them; the game handles those signals (VaskelSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The destructor cleans up only when open is set, so the subsystem started above must be
        // given back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open = true;
    Mix_AllocateChannels(1);
    std::error_code ec;
    if (std::filesystem::exists(SoundFontPath, ec)) {
        Mix_SetSoundFonts(SoundFontPath);
        // Mix_Init returns a mask of the decoders that are ready, so the MIDI bit is tested by
        // itself.
        musicReady = (Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0;
    }
}

AudioDevice::~AudioDevice() {
    if (open) {
        Mix_HaltMusic();
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// ---------------------------------------------------------------------------
// Effects

static const char* const WaveNames[SoundEffectCount] = {
    "StartGame", "GameOver", "ButtonClick", "CollectTreasure",
    "IllegalAction", "LevelComplete", "KillVaskel", "DigHole",
};

SoundEffects::SoundEffects() {
    if (!AudioDevice::Instance().IsOpen()) {
        return;
    }
    for (int i = 0; i < SoundEffectCount; ++i) {
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(WaveNames[i])));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray bytes = file.readAll();
        // The stream reads from bytes without copying, so bytes must outlive the load below. The 1
        // passed there makes the loader free the stream, even on failure.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
        chunks[i] = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
}

SoundEffects::~SoundEffects() {
    if (AudioDevice::Instance().IsOpen()) {
        Mix_HaltChannel(0);
    }
    for (void* chunk : chunks) {
        if (chunk) {
            Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
        }
    }
}

void SoundEffects::Play(SoundEffect effect) {
    if (effect >= SoundEffectCount) {
        return;
    }
    // Noted even when the effect has no loaded sound.
    lastPlayed = effect;
    Mix_Chunk* chunk = static_cast<Mix_Chunk*>(chunks[effect]);
    if (chunk) {
        // One channel: starting on it halts whatever it was playing.
        Mix_PlayChannel(0, chunk, 0);
    }
}

// The effects' constructor calls AudioDevice::Instance(), so the device is finished first and
// destroyed last; the chunks are freed while it is still open.
SoundEffects& GameSoundEffects() {
    static SoundEffects effects;
    return effects;
}

// ---------------------------------------------------------------------------
// MIDI player

// The one player whose ends are reported, and the generation of its play.
// The audio thread reads them in the finish hook.
static std::atomic<SdlMusicPlayer*> CurrentPlayer{nullptr};
static std::atomic<unsigned> CurrentGeneration{0};
// Tells a new player from a destroyed one that had the same address.
static std::atomic<unsigned> PlayerSerial{0};
static unsigned ActiveSerial = 0;  // UI thread only

SdlMusicPlayer::SdlMusicPlayer(std::function<void(bool)> onFinished_)
    : onFinished(std::move(onFinished_)) {
    ActiveSerial = ++PlayerSerial;
    CurrentPlayer = this;
    if (AudioDevice::Instance().HasMusic()) {
        Mix_HookMusicFinished(&SdlMusicPlayer::HookFinished);
    }
}

SdlMusicPlayer::~SdlMusicPlayer() {
    notify = false;
    ++generation;
    CurrentGeneration = generation;
    // Must come before the halt below, which can call the hook at once: with no current player the
    // hook queues nothing.
    if (CurrentPlayer == this) {
        CurrentPlayer = nullptr;
        ActiveSerial = 0;
    }
    if (music) {
        Mix_HaltMusic();
        Mix_FreeMusic(static_cast<Mix_Music*>(music));
    }
}

void SdlMusicPlayer::HookFinished() {
    // Audio thread (or inside Mix_HaltMusic): hand the end to the UI thread.
    SdlMusicPlayer* player = CurrentPlayer.load();
    if (!player || !QCoreApplication::instance()) {
        return;
    }
    const unsigned generation = CurrentGeneration.load();
    const unsigned serial = PlayerSerial.load();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [player, generation, serial]() {
            // The player may be gone by the time this runs, so the pointer is only compared until
            // both checks pass.
            if (CurrentPlayer.load() == player && ActiveSerial == serial) {
                player->DeliverFinished(generation);
            }
        },
        Qt::QueuedConnection);
}

// If play 5 ends and Stop raises generation to 6 before the queued call arrives, 5 no longer
// matches and the end is dropped.
void SdlMusicPlayer::DeliverFinished(unsigned playGeneration) {
    if (playGeneration != generation || !notify) {
        return;  // a stopped or replaced play
    }
    // Cleared before the callback, which may start another play that sets it again.
    notify = false;
    if (onFinished) {
        onFinished(true);
    }
}

void SdlMusicPlayer::Open(const std::filesystem::path& file) {
    // Halting can queue an end carrying this new generation. A Play that follows raises the number
    // once more, so that end isn't taken for the new song's.
    notify = false;
    ++generation;
    CurrentGeneration = generation;
    if (music) {
        Mix_HaltMusic();
        Mix_FreeMusic(static_cast<Mix_Music*>(music));
        music = nullptr;
    }
    if (file.empty() || !AudioDevice::Instance().HasMusic()) {
        return;
    }
    // A song that cannot be read (or no synthesizer) leaves the player
    // without a song: the music stays silent, the game goes on.
    music = Mix_LoadMUS(file.string().c_str());
}

void SdlMusicPlayer::Play() {
    if (!music) {
        return;
    }
    ++generation;
    // Set before the song starts, because the audio thread reads it when the song ends.
    CurrentGeneration = generation;
    notify = true;
    if (Mix_PlayMusic(static_cast<Mix_Music*>(music), 1) != 0) {
        notify = false;
    }
}

void SdlMusicPlayer::Stop() {
    notify = false;
    ++generation;
    CurrentGeneration = generation;
    if (music) {
        Mix_HaltMusic();
    }
}

bool SdlMusicPlayer::IsPlaying() const {
    // Mix_PlayingMusic speaks for the whole device, so a player without a song must answer false
    // by itself.
    return music != nullptr && Mix_PlayingMusic() != 0;
}

}  // namespace vaskel

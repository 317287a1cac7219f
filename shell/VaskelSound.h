// SPDX-License-Identifier: MIT
// Sound effects and background music of the game screen.
//
// The music order (the shuffled list of MIDI files, which song comes next, the
// pause between songs) lives in MusicBox, which reaches the real player and the
// pause timer only through the small interfaces below, so that it can be
// driven by a fake player. SdlMusicPlayer and SoundEffects are the real thing
// on SDL2_mixer; without an audio device or a soundfont they stay silent.
#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QByteArray>

#include "data/VaskelMidiFile.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

// What MusicBox needs of a MIDI player.
class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    // Opens a song, closing the one that was open. An empty path closes only.
    virtual void Open(const std::filesystem::path& file) = 0;
    // Plays the open song from the start; its normal end is reported through
    // the finish callback that the owner installed.
    virtual void Play() = 0;
    // Stops the song without reporting an end.
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

// The songs of a music folder, as listed by ScanMusicFolder.
struct MusicFolderScan {
    std::filesystem::path Folder;
    // The "*.mid" files of the folder in name order, capitals or not.
    std::vector<std::string> Names;
    // The message naming a folder of more than MusicBox::MaxSongs songs,
    // which is not played (Names is then empty); else empty.
    std::string Refused;
};

// Lists the songs of the folder. Touches nothing but the folder: it may run
// on any thread.
MusicFolderScan ScanMusicFolder(const std::filesystem::path& folder);

// Lists the folder on a thread of its own, so that a huge or slow folder
// never holds up the game, and hands the list to done later, on the UI
// thread, through its event loop (never before this call has returned).
void ScanMusicFolderLater(const std::filesystem::path& folder, std::function<void(MusicFolderScan)> done);

class MusicBox {
public:
    // startPause starts the 1.5-second pause timer; when it fires the owner
    // calls PauseTimerFired.
    MusicBox(MusicPlayer& player, std::function<void()> startPause);

    // The most songs a music folder may hold.
    static constexpr size_t MaxSongs = 10000;

    // Lists "*.mid" of the folder in name order, shuffles the list, selects
    // entry 0 and points SongIndex past it. A folder of more than MaxSongs
    // songs is refused: the list is left empty and the message naming the
    // folder returned (else the empty text).
    std::string LoadMusicList(const std::filesystem::path& musicFolder, std::mt19937& random);
    // The same with a folder listed already (by ScanMusicFolder).
    std::string TakeMusicList(MusicFolderScan scan, std::mt19937& random);
    // Same with a list that is already known (the folder is kept for the paths).
    void SetMusicList(const std::filesystem::path& musicFolder, std::vector<std::string> names,
                      std::mt19937& random);
    // Shuffles the list in one pass, drawing one number per song.
    void ShuffleMusicList(std::mt19937& random);
    void SelectNextSong();
    void StartMusic();
    void StopMusic();
    // The player reports the end of a play; successful is false for a play
    // that was stopped or replaced.
    void PlayerFinished(bool successful);
    void PauseTimerFired();

    const std::vector<std::string>& MusicList() const { return musicList; }
    int SongIndex() const { return songIndex; }
    // Full path of the song last selected, empty when there is none.
    const std::filesystem::path& FileName() const { return fileName; }
    // The name shown by the music overlay: the entry at SongIndex, or empty.
    std::string NextSongName() const;

private:
    void PlaySelected();

    MusicPlayer& player;
    std::function<void()> startPause;
    std::filesystem::path folder;
    std::vector<std::string> musicList;
    int songIndex = 0;
    std::filesystem::path fileName;
};

// The audio device of the game screen, shared by the effects and the music.
// Silent when no device can be opened.
//
// The device is opened when something is to be played and closed again once
// nothing has sounded for a quiet spell (QuietSpellMs), so that a game with
// the music off runs no audio thread at all between its effects. It runs at
// the rate of the effects (22050 Hz), which is also the rate the music is
// synthesized at.
class AudioDevice {
public:
    static AudioDevice& Instance();
    // How long the device stays open after the last sound has ended: longer
    // than the pause between two songs, so that the music keeps it open.
    static constexpr int QuietSpellMs = 2000;

    // The device is open right now.
    bool IsOpen() const { return open; }
    // The device would not open when asked: the game stays silent.
    bool Failed() const { return failed; }
    // Music can be synthesized: there is a soundfont, and the device has not
    // failed to open.
    bool HasMusic() const { return !failed && lockable && !soundFont.empty(); }
    // The rate and channels of the device as last opened (before the first
    // opening, the rate asked for and two channels).
    int Rate() const { return rate.load(); }
    int Channels() const { return channels.load(); }
    // How many times the device has been opened; what was converted for the
    // device of an earlier opening may have to be converted again.
    unsigned Openings() const { return openings; }
    // Opens the device, if it is closed, before something is played, and
    // holds off its closing. False when it cannot be opened.
    bool Wake();
    // When neither an effect nor a song sounds, the device is closed after
    // the quiet spell, unless something is played meanwhile.
    void RestIfSilent();
    const std::string& SoundFont() const { return soundFont; }
    // Holds the mix off while the song in it is changed.
    void Lock();
    void Unlock();

private:
    AudioDevice();
    ~AudioDevice();
    bool Open();
    void Close();
    void CloseIfSilent();
    bool Silent() const;

    bool audioStarted = false;  // SDL's audio part is set up
    bool open = false;
    bool failed = false;        // the device could not be opened; not tried again
    bool lockable = true;       // the mixer's device was found, to be locked
    bool closing = false;       // the quiet spell is running
    unsigned closingSerial = 0; // a Wake cancels the quiet spell under way
    unsigned deviceId = 0;
    unsigned openings = 0;
    std::atomic<int> rate;
    std::atomic<int> channels{2};
    std::string soundFont;
};

// The eight effects, read once from the resources and converted for the
// audio device when first played; all are played on one channel, so that a
// new effect cuts the one still sounding.
class SoundEffects {
public:
    SoundEffects();
    ~SoundEffects();
    SoundEffects(const SoundEffects&) = delete;
    SoundEffects& operator=(const SoundEffects&) = delete;

    // Opens the audio device if it is closed, and plays the effect.
    void Play(SoundEffect effect);
    // The effect last started (for tests), or -1.
    int LastPlayed() const { return lastPlayed; }

private:
    void FreeChunks();

    std::array<QByteArray, SoundEffectCount> waves;  // the recordings, as stored
    std::array<void*, SoundEffectCount> chunks{};     // Mix_Chunk*, for the device below
    // The device the chunks were converted for.
    int chunkRate = 0;
    int chunkChannels = 0;
    int lastPlayed = -1;
};

// The effects of the program, loaded on first use and kept to the end, so
// that the click of the quit button is still heard when the screen is gone.
SoundEffects& GameSoundEffects();

// MIDI through FluidSynth and the General MIDI soundfont, rendered into the
// audio device's mix. The soundfont is read once, when a song is first
// played, and songs are read, on a thread of their own: the user interface
// never waits for either. A song has ended when its last note has passed
// and its sound has faded out; that end is handed to the UI thread and
// reported through onFinished there.
class SdlMusicPlayer : public MusicPlayer {
public:
    explicit SdlMusicPlayer(std::function<void(bool successful)> onFinished);
    ~SdlMusicPlayer() override;
    SdlMusicPlayer(const SdlMusicPlayer&) = delete;
    SdlMusicPlayer& operator=(const SdlMusicPlayer&) = delete;

    void Open(const std::filesystem::path& file) override;
    // Plays the open song; while it is still being read, it starts as soon
    // as it is there, and the player counts as playing meanwhile.
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;

    // Called on the UI thread when the song of a play has been read, or
    // when the sound of a play has ended.
    void SongRead(unsigned generation, std::shared_ptr<const std::vector<uint8_t>> song);
    void DeliverFinished(unsigned generation);

private:
    void DeliverFinishedNow();

    std::function<void(bool)> onFinished;
    std::filesystem::path file;
    unsigned generation = 0;
    bool playing = false;     // asked to play, not stopped, not ended
    bool rendering = false;   // the song sounds in the mix
};

}  // namespace vaskel

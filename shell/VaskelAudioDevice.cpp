// SPDX-License-Identifier: MIT
// The audio device: SDL2_mixer opened at the rate the effects were recorded
// at when something is to be played, and closed again after a quiet spell,
// so that a silent game runs no audio thread; and the soundfont the system
// chose found for the synthesizer (VaskelSynthesizer.cpp), whose song the
// device mixes in beside the effects.

#include "shell/VaskelSound.h"
#include "shell/VaskelSynthesizer.h"

#include <system_error>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <SDL.h>
#include <SDL_mixer.h>

namespace vaskel {

// The effects are recorded at this rate; the music is synthesized at it too.
static const int DeviceRate = 22050;
// 512 frames: about 23 ms from a key to its effect.
static const int DeviceChunk = 512;

// The General MIDI soundfont the system chose (the default-GM.sf2
// alternative, set by whichever sf2-soundfont-gm package is installed) comes
// first; TimGM6mb, the one the game's package pulls in, when there is none.
static const char* const SoundFontPaths[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

static void EffectFinished(int channel);

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice() : rate(DeviceRate) {
    // The library would catch Ctrl+C and the end of the session for itself
    // and swallow them; the game handles those signals (VaskelSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::error_code ec;
    for (const char* path : SoundFontPaths) {
        if (std::filesystem::is_regular_file(path, ec)) {
            soundFont = path;
            break;
        }
    }
}

AudioDevice::~AudioDevice() {
    StopSynthesizerLoader();
    Close();
    if (audioStarted) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    FreeSynthesizer();
}

bool AudioDevice::Open() {
    if (open) {
        return true;
    }
    if (failed) {
        return false;
    }
    if (!audioStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failed = true;
            return false;
        }
        audioStarted = true;
    }
    if (Mix_OpenAudio(DeviceRate, MIX_DEFAULT_FORMAT, 2, DeviceChunk) != 0) {
        failed = true;
        return false;
    }
    open = true;
    ++openings;
    int openedRate = 0;
    int openedChannels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&openedRate, &format, &openedChannels);
    rate = openedRate;
    channels = openedChannels;
    Mix_AllocateChannels(1);
    Mix_ChannelFinished(&EffectFinished);
    // The mixer has started its device: find it, to hold its mix off while
    // the song in it is changed.
    deviceId = 0;
    for (unsigned id = 1; id < 32; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
            deviceId = id;
            break;
        }
    }
    if (deviceId == 0) {
        // Without its lock the song could not be changed safely: no music.
        lockable = false;
    }
    Mix_HookMusic(&MixSynthesizer, nullptr);
    return true;
}

void AudioDevice::Close() {
    if (!open) {
        return;
    }
    Mix_HookMusic(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    open = false;
    deviceId = 0;
}

void AudioDevice::Lock() {
    if (deviceId != 0) {
        SDL_LockAudioDevice(deviceId);
    }
}

void AudioDevice::Unlock() {
    if (deviceId != 0) {
        SDL_UnlockAudioDevice(deviceId);
    }
}

bool AudioDevice::Wake() {
    // Whatever quiet spell is under way ends here.
    ++closingSerial;
    closing = false;
    return Open();
}

bool AudioDevice::Silent() const {
    return Mix_Playing(-1) == 0 && !SynthesizerSounding();
}

void AudioDevice::RestIfSilent() {
    if (!open || closing || !Silent()) {
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        return;  // no event loop to time the quiet spell: stays open
    }
    closing = true;
    const unsigned serial = ++closingSerial;
    QTimer::singleShot(QuietSpellMs, application, [this, serial]() {
        if (serial == closingSerial) {
            closing = false;
            CloseIfSilent();
        }
    });
}

void AudioDevice::CloseIfSilent() {
    // Something that started in the spell and is still sounding keeps the
    // device open; its end starts another spell.
    if (open && Silent()) {
        Close();
    }
}

// Audio thread: an effect has ended; the UI thread may close the device.
static void EffectFinished(int) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application, []() { AudioDevice::Instance().RestIfSilent(); }, Qt::QueuedConnection);
    }
}

}  // namespace vaskel

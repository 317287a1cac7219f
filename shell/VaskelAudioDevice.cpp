// SPDX-License-Identifier: MIT
// The audio device: SDL2_mixer opened once for the whole program at the
// rate the effects were recorded at, paused while nothing sounds so that a
// silent game costs no audio thread time, and the soundfont the system chose
// found for the synthesizer (VaskelSynthesizer.cpp), whose song the device
// mixes in beside the effects.

#include "shell/VaskelSound.h"
#include "shell/VaskelSynthesizer.h"

#include <system_error>

#include <QCoreApplication>
#include <QMetaObject>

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

AudioDevice::AudioDevice() {
    // The library would catch Ctrl+C and the end of the session for itself
    // and swallow them; the game handles those signals (VaskelSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    if (Mix_OpenAudio(DeviceRate, MIX_DEFAULT_FORMAT, 2, DeviceChunk) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open = true;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(1);
    Mix_ChannelFinished(&EffectFinished);
    // The mixer has started its device: find it, to pause it while silent.
    for (unsigned id = 1; id < 32; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
            deviceId = id;
            break;
        }
    }
    std::error_code ec;
    for (const char* path : SoundFontPaths) {
        if (std::filesystem::is_regular_file(path, ec)) {
            soundFont = path;
            break;
        }
    }
    Mix_HookMusic(&MixSynthesizer, nullptr);
    RestIfSilent();
}

AudioDevice::~AudioDevice() {
    StopSynthesizerLoader();
    if (open) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    FreeSynthesizer();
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

void AudioDevice::Wake() {
    if (open && paused && deviceId != 0) {
        SDL_PauseAudioDevice(deviceId, 0);
        paused = false;
    }
}

void AudioDevice::RestIfSilent() {
    if (!open || paused || deviceId == 0) {
        return;
    }
    if (Mix_Playing(-1) == 0 && !SynthesizerSounding()) {
        SDL_PauseAudioDevice(deviceId, 1);
        paused = true;
    }
}

// Audio thread: an effect has ended; the UI thread may pause the device.
static void EffectFinished(int) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application, []() { AudioDevice::Instance().RestIfSilent(); }, Qt::QueuedConnection);
    }
}

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// The eight sound effects: read once from the program's resources, converted
// for the audio device when first played, and played on its one effects
// channel, a new effect cutting short the one before.

#include "shell/VaskelSound.h"

#include <QByteArray>
#include <QFile>

#include <SDL.h>
#include <SDL_mixer.h>

namespace vaskel {

// ---------------------------------------------------------------------------
// Effects

static const char* const WaveNames[SoundEffectCount] = {
    "StartGame", "GameOver", "ButtonClick", "CollectTreasure",
    "IllegalAction", "LevelComplete", "KillVaskel", "DigHole",
};

SoundEffects::SoundEffects() {
    // The device outlives the effects (it is made first), and is opened only
    // when an effect is played.
    AudioDevice::Instance();
    for (int i = 0; i < SoundEffectCount; ++i) {
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(WaveNames[i])));
        if (file.open(QIODevice::ReadOnly)) {
            waves[i] = file.readAll();
        }
    }
}

SoundEffects::~SoundEffects() {
    if (AudioDevice::Instance().IsOpen()) {
        Mix_HaltChannel(0);
    }
    FreeChunks();
}

void SoundEffects::FreeChunks() {
    for (void*& chunk : chunks) {
        if (chunk) {
            Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
            chunk = nullptr;
        }
    }
}

void SoundEffects::Play(SoundEffect effect) {
    if (effect >= SoundEffectCount) {
        return;
    }
    lastPlayed = effect;
    if (waves[effect].isEmpty()) {
        return;
    }
    AudioDevice& device = AudioDevice::Instance();
    if (!device.Wake()) {
        return;
    }
    // An effect is converted for the device when first played; the device
    // opens the same way each time, but should it come back at another rate
    // or with other channels, every effect is converted again.
    if (device.Rate() != chunkRate || device.Channels() != chunkChannels) {
        Mix_HaltChannel(0);
        FreeChunks();
        chunkRate = device.Rate();
        chunkChannels = device.Channels();
    }
    if (!chunks[effect]) {
        const QByteArray& bytes = waves[effect];
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
        chunks[effect] = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    if (Mix_Chunk* chunk = static_cast<Mix_Chunk*>(chunks[effect])) {
        // One channel: starting on it halts whatever it was playing.
        Mix_PlayChannel(0, chunk, 0);
    } else {
        // A recording the mixer refused: nothing sounds, and the device
        // need not stay open for it.
        device.RestIfSilent();
    }
}

SoundEffects& GameSoundEffects() {
    static SoundEffects effects;
    return effects;
}

}  // namespace vaskel

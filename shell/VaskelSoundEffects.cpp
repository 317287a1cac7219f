// SPDX-License-Identifier: MIT
// The eight sound effects: read once from the program's resources into the
// audio device, and played on its one effects channel, a new effect cutting
// short the one before.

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
    if (!AudioDevice::Instance().IsOpen()) {
        return;
    }
    for (int i = 0; i < SoundEffectCount; ++i) {
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(WaveNames[i])));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray bytes = file.readAll();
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
    lastPlayed = effect;
    Mix_Chunk* chunk = static_cast<Mix_Chunk*>(chunks[effect]);
    if (chunk) {
        AudioDevice::Instance().Wake();
        // One channel: starting on it halts whatever it was playing.
        Mix_PlayChannel(0, chunk, 0);
    }
}

SoundEffects& GameSoundEffects() {
    static SoundEffects effects;
    return effects;
}

}  // namespace vaskel

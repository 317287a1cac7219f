// SPDX-License-Identifier: MIT
#include "engine/VaskelSound.h"

#include "engine/VaskelEvents.h"

namespace vaskel {

const char* SoundEffectName(SoundEffect effect) {
    static constexpr const char* names[SoundEffectCount] = {
        "StartGame", "GameOver", "ButtonClick", "CollectTreasure",
        "IllegalAction", "LevelComplete", "KillVaskel", "DigHole",
    };
    // Keeps the index inside the table: a value of 8 or more gets an empty name.
    if (effect < SoundEffectCount) {
        return names[effect];
    }
    return "";
}

void PlaySoundEffect(GameState& g, SoundEffect effect) {
    // With the effects off, SoundIllegalAction still leaves a notice; the other seven effects add
    // nothing to the events.
    if (g.Options.SoundOn) {
        GameEvent& event = g.Events.emplace_back();
        event.Kind = GameEventKind::Sound;
        event.Effect = effect;
    } else if (effect == SoundIllegalAction) {
        ReportNotice(g, "Illegal action");
    }
}

}  // namespace vaskel

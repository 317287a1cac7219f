#include "engine/VaskelSound.h"

#include "engine/VaskelEvents.h"

namespace vaskel {

const char* SoundEffectName(SoundEffect effect) {
    static constexpr const char* names[SoundEffectCount] = {
        "StartGame", "GameOver", "ButtonClick", "CollectTreasure",
        "IllegalAction", "LevelComplete", "KillVaskel", "DigHole",
    };
    if (effect < SoundEffectCount) {
        return names[effect];
    }
    return "";
}

void PlaySoundEffect(GameState& g, SoundEffect effect) {
    if (g.Options.SoundOn) {
        GameEvent& event = g.Events.emplace_back();
        event.Kind = GameEventKind::Sound;
        event.Effect = effect;
    } else if (effect == SoundIllegalAction) {
        ReportNotice(g, "Illegal action");
    }
}

void ToggleSound(GameState& g) {
    // One click is heard: before the effects go off, or after they come on.
    PlaySoundEffect(g, SoundButtonClick);
    g.Options.SoundOn = !g.Options.SoundOn;
    PlaySoundEffect(g, SoundButtonClick);
    ReportEvent(g, GameEventKind::OptionsChanged);
}

void ToggleMusic(GameState& g) {
    PlaySoundEffect(g, SoundButtonClick);
    g.Options.MusicOn = !g.Options.MusicOn;
    ReportEvent(g, GameEventKind::OptionsChanged);
    ReportEvent(g, GameEventKind::MusicSwitched);
}

}  // namespace vaskel

#include "engine/VaskelSound.h"

#include "data/VaskelOptions.h"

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
        g.View->PlaySound(effect);
    } else if (effect == SoundIllegalAction) {
        g.NoticeText = "Illegal action";
        g.View->ShowNotice(g.NoticeText);
    }
}

void ToggleSound(GameState& g) {
    // One click is heard: before the effects go off, or after they come on.
    PlaySoundEffect(g, SoundButtonClick);
    g.Options.SoundOn = !g.Options.SoundOn;
    PlaySoundEffect(g, SoundButtonClick);
    SaveOptions(g);
}

void ToggleMusic(GameState& g) {
    PlaySoundEffect(g, SoundButtonClick);
    g.Options.MusicOn = !g.Options.MusicOn;
    SaveOptions(g);
    if (g.Options.MusicOn) {
        g.View->StartMusic();
    } else {
        g.View->StopMusic();
    }
}

}  // namespace vaskel

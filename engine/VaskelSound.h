// SPDX-License-Identifier: MIT
// Sound effects: the rules report them, the screen plays what is reported.
#pragma once

#include "global/VaskelGlobal.h"

namespace vaskel {

// The wave names of the eight effects, by index.
const char* SoundEffectName(SoundEffect effect);

// Plays the effect; with effects off, a refused action shows the "Illegal action" notice.
void PlaySoundEffect(GameState& g, SoundEffect effect);

}  // namespace vaskel

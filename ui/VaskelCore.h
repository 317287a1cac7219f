// SPDX-License-Identifier: MIT
// The platform-free core as the windows of the game use it: the rules, the
// stored data and the key tables.
#pragma once

#include "data/VaskelDate.h"
#include "data/VaskelHighScores.h"
#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelOptions.h"
#include "data/VaskelSavedGames.h"
#include "engine/VaskelKeys.h"
#include "session/VaskelSession.h"
#include "session/VaskelHeadlessScreen.h"
#include "session/VaskelRequests.h"

namespace vaskel {

// A sound of one of the program's windows (a click, a refusal), heard at
// once: reported as the rules report it and carried out straight away.
inline void PlayWindowSound(GameState& g, SoundEffect effect) {
    PlaySoundEffect(g, effect);
    CarryOutEvents(g);
}

}  // namespace vaskel

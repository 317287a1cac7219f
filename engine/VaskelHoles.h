// SPDX-License-Identifier: MIT
// Holes: dug out in 12 ticks, open for 200, filled in again in 18.
#pragma once

#include "global/VaskelGlobal.h"

namespace vaskel {

// Ticks from the first tick of a dig until the hole is open, starts to fill, is floor again.
constexpr int HoleDigTicks = 12;
constexpr int HoleOpenTicks = 200;
constexpr int HoleFillTicks = 18;

// One tick of every hole.
void UpdateHoles(GameState& g);
void ClearHoles(GameState& g);
bool HeroInHole(const GameState& g, const HoleRecord& hole);
// Index of the hole's picture.
int HoleFrame(const GameState& g, const HoleRecord& hole);

}  // namespace vaskel

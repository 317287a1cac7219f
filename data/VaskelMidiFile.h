// SPDX-License-Identifier: MIT
// Standard MIDI files, the songs of the music folder: what the game needs to
// know of a song before it plays it. The synthesizer reads the notes; the
// game only finds where the last note falls, so that it can tell the end of
// a song from the silence of its fading sound. The bytes come from any file
// the player put in the folder, so nothing here trusts a length or a count
// it read.
#pragma once

#include <cstdint>
#include <vector>

namespace vaskel {

// The tick of the last note (on or off) of a standard MIDI file, or -1 when
// the bytes are no MIDI file or hold no note. After it a song only fades.
int LastNoteTick(const std::vector<uint8_t>& midi);

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// Between the audio device and the synthesizer that plays the songs into
// it: what the device needs to hook the music into its mix and to take it
// down at the end. Used by VaskelAudioDevice.cpp only.
#pragma once

#include <cstdint>

namespace vaskel {

// Audio thread, inside the mix: the song's next stretch, written into the
// device's stream of length bytes.
void MixSynthesizer(void* unused, uint8_t* stream, int length);
// Whether a song is sounding (the device must not rest).
bool SynthesizerSounding();
// Ends the loader thread: nothing is read or made any more.
void StopSynthesizerLoader();
// Frees the song, the synthesizer and its settings, once the device is closed.
void FreeSynthesizer();

}  // namespace vaskel

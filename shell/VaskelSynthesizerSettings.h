// SPDX-License-Identifier: MIT
// How the music's synthesizer is set up: its loudness, how many voices it
// keeps, and whether it adds reverb and chorus. The game's synthesizer
// (VaskelSynthesizer.cpp) and tools/synthcheck, which renders our songs to
// weigh what the effects add against what they cost, read them from here.
#pragma once

namespace vaskel {

struct SynthesizerSettings {
    // As loud as the mixer's own MIDI player had it.
    static constexpr double Gain = 1.2;
    // The busiest songs pile up over a hundred voices, most of them notes
    // fading after their release; at 64 the quietest of those give way
    // first, which is not heard, and the synthesis costs a third less.
    static constexpr int Polyphony = 64;
    // Reverb and chorus are rendered on every block, whether a note asks for
    // them or not. Rendered with and without them by tools/synthcheck, no
    // song of the game changes by more than 0.35 dB in loudness or in any
    // octave band without the reverb, which costs about an eighth of the
    // synthesis: it is left out. The chorus is heard (3.5 dB in the middle
    // bands of "Brick by Brick", whose lead and organ sing through it): it
    // stays.
    static constexpr bool Reverb = false;
    static constexpr bool Chorus = true;
};

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// A tiny synthesizer for the game's sound effects: oscillators, envelopes,
// noise and one-pole filters, mixed into a mono buffer at 22050 Hz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int SampleRate = 22050;

// The highest sample level a finished sound reaches.
constexpr double PeakLimit = 0.89;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One note or sweep: frequency glides exponentially from startHz to endHz
// over the note; the envelope is attack, then exponential decay towards
// sustain, then a linear release at the end.
struct Tone {
    Wave wave = Wave::Square;
    double start = 0;       // seconds
    double length = 0.1;    // seconds, including the release
    double startHz = 440;
    double endHz = 440;
    double volume = 0.5;
    double attack = 0.005;
    double decay = 0.1;     // time constant of the decay, seconds
    double sustain = 1.0;   // level the decay falls towards
    double release = 0.02;
    double vibratoHz = 0;
    double vibratoDepth = 0; // fraction of the frequency
    double duty = 0.5;       // square waves only
};

class Sound {
public:
    explicit Sound(double seconds);

    void Add(const Tone &tone);
    // Low-pass (cutoffHz > 0) over the whole sound.
    void LowPass(double cutoffHz);
    void HighPass(double cutoffHz);
    // Takes out any offset from the centre line, brings the sound to the
    // given loudness (in dB of the ear-weighted power of its sounding part,
    // 0 dB being a full-scale square wave), never letting a peak pass
    // PeakLimit, and fades the first and last milliseconds so the sound
    // starts and stops without a click.
    void Finish(double loudness);
    // The ear-weighted loudness of the sounding part, in dB.
    double Loudness() const;

    // 16-bit PCM mono WAV; returns false when the file cannot be written.
    bool WriteWav(const std::string &path) const;
    size_t SampleCount() const { return samples.size(); }

private:
    std::vector<double> samples;
    uint32_t noiseState = 0x9e3779b9u;
};

// Frequency of a MIDI note number (69 = A 440 Hz).
double NoteHz(int midiNote);

} // namespace soundgen

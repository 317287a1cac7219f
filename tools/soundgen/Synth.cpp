// SPDX-License-Identifier: MIT
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soundgen {

namespace {

void PutLittleEndian(std::ofstream &out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// The waves with corners are summed from their harmonics, only those below
// the highest frequency the sample rate can carry, so a high note does not
// fold back as a whistle of wrong pitches. Harmonics close to that limit fade
// out, so a gliding note does not click as one drops out.
constexpr double HarmonicLimit = 0.45 * SampleRate;

double HarmonicWeight(double harmonicHz) {
    const double fadeStart = 0.8 * HarmonicLimit;
    if (harmonicHz <= fadeStart) {
        return 1.0;
    }
    return std::max(0.0, (HarmonicLimit - harmonicHz) / (HarmonicLimit - fadeStart));
}

// A pulse of the given duty, high for the first part of each cycle, without
// its average level: a narrow pulse pushes the waveform off centre, and that
// offset would only make the speaker cone sit off its rest.
double BandLimitedPulse(double phase, double duty, double hz) {
    double value = 0;
    for (int k = 1; k * hz < HarmonicLimit; ++k) {
        value += HarmonicWeight(k * hz) * (4.0 / (M_PI * k)) * std::sin(M_PI * k * duty) *
                 std::cos(2 * M_PI * k * (phase - duty / 2));
    }
    return value;
}

// Rising from -1 to 1 over each cycle.
double BandLimitedSaw(double phase, double hz) {
    double value = 0;
    for (int k = 1; k * hz < HarmonicLimit; ++k) {
        value -= HarmonicWeight(k * hz) * (2.0 / (M_PI * k)) * std::sin(2 * M_PI * k * phase);
    }
    return value;
}

// -1 at the start of each cycle, 1 half way.
double BandLimitedTriangle(double phase, double hz) {
    double value = 0;
    for (int k = 1; k * hz < HarmonicLimit; k += 2) {
        value -= HarmonicWeight(k * hz) * (8.0 / (M_PI * M_PI * k * k)) * std::cos(2 * M_PI * k * phase);
    }
    return value;
}

} // namespace

double NoteHz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

Sound::Sound(double seconds) : samples(static_cast<size_t>(seconds * SampleRate), 0.0) {}

void Sound::Add(const Tone &tone) {
    const size_t first = static_cast<size_t>(tone.start * SampleRate);
    const size_t count = static_cast<size_t>(tone.length * SampleRate);
    double phase = 0;
    double noiseHold = 0;
    double lastPhase = 0;
    for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double along = t / tone.length;
        double hz = tone.startHz * std::pow(tone.endHz / tone.startHz, along);
        if (tone.vibratoDepth > 0) {
            hz *= 1.0 + tone.vibratoDepth * std::sin(2 * M_PI * tone.vibratoHz * t);
        }
        lastPhase = phase;
        phase += hz / SampleRate;
        phase -= std::floor(phase);
        double value = 0;
        switch (tone.wave) {
        case Wave::Sine:
            value = std::sin(2 * M_PI * phase);
            break;
        case Wave::Square:
            value = BandLimitedPulse(phase, tone.duty, hz);
            break;
        case Wave::Triangle:
            value = BandLimitedTriangle(phase, hz);
            break;
        case Wave::Saw:
            value = BandLimitedSaw(phase, hz);
            break;
        case Wave::Noise:
            // Sample-and-hold noise: a new random level every cycle of hz,
            // so the frequency sets how coarse the noise sounds.
            if (phase < lastPhase || i == 0) {
                noiseState ^= noiseState << 13;
                noiseState ^= noiseState >> 17;
                noiseState ^= noiseState << 5;
                noiseHold = (noiseState & 0xffff) / 32767.5 - 1.0;
            }
            value = noiseHold;
            break;
        }
        double env;
        if (t < tone.attack) {
            env = t / tone.attack;
        } else {
            env = tone.sustain + (1.0 - tone.sustain) * std::exp(-(t - tone.attack) / tone.decay);
        }
        const double untilEnd = tone.length - t;
        if (untilEnd < tone.release) {
            env *= untilEnd / tone.release;
        }
        samples[first + i] += value * env * tone.volume;
    }
}

void Sound::LowPass(double cutoffHz) {
    const double rc = 1.0 / (2 * M_PI * cutoffHz);
    const double a = (1.0 / SampleRate) / (rc + 1.0 / SampleRate);
    double y = 0;
    for (double &s : samples) {
        y += a * (s - y);
        s = y;
    }
}

void Sound::HighPass(double cutoffHz) {
    const double rc = 1.0 / (2 * M_PI * cutoffHz);
    const double a = rc / (rc + 1.0 / SampleRate);
    double y = 0;
    double last = 0;
    for (double &s : samples) {
        y = a * (y + s - last);
        last = s;
        s = y;
    }
}

// A second-order filter section, in the direct form with the coefficients
// normalised so a0 is 1.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double Step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The ear's weighting for loudness: a shelf that lifts the presence range by
// 4 dB above about 1.7 kHz, and a gentle cut of the deep bass below 38 Hz.
std::vector<double> EarWeighted(const std::vector<double> &samples) {
    const double shelfK = std::tan(M_PI * 1681.974450955533 / SampleRate);
    const double shelfQ = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double shelfA0 = 1.0 + shelfK / shelfQ + shelfK * shelfK;
    Biquad shelf{(vh + vb * shelfK / shelfQ + shelfK * shelfK) / shelfA0,
                 2.0 * (shelfK * shelfK - vh) / shelfA0,
                 (vh - vb * shelfK / shelfQ + shelfK * shelfK) / shelfA0,
                 2.0 * (shelfK * shelfK - 1.0) / shelfA0,
                 (1.0 - shelfK / shelfQ + shelfK * shelfK) / shelfA0};
    const double cutK = std::tan(M_PI * 38.13547087602444 / SampleRate);
    const double cutQ = 0.5003270373238773;
    const double cutA0 = 1.0 + cutK / cutQ + cutK * cutK;
    Biquad cut{1.0, -2.0, 1.0, 2.0 * (cutK * cutK - 1.0) / cutA0, (1.0 - cutK / cutQ + cutK * cutK) / cutA0};
    std::vector<double> weighted(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        weighted[i] = cut.Step(shelf.Step(samples[i]));
    }
    return weighted;
}

double Sound::Loudness() const {
    const std::vector<double> weighted = EarWeighted(samples);
    // Mean power of 100 ms blocks, 25 ms apart; a sound shorter than a block
    // is one block.
    const size_t block = std::min(weighted.size(), static_cast<size_t>(SampleRate / 10));
    const size_t hop = std::max<size_t>(1, block / 4);
    std::vector<double> powers;
    for (size_t at = 0; block > 0 && at + block <= weighted.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i) {
            sum += weighted[i] * weighted[i];
        }
        powers.push_back(sum / block);
    }
    // Only the blocks that sound count: those within 10 dB of the average of
    // the audible ones, so the tail of a ringing note does not water it down.
    double audible = 0;
    int audibleCount = 0;
    for (const double p : powers) {
        if (p > 1e-7) {
            audible += p;
            ++audibleCount;
        }
    }
    if (audibleCount == 0) {
        return -100.0;
    }
    const double gate = audible / audibleCount * 0.1;
    double sum = 0;
    int count = 0;
    for (const double p : powers) {
        if (p > 1e-7 && p >= gate) {
            sum += p;
            ++count;
        }
    }
    return 10.0 * std::log10(sum / count);
}

void Sound::Finish(double loudness) {
    // No lasting offset from the centre line.
    HighPass(20);
    const size_t fade = std::min(samples.size() / 4, static_cast<size_t>(SampleRate * 0.004));
    for (size_t i = 0; i < fade; ++i) {
        const double f = static_cast<double>(i) / fade;
        samples[i] *= f;
        samples[samples.size() - 1 - i] *= f;
    }
    double loudest = 0;
    for (const double s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    if (loudest > 0) {
        double gain = std::pow(10.0, (loudness - Loudness()) / 20.0);
        // Never so loud that a peak would clip.
        gain = std::min(gain, PeakLimit / loudest);
        for (double &s : samples) {
            s *= gain;
        }
    }
}

bool Sound::WriteWav(const std::string &path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);            // size of the format block
    PutLittleEndian(out, 1, 2);             // PCM
    PutLittleEndian(out, 1, 2);             // mono
    PutLittleEndian(out, SampleRate, 4);
    PutLittleEndian(out, SampleRate * 2, 4); // bytes per second
    PutLittleEndian(out, 2, 2);             // bytes per frame
    PutLittleEndian(out, 16, 2);            // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (const double s : samples) {
        const double clamped = std::clamp(s, -1.0, 1.0);
        const int16_t v = static_cast<int16_t>(std::lround(clamped * 32767));
        PutLittleEndian(out, static_cast<uint16_t>(v), 2);
    }
    return static_cast<bool>(out);
}

} // namespace soundgen

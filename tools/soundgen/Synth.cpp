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
            value = phase < tone.duty ? 1.0 : -1.0;
            break;
        case Wave::Triangle:
            value = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
            break;
        case Wave::Saw:
            value = 2 * phase - 1;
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

void Sound::Finish(double peak) {
    double loudest = 0;
    for (const double s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    if (loudest > 0) {
        for (double &s : samples) {
            s *= peak / loudest;
        }
    }
    const size_t fade = std::min(samples.size() / 4, static_cast<size_t>(SampleRate * 0.004));
    for (size_t i = 0; i < fade; ++i) {
        const double f = static_cast<double>(i) / fade;
        samples[i] *= f;
        samples[samples.size() - 1 - i] *= f;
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

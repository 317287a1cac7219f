// SPDX-License-Identifier: MIT
// synthcheck: plays songs through FluidSynth the way the game does (its
// soundfont, rate, gain and voices), with reverb and chorus, without the
// reverb, without the chorus and without either, and says how much leaving
// each out changes what is heard and what it saves. For each song and each
// setting it prints the change in loudness (RMS) and in each octave band
// (31 Hz to 8 kHz), in dB, and the processor time against the rendering
// with both; then, over all songs, the largest change of each setting. An
// effect is worth its cost only where leaving it out changes the loudness
// or a band that is heard by a decibel or more; bands more than 30 dB below
// the song's strongest are too quiet to judge.
//
//   synthcheck [--soundfont FILE] [--seconds S] SONG.mid...
//
// Exits with 0 when every song rendered, 2 on a song or soundfont that
// could not be read.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fluidsynth.h>

#include "shell/VaskelSynthesizerSettings.h"

namespace {

using vaskel::SynthesizerSettings;

// The game's device rate, the one the songs are synthesized at.
constexpr int Rate = 22050;
// Octave bands, by centre: 31.25 Hz ... 8 kHz.
constexpr int BandCount = 9;
constexpr double LowestCentre = 31.25;
// Bands this far below the strongest one are not judged.
constexpr double JudgedRange = 30.0;
// The difference under which the cheaper setting is kept.
constexpr double Threshold = 1.0;
constexpr int FftSize = 4096;

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

struct Rendering {
    std::vector<float> Left;
    std::vector<float> Right;
    double Seconds = 0;  // processor time
};

// Plays the song to its end (and two seconds of the fading after it), or for
// at most limit seconds of music. Empty when the song cannot be played.
bool Render(const char* soundFont, const char* song, bool reverb, bool chorus, double limit, Rendering& out) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", Rate);
    fluid_settings_setnum(settings, "synth.gain", SynthesizerSettings::Gain);
    fluid_settings_setint(settings, "synth.polyphony", SynthesizerSettings::Polyphony);
    fluid_settings_setint(settings, "synth.reverb.active", reverb ? 1 : 0);
    fluid_settings_setint(settings, "synth.chorus.active", chorus ? 1 : 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    bool ok = synth && fluid_synth_sfload(synth, soundFont, 1) != FLUID_FAILED;
    fluid_player_t* player = ok ? new_fluid_player(synth) : nullptr;
    ok = ok && player && fluid_player_add(player, song) == FLUID_OK && fluid_player_play(player) == FLUID_OK;
    if (ok) {
        const size_t most = static_cast<size_t>(limit * Rate);
        const size_t block = 512;  // the game's device block
        size_t tail = 2 * Rate;
        const double start = ProcessorSeconds();
        while (out.Left.size() < most && tail > 0) {
            const size_t at = out.Left.size();
            out.Left.resize(at + block);
            out.Right.resize(at + block);
            fluid_synth_write_float(synth, block, out.Left.data() + at, 0, 1, out.Right.data() + at, 0, 1);
            if (fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) {
                tail = tail > block ? tail - block : 0;
            }
        }
        out.Seconds = ProcessorSeconds() - start;
    }
    if (player) {
        delete_fluid_player(player);
    }
    if (synth) {
        delete_fluid_synth(synth);
    }
    delete_fluid_settings(settings);
    return ok && !out.Left.empty();
}

double Decibels(double power) {
    return 10.0 * std::log10(std::max(power, 1e-20));
}

// RMS of both channels, dB below full scale.
double Loudness(const Rendering& r) {
    double sum = 0;
    for (size_t i = 0; i < r.Left.size(); ++i) {
        sum += double(r.Left[i]) * r.Left[i] + double(r.Right[i]) * r.Right[i];
    }
    return Decibels(sum / (2.0 * r.Left.size()));
}

void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2 * M_PI / double(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w(1);
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Energy of each octave band over the whole song, both channels, in dB.
std::vector<double> OctaveBands(const Rendering& r) {
    std::vector<double> energy(BandCount, 0.0);
    std::vector<double> window(FftSize);
    for (int i = 0; i < FftSize; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2 * M_PI * i / FftSize);
    }
    std::vector<std::complex<double>> frame(FftSize);
    for (const std::vector<float>* channel : {&r.Left, &r.Right}) {
        for (size_t start = 0; start + FftSize <= channel->size(); start += FftSize / 2) {
            for (int i = 0; i < FftSize; ++i) {
                frame[i] = (*channel)[start + i] * window[i];
            }
            Fft(frame);
            for (int bin = 1; bin < FftSize / 2; ++bin) {
                const double frequency = double(bin) * Rate / FftSize;
                const int band = static_cast<int>(std::floor(std::log2(frequency / LowestCentre) + 0.5));
                if (band >= 0 && band < BandCount) {
                    energy[band] += std::norm(frame[bin]);
                }
            }
        }
    }
    for (double& e : energy) {
        e = Decibels(e);
    }
    return energy;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string soundFont = "/usr/share/sounds/sf2/default-GM.sf2";
    double seconds = 600;
    std::vector<std::string> songs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--soundfont") == 0 && i + 1 < argc) {
            soundFont = argv[++i];
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            songs.push_back(argv[i]);
        }
    }
    if (songs.empty() || !(seconds > 0)) {
        std::fprintf(stderr, "usage: synthcheck [--soundfont FILE] [--seconds S] SONG.mid...\n");
        return 2;
    }
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);

    // Each song with both effects, then without reverb, without chorus and
    // without either: the effect whose absence changes no song by a decibel
    // can go.
    struct Setting {
        const char* Name;
        bool Reverb;
        bool Chorus;
        double Worst = 0;
        double Cpu = 0;
    };
    Setting settings[] = {{"no reverb", false, true}, {"no chorus", true, false}, {"neither", false, false}};
    double cpuBoth = 0;
    for (const std::string& song : songs) {
        Rendering both;
        if (!Render(soundFont.c_str(), song.c_str(), true, true, seconds, both)) {
            std::fprintf(stderr, "synthcheck: cannot play \"%s\" with the soundfont \"%s\"\n", song.c_str(),
                         soundFont.c_str());
            return 2;
        }
        cpuBoth += both.Seconds;
        const double loudBoth = Loudness(both);
        const std::vector<double> bandsBoth = OctaveBands(both);
        const double strongest = *std::max_element(bandsBoth.begin(), bandsBoth.end());
        std::printf("%s: %.1f dB RMS with reverb and chorus, %.2f s to render\n", BaseName(song).c_str(), loudBoth,
                    both.Seconds);
        for (Setting& setting : settings) {
            Rendering other;
            if (!Render(soundFont.c_str(), song.c_str(), setting.Reverb, setting.Chorus, seconds, other)) {
                std::fprintf(stderr, "synthcheck: cannot play \"%s\"\n", song.c_str());
                return 2;
            }
            setting.Cpu += other.Seconds;
            const double loudness = Loudness(other) - loudBoth;
            double worst = std::fabs(loudness);
            const std::vector<double> bands = OctaveBands(other);
            std::string cells;
            for (int b = 0; b < BandCount; ++b) {
                const double diff = bands[b] - bandsBoth[b];
                const bool judged = bandsBoth[b] >= strongest - JudgedRange;
                if (judged) {
                    worst = std::max(worst, std::fabs(diff));
                }
                char cell[16];
                std::snprintf(cell, sizeof(cell), "%+5.1f%c", diff, judged ? ' ' : '*');
                cells += cell;
            }
            setting.Worst = std::max(setting.Worst, worst);
            std::printf("  %-10s RMS %+5.2f  bands %s  time %.2f of both\n", setting.Name, loudness, cells.c_str(),
                        both.Seconds > 0 ? other.Seconds / both.Seconds : 0.0);
        }
    }
    std::printf("\nover all songs (bands 31 Hz..8 kHz; * more than %.0f dB below the strongest, not judged):\n",
                JudgedRange);
    for (const Setting& setting : settings) {
        std::printf("  %-10s largest difference %.2f dB, processor time %.2f of both: %s\n", setting.Name,
                    setting.Worst, cpuBoth > 0 ? setting.Cpu / cpuBoth : 0.0,
                    setting.Worst < Threshold ? "sounds the same" : "heard");
    }
    return 0;
}

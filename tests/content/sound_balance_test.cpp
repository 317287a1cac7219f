// SPDX-License-Identifier: MIT
// The sound effects heard side by side: about equally loud, centred on the
// zero line, and free of the whistles a naive square or saw wave folds back
// from above what the sample rate can carry.
#include "assets/VaskelAssets.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double Rate = 22050.0;

const std::vector<std::string> &EffectNames() {
    static const std::vector<std::string> names = {"StartGame", "GameOver", "ButtonClick", "CollectTreasure",
                                                   "IllegalAction", "LevelComplete", "KillVaskel", "DigHole"};
    return names;
}

// The samples of a 16-bit mono wave from the game's resources, as -1..1.
std::vector<double> LoadEffect(const std::string &name) {
    QFile file(vaskel::SoundResource(name.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray wav = file.readAll();
    std::vector<double> samples;
    for (int at = 44; at + 1 < wav.size(); at += 2) {
        const auto low = static_cast<uint8_t>(wav[at]);
        const auto high = static_cast<uint8_t>(wav[at + 1]);
        samples.push_back(static_cast<int16_t>(low | (high << 8)) / 32768.0);
    }
    return samples;
}

// One second-order filter section.
struct Section {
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

// Loudness as broadcasters measure it, scaled to short effects: the signal is
// weighted as the ear hears it (presence lifted 4 dB, deep bass cut), cut
// into 100 ms blocks 25 ms apart, and the blocks that sound (within 10 dB of
// the average audible block) are averaged. In dB of full scale.
double Loudness(const std::vector<double> &samples) {
    const double k1 = std::tan(M_PI * 1681.97 / Rate), q1 = 0.70718;
    const double vh = std::pow(10.0, 4.0 / 20.0), vb = std::pow(vh, 0.49967);
    const double n1 = 1 + k1 / q1 + k1 * k1;
    Section shelf{(vh + vb * k1 / q1 + k1 * k1) / n1, 2 * (k1 * k1 - vh) / n1, (vh - vb * k1 / q1 + k1 * k1) / n1,
                  2 * (k1 * k1 - 1) / n1, (1 - k1 / q1 + k1 * k1) / n1};
    const double k2 = std::tan(M_PI * 38.135 / Rate), q2 = 0.50033;
    const double n2 = 1 + k2 / q2 + k2 * k2;
    Section cut{1, -2, 1, 2 * (k2 * k2 - 1) / n2, (1 - k2 / q2 + k2 * k2) / n2};
    std::vector<double> weighted;
    for (const double s : samples) {
        weighted.push_back(cut.Step(shelf.Step(s)));
    }
    const size_t block = std::min(weighted.size(), static_cast<size_t>(Rate / 10));
    std::vector<double> powers;
    for (size_t at = 0; block > 0 && at + block <= weighted.size(); at += std::max<size_t>(1, block / 4)) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i) {
            sum += weighted[i] * weighted[i];
        }
        powers.push_back(sum / block);
    }
    double audible = 0;
    int audibleCount = 0;
    for (const double p : powers) {
        if (p > 1e-7) {
            audible += p;
            ++audibleCount;
        }
    }
    double sum = 0;
    int count = 0;
    for (const double p : powers) {
        if (p > 1e-7 && p >= 0.1 * audible / std::max(audibleCount, 1)) {
            sum += p;
            ++count;
        }
    }
    return count > 0 ? 10 * std::log10(sum / count) : -100.0;
}

// The share of the sound's energy (in dB) that lies in the top band, from 46 %
// of the sample rate up to half of it, where no note of a tonal effect has a
// harmonic of any weight: what is there was folded back.
double TopBandShare(const std::vector<double> &samples) {
    // A plain transform of the band is enough for sounds this short.
    const size_t n = samples.size();
    double total = 0;
    for (const double s : samples) {
        total += s * s;
    }
    double top = 0;
    const size_t firstBin = static_cast<size_t>(std::ceil(0.46 * n));
    for (size_t bin = firstBin; bin <= n / 2; bin += 4) {
        double re = 0, im = 0;
        const double step = 2 * M_PI * static_cast<double>(bin) / static_cast<double>(n);
        for (size_t i = 0; i < n; ++i) {
            re += samples[i] * std::cos(step * static_cast<double>(i));
            im -= samples[i] * std::sin(step * static_cast<double>(i));
        }
        // Every fourth bin stands for four; by Parseval a bin below half
        // the rate counts twice.
        top += 4 * 2 * (re * re + im * im) / static_cast<double>(n);
    }
    return 10 * std::log10(top / total + 1e-30);
}

TEST(SoundBalance, EveryEffectIsWithinFourDecibelsOfTheOthers) {
    std::map<std::string, double> loudness;
    for (const std::string &name : EffectNames()) {
        const std::vector<double> samples = LoadEffect(name);
        ASSERT_FALSE(samples.empty()) << name;
        loudness[name] = Loudness(samples);
    }
    const auto [quietest, loudest] = std::minmax_element(
        loudness.begin(), loudness.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, 4.0)
        << loudest->first << " at " << loudest->second << " dB against " << quietest->first << " at "
        << quietest->second << " dB";
    // The frequent sounds are not drowned by the rare ones.
    for (const char *rare : {"IllegalAction", "KillVaskel", "GameOver"}) {
        for (const char *frequent : {"DigHole", "CollectTreasure"}) {
            EXPECT_LE(loudness[rare] - loudness[frequent], 2.0) << rare << " over " << frequent;
        }
    }
}

TEST(SoundBalance, NoEffectSitsOffTheZeroLine) {
    for (const std::string &name : EffectNames()) {
        const std::vector<double> samples = LoadEffect(name);
        ASSERT_FALSE(samples.empty()) << name;
        double sum = 0;
        for (const double s : samples) {
            sum += s;
        }
        EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())), 0.002) << name;
    }
}

TEST(SoundBalance, TonalEffectsFoldNothingBackFromAboveTheSampleRate) {
    // The effects made of notes only (the others have noise in them, which
    // rightly reaches the top band).
    for (const char *name : {"StartGame", "GameOver", "IllegalAction", "LevelComplete", "CollectTreasure"}) {
        const std::vector<double> samples = LoadEffect(name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_LT(TopBandShare(samples), -60.0) << name;
    }
}

} // namespace

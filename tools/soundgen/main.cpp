// SPDX-License-Identifier: MIT
// soundgen: synthesizes the game's eight sound effects.
//
//   soundgen <output folder>
//
// Writes StartGame.wav, GameOver.wav, ButtonClick.wav, CollectTreasure.wav,
// IllegalAction.wav, LevelComplete.wav, KillVaskel.wav and DigHole.wav.
#include "Synth.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace soundgen;

namespace {

// Every effect is brought to about the same loudness, so the frequent dig and
// chest sounds are heard as well as the rare buzz and fanfares, and none of
// them startles. The chime is a little louder than the rest, since its bell
// rings high and dies away quickly; the buzz a little softer, since its low
// notes carry.
constexpr double EffectLoudness = -15.0;

// A rising jingle: a quick major arpeggio that lands on a held, shimmering top note.
Sound StartGame() {
    Sound s(0.72);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        Tone lead;
        lead.wave = Wave::Square;
        lead.duty = 0.25;
        lead.start = i * 0.09;
        lead.length = last ? 0.42 : 0.11;
        lead.startHz = lead.endHz = NoteHz(notes[i]);
        lead.volume = 0.35;
        lead.decay = last ? 0.25 : 0.08;
        lead.sustain = last ? 0.3 : 0.5;
        lead.release = last ? 0.15 : 0.02;
        lead.vibratoHz = last ? 7 : 0;
        lead.vibratoDepth = last ? 0.006 : 0;
        s.Add(lead);
        Tone body = lead;
        body.wave = Wave::Triangle;
        body.startHz = body.endHz = NoteHz(notes[i] - 12);
        body.volume = 0.4;
        s.Add(body);
    }
    s.LowPass(6000);
    s.Finish(EffectLoudness);
    return s;
}

// A sad falling phrase: four slow steps down, the last one sagging in pitch.
Sound GameOver() {
    Sound s(1.12);
    const int notes[] = {67, 66, 65, 64};
    const double starts[] = {0.0, 0.2, 0.4, 0.6};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        Tone t;
        t.wave = Wave::Triangle;
        t.start = starts[i];
        t.length = last ? 0.52 : 0.22;
        t.startHz = NoteHz(notes[i]);
        t.endHz = last ? NoteHz(notes[i] - 2) : t.startHz;
        t.volume = 0.5;
        t.attack = 0.01;
        t.decay = last ? 0.35 : 0.15;
        t.sustain = 0.4;
        t.release = last ? 0.3 : 0.04;
        t.vibratoHz = 5.5;
        t.vibratoDepth = last ? 0.012 : 0.004;
        s.Add(t);
        Tone reed = t;
        reed.wave = Wave::Square;
        reed.duty = 0.4;
        reed.startHz /= 2;
        reed.endHz /= 2;
        reed.volume = 0.18;
        s.Add(reed);
    }
    s.LowPass(2200);
    s.Finish(EffectLoudness);
    return s;
}

// A short click: a snap of noise over a tiny high blip.
Sound ButtonClick() {
    Sound s(0.06);
    Tone snap;
    snap.wave = Wave::Noise;
    snap.length = 0.02;
    snap.startHz = snap.endHz = 9000;
    snap.volume = 0.6;
    snap.attack = 0.0005;
    snap.decay = 0.004;
    snap.sustain = 0;
    snap.release = 0.002;
    s.Add(snap);
    Tone blip;
    blip.wave = Wave::Sine;
    blip.length = 0.05;
    blip.startHz = 2200;
    blip.endHz = 1400;
    blip.volume = 0.5;
    blip.attack = 0.0005;
    blip.decay = 0.01;
    blip.sustain = 0;
    blip.release = 0.01;
    s.Add(blip);
    s.HighPass(300);
    s.Finish(EffectLoudness);
    return s;
}

// A bright chime: two bell strikes a fifth apart, with a glassy overtone.
Sound CollectTreasure() {
    Sound s(0.5);
    const int notes[] = {88, 95};
    for (int i = 0; i < 2; ++i) {
        Tone bell;
        bell.wave = Wave::Sine;
        bell.start = i * 0.07;
        bell.length = 0.5 - bell.start;
        bell.startHz = bell.endHz = NoteHz(notes[i]);
        bell.volume = 0.5;
        bell.attack = 0.002;
        bell.decay = 0.12;
        bell.sustain = 0;
        bell.release = 0.05;
        s.Add(bell);
        Tone overtone = bell;
        overtone.startHz = overtone.endHz = bell.startHz * 2.76;
        overtone.volume = 0.18;
        overtone.decay = 0.05;
        s.Add(overtone);
        Tone edge = bell;
        edge.wave = Wave::Square;
        edge.duty = 0.125;
        edge.volume = 0.08;
        edge.decay = 0.03;
        s.Add(edge);
    }
    s.Finish(EffectLoudness + 1.0);
    return s;
}

// A dull buzz: two low, slightly detuned square waves, muffled, in two pulses.
Sound IllegalAction() {
    Sound s(0.34);
    for (int i = 0; i < 2; ++i) {
        for (const double hz : {98.0, 103.5}) {
            Tone buzz;
            buzz.wave = Wave::Square;
            buzz.start = i * 0.17;
            buzz.length = 0.15;
            buzz.startHz = buzz.endHz = hz;
            buzz.volume = 0.4;
            buzz.attack = 0.004;
            buzz.decay = 0.2;
            buzz.sustain = 0.7;
            buzz.release = 0.03;
            s.Add(buzz);
        }
    }
    s.LowPass(900);
    s.Finish(EffectLoudness - 0.5);
    return s;
}

// A fanfare: three short calls and a long held chord, brassy saw waves.
Sound LevelComplete() {
    Sound s(1.15);
    struct Call { double start, length; int notes[3]; };
    const Call calls[] = {
        {0.00, 0.13, {67, 72, 76}},
        {0.15, 0.13, {67, 72, 76}},
        {0.30, 0.13, {69, 74, 77}},
        {0.45, 0.70, {72, 76, 84}},
    };
    for (const Call &c : calls) {
        for (int v = 0; v < 3; ++v) {
            Tone brass;
            brass.wave = Wave::Saw;
            brass.start = c.start;
            brass.length = c.length;
            brass.startHz = brass.endHz = NoteHz(c.notes[v]);
            brass.volume = v == 2 ? 0.3 : 0.22;
            brass.attack = 0.015;
            brass.decay = 0.2;
            brass.sustain = 0.6;
            brass.release = c.length > 0.5 ? 0.25 : 0.03;
            brass.vibratoHz = c.length > 0.5 ? 6 : 0;
            brass.vibratoDepth = c.length > 0.5 ? 0.005 : 0;
            s.Add(brass);
        }
    }
    s.LowPass(3500);
    s.Finish(EffectLoudness);
    return s;
}

// A descending zap: a wobbling sweep from high to very low, with a fizzle.
Sound KillVaskel() {
    Sound s(0.8);
    Tone zap;
    zap.wave = Wave::Square;
    zap.length = 0.78;
    zap.startHz = 1600;
    zap.endHz = 60;
    zap.volume = 0.45;
    zap.attack = 0.002;
    zap.decay = 0.5;
    zap.sustain = 0.2;
    zap.release = 0.1;
    zap.vibratoHz = 24;
    zap.vibratoDepth = 0.08;
    s.Add(zap);
    Tone fizzle;
    fizzle.wave = Wave::Noise;
    fizzle.length = 0.5;
    fizzle.startHz = 6000;
    fizzle.endHz = 300;
    fizzle.volume = 0.2;
    fizzle.attack = 0.002;
    fizzle.decay = 0.15;
    fizzle.sustain = 0;
    s.Add(fizzle);
    s.LowPass(5000);
    s.Finish(EffectLoudness);
    return s;
}

// A crunchy scrape: three gritty noise strokes over a low thud of breaking brick.
Sound DigHole() {
    Sound s(0.38);
    const double starts[] = {0.0, 0.1, 0.2};
    for (int i = 0; i < 3; ++i) {
        Tone grit;
        grit.wave = Wave::Noise;
        grit.start = starts[i];
        grit.length = 0.12;
        grit.startHz = 3500 - i * 600;
        grit.endHz = 1200;
        grit.volume = 0.5;
        grit.attack = 0.003;
        grit.decay = 0.05;
        grit.sustain = 0.1;
        grit.release = 0.02;
        s.Add(grit);
        Tone thud;
        thud.wave = Wave::Sine;
        thud.start = starts[i];
        thud.length = 0.1;
        thud.startHz = 140;
        thud.endHz = 60;
        thud.volume = 0.5;
        thud.attack = 0.002;
        thud.decay = 0.04;
        thud.sustain = 0;
        s.Add(thud);
    }
    s.LowPass(4000);
    s.HighPass(50);
    s.Finish(EffectLoudness);
    return s;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<std::pair<const char *, std::function<Sound()>>> effects = {
        {"StartGame", StartGame},         {"GameOver", GameOver},
        {"ButtonClick", ButtonClick},     {"CollectTreasure", CollectTreasure},
        {"IllegalAction", IllegalAction}, {"LevelComplete", LevelComplete},
        {"KillVaskel", KillVaskel},       {"DigHole", DigHole},
    };
    for (const auto &[name, make] : effects) {
        const std::string path = folder + "/" + name + ".wav";
        if (!make().WriteWav(path)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

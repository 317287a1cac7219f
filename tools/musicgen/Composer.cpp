// SPDX-License-Identifier: MIT
#include "Composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace musicgen {

namespace {

// Turns a table of piece descriptions into MIDI tracks: WritePiece walks the form string part by
// part and places notes at a running tick position. SectionMelody builds each section's eight-bar
// tune from seeds and chords in eighth-note slots, Ornamented decorates it for a second hearing,
// and the bar functions lay harmony, bass and drums underneath. MelodyKeys and Nearest keep the
// tune on notes that fit the current chord. Random choices come from seeded Dice objects, so an
// added or moved roll changes whatever the same generator decides afterwards.
constexpr int64_t Eighth = TicksPerQuarter / 2;
constexpr int64_t Sixteenth = TicksPerQuarter / 4;
constexpr int64_t Bar = TicksPerQuarter * 4;
constexpr int DrumChannel = 9;
// The melody sings in its own register, above every note of the harmony, so
// the tune is always on top of the band.
constexpr int MelodyLow = 66;
// The range spans 21 keys, more than an octave, so every pitch class occurs in it and
// NearestChordTone has a candidate for any chord.
constexpr int MelodyHigh = 86;
constexpr int HarmonyLow = 53;
constexpr int HarmonyHigh = 64;
static_assert(HarmonyHigh == HarmonyLow + 11, "a chord in close position fills one octave");
static_assert(HarmonyHigh < MelodyLow, "the melody stays above the harmony");

// General MIDI drum keys.
enum Drum {
    Kick = 36, Snare = 38, Clap = 39, ClosedHat = 42, OpenHat = 46, LowTom = 45,
    MidTom = 47, HighTom = 50, Crash = 49, Ride = 51, Tambourine = 54
};

// A small deterministic generator, so the music is the same on every build.
class Dice {
public:
    // Unsigned arithmetic wraps, so any seed is accepted. The state must not become 0, since the
    // shifts in Roll would keep it there and every roll would return 0.
    explicit Dice(unsigned seed) : state(seed * 2654435761u + 12345u) {}
    // One xorshift step, then the remainder gives 0 to n - 1; n must be above 0.
    int Roll(int n) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % static_cast<unsigned>(n));
    }

private:
    unsigned state;
};

// Eight slots make a bar, so slot / 8 is the bar and slot % 8 the place in it: slot 19 is the
// fourth eighth of the third bar.
struct MelodyNote {
    int slot;   // eighths from the start of the section
    int length; // eighths
    int key;    // MIDI key
};

// Returns pitch classes 0 to 11 in the order root, third, fifth, not sorted: a major chord on 8
// gives 0, 4, 7 with tonic 4, but 7, 11, 2 with tonic 11.
std::vector<int> ChordTones(const Piece &piece, const Chord &chord) {
    const int root = (piece.tonic + chord.root) % 12;
    return {root, (root + (chord.minor ? 3 : 4)) % 12, (root + 7) % 12};
}

// Keys the melody may use over a chord: the scale and the chord tones, minus
// scale tones that rub a semitone against the chord.
std::vector<int> MelodyKeys(const Piece &piece, const Chord &chord, int low, int high) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[] = {0, 2, 3, 5, 7, 8, 10};
    const std::vector<int> tones = ChordTones(piece, chord);
    std::vector<bool> allowed(12, false);
    for (const int step : piece.minorKey ? minor : major) {
        allowed[(piece.tonic + step) % 12] = true;
    }
    for (int pc = 0; pc < 12; ++pc) {
        for (const int t : tones) {
            if (pc != t && (pc == (t + 1) % 12 || pc == (t + 11) % 12)) {
                const bool isChordTone = std::find(tones.begin(), tones.end(), pc) != tones.end();
                // Only the lower neighbour of a chord tone is struck out; the upper one stays. In
                // C major over the C chord, 11 goes because it lies just under 0, while 5, just
                // above 4, remains, which leaves 0, 2, 4, 5, 7, 9.
                if (!isChordTone && (pc == (t + 11) % 12)) {
                    allowed[pc] = false;
                }
            }
        }
    }
    // Brings in chord tones that lie outside the scale. In a minor key with tonic 0, the major
    // chord on 7 adds 11 here, and the loop above has already removed 10 beside it.
    for (const int t : tones) {
        allowed[t] = true;
    }
    std::vector<int> keys;
    // Both ends count, and the keys come out in ascending order, which the tie rule in Nearest and
    // the index steps in MotifBar build on.
    for (int k = low; k <= high; ++k) {
        if (allowed[k % 12]) {
            keys.push_back(k);
        }
    }
    return keys;
}

// keys must not be empty. The strict comparison keeps the first of two equally near keys, so in an
// ascending list the lower one wins: 67 and 69 around target 68 give 67.
int Nearest(const std::vector<int> &keys, int target) {
    int best = keys.front();
    for (const int k : keys) {
        if (std::abs(k - target) < std::abs(best - target)) {
            best = k;
        }
    }
    return best;
}

bool IsChordTone(const Piece &piece, const Chord &chord, int key) {
    const std::vector<int> tones = ChordTones(piece, chord);
    return std::find(tones.begin(), tones.end(), key % 12) != tones.end();
}

// keys must contain at least one chord tone, because Nearest reads the first element of the
// filtered list.
int NearestChordTone(const Piece &piece, const Chord &chord, const std::vector<int> &keys, int target) {
    std::vector<int> tones;
    for (const int k : keys) {
        if (IsChordTone(piece, chord, k)) {
            tones.push_back(k);
        }
    }
    return Nearest(tones, target);
}

// Rhythms of one bar in eighths, by feel; a negative length is a rest.
const std::vector<std::vector<int>> &Rhythms(Feel feel) {
    // The lengths in every row of these tables add up to 8 when rests count by their absolute
    // value, so a bar is filled exactly and no note runs on into the next chord. A new row must
    // keep to this. The tables are static because the caller gets a reference to them.
    static const std::vector<std::vector<int>> busy = {
        {1, 1, 1, 1, 1, 1, 2}, {1, 1, 2, 1, 1, 2}, {2, 1, 1, 1, 1, 2}, {1, 1, 1, 1, 2, 2},
        {2, 1, 1, 2, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},
    };
    static const std::vector<std::vector<int>> mixed = {
        {2, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}, {3, 1, 2, 2}, {2, 2, 1, 1, 2},
        {1, 1, 2, 1, 1, 2}, {2, 1, 1, 1, 1, 2}, {3, 3, 2}, {2, -1, 1, 2, 2}, {1, 2, 1, 2, 2},
    };
    static const std::vector<std::vector<int>> lyrical = {
        {3, 3, 2}, {4, 2, 2}, {2, 4, 2}, {3, 1, 4}, {-2, 2, 2, 2}, {6, 2}, {2, 1, 3, 2},
    };
    switch (feel) {
    case Feel::Busy:
        return busy;
    case Feel::Lyrical:
        return lyrical;
    case Feel::Mixed:
        break;
    }
    return mixed;
}

// Draws one roll for the rhythm, then one for each sounding note. current enters as the last key
// of the bar before and leaves as the last key of this one, so successive bars join into one line.
std::vector<MelodyNote> MotifBar(const Piece &piece, Feel feel, const Chord &chord, Dice &dice, int &current,
                                 int low, int high, int barSlot) {
    const std::vector<int> keys = MelodyKeys(piece, chord, low, high);
    const std::vector<std::vector<int>> &rhythms = Rhythms(feel);
    const std::vector<int> &rhythm = rhythms[dice.Roll(static_cast<int>(rhythms.size()))];
    std::vector<MelodyNote> notes;
    int slot = 0;
    for (const int length : rhythm) {
        if (length < 0) {
            // length is negative here, so this moves slot forward: a rest of -1 at slot 2 leads to
            // slot 3.
            slot -= length;
            continue;
        }
        // current may have been chosen over another chord and not fit this one, so it is snapped
        // to a key of the list first; that is why the search is sure to find an index.
        const auto at = std::find(keys.begin(), keys.end(), Nearest(keys, current)) - keys.begin();
        int key;
        if (slot == 0 || slot == 4) {
            // Strong beats take a chord tone near a small leap.
            static const int leaps[6] = {-4, -2, 2, 3, 4, 0};
            key = NearestChordTone(piece, chord, keys, current + leaps[dice.Roll(6)]);
        } else {
            // Weak beats move by step, mostly towards the middle of the range.
            static const int steps[8] = {-2, -1, -1, 1, 1, 2, -1, 1};
            int step = steps[dice.Roll(8)];
            // With the range 66 to 86 the middle is 76: above 81 the step is turned downwards,
            // below 71 upwards, and in between it stays as rolled.
            if (current > (low + high) / 2 + 5) {
                step = -std::abs(step);
            } else if (current < (low + high) / 2 - 5) {
                step = std::abs(step);
            }
            // A step counts places in the key list, not semitones, so it moves along fitting
            // notes. The clamp holds it at the outermost key instead of running off the list.
            const auto index = std::clamp<long>(at + step, 0, static_cast<long>(keys.size()) - 1);
            key = keys[static_cast<size_t>(index)];
        }
        notes.push_back({barSlot + slot, length, key});
        current = key;
        slot += length;
    }
    return notes;
}

// The same rhythm over another chord: every key moves to the nearest fitting one.
std::vector<MelodyNote> Refit(const Piece &piece, const std::vector<MelodyNote> &bar, const Chord &chord,
                              int low, int high, int shiftSlots) {
    const std::vector<int> keys = MelodyKeys(piece, chord, low, high);
    std::vector<MelodyNote> out;
    for (const MelodyNote &n : bar) {
        // Slots 0 and 4 of a bar are the strong beats, as in MotifBar, so they land on chord tones
        // here too. The remainder makes this work for a bar taken from anywhere in the section.
        const int rel = n.slot % 8;
        const int key = (rel == 0 || rel == 4) ? NearestChordTone(piece, chord, keys, n.key) : Nearest(keys, n.key);
        // The shift is added to the old slot, so 16 moves a bar from slot 8 to slot 24, two bars
        // later.
        out.push_back({n.slot + shiftSlots, n.length, key});
    }
    return out;
}

// Eight bars of melody: motif, its answer, a new idea, and a cadence. The
// first four bars come from seed, the last four from answerSeed, so a section
// can be heard again with a new second half.
std::vector<MelodyNote> SectionMelody(const Piece &piece, const std::vector<Chord> &chords, Feel feel,
                                      unsigned seed, unsigned answerSeed) {
    // chords must hold at least eight entries, one for each bar. The two motif calls below share
    // this generator and current, so their order is part of the tune.
    Dice dice(seed);
    const int low = MelodyLow;
    const int high = MelodyHigh;
    int current = NearestChordTone(piece, chords[0], MelodyKeys(piece, chords[0], low, high), low + 7);
    std::vector<MelodyNote> melody;
    std::vector<MelodyNote> motif1 = MotifBar(piece, feel, chords[0], dice, current, low, high, 0);
    std::vector<MelodyNote> motif2 = MotifBar(piece, feel, chords[1], dice, current, low, high, 8);
    const auto append = [&melody](const std::vector<MelodyNote> &notes) {
        melody.insert(melody.end(), notes.begin(), notes.end());
    };
    append(motif1);
    append(motif2);
    append(Refit(piece, motif1, chords[2], low, high, 16));
    append(Refit(piece, motif2, chords[3], low, high, 16));
    // A separate generator keeps the first four bars independent of answerSeed. It feeds bars five
    // and six only: bar seven refits motif1 and the cadence follows from bar seven, so those
    // depend on seed and the chords.
    Dice answer(answerSeed);
    // Starts the new idea a little above the end of bar four. The value need not be a fitting key,
    // since MotifBar snaps it to one.
    current = melody.back().key + 2;
    append(MotifBar(piece, feel, chords[4], answer, current, low, high, 32));
    append(MotifBar(piece, feel, chords[5], answer, current, low, high, 40));
    append(Refit(piece, motif1, chords[6], low, high, 48));
    // Cadence: two quarter notes leading to a long chord tone.
    const std::vector<int> lastKeys = MelodyKeys(piece, chords[7], low, high);
    // The long note stays close to the end of bar seven and is approached from about two semitones
    // above. At the top of the range both notes can fall on the same key.
    const int target = NearestChordTone(piece, chords[7], lastKeys, melody.back().key);
    const int approach = Nearest(lastKeys, target + 2);
    // Slot 56 opens the eighth bar, and the lengths 2 and 6 fill it.
    melody.push_back({56, 2, approach});
    melody.push_back({58, 6, target});
    return melody;
}

// The melody ornamented: every note of a quarter or longer (but the last)
// turns at its end to a passing or neighbour note that leads into the next
// note, so the tune is the same but moves more.
std::vector<MelodyNote> Ornamented(const Piece &piece, const std::vector<Chord> &chords,
                                   const std::vector<MelodyNote> &melody) {
    std::vector<MelodyNote> out;
    for (size_t i = 0; i < melody.size(); ++i) {
        const MelodyNote &n = melody[i];
        if (n.length < 2 || i + 1 == melody.size()) {
            out.push_back(n);
            continue;
        }
        const int next = melody[i + 1].key;
        // The turn takes the note's last eighth, and its chord is looked up by that slot: a note
        // at slot 10 of length 2 turns at slot 11, in the second bar.
        const int endSlot = n.slot + n.length - 1;
        const Chord &chord = chords[static_cast<size_t>(std::min(endSlot / 8, 7))];
        const std::vector<int> keys = MelodyKeys(piece, chord, MelodyLow, MelodyHigh);
        // A step towards the next note, or a step above when it repeats.
        const int towards = next == n.key ? n.key + 2 : (next > n.key ? n.key + 1 : n.key - 1);
        int turn = Nearest(keys, towards);
        // The nearest key can be the note itself, as ties go to the lower key. In C major over the
        // C chord, 72 moving to 76 aims at 73 and gets 72; the second try aims at 75 and gets 74.
        // A repeated note that finds no key above tries below.
        if (turn == n.key) {
            turn = Nearest(keys, next > n.key ? n.key + 3 : n.key - 3);
        }
        // The shortened note and its turn add up to the old length, so nothing after them moves.
        out.push_back({n.slot, n.length - 1, n.key});
        out.push_back({endSlot, 1, turn});
    }
    return out;
}

// Finds the lowest key from low upwards that has the chord's root as pitch class, so the result
// lies within low to low + 11. Adding 12 keeps the remainder from going negative: low 33 and pitch
// class 0 give 33 + (0 - 9 + 12) % 12 = 36.
int ChordBase(const Piece &piece, const Chord &chord, int low) {
    int root = low + ((piece.tonic + chord.root) % 12 - low % 12 + 12) % 12;
    return root;
}

// The chord's three tones in close position inside the harmony's register.
std::vector<int> Voicing(const Piece &piece, const Chord &chord) {
    std::vector<int> keys;
    for (const int pc : ChordTones(piece, chord)) {
        // Each tone lands in 53 to 64, wherever that puts it in the chord. A C major chord gives
        // 60, 64, 55, which the sort turns into 55, 60, 64, so index 0 is the lowest key and not
        // always the root.
        keys.push_back(HarmonyLow + (pc - HarmonyLow % 12 + 12) % 12);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void HarmonyBar(MidiTrack &track, const Piece &piece, const Chord &chord, HarmonyStyle style, int64_t at,
                Dice &dice) {
    const std::vector<int> voiced = Voicing(piece, chord);
    // The middle tone is repeated as fourth entry so that the arpeggio can climb and come back;
    // the block chords use the first three.
    const int keys[4] = {voiced[0], voiced[1], voiced[2], voiced[1]};
    // One roll is drawn whatever the style, here and in BassBar, so giving a piece another style
    // leaves the later rolls as they were.
    const int vel = 58 + dice.Roll(6);
    switch (style) {
    case HarmonyStyle::Pad:
        for (int i = 0; i < 3; ++i) {
            track.Note(at, Bar - 10, keys[i], vel);
        }
        break;
    case HarmonyStyle::Stabs:
        for (int beat = 0; beat < 4; ++beat) {
            for (int i = 0; i < 3; ++i) {
                track.Note(at + beat * TicksPerQuarter + Eighth, Eighth - 40, keys[i], vel + 8);
            }
        }
        break;
    case HarmonyStyle::Arpeggio: {
        static const int order[8] = {0, 1, 2, 3, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            track.Note(at + e * Eighth, Eighth - 20, keys[order[e]], vel - 4 + (e % 2 == 0 ? 6 : 0));
        }
        break;
    }
    case HarmonyStyle::Comp: {
        // Hits on eighths 0, 3 and 6 divide the bar into 3 + 3 + 2. The second one lasts under two
        // eighths, which leaves a gap before the third.
        const int64_t starts[3] = {0, 3 * Eighth, 6 * Eighth};
        const int64_t lengths[3] = {3 * Eighth - 30, 2 * Eighth - 30, 2 * Eighth - 30};
        for (int h = 0; h < 3; ++h) {
            for (int i = 0; i < 3; ++i) {
                track.Note(at + starts[h], lengths[h], keys[i], vel + (h == 0 ? 8 : 0));
            }
        }
        break;
    }
    }
}

void BassBar(MidiTrack &track, const Piece &piece, const Chord &chord, const Chord &next, BassStyle style,
             int64_t at, Dice &dice) {
    const int root = ChordBase(piece, chord, 33);
    const int fifth = root + 7;
    const int vel = 92 + dice.Roll(8);
    switch (style) {
    case BassStyle::Octaves:
        for (int e = 0; e < 8; ++e) {
            track.Note(at + e * Eighth, Eighth - 30, e % 2 == 0 ? root : root + 12, vel - (e % 2) * 12);
        }
        break;
    case BassStyle::RootFifth:
        for (int q = 0; q < 4; ++q) {
            // q / 3 is 1 only on the last beat, which takes the fifth an octave lower: root 36
            // gives 36, 43, 36, 31.
            track.Note(at + q * TicksPerQuarter, TicksPerQuarter - 40, q % 2 == 0 ? root : fifth - 12 * (q / 3),
                       vel);
        }
        break;
    case BassStyle::Drive:
        for (int e = 0; e < 8; ++e) {
            const int key = e < 6 ? root : (e == 6 ? fifth : root + 12);
            track.Note(at + e * Eighth, Eighth - 40, key, vel - (e % 2) * 10);
        }
        break;
    case BassStyle::Walk: {
        const int nextRoot = ChordBase(piece, next, 33);
        // The last beat sits a semitone from the next root, on the side the line comes from: 36
        // going to 41 passes 40, and 36 going to 33 passes 34. Equal roots are approached from
        // above.
        const int approach = nextRoot > root ? nextRoot - 1 : nextRoot + 1;
        const int keys[4] = {root, root + (chord.minor ? 3 : 4), fifth, approach};
        for (int q = 0; q < 4; ++q) {
            track.Note(at + q * TicksPerQuarter, TicksPerQuarter - 30, keys[q], vel - (q % 2) * 8);
        }
        break;
    }
    }
}

void DrumBar(MidiTrack &track, DrumStyle style, int64_t at, bool busy, bool fill, bool crash) {
    const auto hit = [&](int slot, int key, int vel) { track.Note(at + slot * Sixteenth, Sixteenth, key, vel); };
    if (crash) {
        hit(0, Crash, 100);
    }
    // A fill takes over the last beat, slots 12 to 15, so the pattern stops short of it, along
    // with any snare it has on slot 12.
    const int lastSlot = fill ? 12 : 16;
    for (int s = 0; s < lastSlot; ++s) {
        switch (style) {
        case DrumStyle::Rock:
            if (s == 0 || s == 8 || (busy && s == 10)) hit(s, Kick, 110);
            if (s == 4 || s == 12) hit(s, Snare, 105);
            if (s % 2 == 0) hit(s, busy ? Ride : ClosedHat, s % 4 == 0 ? 84 : 66);
            break;
        case DrumStyle::Disco:
            if (s % 4 == 0) hit(s, Kick, 110);
            if (s == 4 || s == 12) hit(s, busy ? Clap : Snare, 100);
            if (s % 4 == 2) hit(s, OpenHat, 76);
            if (busy && s % 4 == 0) hit(s, Tambourine, 60);
            break;
        case DrumStyle::Shuffle:
            if (s == 0 || s == 6 || s == 8) hit(s, Kick, 106);
            if (s == 4 || s == 12) hit(s, Snare, 100);
            // Hats on the first and last sixteenth of each beat divide it 3 to 1, which gives the
            // long-short lilt.
            if (s % 4 == 0 || s % 4 == 3) hit(s, ClosedHat, s % 4 == 0 ? 82 : 58);
            if (busy && s == 14) hit(s, Snare, 60);
            break;
        case DrumStyle::HalfTime:
            if (s == 0 || s == 10 || (busy && s == 3)) hit(s, Kick, 108);
            if (s == 8) hit(s, Snare, 108);
            if (s % 2 == 0) hit(s, ClosedHat, s % 4 == 0 ? 80 : 60);
            if (busy && s % 4 == 2) hit(s, Tambourine, 54);
            break;
        }
    }
    if (fill) {
        const int toms[4] = {HighTom, MidTom, LowTom, Snare};
        for (int s = 12; s < 16; ++s) {
            hit(s, toms[s - 12], 90 + (s - 12) * 6);
        }
        hit(12, Kick, 100);
    }
}

// One part of the form: a section and which hearing of it.
struct Part {
    char section; // 'I' for the introduction, else 'A', 'B' or 'C'
    int hearing;  // 1 to 3
};

// Blanks are skipped, and a letter without a digit from 1 to 3 counts as a first hearing: "A A2"
// gives A with 1 and A with 2. Characters are not checked, so the form must hold nothing but the
// known letters, digits and blanks.
std::vector<Part> ParseForm(const std::string &form) {
    std::vector<Part> parts;
    size_t at = 0;
    while (at < form.size()) {
        if (form[at] == ' ') {
            ++at;
            continue;
        }
        Part part{form[at], 1};
        ++at;
        if (at < form.size() && form[at] >= '1' && form[at] <= '3') {
            part.hearing = form[at] - '0';
            ++at;
        }
        parts.push_back(part);
    }
    return parts;
}

} // namespace

std::vector<Piece> GamePieces() {
    // M builds a major and m a minor chord. The number counts semitones above the tonic, not scale
    // degrees, so M(7) with tonic 2 is the major chord on pitch class 9.
    const auto M = [](int root) { return Chord{root, false}; };
    const auto m = [](int root) { return Chord{root, true}; };
    using H = HarmonyStyle;
    using Bs = BassStyle;
    using D = DrumStyle;
    // Values are matched to the fields of Piece by position, so a field added or moved there means
    // changing every row. Each section needs eight chords, as bars 0 to 7 are indexed directly.
    // Every section ends on M(7), the dominant, which pulls towards the tonic.
    return {
        {"Tunnel Run", 148, 4, true, 80, 4, 38, 81, H::Stabs, H::Arpeggio, H::Pad, Bs::Octaves, Bs::Drive,
         D::Disco, D::HalfTime, Feel::Busy, Feel::Lyrical,
         {m(0), M(8), M(3), M(10), m(0), M(8), M(3), M(7)},
         {m(5), m(0), m(5), M(7), M(8), M(3), m(5), M(7)},
         {M(3), M(10), m(0), M(8), M(3), M(10), M(8), M(7)},
         "I A B A2 C B2 A3", 11},
        {"Brick by Brick", 132, 0, false, 81, 16, 33, 73, H::Comp, H::Pad, H::Arpeggio, Bs::RootFifth, Bs::Walk,
         D::Rock, D::Shuffle, Feel::Mixed, Feel::Busy,
         {M(0), m(9), M(5), M(7), M(0), m(9), m(2), M(7)},
         {M(5), M(7), m(4), m(9), M(5), M(7), M(0), M(7)},
         {m(9), m(4), M(5), M(0), m(9), m(4), m(2), M(7)},
         "I A A2 B C B2 A3", 23},
        {"Ladder Climb", 120, 7, false, 11, 0, 32, 12, H::Comp, H::Arpeggio, H::Pad, Bs::Walk, Bs::RootFifth,
         D::Shuffle, D::HalfTime, Feel::Lyrical, Feel::Mixed,
         {M(0), m(9), M(5), M(7), M(0), m(9), m(2), M(7)},
         {M(5), M(7), m(4), m(9), M(5), M(7), M(0), M(7)},
         {m(4), m(9), m(2), M(7), m(4), M(5), m(2), M(7)},
         "I A B C A2 B2 C2", 37},
        {"Guard Patrol", 160, 2, true, 84, 50, 39, 62, H::Pad, H::Stabs, H::Arpeggio, Bs::Drive, Bs::Octaves,
         D::Rock, D::Disco, Feel::Busy, Feel::Mixed,
         {m(0), M(10), M(8), M(7), m(0), M(10), M(8), M(7)},
         {M(8), M(10), m(0), m(0), m(5), M(7), m(0), M(7)},
         {m(5), M(10), M(3), M(8), m(5), M(10), M(3), M(7)},
         "I A A2 B C A3 B2 C2", 41},
        {"Gold Rush", 172, 9, false, 56, 61, 34, 57, H::Stabs, H::Pad, H::Comp, Bs::Octaves, Bs::Walk,
         D::Disco, D::Rock, Feel::Mixed, Feel::Busy,
         {M(0), M(7), m(9), M(5), M(0), M(7), M(5), M(7)},
         {m(2), M(7), M(0), m(9), m(2), M(7), m(4), M(7)},
         {M(5), M(0), m(2), M(7), M(5), m(9), m(2), M(7)},
         "I A B A2 B2 C A3 B3", 53},
        {"Deep Shaft", 112, 6, true, 82, 89, 36, 11, H::Arpeggio, H::Pad, H::Stabs, Bs::Walk, Bs::Octaves,
         D::HalfTime, D::Shuffle, Feel::Lyrical, Feel::Busy,
         {m(0), M(8), M(10), m(0), m(0), M(8), M(10), M(7)},
         {M(8), M(10), m(7), m(0), m(5), M(8), M(10), M(7)},
         {M(3), m(5), M(10), M(3), M(8), m(5), M(10), M(7)},
         "I A B C A2 B2", 67},
        {"Rope Walk", 104, 2, false, 71, 24, 32, 73, H::Comp, H::Arpeggio, H::Pad, Bs::Walk, Bs::RootFifth,
         D::Shuffle, D::HalfTime, Feel::Mixed, Feel::Lyrical,
         {M(0), M(5), M(0), M(7), M(0), M(5), m(2), M(7)},
         {m(9), M(5), M(0), M(7), m(9), m(4), M(5), M(7)},
         {m(4), M(5), m(9), M(7), m(4), M(5), m(2), M(7)},
         "I A B A2 C B2", 79},
        {"Last Chest", 156, 11, true, 29, 50, 38, 81, H::Stabs, H::Pad, H::Arpeggio, Bs::Drive, Bs::Octaves,
         D::Rock, D::HalfTime, Feel::Busy, Feel::Mixed,
         {m(0), M(10), M(8), M(10), m(0), M(10), M(8), M(7)},
         {M(3), M(10), m(0), M(8), M(3), M(10), m(5), M(7)},
         {M(8), M(3), M(10), m(0), M(8), M(3), m(5), M(7)},
         "I A A2 B C B2 A3 C2", 97},
    };
}

// These counts must match how far WritePiece moves its position, since they set the length of the
// file. "I A B A2 C B2 A3" gives 2 + 6 * 8 + 1 = 51.
int BarCount(const Piece &piece) {
    int bars = 1; // the closing bar
    for (const Part &part : ParseForm(piece.form)) {
        bars += part.section == 'I' ? 2 : 8;
    }
    return bars;
}

double LengthSeconds(const Piece &piece) {
    return BarCount(piece) * 4 * 60.0 / piece.bpm;
}

bool WritePiece(const Piece &piece, const std::string &path) {
    MidiFile file(piece.bpm, static_cast<int64_t>(BarCount(piece)) * Bar);
    MidiTrack &melody = file.AddTrack("Melody", 0);
    MidiTrack &harmony = file.AddTrack("Harmony", 1);
    MidiTrack &bass = file.AddTrack("Bass", 2);
    MidiTrack &drums = file.AddTrack("Drums", DrumChannel);
    MidiTrack &counter = file.AddTrack("Counter", 3);
    counter.Program(piece.counterProgram);
    // Controllers 7, 10 and 91 are volume, pan and reverb depth. Pan is centred at 64, so the
    // harmony at 40 sits to the left, the melody at 72 slightly right and the second voice at 88
    // further right.
    counter.Controller(7, 72);
    counter.Controller(10, 88);
    counter.Controller(91, 50);
    melody.Program(piece.melodyProgram);
    harmony.Program(piece.harmonyProgram);
    bass.Program(piece.bassProgram);
    melody.Controller(7, 106);
    harmony.Controller(7, 72);
    bass.Controller(7, 100);
    drums.Controller(7, 96);
    harmony.Controller(10, 40);
    melody.Controller(10, 72);
    melody.Controller(91, 40);
    harmony.Controller(91, 50);

    const auto chordsOf = [&piece](char section) -> const std::vector<Chord> & {
        return section == 'A' ? piece.sectionA : section == 'B' ? piece.sectionB : piece.sectionC;
    };
    // This generator only varies loudness. SectionMelody makes its own from the section seed, so
    // extra rolls here cannot change the tune.
    Dice dice(piece.seed + 7);
    int64_t at = 0;
    const std::vector<Part> parts = ParseForm(piece.form);
    for (size_t p = 0; p < parts.size(); ++p) {
        const Part &part = parts[p];
        const bool last = p + 1 == parts.size();
        if (part.section == 'I') {
            file.Marker(at, "Intro");
            // Drums and bass set the groove on the first two chords.
            for (int b = 0; b < 2; ++b) {
                BassBar(bass, piece, piece.sectionA[b], piece.sectionA[b + 1], piece.bass, at, dice);
                DrumBar(drums, piece.drums, at, false, b == 1, false);
                at += Bar;
            }
            continue;
        }
        file.Marker(at, std::string(1, part.section) + (part.hearing > 1 ? std::to_string(part.hearing) : ""));
        const bool bridge = part.section == 'C';
        const std::vector<Chord> &chords = chordsOf(part.section);
        // Each section letter gets its own melody: seed 11 gives 11 for A, 112 for B and 213 for
        // C. The first and second hearings of A then share answer seed 12, and the third uses 988.
        const unsigned sectionSeed = piece.seed + 101u * static_cast<unsigned>(part.section - 'A');
        const Feel feel = bridge ? piece.bridgeFeel : piece.feel;
        std::vector<MelodyNote> tune =
            SectionMelody(piece, chords, feel, sectionSeed, part.hearing == 3 ? sectionSeed + 977 : sectionSeed + 1);
        if (part.hearing == 2) {
            tune = Ornamented(piece, chords, tune);
        }
        HarmonyStyle harmonyStyle = bridge ? piece.bridgeHarmony : piece.harmony;
        BassStyle bassStyle = bridge ? piece.bassVariation : piece.bass;
        // A second hearing swaps styles: A and B take the variations, while the bridge borrows the
        // harmony and bass A and B had at first. A third hearing returns to the styles of the
        // first.
        if (part.hearing == 2) {
            harmonyStyle = bridge ? piece.harmony : piece.harmonyVariation;
            bassStyle = bridge ? piece.bass : piece.bassVariation;
        }
        const DrumStyle drumStyle = bridge ? piece.bridgeDrums : piece.drums;
        const bool busy = part.hearing > 1;
        const bool secondVoice = part.hearing > 1;
        // The whole tune is placed before the bar loop below, because its slots count from the
        // section's start and that loop moves at.
        for (const MelodyNote &n : tune) {
            melody.Note(at + n.slot * Eighth, n.length * Eighth - 24, n.key, 96 + (n.slot % 8 == 0 ? 10 : 0) +
                        dice.Roll(8));
            if (secondVoice) {
                // The second voice: the melody a third (or so) below, on keys that fit the chord.
                const Chord &chord = chords[static_cast<size_t>(n.slot / 8)];
                // The candidates lie 2 to 10 semitones below the melody. The highest is the
                // fallback, and the loop prefers one 3 or 4 below: under 76 over the C chord in C
                // major the list is 67, 69, 72, 74, and 72 wins over 74.
                const std::vector<int> keys = MelodyKeys(piece, chord, n.key - 10, n.key - 2);
                int below = keys.empty() ? n.key - 12 : keys.back();
                for (const int k : keys) {
                    if (n.key - k >= 3 && n.key - k <= 4) {
                        below = k;
                    }
                }
                counter.Note(at + n.slot * Eighth, n.length * Eighth - 24, below, 70 + dice.Roll(6));
            }
        }
        for (int b = 0; b < 8; ++b) {
            // The last bar of a section leads to the first chord of A, or to the closing tonic in
            // the final part. The conditional yields a temporary Chord, which the const reference
            // keeps alive for this pass of the loop.
            const Chord &next = b < 7 ? chords[b + 1] : (last ? Chord{0, piece.minorKey} : piece.sectionA[0]);
            HarmonyBar(harmony, piece, chords[b], harmonyStyle, at, dice);
            BassBar(bass, piece, chords[b], next, bassStyle, at, dice);
            DrumBar(drums, drumStyle, at, busy, b == 7, b == 0);
            at += Bar;
        }
    }
    // The closing bar: the tonic chord, held, so the end is a clean stop.
    file.Marker(at, "End");
    const Chord tonic{0, piece.minorKey};
    HarmonyBar(harmony, piece, tonic, HarmonyStyle::Pad, at, dice);
    bass.Note(at, Bar - 60, ChordBase(piece, tonic, 33), 100);
    // Picks the tonic in the lowest octave of the melody's range, 66 to 77: tonic 4 gives 66 + (4
    // - 6 + 12) % 12 = 76.
    melody.Note(at, Bar - 60, MelodyLow + (piece.tonic - MelodyLow % 12 + 12) % 12, 100);
    drums.Note(at, Sixteenth, Kick, 110);
    drums.Note(at, Sixteenth, Crash, 100);
    return file.Write(path, piece.title);
}

} // namespace musicgen

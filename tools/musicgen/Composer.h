// SPDX-License-Identifier: MIT
// The game's background music: each piece is a key, a tempo, a band of
// General MIDI instruments, three chord sections and a form; the composer
// turns it into melody, harmony, bass, drum and second-voice tracks.
#pragma once

#include "MidiFile.h"

#include <string>
#include <vector>

namespace musicgen {

struct Chord {
    int root;   // semitones above the key's tonic
    bool minor;
};

enum class HarmonyStyle { Pad, Stabs, Arpeggio, Comp };
enum class BassStyle { Octaves, RootFifth, Drive, Walk };
enum class DrumStyle { Rock, Disco, Shuffle, HalfTime };
// The melody's rhythmic character: busy runs of eighths, a mix, or longer
// singing notes with syncopation.
enum class Feel { Busy, Mixed, Lyrical };

struct Piece {
    std::string title;
    double bpm;
    int tonic;          // pitch class, 0 = C
    bool minorKey;
    int melodyProgram;
    int harmonyProgram;
    int bassProgram;
    int counterProgram; // the second voice, a third under the melody
    HarmonyStyle harmony;          // the verse and the chorus as first heard
    HarmonyStyle harmonyVariation; // their second hearing
    HarmonyStyle bridgeHarmony;
    BassStyle bass;
    BassStyle bassVariation;
    DrumStyle drums;
    DrumStyle bridgeDrums;
    Feel feel;
    Feel bridgeFeel;
    // Eight bars each: A the verse, B the chorus, C the bridge, which leaves
    // the home chord, changes the groove and the melody's feel.
    std::vector<Chord> sectionA;
    std::vector<Chord> sectionB;
    std::vector<Chord> sectionC;
    // Parts separated by blanks: I = two bars of introduction; A, B, C = a
    // section as first heard; A2, B2, C2 = its second hearing (ornamented
    // melody with the second voice, the other harmony and bass, busier
    // drums); A3, B3, C3 = its third (a new second half of the melody, the
    // second voice, busier drums). A final bar on the tonic closes every
    // piece. No hearing comes twice, so no eight bars are heard twice alike.
    std::string form;
    unsigned seed;
};

// The eight pieces of the game.
std::vector<Piece> GamePieces();

// Bars of the piece, and its whole length in seconds.
int BarCount(const Piece &piece);
double LengthSeconds(const Piece &piece);

// Writes the piece as a format 1 MIDI file.
bool WritePiece(const Piece &piece, const std::string &path);

} // namespace musicgen

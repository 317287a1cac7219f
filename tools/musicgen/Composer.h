// The game's background music: each piece is a key, a tempo, a band of
// General MIDI instruments, two chord sections and a form; the composer turns
// it into melody, harmony, bass and drum tracks.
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
    HarmonyStyle harmony;
    HarmonyStyle harmonyVariation;
    BassStyle bass;
    DrumStyle drums;
    std::vector<Chord> sectionA; // eight bars each
    std::vector<Chord> sectionB;
    // I = two bars of introduction; A, B = the sections; a, b = the same
    // sections varied (melody an octave up, the other harmony style, busier
    // drums). A final bar on the tonic closes every piece.
    std::string form;
    unsigned seed;
    Feel feel;
    int counterProgram; // plays the melody a third below in the varied sections
};

// The six pieces of the game.
std::vector<Piece> GamePieces();

// Bars of the piece, and its whole length in seconds.
int BarCount(const Piece &piece);
double LengthSeconds(const Piece &piece);

// Writes the piece as a format 1 MIDI file.
bool WritePiece(const Piece &piece, const std::string &path);

} // namespace musicgen

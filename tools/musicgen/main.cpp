// SPDX-License-Identifier: MIT
// musicgen: writes the game's background music as General MIDI files.
//
//   musicgen <output folder>
//
// One "<Title>.mid" per piece, format 1: a conductor track and the melody,
// harmony, bass, drum and second-voice tracks.
#include "Composer.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: musicgen <output folder>\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    for (const musicgen::Piece &piece : musicgen::GamePieces()) {
        const std::string path = std::string(argv[1]) + "/" + piece.title + ".mid";
        if (!musicgen::WritePiece(piece, path)) {
            std::fprintf(stderr, "musicgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %d bars, %.0f s\n", piece.title.c_str(), musicgen::BarCount(piece),
                    musicgen::LengthSeconds(piece));
    }
    return 0;
}

// SPDX-License-Identifier: MIT
// The songs of the music folder, where the player may put any file. Two
// ways in: the bytes as they are, as a song of the folder (the sanitizers
// watch that nothing is read past the file; anything but a MIDI file has no
// last note), and the bytes as a recipe for a well-formed song of one to
// three tracks (notes, controllers, programs, text, system exclusive
// messages, running status), whose last note the recipe knows and the
// reader must find.
#include <algorithm>
#include <climits>
#include <cstring>

#include "data/VaskelMidiFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vaskel;

namespace {

// The fuzzer's bytes, one at a time; zeros once they run out.
struct Recipe {
    const uint8_t* At;
    const uint8_t* End;
    bool Empty() const { return At == End; }
    uint8_t Next() { return At < End ? *At++ : 0; }
};

void PutBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// A variable-length quantity, 7 bits a byte, the last without the top bit.
void PutNumber(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[4];
    int n = 0;
    do {
        bytes[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0 && n < 4);
    while (n > 1) {
        out.push_back(static_cast<uint8_t>(bytes[--n] | 0x80));
    }
    out.push_back(bytes[0]);
}

// One track of the recipe's events; returns the tick of its last note or -1.
int64_t MakeTrack(Recipe& recipe, std::vector<uint8_t>& track) {
    int64_t tick = 0;
    int64_t last = -1;
    uint8_t running = 0;
    const int events = recipe.Next() % 40;
    for (int e = 0; e < events && !recipe.Empty(); ++e) {
        const uint8_t how = recipe.Next();
        uint32_t delta = recipe.Next();
        if (how & 0x80) {
            delta = delta << 13 | static_cast<uint32_t>(recipe.Next()) << 5;  // long pauses too
        }
        PutNumber(track, delta);
        tick += delta;
        const uint8_t channel = how & 0x0F;
        switch ((how >> 4) % 6) {
            case 0:
            case 1:
            case 2: {  // a note on or off, a controller or a program change
                static const uint8_t Kinds[] = {0x90, 0x80, 0xB0, 0xC0, 0xE0, 0xD0};
                const uint8_t status = static_cast<uint8_t>(Kinds[recipe.Next() % 6] | channel);
                if (status != running || !(how & 0x40)) {
                    track.push_back(status);  // else running status: the byte is left out
                }
                running = status;
                track.push_back(recipe.Next() & 0x7F);
                if ((status & 0xF0) != 0xC0 && (status & 0xF0) != 0xD0) {
                    track.push_back(recipe.Next() & 0x7F);
                }
                if ((status & 0xF0) == 0x80 || (status & 0xF0) == 0x90) {
                    last = std::max(last, tick);
                }
                break;
            }
            case 3: {  // a text or tempo meta event, its bytes anything
                track.push_back(0xFF);
                track.push_back(recipe.Next() & 0x7F);
                const uint8_t length = recipe.Next() % 16;
                PutNumber(track, length);
                for (int i = 0; i < length; ++i) {
                    track.push_back(recipe.Next());
                }
                break;
            }
            case 4: {  // a system exclusive message
                track.push_back(recipe.Next() & 1 ? 0xF7 : 0xF0);
                const uint8_t length = recipe.Next() % 16;
                PutNumber(track, length);
                for (int i = 0; i < length; ++i) {
                    track.push_back(recipe.Next());
                }
                break;
            }
            default:  // a real-time byte on its own
                track.push_back(static_cast<uint8_t>(0xF8 + recipe.Next() % 7));  // 0xF8 to 0xFE
                break;
        }
    }
    // The end of the track.
    PutNumber(track, 0);
    track.push_back(0xFF);
    track.push_back(0x2F);
    track.push_back(0);
    return last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1024 * 1024) {
        return 0;
    }
    // The bytes as a file of the folder.
    const std::vector<uint8_t> file(data, data + size);
    const int found = LastNoteTick(file);
    fuzz::Check(found >= -1, "a last note before the start");
    fuzz::Check(found == -1 || (size >= 14 && std::memcmp(data, "MThd", 4) == 0),
                "a last note in something that is no MIDI file");

    // The bytes as the recipe of a song.
    Recipe recipe{data, data + size};
    const int tracks = 1 + recipe.Next() % 3;
    std::vector<uint8_t> song = {'M', 'T', 'h', 'd'};
    PutBig(song, 6, 4);
    PutBig(song, 1, 2);
    PutBig(song, static_cast<uint32_t>(tracks), 2);
    PutBig(song, 96, 2);
    int64_t last = -1;
    for (int t = 0; t < tracks; ++t) {
        std::vector<uint8_t> track;
        last = std::max(last, MakeTrack(recipe, track));
        song.insert(song.end(), {'M', 'T', 'r', 'k'});
        PutBig(song, static_cast<uint32_t>(track.size()), 4);
        song.insert(song.end(), track.begin(), track.end());
    }
    const int64_t expected = std::min<int64_t>(last, INT32_MAX);
    fuzz::Check(LastNoteTick(song) == expected, "the last note of a well-formed song");
    // Cut anywhere, the song is read without going past its end.
    const size_t cut = size > 0 ? data[size - 1] * song.size() / 256 : 0;
    const std::vector<uint8_t> shortened(song.begin(), song.begin() + static_cast<std::ptrdiff_t>(cut));
    fuzz::Check(LastNoteTick(shortened) <= expected, "a cut song with a later last note");
    return 0;
}

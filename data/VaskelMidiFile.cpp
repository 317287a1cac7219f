// SPDX-License-Identifier: MIT
// Finding the last note of a standard MIDI file: the chunks are walked by
// their lengths, and in each track the events by their kinds, without ever
// reading past the track or the file.
#include "data/VaskelMidiFile.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vaskel {

namespace {

// Finds the tick of the last note on or off in a MIDI file. LastNoteTick steps from chunk to chunk
// by their stored lengths and gives each "MTrk" chunk a MidiReader bounded by both the chunk and
// the file. The reader clears Ok instead of reading past End, and the event loop checks Ok before
// counting a note, so a cut-off track just ends while the notes found before it still count.
struct MidiReader {
    const std::vector<uint8_t>& Bytes;
    size_t At;
    size_t End;
    bool Ok = true;

    uint8_t Byte() {
        if (At >= End) {
            Ok = false;
            return 0;
        }
        return Bytes[At++];
    }
    // Seven bits a byte, high part first, with the top bit set while more follow: 0x81 0x48 gives
    // 1 * 128 + 72 = 200. A fourth byte with that bit still set clears Ok.
    uint32_t Number() {  // a variable-length quantity
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = Byte();
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80)) {
                return value;
            }
        }
        Ok = false;
        return value;
    }
    void Skip(uint32_t count) {
        // Compared with the bytes left, because At + count could wrap where size_t has 32 bits.
        if (count > End - At) {
            Ok = false;
            At = End;
        } else {
            At += count;
        }
    }
};

uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | b[at + i];
    }
    return value;
}

}  // namespace

int LastNoteTick(const std::vector<uint8_t>& midi) {
    if (midi.size() < 14 || std::memcmp(midi.data(), "MThd", 4) != 0) {
        return -1;
    }
    size_t at = 8 + BigEndian(midi, 4, 4);
    int64_t last = -1;
    while (at + 8 <= midi.size()) {
        const uint32_t length = BigEndian(midi, at + 4, 4);
        const bool track = std::memcmp(midi.data() + at, "MTrk", 4) == 0;
        const size_t start = at + 8;
        const size_t end = std::min<size_t>(midi.size(), start + length);
        at = start + length;
        if (!track) {
            continue;
        }
        MidiReader in{midi, start, end};
        int64_t tick = 0;
        uint8_t status = 0;
        while (in.Ok && in.At < in.End) {
            tick += in.Number();
            uint8_t b = in.Byte();
            if (b < 0x80) {
                if (status < 0x80) {
                    break;  // data without a status: the track is damaged
                }
                // The byte just read is already the first data byte, so it is put back for the
                // reads below.
                --in.At;  // running status
                b = status;
            }
            if (b == 0xFF) {
                in.Byte();
                in.Skip(in.Number());
                continue;
            }
            if (b == 0xF0 || b == 0xF7) {
                in.Skip(in.Number());
                continue;
            }
            if (b >= 0xF0) {
                continue;
            }
            status = b;
            const uint8_t kind = b & 0xF0;
            in.Byte();
            if (kind != 0xC0 && kind != 0xD0) {
                in.Byte();
            }
            if (in.Ok && (kind == 0x80 || kind == 0x90)) {
                // Ticks start again from 0 in each track, so the largest one counts, not the one
                // read last.
                last = std::max(last, tick);
            }
        }
    }
    return last > INT32_MAX ? INT32_MAX : static_cast<int>(last);
}

}  // namespace vaskel

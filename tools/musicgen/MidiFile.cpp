// SPDX-License-Identifier: MIT
#include "MidiFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace musicgen {

namespace {

// Builds a MIDI file as bytes in memory and writes it in one go. MidiTrack collects program,
// controller and note events in call order, each with a tick and a rank that settles ties. Write
// sorts a copy of each track's events, and PutTrack turns their absolute ticks into the deltas the
// format needs. A conductor track with title, tempo and markers goes ahead of the others.
void PutVarLen(std::vector<uint8_t> &out, uint64_t value) {
    uint8_t bytes[10];
    int n = 0;
    // The lowest seven bits are stored first but sent last, and every byte sent before them
    // carries the high bit: 480 becomes 0x83 0x60. Zero still yields one byte.
    bytes[n++] = value & 0x7f;
    while ((value >>= 7) != 0) {
        bytes[n++] = static_cast<uint8_t>((value & 0x7f) | 0x80);
    }
    while (n > 0) {
        out.push_back(bytes[--n]);
    }
}

void PutBigEndian(std::vector<uint8_t> &out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xff));
    }
}

std::vector<uint8_t> MetaText(uint8_t type, const std::string &text) {
    std::vector<uint8_t> bytes = {0xff, type};
    PutVarLen(bytes, text.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// One MTrk chunk from time-ordered events, closed with end-of-track at `end`.
void PutTrack(std::vector<uint8_t> &out, std::vector<std::pair<int64_t, std::vector<uint8_t>>> events,
              int64_t end) {
    std::vector<uint8_t> body;
    int64_t now = 0;
    for (const auto &[tick, bytes] : events) {
        // Events must come in time order, because a negative difference would turn into a huge
        // unsigned delta.
        PutVarLen(body, static_cast<uint64_t>(tick - now));
        body.insert(body.end(), bytes.begin(), bytes.end());
        now = tick;
    }
    PutVarLen(body, static_cast<uint64_t>(std::max<int64_t>(0, end - now)));
    body.insert(body.end(), {0xff, 0x2f, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBigEndian(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

} // namespace

MidiTrack::MidiTrack(std::string name_, int channel_) : name(std::move(name_)), channel(channel_) {}

void MidiTrack::Program(int program) {
    events.push_back({0, 0, {static_cast<uint8_t>(0xc0 | channel), static_cast<uint8_t>(program)}});
}

void MidiTrack::Controller(int controller, int value) {
    events.push_back({0, 0,
                      {static_cast<uint8_t>(0xb0 | channel), static_cast<uint8_t>(controller),
                       static_cast<uint8_t>(value)}});
}

void MidiTrack::Note(int64_t start, int64_t length, int key, int velocity) {
    key = std::clamp(key, 0, 127);
    // A note-on with velocity 0 counts as a note-off in MIDI, hence the lower limit of 1.
    velocity = std::clamp(velocity, 1, 127);
    events.push_back({start, 2,
                      {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key),
                       static_cast<uint8_t>(velocity)}});
    // Rank 1 puts a note-off ahead of a note-on at the same tick, so a key struck again at once is
    // not cut off. length must be above 0, or the note would end before it starts.
    events.push_back({start + length, 1,
                      {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0x40}});
}

MidiFile::MidiFile(double beatsPerMinute, int64_t lengthTicks) : bpm(beatsPerMinute), length(lengthTicks) {}

MidiTrack &MidiFile::AddTrack(const std::string &name, int channel) {
    // WritePiece keeps earlier references while it adds more tracks, so this container must not
    // move its elements as it grows.
    tracks.emplace_back(name, channel);
    return tracks.back();
}

void MidiFile::Marker(int64_t tick, const std::string &text) {
    // Markers are not sorted later, so they must be added in time order.
    markers.emplace_back(tick, text);
}

bool MidiFile::Write(const std::string &path, const std::string &title) const {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    PutBigEndian(out, 1, 2);
    PutBigEndian(out, static_cast<uint32_t>(tracks.size() + 1), 2);
    PutBigEndian(out, TicksPerQuarter, 2);

    // Conductor track: title, tempo, 4/4, and the markers of the song's parts.
    const uint32_t microsPerQuarter = static_cast<uint32_t>(std::lround(60000000.0 / bpm));
    std::vector<uint8_t> tempo = {0xff, 0x51, 0x03};
    PutBigEndian(tempo, microsPerQuarter, 3);
    std::vector<std::pair<int64_t, std::vector<uint8_t>>> conductor = {
        {0, MetaText(0x03, title)}, {0, tempo}, {0, {0xff, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08}}};
    for (const auto &[tick, text] : markers) {
        conductor.push_back({tick, MetaText(0x06, text)});
    }
    PutTrack(out, std::move(conductor), length);

    for (const MidiTrack &track : tracks) {
        std::vector<MidiTrack::Event> sorted = track.events;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<std::pair<int64_t, std::vector<uint8_t>>> events;
        events.push_back({0, MetaText(0x03, track.name)});
        for (const auto &e : sorted) {
            // Pulls events past the end back to it, which cannot upset the sorted order.
            events.push_back({std::min(e.tick, length), e.bytes});
        }
        PutTrack(out, std::move(events), length);
    }

    // Binary mode keeps bytes that look like line ends unchanged. If the path cannot be opened,
    // the write does nothing and the result is false.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

} // namespace musicgen

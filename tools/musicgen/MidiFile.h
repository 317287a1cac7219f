// SPDX-License-Identifier: MIT
// A standard MIDI file (format 1) writer: a conductor track with tempo and
// metre, then one track per instrument.
#pragma once

#include <cstdint>
#include <string>
#include <deque>
#include <vector>

namespace musicgen {

constexpr int TicksPerQuarter = 480;

class MidiTrack {
public:
    MidiTrack(std::string name, int channel);

    void Program(int program);
    void Controller(int controller, int value);
    // A note from tick start for length ticks.
    void Note(int64_t start, int64_t length, int key, int velocity);

    const std::string &Name() const { return name; }
    int Channel() const { return channel; }

private:
    friend class MidiFile;
    struct Event {
        int64_t tick;
        int order; // at one tick: controls first, then note-offs, then note-ons
        std::vector<uint8_t> bytes;
    };
    std::string name;
    int channel;
    std::vector<Event> events;
};

class MidiFile {
public:
    MidiFile(double beatsPerMinute, int64_t lengthTicks);

    MidiTrack &AddTrack(const std::string &name, int channel);
    // A marker in the conductor track, naming the introduction, section or
    // ending of the song that starts at tick (markers are added in the order
    // of their ticks).
    void Marker(int64_t tick, const std::string &text);
    // Writes the file; returns false when it cannot be written.
    bool Write(const std::string &path, const std::string &title) const;

private:
    double bpm;
    int64_t length;
    std::vector<std::pair<int64_t, std::string>> markers;
    std::deque<MidiTrack> tracks; // a deque: AddTrack hands out lasting references
};

} // namespace musicgen

// SPDX-License-Identifier: MIT
// The songs as a listener hears them: each has its own form of at least three
// sections that differ in their chords, the tune sits above the chords that
// accompany it, and little is heard twice alike. Read from the files the
// build writes into the game's Music folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The parts are told apart by channel alone, counted from zero, so a song that moves its tune or
// bass to another channel breaks the checks below.
constexpr int MelodyChannel = 0;
constexpr int HarmonyChannel = 1;
constexpr int BassChannel = 2;

// Times are ticks from the start of the song; the note sounds from on up to, but not including,
// off.
struct Note {
    int channel;
    int key;
    uint64_t on;
    uint64_t off;
};

// The division is the number of ticks in a quarter note, the unit needed to turn ticks into bars.
struct SongFile {
    int division = 0;
    std::vector<Note> notes;
    std::vector<std::pair<uint64_t, std::string>> markers;
};

uint32_t Be(const std::vector<uint8_t> &b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | b.at(at + static_cast<size_t>(i));
    }
    return v;
}

// Every note of a standard MIDI file with its channel, and the markers.
SongFile ReadNotes(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SongFile song;
    // Reading the last header field first means that a file shorter than the 14-byte header throws
    // here.
    song.division = static_cast<int>(Be(b, 12, 2));
    const int trackCount = static_cast<int>(Be(b, 10, 2));
    size_t at = 14;
    for (int t = 0; t < trackCount; ++t) {
        const size_t end = at + 8 + Be(b, at + 4, 4);
        size_t i = at + 8;
        uint64_t now = 0;
        uint8_t status = 0;
        // Holds the start tick of each note still sounding, so that a note-off can complete it.
        // The map is new for each track.
        std::map<std::pair<int, int>, uint64_t> sounding;
        const auto varLen = [&]() {
            uint64_t v = 0;
            uint8_t c;
            do {
                c = b.at(i++);
                v = (v << 7) | (c & 0x7f);
            } while (c & 0x80);
            return v;
        };
        while (i < end) {
            now += varLen();
            if (b.at(i) & 0x80) {
                status = b.at(i++);
            }
            if (status == 0xff) {
                const uint8_t type = b.at(i++);
                const uint64_t length = varLen();
                if (type == 0x06) {
                    // The text is as long as the event says and has no terminating zero, so it is
                    // copied by its range.
                    song.markers.push_back({now, std::string(b.begin() + static_cast<long>(i),
                                                             b.begin() + static_cast<long>(i + length))});
                }
                i += length;
                continue;
            }
            const int kind = status & 0xf0;
            const int channel = status & 0x0f;
            if (kind == 0xc0 || kind == 0xd0) {
                i += 1;
                continue;
            }
            const int key = b.at(i);
            const int velocity = b.at(i + 1);
            i += 2;
            if (kind == 0x90 && velocity > 0) {
                // A second note-on for a sounding key replaces the start tick, and only the later
                // note is kept.
                sounding[{channel, key}] = now;
            } else if (kind == 0x80 || (kind == 0x90 && velocity == 0)) {
                const auto found = sounding.find({channel, key});
                if (found != sounding.end()) {
                    // Notes are added when they end, so the list is in order of endings within a
                    // track, not of starts. A note that is not ended does not reach the list.
                    song.notes.push_back({channel, key, found->second, now});
                    sounding.erase(found);
                }
            }
        }
        at = end;
    }
    return song;
}

std::vector<std::filesystem::path> Songs() {
    std::vector<std::filesystem::path> songs;
    for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path(VASKEL_GAME_DIR) / "Music")) {
        if (entry.path().extension() == ".mid") {
            songs.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the tests report the songs in the same order
    // on each run.
    std::sort(songs.begin(), songs.end());
    return songs;
}

// A bar as heard: each note's channel, key, start within the bar and length.
using BarPrint = std::vector<std::tuple<int, int, uint64_t, uint64_t>>;

std::vector<BarPrint> Bars(const SongFile &song, bool melodyOnly) {
    // Bars are taken as four quarter notes: 480 ticks to the quarter make 1920.
    const uint64_t bar = static_cast<uint64_t>(song.division) * 4;
    std::vector<BarPrint> bars;
    for (const Note &n : song.notes) {
        if (melodyOnly && n.channel != MelodyChannel) {
            continue;
        }
        // A note belongs to the bar it starts in, even if it rings on past it. A start at 4320
        // falls in bar 2 at offset 480.
        const size_t index = n.on / bar;
        if (bars.size() <= index) {
            // Notes don't arrive in time order, so the list grows only when a later bar turns up;
            // bars without notes stay empty.
            bars.resize(index + 1);
        }
        bars[index].emplace_back(n.channel, n.key, n.on % bar, n.off - n.on);
    }
    for (BarPrint &b : bars) {
        // Sorting makes two bars equal when they hold the same notes, whatever order the reader
        // found them in.
        std::sort(b.begin(), b.end());
    }
    return bars;
}

// The share of the bars that repeat an earlier bar exactly.
double RepeatedShare(const std::vector<BarPrint> &bars) {
    std::set<BarPrint> heard;
    int repeated = 0;
    int counted = 0;
    for (const BarPrint &b : bars) {
        // Silent bars are left out of both counts, otherwise rests would pass for repetition.
        if (b.empty()) {
            continue;
        }
        ++counted;
        // insert() reports false for a bar already in the set. For bars A B A A two of four are
        // repeats, a share of 0.5.
        repeated += !heard.insert(b).second;
    }
    // A song with no notes gets 1.0, the worst share, so that it fails the limit and doesn't
    // divide by zero.
    return counted > 0 ? static_cast<double>(repeated) / counted : 1.0;
}

TEST(MusicForm, EightSongs) {
    EXPECT_GE(Songs().size(), 8u);
}

TEST(MusicForm, EverySongHasAtLeastThreeSectionsWithChordsOfTheirOwn) {
    for (const std::filesystem::path &path : Songs()) {
        SCOPED_TRACE(path.filename().string());
        const SongFile song = ReadNotes(path);
        const uint64_t bar = static_cast<uint64_t>(song.division) * 4;
        // The lowest bass note at the start of each bar of a section's first hearing.
        std::map<char, std::vector<int>> bassLine;
        for (const auto &[tick, name] : song.markers) {
            if (name.size() != 1) {
                continue; // the introduction, the end and the later hearings
            }
            std::vector<int> roots;
            for (uint64_t b = 0; b < 8; ++b) {
                // 128 lies one above the highest MIDI key, so any bass note replaces it.
                int lowest = 128;
                for (const Note &n : song.notes) {
                    // Only notes that start exactly on the first tick of the bar count; a bass
                    // note held over from the bar before is not seen.
                    if (n.channel == BassChannel && n.on == tick + b * bar) {
                        lowest = std::min(lowest, n.key);
                    }
                }
                roots.push_back(lowest);
            }
            bassLine[name[0]] = roots;
        }
        ASSERT_GE(bassLine.size(), 3u);
        for (auto first = bassLine.begin(); first != bassLine.end(); ++first) {
            // Starting after the first section compares each pair once and no section with itself.
            for (auto second = std::next(first); second != bassLine.end(); ++second) {
                int differing = 0;
                for (size_t b = 0; b < 8; ++b) {
                    // The remainder by 12 ignores the octave: keys 36 and 48 are the same root,
                    // while 36 and 43 give 0 and 7 and differ.
                    differing += first->second[b] % 12 != second->second[b] % 12;
                }
                EXPECT_GE(differing, 3) << first->first << " and " << second->first;
            }
        }
    }
}

TEST(MusicForm, TheTuneStandsAboveTheChords) {
    for (const std::filesystem::path &path : Songs()) {
        SCOPED_TRACE(path.filename().string());
        const SongFile song = ReadNotes(path);
        int melodyNotes = 0;
        int buried = 0;
        for (const Note &m : song.notes) {
            if (m.channel != MelodyChannel) {
                continue;
            }
            ++melodyNotes;
            for (const Note &h : song.notes) {
                // The chord note must be sounding at the moment the melody note starts; one that
                // ends on that very tick no longer counts. An equal key counts as buried.
                if (h.channel == HarmonyChannel && h.on <= m.on && m.on < h.off && h.key >= m.key) {
                    ++buried;
                    // One chord note is enough, and stopping here counts each melody note at most
                    // once.
                    break;
                }
            }
        }
        ASSERT_GT(melodyNotes, 100);
        // Multiplying by 20 sets a limit of 5 percent without fractions: of 200 melody notes 10
        // may be buried, but not 11.
        EXPECT_LE(buried * 20, melodyNotes) << buried << " of " << melodyNotes << " melody notes under a chord";
    }
}

TEST(MusicForm, AtMostAThirdOfTheBarsRepeatAnEarlierBar) {
    for (const std::filesystem::path &path : Songs()) {
        SCOPED_TRACE(path.filename().string());
        const SongFile song = ReadNotes(path);
        EXPECT_LE(RepeatedShare(Bars(song, false)), 1.0 / 3);
        // The tune is measured alone as well, because a varied accompaniment could hide a melody
        // that keeps repeating.
        EXPECT_LE(RepeatedShare(Bars(song, true)), 1.0 / 3);
    }
}

} // namespace

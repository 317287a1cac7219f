// SPDX-License-Identifier: MIT
#include "tools/runner/VaskelRunnerOutput.h"

#include <charconv>
#include <cstring>

namespace vaskel {

JsonLineWriter::JsonLineWriter(std::FILE* out_) : out(out_) {}

// The result is dropped here, so a caller that must know whether the output went out calls Flush
// itself first, as the runner's main does for its exit code.
JsonLineWriter::~JsonLineWriter() { Flush(); }

bool JsonLineWriter::Flush() {
    if (used > 0) {
        if (std::fwrite(buffer, 1, used, out) != used) {
            failed = true;
        }
        // The buffer counts as empty even after a failed write: those bytes are lost rather than
        // sent again, and failed, which nothing clears, keeps the loss on record for later calls.
        used = 0;
    }
    // fwrite may leave bytes in the C library's own buffer, so an error such as a full disk may
    // show up only here.
    if (std::fflush(out) != 0) {
        failed = true;
    }
    return !failed;
}

void JsonLineWriter::Room(size_t length) {
    // Sends only when the free space is too small: with 65500 of the 65536 bytes used, a request
    // for 200 finds 36 free, writes the 65500 out and starts again at 0. A block can therefore end
    // in the middle of a line. A length above Capacity still does not fit afterwards, which Put
    // has to handle.
    if (Capacity - used < length && used > 0) {
        if (std::fwrite(buffer, 1, used, out) != used) {
            failed = true;
        }
        used = 0;
    }
}

void JsonLineWriter::Put(const char* text, size_t length) {
    Room(length);
    // Room has already sent whatever was waiting, since no free space is enough for such a length,
    // so writing past the buffer keeps the bytes in order.
    if (length > Capacity) {
        // Longer than the whole buffer (a very long message): straight out.
        if (std::fwrite(text, 1, length, out) != length) {
            failed = true;
        }
        return;
    }
    std::memcpy(buffer + used, text, length);
    used += length;
}

void JsonLineWriter::Put(char c) {
    Room(1);
    buffer[used++] = c;
}

void JsonLineWriter::String(std::string_view text) {
    Put('"');
    for (const char c : text) {
        switch (c) {
            case '"': Put("\\\"", 2); break;
            case '\\': Put("\\\\", 2); break;
            case '\n': Put("\\n", 2); break;
            case '\r': Put("\\r", 2); break;
            case '\t': Put("\\t", 2); break;
            default:
                // The cast matters where char is signed: a byte from 0x80 up, as in UTF-8 text,
                // would be negative and pass for a control character. Such bytes are copied
                // unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char Hex[] = "0123456789abcdef";
                    const char escaped[6] = {'\\', 'u', '0', '0', Hex[(c >> 4) & 0xF], Hex[c & 0xF]};
                    Put(escaped, sizeof(escaped));
                } else {
                    Put(c);
                }
        }
    }
    Put('"');
}

namespace {

// Unchecked appends for the parts of a line whose size is known: the caller
// has made room for them.
template <size_t N>
inline char* Text(char* at, const char (&text)[N]) {
    // N counts the literal's closing zero, which must stay out of the line: "true" has N = 5 and 4
    // bytes are copied.
    std::memcpy(at, text, N - 1);
    return at + N - 1;
}

inline char* Number(char* at, long value) {
    // Single digits skip the general conversion.
    if (value >= 0 && value < 10) {
        *at = static_cast<char>('0' + value);
        return at + 1;
    }
    // The longest 64-bit value takes 20 characters with its sign, so 24 is enough for the
    // conversion. No closing zero is written; the result points just past the last digit.
    return std::to_chars(at, at + 24, value).ptr;
}

inline char* Bool(char* at, bool value) {
    return value ? Text(at, "true") : Text(at, "false");
}

// At most this many bytes: a figure, a hole, the fixed fields of a line.
constexpr size_t FigureBytes = 200;
// The fixed text with a leading comma takes 82 bytes and three flags at most 15, leaving 63 for
// five numbers; 32-bit values need at most 55. A new field in Hole has to be counted in here.
constexpr size_t HoleBytes = 160;
constexpr size_t FixedBytes = 400;
// Four bytes a cell allow three characters and a comma, two more a row its brackets, and 16 the
// key and outer brackets. A grid of 16 rows by 28 columns would get 16 * 114 + 16 = 1840.
constexpr size_t GridBytes = LevelRows * (LevelCols * 4 + 2) + 16;

// The fields of a figure up to its steps. "Direction" is a guard's last
// decision, the hero's pending command.
char* FigureStart(char* at, const FigureRecord& figure, long direction) {
    at = Text(at, "{\"X\":");
    at = Number(at, figure.X);
    at = Text(at, ",\"Y\":");
    at = Number(at, figure.Y);
    at = Text(at, ",\"State\":");
    // Enumerations go out as their numeric values, so renumbering one changes the output for its
    // readers.
    at = Number(at, static_cast<long>(figure.State));
    at = Text(at, ",\"Direction\":");
    at = Number(at, direction);
    at = Text(at, ",\"StepPhase\":");
    at = Number(at, figure.StepPhase);
    at = Text(at, ",\"TickCounter\":");
    at = Number(at, figure.TickCounter);
    // The object is still open: Hero closes it at once, Guard adds its own fields first.
    return at;
}

char* Hero(char* at, const HeroRecord& hero) {
    at = FigureStart(at, hero, static_cast<long>(hero.Command));
    *at = '}';
    return at + 1;
}

char* Guard(char* at, const GuardRecord& guard) {
    at = FigureStart(at, guard, static_cast<long>(guard.Heading));
    at = Text(at, ",\"CarriesTreasure\":");
    at = Bool(at, guard.CarriesTreasure);
    at = Text(at, ",\"HoleTimer\":");
    at = Number(at, guard.HoleTimer);
    at = Text(at, ",\"RespawnTimer\":");
    at = Number(at, guard.RespawnTimer);
    *at = '}';
    return at + 1;
}

char* Hole(char* at, const HoleRecord& hole) {
    at = Text(at, "{\"Row\":");
    at = Number(at, hole.Row);
    at = Text(at, ",\"Col\":");
    at = Number(at, hole.Col);
    at = Text(at, ",\"Digging\":");
    at = Bool(at, hole.Digging);
    at = Text(at, ",\"Closing\":");
    at = Bool(at, hole.Closing);
    at = Text(at, ",\"Done\":");
    at = Bool(at, hole.Done);
    at = Text(at, ",\"Phase\":");
    at = Number(at, hole.Phase);
    at = Text(at, ",\"PhaseTimer\":");
    at = Number(at, hole.PhaseTimer);
    at = Text(at, ",\"OpenTimer\":");
    at = Number(at, hole.OpenTimer);
    *at = '}';
    return at + 1;
}

}  // namespace

void JsonLineWriter::WriteState(long tick, const GameState& g, const std::vector<std::string>& events, bool grid) {
    const GameRecord& game = g.Game;
    // One check covers everything up to the opening of the guard list, hero included. It must come
    // before the pointer is taken, because Room may move used back to 0.
    Room(FixedBytes + FigureBytes);
    char* at = buffer + used;
    at = Text(at, "{\"tick\":");
    at = vaskel::Number(at, tick);
    at = Text(at, ",\"Status\":");
    at = vaskel::Number(at, static_cast<long>(game.Status));
    at = Text(at, ",\"WipeSize\":");
    at = vaskel::Number(at, game.WipeSize);
    at = Text(at, ",\"LevelNumber\":");
    at = vaskel::Number(at, game.LevelNumber);
    at = Text(at, ",\"LevelOffset\":");
    at = vaskel::Number(at, game.LevelOffset);
    at = Text(at, ",\"LevelsInSet\":");
    at = vaskel::Number(at, game.LevelsInSet);
    at = Text(at, ",\"Lives\":");
    at = vaskel::Number(at, game.Lives);
    at = Text(at, ",\"Score\":");
    at = vaskel::Number(at, game.Score);
    at = Text(at, ",\"ScorePending\":");
    at = vaskel::Number(at, game.ScorePending);
    at = Text(at, ",\"TreasureLeft\":");
    at = vaskel::Number(at, game.TreasureLeft);
    at = Text(at, ",\"HighScoreEligible\":");
    at = vaskel::Bool(at, game.HighScoreEligible);
    at = Text(at, ",\"Hero\":");
    at = vaskel::Hero(at, game.Hero);
    at = Text(at, ",\"Guards\":[");
    // Room and Put know only used, so it must catch up with the pointer before either is called;
    // otherwise the bytes just built would be overwritten.
    used = static_cast<size_t>(at - buffer);
    for (int i = 0; i < game.GuardCount; ++i) {
        // Room is asked for per guard, so the list as a whole may outgrow one block.
        Room(FigureBytes);
        at = buffer + used;
        if (i > 0) {
            *at++ = ',';
        }
        at = vaskel::Guard(at, game.Guards[i]);
        used = static_cast<size_t>(at - buffer);
    }
    Put("],\"Holes\":[");
    for (size_t i = 0; i < game.Holes.size(); ++i) {
        Room(HoleBytes);
        at = buffer + used;
        if (i > 0) {
            *at++ = ',';
        }
        at = vaskel::Hole(at, game.Holes[i]);
        used = static_cast<size_t>(at - buffer);
    }
    Put("],\"Events\":[");
    for (size_t i = 0; i < events.size(); ++i) {
        if (i > 0) {
            Put(',');
        }
        // Event texts have no known length, so they take the checked path through String and Put.
        String(events[i]);
    }
    Put(']');
    if (grid) {
        Room(GridBytes);
        at = buffer + used;
        at = Text(at, ",\"Grid\":[");
        for (int r = 0; r < LevelRows; ++r) {
            if (r > 0) {
                *at++ = ',';
            }
            *at++ = '[';
            for (int c = 0; c < LevelCols; ++c) {
                if (c > 0) {
                    *at++ = ',';
                }
                at = vaskel::Number(at, g.CurrentLevel.Grid[r][c]);
            }
            *at++ = ']';
        }
        *at++ = ']';
        used = static_cast<size_t>(at - buffer);
    }
    // The line stays in the buffer until space runs out or Flush is called, so a reader may see it
    // many ticks later.
    Put("}\n");
}

}  // namespace vaskel

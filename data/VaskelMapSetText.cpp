// SPDX-License-Identifier: MIT
// The map set's text form: the writing and the reading of the marker lines
// around the level text of each level.
#include "data/VaskelMapSetText.h"

#include <cstdio>

#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"

namespace vaskel {

namespace {

// Turns a set's name and level records into plain text and back. FormatMapSetText writes the
// heading, then a marker line and the rows for each record. ParseMapSetText cuts the text into
// lines, reads the marker lines through ParseLevelLine and hands the lines between two markers to
// ParseLevelText. A level's number is its place in the vector, counted from 1. Both directions
// build their result in locals and move it out at the end, so a failure leaves the caller's name,
// text and levels as they were.
const std::string LevelWord = "Level ";
const std::string SolveCountWords = ", solve count ";
const std::string ReservedWords = ", reserved ";

// Three is the least width, not the greatest: 7 gives "007" and 1000 gives "1000".
std::string ThreeDigits(size_t number) {
    char text[24];
    std::snprintf(text, sizeof(text), "%03zu", number);
    return text;
}

void Fail(std::string* error, const std::string& why) {
    if (error) {
        *error = why;
    }
}

// Splits the text into lines without their "\n" or "\r\n".
std::vector<std::string_view> Lines(std::string_view text) {
    // The views point into the caller's text, which has to outlive them. A closing "\n" opens no
    // further line: "a\n\nb\n" gives "a", "" and "b".
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Takes digits without a sign or blanks. The cap of ten digits keeps the sum at 9999999999 or
// less, which an int64_t holds, so the limit can wait until after the loop. value may have changed
// even when the result is false.
bool ParseDecimal(std::string_view digits, int64_t limit, int64_t& value) {
    if (digits.empty() || digits.size() > 10) {
        return false;
    }
    value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value <= limit;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads "Level NNN[, solve count N][, reserved HEX]" into the number and
// the record's counts. An empty text in *why means the line is well formed.
bool ParseLevelLine(std::string_view line, int64_t& number, LevelRecord& level, std::string& why) {
    // The caller has already matched LevelWord. On a shorter line remove_prefix would be
    // undefined.
    line.remove_prefix(LevelWord.size());
    // Without a comma the whole remainder is the number, so "Level 7" alone is a valid line.
    const size_t comma = line.find(',');
    if (!ParseDecimal(line.substr(0, comma), 999999, number)) {
        why = "the level line \"" + std::string(LevelWord) + std::string(line) + "\" has no level number";
        return false;
    }
    // rest keeps its leading comma because the words matched below begin with one. In ", solve
    // count 5, reserved ..." the count ends at the second comma, and rest then starts at ",
    // reserved ". The two parts are optional, but their order is fixed.
    std::string_view rest = comma == std::string_view::npos ? std::string_view() : line.substr(comma);
    if (rest.substr(0, SolveCountWords.size()) == SolveCountWords) {
        rest.remove_prefix(SolveCountWords.size());
        const size_t next = rest.find(',');
        int64_t count = 0;
        if (!ParseDecimal(rest.substr(0, next), INT32_MAX, count)) {
            why = "its solve count is no number from 0 to " + std::to_string(INT32_MAX);
            return false;
        }
        level.SolveCount = static_cast<int32_t>(count);
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
    }
    if (rest.substr(0, ReservedWords.size()) == ReservedWords) {
        rest.remove_prefix(ReservedWords.size());
        if (rest.size() != 2 * level.Reserved.size()) {
            why = "its reserved bytes are not 32 hex digits";
            return false;
        }
        // The length check above keeps both indices inside rest. The high digit comes first: "af"
        // gives 10 * 16 + 15 = 175.
        for (size_t i = 0; i < level.Reserved.size(); ++i) {
            const int high = HexValue(rest[2 * i]);
            const int low = HexValue(rest[2 * i + 1]);
            if (high < 0 || low < 0) {
                why = "its reserved bytes are not 32 hex digits";
                return false;
            }
            level.Reserved[i] = static_cast<uint8_t>(high * 16 + low);
        }
        rest = std::string_view();
    }
    if (!rest.empty()) {
        why = "its line ends in \"" + std::string(rest) + "\", which is not understood";
        return false;
    }
    return true;
}

}  // namespace

bool FormatMapSetText(const std::string& name, const std::vector<LevelRecord>& levels, std::string& text,
                      std::string* error) {
    std::string out = MapSetTextHeading + name + "\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelRecord& level = levels[i];
        for (int row = 0; row < LevelRows; ++row) {
            for (int col = 0; col < LevelCols; ++col) {
                // LevelCharOfTile gives '?' for a code without a letter. The message counts from 1
                // and puts the column first, so row 0, col 4 is shown as (5,1).
                if (LevelCharOfTile(level.Grid[row][col]) == '?') {
                    Fail(error, "Level " + ThreeDigits(i + 1) + " has a cell of an unknown kind (code " +
                                    std::to_string(level.Grid[row][col]) + ") at (" + std::to_string(col + 1) +
                                    "," + std::to_string(row + 1) + "), which has no letter in the text");
                    return false;
                }
            }
        }
        out += LevelWord + ThreeDigits(i + 1) + SolveCountWords + std::to_string(level.SolveCount);
        bool reserved = false;
        for (const uint8_t byte : level.Reserved) {
            reserved = reserved || byte != 0;
        }
        if (reserved) {
            static const char digits[] = "0123456789abcdef";
            out += ReservedWords;
            for (const uint8_t byte : level.Reserved) {
                out += digits[byte >> 4];
                out += digits[byte & 15];
            }
        }
        // ParseDecimal takes no minus sign, so a negative count could not be read back. The marker
        // line already added to out is dropped on return.
        if (level.SolveCount < 0) {
            Fail(error, "Level " + ThreeDigits(i + 1) + " has a negative solve count");
            return false;
        }
        out += '\n';
        out += FormatLevelText(level.Grid);
    }
    text = std::move(out);
    return true;
}

bool ParseMapSetText(std::string_view text, std::string& name, std::vector<LevelRecord>& levels,
                     std::string* error) {
    if (text.size() > MaxMapSetTextBytes) {
        Fail(error, "The file is larger than any level map set");
        return false;
    }
    const std::vector<std::string_view> lines = Lines(text);
    const std::string heading = MapSetTextHeading;
    // substr stops at the end of a short line, so a first line briefer than the heading simply
    // compares unequal.
    if (lines.empty() || lines[0].substr(0, heading.size()) != heading) {
        Fail(error, "The file is no level map set: its first line does not start with \"" + heading + "\"");
        return false;
    }
    std::string setName(lines[0].substr(heading.size()));
    std::vector<LevelRecord> result;
    size_t at = 1;
    // Blank lines are passed over here just before the first level. Those after a level's rows go
    // to ParseLevelText along with the rows.
    while (at < lines.size() && lines[at].empty()) {
        ++at;
    }
    while (at < lines.size()) {
        const std::string_view line = lines[at];
        const std::string which = "Level " + ThreeDigits(result.size() + 1);
        // This can fail for the first level alone, since the row loop below stops at a line
        // starting with LevelWord or at the end of the text.
        if (line.substr(0, LevelWord.size()) != LevelWord) {
            Fail(error, "Line " + std::to_string(at + 1) + " should start level " + ThreeDigits(result.size() + 1) +
                            " with \"" + LevelWord + ThreeDigits(result.size() + 1) + "\"");
            return false;
        }
        LevelRecord level;
        int64_t number = 0;
        std::string why;
        if (!ParseLevelLine(line, number, level, why)) {
            Fail(error, which + " (line " + std::to_string(at + 1) + "): " + why);
            return false;
        }
        // A gap, a repeat or a swap is refused: with two levels read, the next line must name 3,
        // written "3" or "003".
        if (number != static_cast<int64_t>(result.size()) + 1) {
            Fail(error, "Line " + std::to_string(at + 1) + " names level " + std::to_string(number) +
                            " where level " + ThreeDigits(result.size() + 1) + " should follow");
            return false;
        }
        if (result.size() >= MaxMapSetLevels) {
            Fail(error, "The file holds more than " + std::to_string(MaxMapSetLevels) + " levels");
            return false;
        }
        ++at;
        const size_t first = at;
        // A stray line that does not begin with LevelWord is gathered as a row here, and
        // ParseLevelText has to judge it.
        while (at < lines.size() && lines[at].substr(0, LevelWord.size()) != LevelWord) {
            ++at;
        }
        std::string rows;
        for (size_t k = first; k < at; ++k) {
            rows.append(lines[k]);
            rows += '\n';
        }
        if (!ParseLevelText(rows, level.Grid, &why)) {
            Fail(error, which + ": " + why);
            return false;
        }
        result.push_back(level);
    }
    name = std::move(setName);
    levels = std::move(result);
    return true;
}

}  // namespace vaskel

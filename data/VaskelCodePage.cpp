// SPDX-License-Identifier: MIT
#include "data/VaskelCodePage.h"

#include <cstdint>

namespace vaskel {

namespace {

// The characters of the bytes 0x80 to 0x9F; the rest of the code page is the
// Unicode character of the same number.
constexpr char32_t HighControlRow[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Defined for all 256 byte values, so turning stored bytes into text has no failure case. Outside
// the 32 table entries the number passes through unchanged: 0xE9 gives U+00E9.
char32_t CharacterOfByte(uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return HighControlRow[byte - 0x80];
    }
    return byte;
}

// The byte of a character, or -1 when the code page has none.
int ByteOfCharacter(char32_t character) {
    // These two ranges are their own byte. U+0080 to U+009F must go through the search: U+0081 is
    // in the table and gives 0x81, but U+0080 is not and gives -1.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<int>(character);
    }
    for (int i = 0; i < 32; ++i) {
        if (HighControlRow[i] == character) {
            return 0x80 + i;
        }
    }
    return -1;
}

// Stops at three bytes, which suffices because the largest character CharacterOfByte returns is
// U+2122. For example, U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at text[at]; returns its length in bytes, or 0
// for a broken or overlong sequence (which then counts as one bad byte).
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& character) {
    const uint8_t lead = static_cast<uint8_t>(text[at]);
    size_t length = 0;
    char32_t c = 0;
    // The least value that needs this many bytes; C0 80 decodes to 0, below 0x80, and so is
    // refused as overlong.
    char32_t smallest = 0;
    if (lead < 0x80) {
        character = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // Has to come before the loop, which would otherwise read past the end of a cut-off sequence.
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = static_cast<uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    character = c;
    return length;
}

}  // namespace

bool IsCodePageCharacter(char32_t character) {
    return ByteOfCharacter(character) >= 0;
}

std::string CodePageToUtf8(std::string_view bytes) {
    std::string out;
    // A starting size, not a limit: table characters such as U+20AC take three bytes, and the
    // string then grows.
    out.reserve(bytes.size() * 2);
    for (const char b : bytes) {
        AppendUtf8(out, CharacterOfByte(static_cast<uint8_t>(b)));
    }
    return out;
}

std::string Utf8ToCodePage(std::string_view text, bool* lossless) {
    std::string out;
    out.reserve(text.size());
    bool whole = true;
    size_t at = 0;
    while (at < text.size()) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(text, at, c);
        // The length decides first, because c is still 0 after a failed decode and would otherwise
        // be stored as a zero byte.
        const int byte = length > 0 ? ByteOfCharacter(c) : -1;
        if (byte < 0) {
            out += '?';
            whole = false;
        } else {
            out += static_cast<char>(byte);
        }
        // A bad sequence advances by one byte, so the loop always ends. A lone E2 82 yields two
        // question marks, one for each byte.
        at += length > 0 ? length : 1;
    }
    // A question mark already in the text does not clear the flag.
    if (lossless != nullptr) {
        *lossless = whole;
    }
    return out;
}

}  // namespace vaskel

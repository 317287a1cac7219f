// SPDX-License-Identifier: MIT
// The 8-bit code page of the stored names: Windows-1252, the Western code
// page of the original files. Names are kept in it byte for byte; the windows
// show and take them as Unicode text in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace vaskel {

// Whether the character can be stored as one byte of the code page. Every
// byte 0x00 to 0xFF has a character; the five bytes the code page leaves
// free (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of
// the same number.
bool IsCodePageCharacter(char32_t character);

// The stored bytes as UTF-8 text.
std::string CodePageToUtf8(std::string_view bytes);

// UTF-8 text as stored bytes. A character the code page does not hold, or a
// broken UTF-8 sequence, becomes '?' and clears *lossless when given.
std::string Utf8ToCodePage(std::string_view text, bool* lossless = nullptr);

}  // namespace vaskel

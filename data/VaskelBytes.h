// SPDX-License-Identifier: MIT
// Little-endian reading and writing of the fields of the stored records.
//
// Every file of the game is a sequence of fixed-layout records; these helpers
// put each field at its byte offset, whatever the machine's own byte order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "global/VaskelGlobal.h"

namespace vaskel {

inline int32_t GetInt32(const uint8_t* bytes) {
    const uint32_t v = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                       (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return static_cast<int32_t>(v);
}

inline void PutInt32(uint8_t* bytes, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    bytes[0] = static_cast<uint8_t>(v);
    bytes[1] = static_cast<uint8_t>(v >> 8);
    bytes[2] = static_cast<uint8_t>(v >> 16);
    bytes[3] = static_cast<uint8_t>(v >> 24);
}

inline uint16_t GetUInt16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline void PutUInt16(uint8_t* bytes, uint16_t value) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

inline double GetDouble(const uint8_t* bytes) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | bytes[i];
    }
    double d;
    std::memcpy(&d, &v, sizeof(d));
    return d;
}

inline void PutDouble(uint8_t* bytes, double value) {
    uint64_t v;
    std::memcpy(&v, &value, sizeof(v));
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

// Booleans are one byte; anything but 0 reads as true, true is written as 1.
inline bool GetBool(const uint8_t* bytes) { return bytes[0] != 0; }
inline void PutBool(uint8_t* bytes, bool value) { bytes[0] = value ? 1 : 0; }

// A short string: one length byte, then a room of ShortStringCapacity bytes.
// A damaged length above the room is read as a full room.
constexpr size_t ShortStringSize = 1 + ShortStringCapacity;

inline std::string GetShortString(const uint8_t* bytes) {
    const size_t length = std::min<size_t>(bytes[0], ShortStringCapacity);
    return std::string(reinterpret_cast<const char*>(bytes + 1), length);
}

// Writes at most ShortStringCapacity bytes of the text; the rest of the room is zero.
inline void PutShortString(uint8_t* bytes, const std::string& text) {
    const std::string s = ShortString(text);
    std::memset(bytes, 0, ShortStringSize);
    bytes[0] = static_cast<uint8_t>(s.size());
    std::memcpy(bytes + 1, s.data(), s.size());
}

}  // namespace vaskel

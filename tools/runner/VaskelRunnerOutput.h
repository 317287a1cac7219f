// SPDX-License-Identifier: MIT
// The runner's output: the state of the game after a tick as one JSON object
// on one line. The line is built straight into a buffer that goes out in
// large blocks, so that a long replay allocates nothing per tick.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

class JsonLineWriter {
public:
    // Writes to out (not owned); the buffer goes out when full and on Flush.
    explicit JsonLineWriter(std::FILE* out);
    ~JsonLineWriter();
    JsonLineWriter(const JsonLineWriter&) = delete;
    JsonLineWriter& operator=(const JsonLineWriter&) = delete;

    // One line: tick, the game record, the figures, the holes, the events of
    // the tick and, when grid is set, the level grid.
    void WriteState(long tick, const GameState& g, const std::vector<std::string>& events, bool grid);

    // Sends what is buffered; false once any write has failed.
    bool Flush();
    bool Failed() const { return failed; }

private:
    static constexpr size_t Capacity = 1 << 16;

    void Put(const char* text, size_t length);
    void Put(std::string_view text) { Put(text.data(), text.size()); }
    void Put(char c);
    void String(std::string_view text);
    // Makes room for length bytes, sending the buffer out when it is full.
    void Room(size_t length);

    std::FILE* out;
    size_t used = 0;
    bool failed = false;
    char buffer[Capacity];
};

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// The frame rate the diagnostics overlay shows: the ticks that ran in the
// last measured second or so, counted by the clock of the ticks themselves.
#pragma once

#include <cstdint>

namespace vaskel {

class FrameRateMeter {
public:
    // Counts one tick at the given time (milliseconds of a steady clock).
    // Returns true when this tick closed a measuring window of at least one
    // second and Rate() has a new value.
    bool Tick(int64_t nowMs) {
        if (windowStart < 0) {
            windowStart = nowMs;
            ticks = 1;
            return false;
        }
        const int64_t elapsed = nowMs - windowStart;
        if (elapsed < 1000) {
            ++ticks;
            return false;
        }
        // The ticks of the window are those from its start up to, not
        // including, this one; this one opens the next window.
        rate = static_cast<int>((ticks * 1000 + elapsed / 2) / elapsed);
        windowStart = nowMs;
        ticks = 1;
        return true;
    }

    // Ticks per second of the last closed window, 0 before the first.
    int Rate() const { return rate; }

private:
    int64_t windowStart = -1;
    int64_t ticks = 0;
    int rate = 0;
};

}  // namespace vaskel

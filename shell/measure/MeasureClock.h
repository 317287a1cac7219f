// SPDX-License-Identifier: MIT
// What the two measuring programs share: the wall clock as the script reads
// it, the processor time of the process and its peak memory.
#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace vaskel::measure {

// Nanoseconds of the wall clock, as "date +%s%N" gives them.
inline long long WallNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Seconds of processor time of every thread of the process, user and system.
inline double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The most memory the process has held, in kilobytes.
inline long PeakKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    long peak = 0;
    if (status) {
        char line[256];
        while (std::fgets(line, sizeof(line), status)) {
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                peak = std::atol(line + 6);
            }
        }
        std::fclose(status);
    }
    return peak;
}

}  // namespace vaskel::measure

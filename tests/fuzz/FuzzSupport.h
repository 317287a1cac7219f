// SPDX-License-Identifier: MIT
// What the fuzz targets share: a game folder of their own for the files they
// write, and a check that stops the run with a message when a round trip of
// a reader and its writer does not give back what it read.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vaskel::fuzz {

// One folder per fuzzing process, in memory where the system offers it.
inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = []() {
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vaskel-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("vaskel fuzz: temporary folder");
            std::abort();
        }
        const std::filesystem::path made = pattern;
        std::filesystem::create_directories(made / "Level Maps");
        std::filesystem::create_directories(made / "High Scores");
        std::atexit([]() {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return made;
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stops the run (libFuzzer then keeps the input) when a check fails.
inline void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "vaskel fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace vaskel::fuzz

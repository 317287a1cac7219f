// SPDX-License-Identifier: MIT
// A folder of its own for one test, removed with everything in it at the end.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace vaskel::test {

// The constructor makes the folder on disk and the destructor removes it, so an object must
// outlive every path taken from it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        std::random_device seed;
        // The counter keeps two folders of one process apart even if the random number repeats;
        // the random number separates test processes running at once.
        const std::string name = "vaskel-test-" + std::to_string(seed()) + "-" + std::to_string(counter++);
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code remove_all reports failure without throwing; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Two objects with one path would each remove it, the first while the other is still in use.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole content of a file; empty when it cannot be read.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first: E8 03 00 00 gives 1000. The caller must make sure that at + 3 is inside the
// vector.
inline int32_t Int32At(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
                                (static_cast<uint32_t>(bytes[at + 2]) << 16) |
                                (static_cast<uint32_t>(bytes[at + 3]) << 24));
}

}  // namespace vaskel::test

// SPDX-License-Identifier: MIT
// A map set file of any bytes: every level reads, writes back unchanged, and
// a level saved into the set changes that record and nothing else.
#include "data/VaskelMapSet.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vaskel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * LevelRecordSize) {
        return 0;
    }
    const std::filesystem::path& folder = fuzz::Folder();
    const std::filesystem::path file = MapSetPath(folder, "Fuzz");
    fuzz::WriteFile(file, data, size);

    const int32_t count = LevelCount(folder, "Fuzz");
    fuzz::Check(count == static_cast<int32_t>(size / LevelRecordSize), "level count");
    std::vector<LevelRecord> levels;
    LevelRecord level;
    for (int32_t n = 1; LoadLevel(folder, "Fuzz", n, level); ++n) {
        levels.push_back(level);
    }
    fuzz::Check(static_cast<int32_t>(levels.size()) == count, "levels read");
    fuzz::Check(!LoadLevel(folder, "Fuzz", 0, level) && !LoadLevel(folder, "Fuzz", count + 1, level),
                "a level outside the set");

    // Written back: the whole records, byte for byte.
    fuzz::Check(RewriteMapSet(folder, "Fuzz", levels), "rewrite");
    const std::vector<uint8_t> written = fuzz::ReadFile(file);
    const size_t whole = static_cast<size_t>(count) * LevelRecordSize;
    fuzz::Check(written.size() == whole && std::equal(written.begin(), written.end(), data), "rewritten set");

    // One level saved: its record and only its record changes.
    if (count > 0) {
        const int32_t n = 1 + static_cast<int32_t>(data[0]) % count;
        LevelRecord changed = levels[static_cast<size_t>(n - 1)];
        changed.SolveCount = SaturatingAdd(changed.SolveCount, 1);
        fuzz::Check(SaveLevel(folder, "Fuzz", n, changed), "save");
        const std::vector<uint8_t> saved = fuzz::ReadFile(file);
        fuzz::Check(saved.size() == whole, "saved size");
        const LevelRecordBytes record = EncodeLevelRecord(changed);
        for (size_t i = 0; i < whole; ++i) {
            const size_t at = static_cast<size_t>(n - 1) * LevelRecordSize;
            const bool inRecord = i >= at && i < at + LevelRecordSize;
            fuzz::Check(saved[i] == (inRecord ? record[i - at] : data[i]), "saved level");
        }
    }
    return 0;
}

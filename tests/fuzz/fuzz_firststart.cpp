// SPDX-License-Identifier: MIT
// The first-start copy of the built-in map sets, with any bytes in the three
// files it reads: the installed set, the player's copy and the record of
// what was last seeded, each there or not. Whatever they hold, the copy
// keeps its promises: a missing copy becomes the installed set; the
// player's own set (no record) is never touched; a copy is brought up to
// date only with the installed tiles and the counts he earned on the levels
// that stayed; the record follows the installed set; a second start changes
// nothing; and no temporary file stays behind.
#include <algorithm>

#include "data/VaskelMapSet.h"
#include "shell/VaskelGameFolder.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vaskel;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t GridStart = 20;  // the tiles of a record start after its count and reserved bytes

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool SameTiles(const Bytes& a, size_t atA, const Bytes& b, size_t atB) {
    return std::equal(a.begin() + atA + GridStart, a.begin() + atA + LevelRecordSize, b.begin() + atB + GridStart);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > 3 + 3 * 16 * LevelRecordSize) {
        return 0;
    }
    // The first byte says which files are there, the next two where the
    // bytes are cut into the three files.
    const uint8_t there = data[0];
    const size_t rest = size - 3;
    size_t cutA = data[1] * rest / 255;
    size_t cutB = data[2] * rest / 255;
    if (cutA > cutB) {
        std::swap(cutA, cutB);
    }
    const uint8_t* bytes = data + 3;
    const Bytes installed(bytes, bytes + cutA);
    Bytes player(bytes + cutA, bytes + cutB);
    Bytes seeded(bytes + cutB, bytes + rest);
    // Often the same levels, so that updates are reached: the player's copy
    // and the record then start from the installed set's tiles.
    if (there & 8) {
        seeded = player;
    }

    const fs::path root = fuzz::Folder() / "start";
    std::error_code ec;
    fs::remove_all(root, ec);
    const fs::path installedMaps = root / "installed";
    const fs::path gameMaps = root / "game" / "Level Maps";
    fs::create_directories(installedMaps);
    fs::create_directories(gameMaps / ".installed");
    const bool haveInstalled = (there & 1) != 0;
    const bool havePlayer = (there & 2) != 0;
    const bool haveSeeded = (there & 4) != 0;
    if (haveInstalled) {
        fuzz::WriteFile(installedMaps / "Vaskel.lms", installed.data(), installed.size());
    }
    if (havePlayer) {
        fuzz::WriteFile(gameMaps / "Vaskel.lms", player.data(), player.size());
    }
    if (haveSeeded) {
        fuzz::WriteFile(gameMaps / ".installed" / "Vaskel.lms", seeded.data(), seeded.size());
    }

    SeedBuiltInMapSets(installedMaps, gameMaps);
    const Bytes mine = fuzz::ReadFile(gameMaps / "Vaskel.lms");
    const Bytes record = fuzz::ReadFile(gameMaps / ".installed" / "Vaskel.lms");
    const bool mineThere = fs::exists(gameMaps / "Vaskel.lms");
    const bool recordThere = fs::exists(gameMaps / ".installed" / "Vaskel.lms");

    if (!haveInstalled) {
        fuzz::Check(mineThere == havePlayer && (!havePlayer || mine == player), "no installed set, the copy changed");
        fuzz::Check(recordThere == haveSeeded && (!haveSeeded || record == seeded), "no installed set, the record changed");
    } else if (!havePlayer) {
        fuzz::Check(mineThere && mine == installed, "a missing copy is the installed set");
        fuzz::Check(recordThere && record == installed, "the record of a first copy");
    } else if (!haveSeeded) {
        fuzz::Check(mine == player, "the player's own set of a built-in name was changed");
        fuzz::Check(!recordThere, "a record made for the player's own set");
    } else {
        // The player's copy is brought up to date when the installed set
        // changed since it was seeded and he has not changed its levels
        // (the same whole records, tile for tile; counts may differ).
        bool sameLevels = player.size() == seeded.size() && player.size() % LevelRecordSize == 0;
        for (size_t at = 0; sameLevels && at < player.size(); at += LevelRecordSize) {
            sameLevels = SameTiles(player, at, seeded, at);
        }
        if (installed == seeded || !sameLevels) {
            fuzz::Check(mine == player, "the player's changed set, or one up to date, was changed");
            fuzz::Check(record == seeded, "the record moved while the copy stayed");
        } else {
            // The installed tiles, reserved bytes and counts, but the
            // player's counts where his level kept its tiles.
            fuzz::Check(record == installed, "the record of an update");
            fuzz::Check(mine.size() == installed.size(), "an update of another size");
            for (size_t at = 0; at < mine.size(); ++at) {
                const size_t recordAt = at - at % LevelRecordSize;
                const bool earned = at % LevelRecordSize < 4 && recordAt + LevelRecordSize <= mine.size() &&
                                    recordAt + LevelRecordSize <= player.size() &&
                                    SameTiles(installed, recordAt, player, recordAt);
                fuzz::Check(mine[at] == (earned ? player[at] : installed[at]), "an update's bytes");
            }
        }
    }

    // A second start finds everything in order and changes nothing.
    SeedBuiltInMapSets(installedMaps, gameMaps);
    fuzz::Check(fuzz::ReadFile(gameMaps / "Vaskel.lms") == mine, "a second start changed the copy");
    fuzz::Check(fuzz::ReadFile(gameMaps / ".installed" / "Vaskel.lms") == record, "a second start changed the record");

    // Nothing but the sets and the record's folder.
    std::vector<std::string> expected;
    if (mineThere) {
        expected.push_back("Vaskel.lms");
    }
    expected.insert(expected.begin(), ".installed");
    fuzz::Check(Names(gameMaps) == expected, "a file left beside the copy");
    fuzz::Check(Names(gameMaps / ".installed") ==
                    (recordThere ? std::vector<std::string>{"Vaskel.lms"} : std::vector<std::string>{}),
                "a file left beside the record");
    return 0;
}

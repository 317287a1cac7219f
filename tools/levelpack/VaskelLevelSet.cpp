// SPDX-License-Identifier: MIT
#include "tools/levelpack/VaskelLevelSet.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"

namespace vaskel {

// Turns a folder of numbered level texts into level data and writes level records out as one map
// set file. LoadLevelSources builds the three paths of a level from LevelFileStem, reads the text
// with ReadTextFile and parses it, and stops at the first missing number. The solution files are
// only named there, not opened; a caller reads one itself and hands its text to ParseSolutionSeed.
// Reading reports trouble by a false result, while writing throws FileError.
const char* const BuiltInLevelSets[7] = {"Vaskel",   "Orvane", "Tillbeck", "Quessar",
                                         "Marrowby", "Pellin", "Dunmere"};

std::string LevelFileStem(int number) {
    char stem[16];
    // Three digits are a minimum, not a limit: 7 gives "007" and 1000 gives "1000". Sixteen
    // characters hold any 32-bit int.
    std::snprintf(stem, sizeof(stem), "%03d", number);
    return stem;
}

bool ReadTextFile(const std::filesystem::path& file, std::string& text) {
    // Binary mode leaves line ends as they are in the file, which is why ParseSolutionSeed has to
    // drop a '\r' itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool ParseSolutionSeed(const std::string& text, uint32_t& seed) {
    // Without a newline find returns npos, and substr then takes the whole text as the first line.
    const size_t end = text.find('\n');
    std::string line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    const std::string prefix = "# seed ";
    // One to ten digits may follow the prefix. Ten are enough for 4294967295, the largest seed,
    // and keep the 64-bit sum below from overflowing.
    if (line.compare(0, prefix.size(), prefix) != 0 || line.size() == prefix.size() || line.size() > prefix.size() + 10) {
        return false;
    }
    uint64_t value = 0;
    for (size_t i = prefix.size(); i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(line[i] - '0');
    }
    // Ten digits can still be too many for 32 bits: 4294967296 is refused here instead of wrapping
    // round to 0.
    if (value > 0xffffffffULL) {
        return false;
    }
    seed = static_cast<uint32_t>(value);
    return true;
}

bool LoadLevelSources(const std::filesystem::path& setFolder, std::vector<LevelSource>& levels,
                      std::string& error) {
    levels.clear();
    for (int number = 1;; ++number) {
        LevelSource level;
        level.Number = number;
        level.TextPath = setFolder / (LevelFileStem(number) + ".txt");
        level.SolutionPath = setFolder / (LevelFileStem(number) + ".solution");
        level.UnguardedSolutionPath = setFolder / (LevelFileStem(number) + ".noguards.solution");
        if (!std::filesystem::exists(level.TextPath)) {
            break;
        }
        std::string text;
        if (!ReadTextFile(level.TextPath, text)) {
            error = level.TextPath.string() + ": cannot be read";
            return false;
        }
        std::string why;
        if (!ParseLevelText(text, level.Grid, &why)) {
            error = level.TextPath.string() + ": " + why;
            return false;
        }
        levels.push_back(level);
    }
    // A stray text past a gap would silently drop levels from the set.
    std::error_code ec;
    // If the folder cannot be opened, the iterator equals the end, the loop is skipped, and the
    // error is reported after it.
    for (const auto& entry : std::filesystem::directory_iterator(setFolder, ec)) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        const std::string stem = entry.path().stem().string();
        const int number = std::atoi(stem.c_str());
        // Comparing the stem with its rebuilt form also catches odd spellings: "2" reads as 2 but
        // should be "002", and "notes" reads as 0 and is not "000".
        if (number > static_cast<int>(levels.size()) || stem != LevelFileStem(number)) {
            error = entry.path().string() + ": not part of the numbered run 001 to " +
                    LevelFileStem(static_cast<int>(levels.size()));
            return false;
        }
    }
    if (ec) {
        error = setFolder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

void WriteMapSetFile(const std::filesystem::path& file, const std::vector<LevelRecord>& records) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw FileError("Cannot write " + file.string());
    }
    for (const LevelRecord& record : records) {
        const LevelRecordBytes bytes = EncodeLevelRecord(record);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Closing flushes what is still buffered, so a failure that shows only then, such as a full
    // disk, is seen by the check below.
    out.close();
    if (!out) {
        throw FileError("Cannot write " + file.string());
    }
}

}  // namespace vaskel

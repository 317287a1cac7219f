// SPDX-License-Identifier: MIT
#include "data/VaskelLeftovers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <string>
#include <system_error>

#include "data/VaskelFileIO.h"

namespace vaskel {

namespace {

// Finds and deletes abandoned temporary files, judging each first by its name, then by its file
// type and age. RemoveGameFolderLeftovers runs RemoveLeftovers on each folder in turn, and that
// asks IsLeftoverName before it looks at the file itself. No state is kept between calls.
constexpr size_t SuffixLetters = 6;  // as mkostemp makes them
const char* const StoredEndings[] = {".opt", ".gam", ".ten", ".lms"};

// Here end is exclusive: the ending must stand just before it, whatever follows.
bool EndsWith(const std::string& text, size_t end, const std::string& ending) {
    return end >= ending.size() && text.compare(end - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

bool IsLeftoverName(const std::string& name) {
    const std::string suffix = TemporarySuffix;
    // Checked first because the unsigned subtraction below would wrap for a shorter name.
    if (name.size() < suffix.size() + SuffixLetters) {
        return false;
    }
    // For "Vaskel.lms.vaskel-new-a8Kq2Z", 28 characters less 6 and 12 gives start 10, the length
    // of "Vaskel.lms".
    const size_t start = name.size() - SuffixLetters - suffix.size();
    if (name.compare(start, suffix.size(), suffix) != 0) {
        return false;
    }
    for (size_t i = start + suffix.size(); i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    for (const char* ending : StoredEndings) {
        // The stored file's own name must be more than its ending.
        if (EndsWith(name, start, ending) && start > std::string(ending).size()) {
            return true;
        }
    }
    return false;
}

int RemoveLeftovers(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    const std::time_t now = std::time(nullptr);
    // With ec, a folder that cannot be opened or read on ends the loop instead of throwing, and
    // the count so far is returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        if (!IsLeftoverName(file.filename().string())) {
            continue;
        }
        struct stat info {};
        // Never a link or anything else that is no file of the writer's.
        if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            continue;
        }
        // A modification time in the future gives a negative age, so that file stays too.
        if (now - info.st_mtime < LeftoverAge.count()) {
            continue;  // perhaps a save being made right now
        }
        if (::unlink(file.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

int RemoveGameFolderLeftovers(const std::filesystem::path& gameFolder) {
    // RemoveLeftovers does not descend, so ".installed" needs its own call.
    return RemoveLeftovers(gameFolder) + RemoveLeftovers(gameFolder / "High Scores") +
           RemoveLeftovers(gameFolder / "Level Maps") + RemoveLeftovers(gameFolder / "Level Maps" / ".installed");
}

}  // namespace vaskel

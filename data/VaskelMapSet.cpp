// SPDX-License-Identifier: MIT
#include "data/VaskelMapSet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

#include "data/VaskelBytes.h"
#include "data/VaskelFileIO.h"
#include "data/VaskelStoreLock.h"

namespace vaskel {

namespace {

constexpr size_t SolveCountOffset = 0;
constexpr size_t ReservedOffset = 4;
constexpr size_t GridOffset = 20;

// The largest set a level is saved into: far more levels than any set holds.
// Saving rewrites the whole file, so a foreign file of gigabytes is refused.
constexpr off_t MaxSavedMapSetSize = static_cast<off_t>(LevelRecordSize) * 100000;

// An open map set file, closed when it goes out of scope.
class MapSetFile {
public:
    MapSetFile(const std::filesystem::path& folder, const std::string& name) {
        if (!IsPlainMapSetName(name)) {
            err_ = EINVAL;
            return;
        }
        fd_ = OpenRegularFile(MapSetPath(folder, name), O_RDONLY, err_);
    }
    ~MapSetFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    MapSetFile(const MapSetFile&) = delete;
    MapSetFile& operator=(const MapSetFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Error() const { return err_; }

    // The size in bytes, or -1 with the reason in Error().
    off_t Size() {
        struct stat info {};
        if (::fstat(fd_, &info) != 0) {
            err_ = errno != 0 ? errno : EIO;
            return -1;
        }
        return info.st_size;
    }

    // Reads exactly size bytes at offset; false for a short or failed read.
    bool ReadAt(off_t offset, uint8_t* bytes, size_t size) {
        while (size > 0) {
            const ssize_t got = ::pread(fd_, bytes, size, offset);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                err_ = got < 0 ? errno : EIO;
                return false;
            }
            bytes += got;
            size -= static_cast<size_t>(got);
            offset += got;
        }
        return true;
    }

private:
    int fd_ = -1;
    int err_ = 0;
};

}  // namespace

LevelRecordBytes EncodeLevelRecord(const LevelRecord& level) {
    LevelRecordBytes bytes{};
    PutInt32(&bytes[SolveCountOffset], level.SolveCount);
    std::memcpy(&bytes[ReservedOffset], level.Reserved.data(), level.Reserved.size());
    for (int r = 0; r < LevelRows; ++r) {
        std::memcpy(&bytes[GridOffset + static_cast<size_t>(r) * LevelCols], level.Grid[r].data(), LevelCols);
    }
    return bytes;
}

LevelRecord DecodeLevelRecord(const LevelRecordBytes& bytes) {
    LevelRecord level;
    level.SolveCount = GetInt32(&bytes[SolveCountOffset]);
    std::memcpy(level.Reserved.data(), &bytes[ReservedOffset], level.Reserved.size());
    for (int r = 0; r < LevelRows; ++r) {
        std::memcpy(level.Grid[r].data(), &bytes[GridOffset + static_cast<size_t>(r) * LevelCols], LevelCols);
    }
    return level;
}

bool IsPlainMapSetName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') {
            return false;
        }
    }
    return true;
}

std::filesystem::path MapSetPath(const std::filesystem::path& folder, const std::string& name) {
    // Appended as text, so that no name can replace the folder part.
    std::filesystem::path file = folder / "Level Maps" / "";
    file += name + ".lms";
    return file;
}

int32_t LevelCount(const std::filesystem::path& folder, const std::string& name) {
    if (!IsPlainMapSetName(name)) {
        throw FileError(RefusedMapSetNameText(name));
    }
    MapSetFile file(folder, name);
    if (!file.IsOpen()) {
        throw FileError(FileErrorText("open", MapSetPath(folder, name), file.Error()));
    }
    const off_t size = file.Size();
    if (size < 0) {
        throw FileError(FileErrorText("read", MapSetPath(folder, name), file.Error()));
    }
    const off_t count = size / static_cast<off_t>(LevelRecordSize);
    return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

bool LoadLevel(const std::filesystem::path& folder, const std::string& name, int32_t n, LevelRecord& level) {
    if (n < 1) {
        return false;
    }
    MapSetFile file(folder, name);
    if (!file.IsOpen()) {
        return false;
    }
    const off_t size = file.Size();
    const off_t count = size < 0 ? 0 : size / static_cast<off_t>(LevelRecordSize);
    LevelRecordBytes bytes{};
    if (n > count ||
        !file.ReadAt(static_cast<off_t>(n - 1) * static_cast<off_t>(LevelRecordSize), bytes.data(), bytes.size())) {
        return false;
    }
    level = DecodeLevelRecord(bytes);
    return true;
}

namespace {

// SaveLevel's work, for a caller that holds the set's lock. Returns 0, or the
// reason the level was not written: an error number, ERANGE for a level
// number past the end, EFBIG ("File too large") for a set too large to be
// rewritten.
int WriteLevelLocked(const std::filesystem::path& folder, const std::string& name, int32_t n,
                     const LevelRecord& level) {
    // The record is encoded before the file is touched.
    const LevelRecordBytes record = EncodeLevelRecord(level);
    if (n < 1) {
        return ERANGE;
    }
    // The set is written anew with the one record changed, through a
    // temporary file: a full disk or a failed write leaves the old set whole.
    std::vector<uint8_t> bytes;
    {
        MapSetFile file(folder, name);
        if (!file.IsOpen()) {
            return file.Error();
        }
        const off_t size = file.Size();
        if (size < 0) {
            return file.Error();
        }
        if (size > MaxSavedMapSetSize) {
            return EFBIG;
        }
        const off_t count = size / static_cast<off_t>(LevelRecordSize);
        if (n > count + 1) {
            return ERANGE;
        }
        bytes.resize(static_cast<size_t>(size));
        if (size > 0 && !file.ReadAt(0, bytes.data(), bytes.size())) {
            return file.Error() != 0 ? file.Error() : EIO;
        }
    }
    const size_t at = static_cast<size_t>(n - 1) * LevelRecordSize;
    if (bytes.size() < at + LevelRecordSize) {
        bytes.resize(at + LevelRecordSize);
    }
    std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return TryReplaceFile(MapSetPath(folder, name), bytes.data(), bytes.size());
}

}  // namespace

bool SaveLevel(const std::filesystem::path& folder, const std::string& name, int32_t n, const LevelRecord& level,
               int* reason) {
    int err = EINVAL;
    if (IsPlainMapSetName(name)) {
        const StoreLock lock(MapSetPath(folder, name), &err);
        if (err == 0) {
            err = WriteLevelLocked(folder, name, n, level);
        }
    }
    if (reason != nullptr) {
        *reason = err;
    }
    return err == 0;
}

void AddSolve(const std::filesystem::path& folder, const std::string& name, int32_t n) {
    if (!IsPlainMapSetName(name)) {
        throw FileError(RefusedMapSetNameText(name));
    }
    const std::filesystem::path file = MapSetPath(folder, name);
    int lockError = 0;
    const StoreLock lock(file, &lockError);
    if (lockError != 0) {
        throw FileError(CannotFindFileText(name, lockError));
    }
    // Read again under the lock: the count another copy added stays.
    LevelRecord stored;
    if (!LoadLevel(folder, name, n, stored)) {
        int err = 0;
        const int fd = OpenRegularFile(file, O_RDONLY, err);
        if (fd >= 0) {
            ::close(fd);
            err = ERANGE;
        }
        throw FileError(CannotFindFileText(name, err));
    }
    stored.SolveCount = SaturatingAdd(stored.SolveCount, 1);
    const int err = WriteLevelLocked(folder, name, n, stored);
    if (err != 0) {
        throw FileError(CannotFindFileText(name, err));
    }
}

std::string CannotFindFileText(const std::string& name) {
    if (!IsPlainMapSetName(name)) {
        return RefusedMapSetNameText(name);
    }
    return "Cannot find file: " + name + ".lms";
}

std::string CannotFindFileText(const std::string& name, int err) {
    if (!IsPlainMapSetName(name)) {
        return RefusedMapSetNameText(name);
    }
    if (err == ERANGE) {
        return CannotFindFileText(name) + ": there is no such level in it";
    }
    return CannotFindFileText(name) + ": " + FileReasonText(err);
}

std::string RefusedMapSetNameText(const std::string& name) {
    return "The map set name \"" + name +
           "\" is refused: a map set name cannot be empty, \".\" or \"..\", nor hold '/', '\\', ':' or "
           "control characters";
}

void CreateMapSet(const std::filesystem::path& folder, const std::string& name) {
    if (!IsPlainMapSetName(name)) {
        throw FileError(RefusedMapSetNameText(name));
    }
    const std::filesystem::path file = MapSetPath(folder, name);
    std::error_code ec;
    std::filesystem::create_directory(folder / "Level Maps", ec);
    // Made exclusively: an existing set, or a link standing at its name, is never emptied.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw FileError(FileErrorText("create", file, errno != 0 ? errno : EIO));
    }
    if (::close(fd) != 0) {
        throw FileError(FileErrorText("create", file, errno != 0 ? errno : EIO));
    }
}

bool RewriteMapSet(const std::filesystem::path& folder, const std::string& name,
                   const std::vector<LevelRecord>& levels) {
    if (!IsPlainMapSetName(name)) {
        return false;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(levels.size() * LevelRecordSize);
    for (const LevelRecord& level : levels) {
        const LevelRecordBytes record = EncodeLevelRecord(level);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    try {
        StoreLock lock(MapSetPath(folder, name));
        ReplaceFile(MapSetPath(folder, name), bytes.data(), bytes.size());
    } catch (const FileError&) {
        return false;
    }
    return true;
}

}  // namespace vaskel

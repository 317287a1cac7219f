#include "data/VaskelMapSet.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "data/VaskelBytes.h"
#include "data/VaskelFileIO.h"

namespace vaskel {

namespace {

constexpr size_t SolveCountOffset = 0;
constexpr size_t ReservedOffset = 4;
constexpr size_t GridOffset = 20;

// Opens an existing map set file, or returns null with the reason in err.
std::FILE* OpenMapSetFile(const std::filesystem::path& folder, const std::string& name, const char* mode,
                          int& err) {
    if (!IsPlainMapSetName(name)) {
        err = ENOENT;
        return nullptr;
    }
    const std::filesystem::path file = MapSetPath(folder, name);
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        err = EISDIR;
        return nullptr;
    }
    errno = 0;
    std::FILE* f = std::fopen(file.string().c_str(), mode);
    if (f == nullptr) {
        err = errno != 0 ? errno : EIO;
    }
    return f;
}

// The size of an open file in bytes, or -1.
long FileSize(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) {
        return -1;
    }
    return std::ftell(f);
}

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
    int err = 0;
    std::FILE* f = OpenMapSetFile(folder, name, "rb", err);
    if (f == nullptr) {
        throw FileError(FileErrorText("open", MapSetPath(folder, name), err));
    }
    errno = 0;
    const long size = FileSize(f);
    err = errno != 0 ? errno : EIO;
    std::fclose(f);
    if (size < 0) {
        throw FileError(FileErrorText("read", MapSetPath(folder, name), err));
    }
    const long count = size / static_cast<long>(LevelRecordSize);
    return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

bool LoadLevel(const std::filesystem::path& folder, const std::string& name, int32_t n, LevelRecord& level) {
    if (n < 1) {
        return false;
    }
    int err = 0;
    std::FILE* f = OpenMapSetFile(folder, name, "rb", err);
    if (f == nullptr) {
        return false;
    }
    const long size = FileSize(f);
    const long count = size < 0 ? 0 : size / static_cast<long>(LevelRecordSize);
    LevelRecordBytes bytes{};
    bool ok = n <= count && std::fseek(f, static_cast<long>(n - 1) * static_cast<long>(LevelRecordSize), SEEK_SET) == 0 &&
              std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    if (ok) {
        level = DecodeLevelRecord(bytes);
    }
    return ok;
}

bool SaveLevel(const std::filesystem::path& folder, const std::string& name, int32_t n, const LevelRecord& level) {
    // The record is encoded before the file is touched.
    const LevelRecordBytes bytes = EncodeLevelRecord(level);
    if (n < 1) {
        return false;
    }
    int err = 0;
    std::FILE* f = OpenMapSetFile(folder, name, "r+b", err);
    if (f == nullptr) {
        return false;
    }
    const long size = FileSize(f);
    const long count = size < 0 ? -1 : size / static_cast<long>(LevelRecordSize);
    bool ok = count >= 0 && n <= count + 1 &&
              std::fseek(f, static_cast<long>(n - 1) * static_cast<long>(LevelRecordSize), SEEK_SET) == 0 &&
              std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

std::string CannotFindFileText(const std::string& name) {
    return "Cannot find file: " + name + ".lms";
}

void CreateMapSet(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path file = MapSetPath(folder, name);
    if (!IsPlainMapSetName(name)) {
        throw FileError(FileErrorText("create", file, EINVAL));
    }
    std::error_code ec;
    std::filesystem::create_directory(folder / "Level Maps", ec);
    if (std::filesystem::exists(file, ec)) {
        throw FileError(FileErrorText("create", file, EEXIST));
    }
    errno = 0;
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    if (f == nullptr) {
        throw FileError(FileErrorText("create", file, errno != 0 ? errno : EIO));
    }
    if (std::fclose(f) != 0) {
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
        ReplaceFile(MapSetPath(folder, name), bytes.data(), bytes.size());
    } catch (const FileError&) {
        return false;
    }
    return true;
}

}  // namespace vaskel

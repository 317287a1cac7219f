#include "data/VaskelFileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "global/VaskelGlobal.h"

namespace vaskel {

std::string FileErrorText(const char* action, const std::filesystem::path& file, int err) {
    return std::string("Cannot ") + action + " file \"" + file.string() + "\": " + std::strerror(err);
}

bool ReadFileStart(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& bytes,
                   int* err) {
    bytes.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        if (err != nullptr) {
            *err = EISDIR;
        }
        return false;
    }
    errno = 0;
    std::FILE* f = std::fopen(file.string().c_str(), "rb");
    if (f == nullptr) {
        if (err != nullptr) {
            *err = errno != 0 ? errno : EIO;
        }
        return false;
    }
    uint8_t chunk[4096];
    bool ok = true;
    while (bytes.size() < maxBytes) {
        const size_t want = std::min(sizeof(chunk), maxBytes - bytes.size());
        const size_t got = std::fread(chunk, 1, want, f);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < want) {
            if (std::ferror(f)) {
                ok = false;
                if (err != nullptr) {
                    *err = errno != 0 ? errno : EIO;
                }
            }
            break;
        }
    }
    std::fclose(f);
    return ok;
}

void ReplaceFile(const std::filesystem::path& file, const uint8_t* bytes, size_t size) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        throw FileError(FileErrorText("write", file, EISDIR));
    }
    if (std::filesystem::exists(file, ec)) {
        // Keep a file that was made read-only as it is.
        errno = 0;
        std::FILE* existing = std::fopen(file.string().c_str(), "r+b");
        if (existing == nullptr) {
            throw FileError(FileErrorText("write", file, errno != 0 ? errno : EACCES));
        }
        std::fclose(existing);
    }

    std::filesystem::path temp = file;
    temp += ".tmp";
    errno = 0;
    std::FILE* f = std::fopen(temp.string().c_str(), "wb");
    if (f == nullptr) {
        throw FileError(FileErrorText("write", file, errno != 0 ? errno : EIO));
    }
    int err = 0;
    if (size > 0 && std::fwrite(bytes, 1, size, f) != size) {
        err = errno != 0 ? errno : EIO;
    }
    if (std::fflush(f) != 0 && err == 0) {
        err = errno != 0 ? errno : EIO;
    }
    if (std::fclose(f) != 0 && err == 0) {
        err = errno != 0 ? errno : EIO;
    }
    if (err != 0) {
        std::filesystem::remove(temp, ec);
        throw FileError(FileErrorText("write", file, err));
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        const std::string reason = ec.message();
        std::filesystem::remove(temp, ec);
        throw FileError("Cannot write file \"" + file.string() + "\": " + reason);
    }
}

}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "data/VaskelFileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "global/VaskelGlobal.h"

namespace vaskel {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {
std::atomic<bool> storesHeld{false};
}  // namespace

void HoldStores() { storesHeld = true; }
void ReleaseStores() { storesHeld = false; }
bool StoresAreHeld() { return storesHeld; }

namespace {

// Writes all the bytes, going on after an interrupted or partial write.
// Returns 0 or the error number of the write that failed.
int WriteAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(fd, bytes, size);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (wrote == 0) {
            return EIO;
        }
        bytes += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return 0;
}

// The permission bits a new file gets in this process: 0666 less the umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes the renamed file's name durable; a folder that cannot be synced
// (some file systems refuse) costs nothing but that.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::string FileReasonText(int err) {
    if (err == NotRegularFileError) {
        return "not a regular file";
    }
    return std::strerror(err);
}

std::string FileErrorText(const char* action, const std::filesystem::path& file, int err) {
    return std::string("Cannot ") + action + " file \"" + file.string() + "\": " + FileReasonText(err);
}

int OpenRegularFile(const std::filesystem::path& file, int flags, int& err) {
    // O_NONBLOCK: a named pipe without a writer must not hold the game up.
    const int fd = ::open(file.c_str(), (flags & O_ACCMODE) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        err = errno != 0 ? errno : EIO;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        err = errno != 0 ? errno : EIO;
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        err = NotRegularFileError;
        ::close(fd);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1) {
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    }
    return fd;
}

bool ReadFileStart(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& bytes, int* err) {
    bytes.clear();
    int reason = 0;
    const int fd = OpenRegularFile(file, O_RDONLY, reason);
    if (fd < 0) {
        if (err != nullptr) {
            *err = reason;
        }
        return false;
    }
    uint8_t chunk[4096];
    bool ok = true;
    while (bytes.size() < maxBytes) {
        const size_t want = std::min(sizeof(chunk), maxBytes - bytes.size());
        const ssize_t got = ::read(fd, chunk, want);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            if (err != nullptr) {
                *err = errno != 0 ? errno : EIO;
            }
            break;
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return ok;
}

int TryReplaceFile(const std::filesystem::path& file, const uint8_t* bytes, size_t size) {
    if (StoresAreHeld()) {
        return 0;  // the program is ending: what was about to be stored is dropped
    }
    mode_t mode = NewFileMode();
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0) {
        // Keep a file that was made read-only, and anything that is no file, as it is.
        if (!S_ISREG(existing.st_mode)) {
            return NotRegularFileError;
        }
        int err = 0;
        const int fd = OpenRegularFile(file, O_WRONLY, err);
        if (fd < 0) {
            return err;
        }
        ::close(fd);
        mode = existing.st_mode & 0777;
    } else if (errno != ENOENT) {
        return errno != 0 ? errno : EIO;
    }

    // A fresh name in the target's folder, made exclusively: whatever already
    // stands at a name (a link to a file elsewhere included) is never opened.
    std::string temp = file.string() + TemporarySuffix + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno != 0 ? errno : EIO;
    }
    int err = WriteAll(fd, bytes, size);
    if (err == 0 && ::fchmod(fd, mode) != 0) {
        err = errno;
    }
    if (err == 0 && ::fsync(fd) != 0) {
        err = errno;
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    if (err == 0 && ::rename(temp.c_str(), file.c_str()) != 0) {
        err = errno;
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        return err;
    }
    SyncFolder(file.parent_path());
    return 0;
}

void ReplaceFile(const std::filesystem::path& file, const uint8_t* bytes, size_t size) {
    const int err = TryReplaceFile(file, bytes, size);
    if (err != 0) {
        throw FileError(FileErrorText("write", file, err));
    }
}

}  // namespace vaskel

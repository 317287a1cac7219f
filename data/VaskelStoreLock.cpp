// SPDX-License-Identifier: MIT
#include "data/VaskelStoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "data/VaskelFileIO.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

namespace {

void SayOnStandardError(const std::filesystem::path& file) {
    std::fprintf(stderr, "%s\n", LockWaitText(file).c_str());
}

// The notice lives inside the function, so it is built on first use, whatever order the program's
// other statics start in. The reference lets SetLockWaitNotice replace it in place.
LockWaitNotice& CurrentNotice() {
    static LockWaitNotice notice = SayOnStandardError;
    return notice;
}

// Opens the folder of the stored file for its lock.
int OpenFolder(const std::filesystem::path& file, int& err) {
    const std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent path, so "." is opened instead; "data/SavedGames.gam" opens
    // "data".
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A failure must never leave 0 here, because callers read 0 as the lock being held.
        err = errno != 0 ? errno : EIO;
    }
    return fd;
}

}  // namespace

void SetLockWaitNotice(LockWaitNotice notice) {
    // An empty function brings the default back; calling an empty std::function would throw in the
    // middle of a wait.
    CurrentNotice() = notice ? std::move(notice) : LockWaitNotice(SayOnStandardError);
}

std::string LockWaitText(const std::filesystem::path& file) {
    return "Waiting for another copy of the game to finish with \"" + file.string() + "\"";
}

StoreLock::StoreLock(const std::filesystem::path& file, int* err) {
    int reason = 0;
    fd_ = OpenFolder(file, reason);
    const auto start = std::chrono::steady_clock::now();
    bool said = false;
    // The lock is polled with LOCK_NB, since a blocking flock would leave no chance to give the
    // notice. The loop ends with the lock held, or with fd_ at -1 and the cause in reason.
    while (fd_ >= 0) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            break;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            // The error number is kept before close, which may change errno.
            reason = errno != 0 ? errno : EIO;
            ::close(fd_);
            fd_ = -1;
            break;
        }
        if (!said && std::chrono::steady_clock::now() - start >=
                         std::chrono::milliseconds(LockWaitNoticeMilliseconds)) {
            said = true;
            CurrentNotice()(file);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (err != nullptr) {
        *err = reason;
    } else if (fd_ < 0) {
        throw FileError(FileErrorText("write", file, reason));
    }
}

StoreLock::~StoreLock() {
    // After a failed open or lock fd_ is -1 and there is nothing to release.
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

}  // namespace vaskel

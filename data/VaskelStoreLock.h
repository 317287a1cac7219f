// SPDX-License-Identifier: MIT
// Two copies of the game may run on one folder at the same time: two windows
// of one player, or a game and the runner. Each store of a shared file (the
// high scores, the saved games, the options, a map set's solve counts) holds
// the file's lock while it reads the file again, merges its own change into
// what is there and writes it through the one safe writer, so that neither
// copy writes over what the other has just stored.
//
// The lock is an advisory flock on the folder that holds the stored file:
// the stored file itself is replaced by a rename on every write, so a lock
// on it would not outlive the write, and a lock on the folder leaves no
// file of its own behind. Stores of two files of one folder wait for each
// other; they are short.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace vaskel {

// How long a store waits for the other copy before it says so; it goes on
// waiting after that, since giving up would lose the entry.
constexpr int LockWaitNoticeMilliseconds = 1000;

// What a store does when it has waited that long: by default a line on the
// standard error; the game puts up its notice as well. Given the stored file.
using LockWaitNotice = std::function<void(const std::filesystem::path& file)>;
void SetLockWaitNotice(LockWaitNotice notice);

// The text of that notice.
std::string LockWaitText(const std::filesystem::path& file);

// Holds the lock of one stored file while it lives. Waits as long as another
// copy holds it, saying so once after a second. Throws FileError naming the
// stored file when its folder cannot be opened, as the write itself would
// have failed; with err given it throws nothing but puts the error number
// there (0 once the lock is held).
//
// The lock is one per copy and folder: a store that holds it never takes it
// again (the store functions are written so that the locked part calls only
// the unlocked writers).
class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& file, int* err = nullptr);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace vaskel

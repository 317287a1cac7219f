// SPDX-License-Identifier: MIT
// The few ways the game touches the disk, shared by the four kinds of files.
//
// Each call opens a file, does its work and closes it again before it returns.
// Opening never blocks: a named pipe, a device or a folder where a stored file
// should be is refused like a file that cannot be read. Whole files are
// replaced through a temporary file of a fresh name beside the target, made
// exclusively (never through a link) and flushed to the disk before it is
// renamed over the target, so a write that fails half way leaves the old file
// as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vaskel {

// What the writer puts after a stored file's name to name its temporary file,
// before six letters or digits of its own: "Vaskel.lms.vaskel-new-a8Kq2Z".
// Distinctive enough that no file of the player's looks like one, so that
// the leftovers of killed saves can be told apart (VaskelLeftovers).
constexpr const char* TemporarySuffix = ".vaskel-new-";

// The reason given when a stored file's name holds something other than a
// plain file: a folder, a named pipe, a device or a socket.
constexpr int NotRegularFileError = -1;

// The system's reason for error number err ("No such file or directory"), or
// "not a regular file" for NotRegularFileError.
std::string FileReasonText(int err);

// "Cannot <action> file "<path>": <the reason for error number err>".
std::string FileErrorText(const char* action, const std::filesystem::path& file, int err);

// Opens an existing regular file without waiting on it (flags as for open(2),
// O_RDONLY, O_WRONLY or O_RDWR; never creating). Returns the descriptor, or
// -1 with the reason in err: the system's error number, or
// NotRegularFileError for anything that is not a regular file.
int OpenRegularFile(const std::filesystem::path& file, int flags, int& err);

// Reads at most maxBytes from the start of the file into bytes. Returns false
// (with the reason in *err when given) when the file cannot be opened or read;
// anything but a regular file counts as a file that cannot be read.
bool ReadFileStart(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& bytes,
                   int* err = nullptr);

// Makes a file size limit (ulimit -f) an ordinary write error: the system
// then refuses the write (EFBIG) instead of ending the program with SIGXFSZ,
// and the write is reported and abandoned like any other. Called once at the
// start of a program that writes files.
void IgnoreFileSizeSignal();

// Once the program is ending on a signal (Ctrl+C, a request to terminate, the
// end of the session) nothing more is stored: a window that was open when the
// signal came returns as if closed, and what it was about to store (a name
// for the high score table, a saved game, a setting) is dropped rather than
// written in a hurry over what is there. HoldStores is called from the
// signal's handling in the event loop; from then on ReplaceFile writes
// nothing and returns as if it had. ReleaseStores undoes it (for the tests).
void HoldStores();
void ReleaseStores();
bool StoresAreHeld();

// Replaces the whole file with the given bytes: writes them to a new temporary
// file beside it, flushes it to the disk and renames it over the file. Throws
// FileError naming the file (never the temporary one) and the reason when
// anything fails; the old file is then left untouched and no temporary file
// stays behind. An existing file that cannot be opened for writing (marked
// read-only), or that is no regular file, is refused the same way.
void ReplaceFile(const std::filesystem::path& file, const uint8_t* bytes, size_t size);
// The same, returning 0 or the reason (an error number, or
// NotRegularFileError) instead of throwing.
int TryReplaceFile(const std::filesystem::path& file, const uint8_t* bytes, size_t size);

}  // namespace vaskel

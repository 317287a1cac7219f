// The few ways the game touches the disk, shared by the four kinds of files.
//
// Each call opens a file, does its work and closes it again before it returns.
// Whole files are replaced through a temporary file beside the target, so a
// write that fails half way leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vaskel {

// "Cannot <action> file "<path>": <the system's reason for error number err>".
std::string FileErrorText(const char* action, const std::filesystem::path& file, int err);

// Reads at most maxBytes from the start of the file into bytes. Returns false
// (with the system's error number in *err when given) when the file cannot be
// opened or read; a folder counts as a file that cannot be read.
bool ReadFileStart(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& bytes,
                   int* err = nullptr);

// Replaces the whole file with the given bytes: writes them to a temporary file
// beside it and renames that over the file. Throws FileError naming the file and
// the system's reason when anything fails; the old file is then left untouched.
// An existing file that cannot be opened for writing (marked read-only) is
// refused the same way.
void ReplaceFile(const std::filesystem::path& file, const uint8_t* bytes, size_t size);

}  // namespace vaskel

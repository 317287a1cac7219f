// SPDX-License-Identifier: MIT
// Level map set files: "Level Maps/<name>.lms" beside the program.
//
// A map set file is a plain sequence of 468-byte level records with no header:
// level n is the record at byte (n - 1) * 468. The number of levels is the file
// size divided by 468; an incomplete last record is no level.
//
// Record layout (little-endian):
//   0   4    SolveCount, signed: 0 not tested, 1 tested OK, 2 or more solved
//   4   16   Reserved, kept as read, zeros in a record made from nothing
//   20  448  Grid, row by row: the tile of row r, column c at 20 + 28 r + c
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

constexpr size_t LevelRecordSize = 468;

// The most levels a map set file may hold: a larger file is no map set of
// ours and is refused before it is read.
constexpr size_t MaxMapSetLevels = 10000;
constexpr size_t MaxMapSetBytes = MaxMapSetLevels * LevelRecordSize;
using LevelRecordBytes = std::array<uint8_t, LevelRecordSize>;

LevelRecordBytes EncodeLevelRecord(const LevelRecord& level);
LevelRecord DecodeLevelRecord(const LevelRecordBytes& bytes);

// True when the name can stand as a file name of its own: not empty, not "."
// or "..", and without '/', '\\', ':' or control characters. Any other name
// is treated as a map set that does not exist.
bool IsPlainMapSetName(const std::string& name);

// The file of the map set: <folder>/Level Maps/<name>.lms. Does not look at the disk.
std::filesystem::path MapSetPath(const std::filesystem::path& folder, const std::string& name);

// The number of levels of the set. Throws FileError when the file cannot be
// opened (a missing set, a refused name, or anything that is not a regular
// file included); it never creates the file.
int32_t LevelCount(const std::filesystem::path& folder, const std::string& name);

// Reads level n (from 1) into level. Returns false, leaving level unchanged,
// when there is no such file or no whole record n.
bool LoadLevel(const std::filesystem::path& folder, const std::string& name, int32_t n,
               LevelRecord& level);

// Writes level as record n of the existing file: n from 1 to LevelCount
// replaces a level in place, LevelCount + 1 appends one. Returns false when
// the file cannot be written (it is never created here) or n is out of that
// range; the caller then shows CannotFindFileText(name, *reason). The set is
// written anew through a temporary file, so a failure leaves it byte for byte
// as it was, while the set's lock is held, so that no other copy's store is
// lost. When reason is given it receives the cause of a failure: an error
// number, NotRegularFileError, or ERANGE for a level number out of range.
bool SaveLevel(const std::filesystem::path& folder, const std::string& name, int32_t n,
               const LevelRecord& level, int* reason = nullptr);

// Adds one to the solve count of level n: under the set's lock the level is
// read again and written back one higher, so that the solves another copy
// of the game added meanwhile stay, and whatever else changed the set stays
// too. Throws FileError with CannotFindFileText(name, reason).
void AddSolve(const std::filesystem::path& folder, const std::string& name, int32_t n);

// The message shown when a level cannot be saved: "Cannot find file: <name>.lms";
// for a name that is no plain file name, RefusedMapSetNameText(name).
std::string CannotFindFileText(const std::string& name);
// The same with the reason after it: the system's text for error number err
// ("Cannot find file: W.lms: No space left on device"), or for ERANGE that
// the set has no such level.
std::string CannotFindFileText(const std::string& name, int err);

// The message for a map set name that cannot stand as a file name: it names
// the refused name, not a path that was never tried.
std::string RefusedMapSetNameText(const std::string& name);

// Creates a new, empty map set (a file of 0 bytes), and the "Level Maps"
// folder when it is missing. An existing set is never emptied. Throws
// FileError when the set exists already, the name is refused or the file
// cannot be created.
void CreateMapSet(const std::filesystem::path& folder, const std::string& name);

// Writes the whole map set anew from the levels, level 1 first. The new file
// replaces the old one only once every record is written, so a failure leaves
// the set as it was. Returns false on any failure.
bool RewriteMapSet(const std::filesystem::path& folder, const std::string& name,
                   const std::vector<LevelRecord>& levels);

}  // namespace vaskel

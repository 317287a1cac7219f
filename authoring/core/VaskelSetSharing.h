// SPDX-License-Identifier: MIT
// The map set as a whole: sharing a set with another player as one text file
// (export and import), renaming and removing a set of one's own, and putting
// levels into another set at a chosen place.
//
// Every file is written through the one safe writer while the set's lock is
// held, and every change is made to the set as it is on the disk at that
// moment, so that a second copy of the game on the same folder loses
// nothing: levels it added meanwhile stay, and an import never writes over
// a set that appeared under its name without being asked to.
//
// Each function returns an empty text when it did its work, else the message
// to show the designer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

// Writes the set as text (VaskelMapSetText) to the file, replacing it.
std::string ExportMapSet(const std::filesystem::path& folder, const std::string& name,
                         const std::filesystem::path& file);

// A set read from a shared text file.
struct SharedSet {
    std::string Name;  // as the file's first line gives it
    std::vector<LevelRecord> Levels;
    // One line per level that the designer would refuse to save, naming the
    // level and why ("Level 003: There must be ONE and ONLY ONE Vaskel
    // (2 found, at (column,row): (4,2) (10,7))"). A set with refusals is not
    // imported.
    std::vector<std::string> Refusals;
};

// Reads and checks a shared set's file. Returns the message when the file
// cannot be read or is no set's text; the refusals of single levels are in
// set.Refusals.
std::string ReadSharedSet(const std::filesystem::path& file, SharedSet& set);

// Whether a name may stand for a new or renamed set: a plain file name of at
// most ShortStringCapacity characters. Returns the reason when not.
std::string CheckMapSetName(const std::string& name);

enum class ImportOutcome { Imported, NameTaken, Failed };

// Stores the levels as the set of that name. A set that exists under the
// name (the case of a to z aside) is replaced only when replaceExisting is
// true; otherwise nothing is written and NameTaken comes back. A set with
// refusals is never stored. The message is in *message on failure.
ImportOutcome ImportSharedSet(const std::filesystem::path& folder, const std::string& name, const SharedSet& set,
                              bool replaceExisting, std::string* message);

// Gives the set a new name: the levels are stored under the new name, then
// the old file is removed. Refused when another set has the new name. The
// set's high score table and the games saved in it follow it to the new
// name; where they cannot, the set is renamed all the same and *leftBehind
// says what stayed under the old name. Returns why the set was not renamed,
// or an empty text.
std::string RenameMapSet(const std::filesystem::path& folder, const std::string& from, const std::string& to,
                         std::string* leftBehind = nullptr);

// Removes the set's file.
std::string DeleteMapSet(const std::filesystem::path& folder, const std::string& name);

// Inserts the levels into the set so that the first of them becomes level
// position (from 1; a position past the end appends them), as the set is on
// the disk now. The set must exist.
std::string InsertLevelsIntoSet(const std::filesystem::path& folder, const std::string& name, int32_t position,
                                const std::vector<LevelRecord>& levels);

}  // namespace vaskel

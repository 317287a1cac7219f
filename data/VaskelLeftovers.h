// SPDX-License-Identifier: MIT
// A save that is killed (kill -9, a power cut) between making its temporary
// file and renaming it over the stored file leaves the temporary file behind:
// the stored file's name with the writer's suffix, ".vaskel-new-" and six
// letters or digits ("Vaskel.lms.vaskel-new-a8Kq2Z"). Such leftovers of a
// large map set can fill a small disk, so the game removes them when it
// starts: only its own kind (the name of one of its stored files, .opt, .gam,
// .ten or .lms, with that suffix), only regular files, and only those older
// than a minute, so that a save another copy of the game is making right now
// is left alone. Earlier versions used a dot and six letters alone; a name
// like that may as well be the player's own ("Caves.lms.backup"), so those
// are never removed.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace vaskel {

// How old a leftover must be before it is removed.
constexpr std::chrono::seconds LeftoverAge{60};

// Whether the name is that of a temporary file of the game's writer: a stored
// file's name, then TemporarySuffix and six letters or digits.
bool IsLeftoverName(const std::string& name);

// Removes the leftovers older than LeftoverAge from the folder (not from the
// folders in it). Returns how many were removed; a folder that cannot be
// read removes nothing.
int RemoveLeftovers(const std::filesystem::path& folder);

// The same for every folder the game writes in: the game folder, its
// "High Scores" and "Level Maps", and the copy of the installed sets kept in
// "Level Maps/.installed".
int RemoveGameFolderLeftovers(const std::filesystem::path& gameFolder);

}  // namespace vaskel

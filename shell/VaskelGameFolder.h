// SPDX-License-Identifier: MIT
// Where the game keeps its files. A copy of the game the player may write in
// (the build folder, a portable copy) keeps everything beside the program.
// An installed game cannot write there: its settings live in the player's
// configuration folder, its high scores, saved games and map sets in his
// data folder, seeded on first start with the built-in map sets of the
// installed copy; the music is read from the installed copy.
#pragma once

#include <filesystem>
#include <string>

namespace vaskel {

struct GameFolders {
    // SavedGames.gam, High Scores/ and Level Maps/.
    std::filesystem::path Game;
    // The player's settings: Vaskel.opt and any other file of settings of
    // the game. Game for a copy beside the program; for an installed game
    // $XDG_CONFIG_HOME/vaskel (~/.config/vaskel), or Game when neither
    // XDG_CONFIG_HOME nor HOME is an absolute path.
    std::filesystem::path Config;
    // The game's own files as shipped: Level Maps/ and Music/.
    std::filesystem::path Installed;
    // Where the music is read from.
    std::filesystem::path Music;
    // True when Game is the player's data folder rather than the program's.
    bool InDataFolder = false;
    // Why there is no folder for the player's files (Game is then empty), or
    // empty. The game does not start without one: it would write its files
    // somewhere the player never chose.
    std::string Refused;
};

// The folders for a program in programFolder. xdgDataHome, home and
// xdgConfigHome are the values of XDG_DATA_HOME, HOME and XDG_CONFIG_HOME
// (empty when not set). Where the data folder is needed and neither
// XDG_DATA_HOME nor HOME is an absolute path, there is none: Game and Config
// stay empty and Refused says why.
GameFolders ChooseGameFolders(const std::filesystem::path& programFolder, const std::string& xdgDataHome,
                              const std::string& home, const std::string& xdgConfigHome = std::string());

// Moves the options file of an earlier version, kept in the data folder
// (game), into the settings folder (config), once: when config holds no
// options file yet, the old one is copied there through the safe writer and
// then removed; when config holds one already, an old file of the same bytes
// (left by a move cut short) is removed and any other left alone. Done under
// the options file's lock, so that two copies starting at once move it once.
// A failed copy leaves the old file where it was, to be moved next time.
// Throws FileError naming the file and the reason.
void MoveOptionsToConfigFolder(const std::filesystem::path& game, const std::filesystem::path& config);

// True when files can be created in the folder.
bool IsWritableFolder(const std::filesystem::path& folder);

// Brings the player's map sets up to date with the installed built-in ones:
// a set the player does not have yet is copied; a set seeded by an earlier
// version is replaced by the installed one only when the player has not
// changed its levels, keeping the solve counts he earned on levels that stay
// the same. A copy of each installed set as it was seeded is kept in
// gameMaps/.installed to tell the two apart. Every copy goes through the
// game's one safe writer (a private temporary file, never through a link).
// Throws FileError naming the file and the reason when a copy cannot be
// written; the player's files are then as they were. A set larger than
// MaxMapSetLevels levels is not read but left alone, and named in a
// FileError once the other sets are seeded.
void SeedBuiltInMapSets(const std::filesystem::path& installedMaps, const std::filesystem::path& gameMaps);

// The music folder of this run, set once at start from GameFolders::Music.
void SetMusicFolder(const std::filesystem::path& folder);
// The folder the music is read from: the one set, else gameFolder/Music.
std::filesystem::path MusicFolder(const std::filesystem::path& gameFolder);

// The whole start-up step: removes the leftovers of killed saves
// (RemoveGameFolderLeftovers), creates the data and settings folders where
// needed, seeds the data folder and moves an old options file into the
// settings folder.
// Returns an empty text, or what went wrong, for a message to the player.
// For folders that were refused it touches nothing and returns Refused.
std::string PrepareGameFolder(const GameFolders& folders);

}  // namespace vaskel

// Where the game keeps its files. A copy of the game the player may write in
// (the build folder, a portable copy) keeps everything beside the program.
// An installed game cannot write there: its settings, high scores, saved
// games and map sets live in the player's data folder, seeded on first start
// with the built-in map sets of the installed copy; the music is read from
// the installed copy.
#pragma once

#include <filesystem>
#include <string>

namespace vaskel {

struct GameFolders {
    // Vaskel.opt, SavedGames.gam, High Scores/ and Level Maps/.
    std::filesystem::path Game;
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

// The folders for a program in programFolder. xdgDataHome and home are the
// values of XDG_DATA_HOME and HOME (empty when not set). Where the data
// folder is needed and neither XDG_DATA_HOME nor HOME is an absolute path,
// there is none: Game stays empty and Refused says why.
GameFolders ChooseGameFolders(const std::filesystem::path& programFolder, const std::string& xdgDataHome,
                              const std::string& home);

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
// (RemoveGameFolderLeftovers), creates the data folder where needed and seeds it.
// Returns an empty text, or what went wrong, for a message to the player.
// For folders that were refused it touches nothing and returns Refused.
std::string PrepareGameFolder(const GameFolders& folders);

}  // namespace vaskel

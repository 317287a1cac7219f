// SPDX-License-Identifier: MIT
// Where the game keeps its files, chosen once at start: beside the program
// for a copy the player may write in, else in his data folder, which is
// seeded from the installed copy and brought up to date with later versions
// of its built-in map sets without losing the solve counts he earned.
#include "shell/VaskelGameFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "data/VaskelFileIO.h"
#include "data/VaskelLeftovers.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelOptions.h"
#include "data/VaskelStoreLock.h"

namespace vaskel {

namespace fs = std::filesystem;

namespace {

constexpr size_t RecordSize = LevelRecordSize;  // one level of a map set
constexpr size_t GridStart = 20;  // the tiles follow the solve count and reserved bytes

using Bytes = std::vector<uint8_t>;

enum class Read { Whole, Missing, TooLarge };

// Reads a map set whole, if it is a regular file of at most MaxMapSetBytes;
// a larger one is not read past the limit.
Read ReadWhole(const fs::path& file, Bytes& bytes) {
    if (!ReadFileStart(file, MaxMapSetBytes + 1, bytes)) {
        return Read::Missing;
    }
    return bytes.size() > MaxMapSetBytes ? Read::TooLarge : Read::Whole;
}

// The game's one safe writer: a private temporary file beside the target,
// flushed to the disk and renamed over it, never written through a link.
// Throws FileError naming the file and the reason.
void WriteWhole(const fs::path& file, const Bytes& bytes) { ReplaceFile(file, bytes.data(), bytes.size()); }

std::string TooLargeText(const fs::path& file) {
    return "Map set " + file.string() + " is larger than " + std::to_string(MaxMapSetLevels) +
           " levels and was left alone";
}

// Two map sets hold the same levels when their tiles agree record for
// record; solve counts and reserved bytes do not count.
bool SameLevels(const Bytes& a, const Bytes& b) {
    if (a.size() != b.size() || a.size() % RecordSize != 0) {
        return false;
    }
    for (size_t at = 0; at < a.size(); at += RecordSize) {
        if (!std::equal(a.begin() + at + GridStart, a.begin() + at + RecordSize, b.begin() + at + GridStart)) {
            return false;
        }
    }
    return true;
}

// The new version's levels with the solve counts of the player's copy
// wherever a level kept its place and its tiles.
Bytes WithEarnedCounts(const Bytes& installed, const Bytes& player) {
    Bytes merged = installed;
    for (size_t at = 0; at + RecordSize <= merged.size() && at + RecordSize <= player.size(); at += RecordSize) {
        if (std::equal(merged.begin() + at + GridStart, merged.begin() + at + RecordSize,
                       player.begin() + at + GridStart)) {
            std::copy(player.begin() + at, player.begin() + at + 4, merged.begin() + at);
        }
    }
    return merged;
}

fs::path musicFolder;

// Why neither variable gives the player's data folder, in his words.
std::string NoDataFolderText(const std::string& xdgDataHome, const std::string& home) {
    const std::string homeText = home.empty() ? "HOME is not set" : "HOME is \"" + home + "\", not an absolute path";
    const std::string xdgText = xdgDataHome.empty()                   ? "XDG_DATA_HOME is not set"
                                : !fs::path(xdgDataHome).is_absolute() ? "XDG_DATA_HOME is \"" + xdgDataHome +
                                                                             "\", not an absolute path"
                                                                       : "XDG_DATA_HOME is the installed game's folder";
    return "The game has no folder for its settings, high scores, saved games and map sets: " + homeText +
           " and " + xdgText + ". Set HOME to your home folder and start the game again.";
}

}  // namespace

void SetMusicFolder(const fs::path& folder) { musicFolder = folder; }

fs::path MusicFolder(const fs::path& gameFolder) {
    return musicFolder.empty() ? gameFolder / "Music" : musicFolder;
}

bool IsWritableFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && access(folder.c_str(), W_OK | X_OK) == 0;
}

GameFolders ChooseGameFolders(const fs::path& programFolder, const std::string& xdgDataHome,
                              const std::string& home, const std::string& xdgConfigHome) {
    GameFolders folders;
    std::error_code ec;
    // A copy with its files beside the program (the build folder, a portable
    // copy); otherwise an installed layout as Debian lays out its games: the
    // program in games/ (or bin/ under a home folder's ~/.local) and its
    // files in share/games/vaskel/, never the player's share/vaskel/.
    if (fs::is_directory(programFolder / "Level Maps", ec)) {
        folders.Installed = programFolder;
    } else {
        folders.Installed = (programFolder / ".." / "share" / "games" / "vaskel").lexically_normal();
    }
    folders.Music = folders.Installed / "Music";
    if (folders.Installed == programFolder && IsWritableFolder(programFolder)) {
        folders.Game = programFolder;
        folders.Config = programFolder;
        return folders;
    }
    folders.InDataFolder = true;
    // XDG_DATA_HOME counts only as an absolute path, and not when it would
    // put the player's files among the installed ones (an XDG_DATA_HOME of
    // <prefix>/share/games): a later install would write over them.
    const fs::path xdgGame = (fs::path(xdgDataHome) / "vaskel").lexically_normal();
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute() &&
        xdgGame != folders.Installed.lexically_normal()) {
        folders.Game = xdgGame;
    } else if (!home.empty() && fs::path(home).is_absolute()) {
        folders.Game = fs::path(home) / ".local" / "share" / "vaskel";
    } else {
        // An empty or relative HOME would put the files wherever the game
        // happened to be started (or, for a system account, in a folder of
        // the system): better no game than files nobody finds again.
        folders.Refused = NoDataFolderText(xdgDataHome, home);
        return folders;
    }
    // The settings by the same rules, in the configuration folder; with no
    // usable one they stay with the rest of the player's files.
    const fs::path xdgConfig = (fs::path(xdgConfigHome) / "vaskel").lexically_normal();
    if (!xdgConfigHome.empty() && fs::path(xdgConfigHome).is_absolute() &&
        xdgConfig != folders.Installed.lexically_normal()) {
        folders.Config = xdgConfig;
    } else if (!home.empty() && fs::path(home).is_absolute()) {
        folders.Config = fs::path(home) / ".config" / "vaskel";
    } else {
        folders.Config = folders.Game;
    }
    return folders;
}

void MoveOptionsToConfigFolder(const fs::path& game, const fs::path& config) {
    const fs::path old = OptionsPath(game);
    const fs::path moved = OptionsPath(config);
    if (old.lexically_normal() == moved.lexically_normal()) {
        return;
    }
    // Far more than the one record the game writes: what an options file of
    // any kind may hold; a larger "options file" is no file of ours to move.
    constexpr size_t MaxMovedBytes = 64 * 1024;
    StoreLock lock(moved);
    Bytes oldBytes;
    if (!ReadFileStart(old, MaxMovedBytes + 1, oldBytes) || oldBytes.size() > MaxMovedBytes) {
        return;
    }
    Bytes movedBytes;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(moved, ec))) {
        // Moved already: the old file stays only as the leftover of a move
        // cut short between the copy and the removal.
        if (ReadFileStart(moved, MaxMovedBytes + 1, movedBytes) && movedBytes == oldBytes) {
            fs::remove(old, ec);
        }
        return;
    }
    WriteWhole(moved, oldBytes);
    // Once the program is ending on a signal nothing is stored (the writer
    // returns as if it had written): the old file then stays.
    if (!StoresAreHeld()) {
        fs::remove(old, ec);
    }
}

void SeedBuiltInMapSets(const fs::path& installedMaps, const fs::path& gameMaps) {
    std::error_code ec;
    if (!fs::is_directory(installedMaps, ec)) {
        return;
    }
    const fs::path record = gameMaps / ".installed";
    fs::create_directories(record, ec);
    if (ec) {
        throw FileError("Cannot create folder: " + record.string() + ": " + ec.message());
    }
    // A set too large to be ours is left alone and named at the end; the
    // others are seeded all the same.
    std::string problem;
    for (const fs::directory_entry& entry : fs::directory_iterator(installedMaps, ec)) {
        const fs::path name = entry.path().filename();
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".lms") {
            continue;
        }
        Bytes installed;
        const fs::path mine = gameMaps / name;
        const fs::path seeded = record / name;
        Bytes player;
        Bytes lastSeeded;
        const Read installedRead = ReadWhole(entry.path(), installed);
        const Read playerRead = ReadWhole(mine, player);
        const Read seededRead = ReadWhole(seeded, lastSeeded);
        const fs::path* tooLarge = installedRead == Read::TooLarge ? &entry.path()
                                   : playerRead == Read::TooLarge  ? &mine
                                   : seededRead == Read::TooLarge  ? &seeded
                                                                   : nullptr;
        if (tooLarge != nullptr) {
            problem = TooLargeText(*tooLarge);
            continue;
        }
        if (installedRead != Read::Whole) {
            continue;
        }
        const bool havePlayer = playerRead == Read::Whole;
        const bool haveSeeded = seededRead == Read::Whole;
        if (!havePlayer) {
            WriteWhole(mine, installed);
            WriteWhole(seeded, installed);
            continue;
        }
        if (!haveSeeded) {
            // A set of that name was there before any seeding: the player's own.
            continue;
        }
        if (installed == lastSeeded || !SameLevels(player, lastSeeded)) {
            continue;  // nothing new, or the player changed the levels
        }
        WriteWhole(mine, WithEarnedCounts(installed, player));
        WriteWhole(seeded, installed);
    }
    if (!problem.empty()) {
        throw FileError(problem);
    }
}

std::string PrepareGameFolder(const GameFolders& folders) {
    if (!folders.Refused.empty() || folders.Game.empty()) {
        return folders.Refused;
    }
    // What saves killed half way left behind, before anything is written.
    RemoveGameFolderLeftovers(folders.Game);
    if (!folders.InDataFolder) {
        return std::string();
    }
    std::error_code ec;
    fs::create_directories(folders.Game / "Level Maps", ec);
    if (!ec && access(folders.Game.c_str(), W_OK | X_OK) != 0) {
        ec = std::error_code(errno != 0 ? errno : EACCES, std::generic_category());
    }
    if (ec) {
        // The folder's name, why the system refused it, and what that costs.
        return "Cannot create the game folder " + folders.Game.string() + " (" + ec.message() +
               "): settings, high scores and saved games will not be kept.";
    }
    if (!folders.Config.empty() && folders.Config != folders.Game) {
        fs::create_directories(folders.Config, ec);
        if (!ec && access(folders.Config.c_str(), W_OK | X_OK) != 0) {
            ec = std::error_code(errno != 0 ? errno : EACCES, std::generic_category());
        }
        if (ec) {
            return "Cannot create the settings folder " + folders.Config.string() + " (" + ec.message() +
                   "): the settings will not be kept.";
        }
    }
    std::string problem;
    try {
        SeedBuiltInMapSets(folders.Installed / "Level Maps", folders.Game / "Level Maps");
    } catch (const std::exception& error) {
        problem = error.what();
    }
    // The settings of an earlier version, kept in the data folder, move to
    // the settings folder, whatever became of the map sets.
    if (!folders.Config.empty()) {
        try {
            MoveOptionsToConfigFolder(folders.Game, folders.Config);
        } catch (const std::exception& error) {
            problem += (problem.empty() ? "" : "\n") + std::string(error.what());
        }
    }
    return problem;
}

}  // namespace vaskel

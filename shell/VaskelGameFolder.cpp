// Where the game keeps its files, chosen once at start: beside the program
// for a copy the player may write in, else in his data folder, which is
// seeded from the installed copy and brought up to date with later versions
// of its built-in map sets without losing the solve counts he earned.
#include "shell/VaskelGameFolder.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace vaskel {

namespace fs = std::filesystem;

namespace {

constexpr size_t RecordSize = 468;  // one level of a map set
constexpr size_t GridStart = 20;    // the tiles follow the solve count and reserved bytes

using Bytes = std::vector<uint8_t>;

bool ReadWhole(const fs::path& file, Bytes& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes the bytes beside the target and renames them over it, so that the
// target is either the old file or the new one, never a part of either.
void WriteWhole(const fs::path& file, const Bytes& bytes) {
    const fs::path temporary = file.parent_path() / (file.filename().string() + ".new");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw std::runtime_error("Cannot write file: " + file.string());
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw std::runtime_error("Cannot write file: " + file.string());
    }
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
                              const std::string& home) {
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
    } else if (!home.empty()) {
        folders.Game = fs::path(home) / ".local" / "share" / "vaskel";
    } else {
        folders.Game = fs::path("/nonexistent/vaskel");
    }
    return folders;
}

void SeedBuiltInMapSets(const fs::path& installedMaps, const fs::path& gameMaps) {
    std::error_code ec;
    if (!fs::is_directory(installedMaps, ec)) {
        return;
    }
    const fs::path record = gameMaps / ".installed";
    fs::create_directories(record, ec);
    if (ec) {
        throw std::runtime_error("Cannot create folder: " + record.string());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(installedMaps, ec)) {
        const fs::path name = entry.path().filename();
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".lms") {
            continue;
        }
        Bytes installed;
        if (!ReadWhole(entry.path(), installed)) {
            continue;
        }
        const fs::path mine = gameMaps / name;
        const fs::path seeded = record / name;
        Bytes player;
        Bytes lastSeeded;
        const bool havePlayer = ReadWhole(mine, player);
        const bool haveSeeded = ReadWhole(seeded, lastSeeded);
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
}

std::string PrepareGameFolder(const GameFolders& folders) {
    if (!folders.InDataFolder) {
        return std::string();
    }
    std::error_code ec;
    fs::create_directories(folders.Game / "Level Maps", ec);
    if (ec || !IsWritableFolder(folders.Game)) {
        return "Cannot create the game folder " + folders.Game.string() +
               ": settings, high scores and saved games will not be kept.";
    }
    try {
        SeedBuiltInMapSets(folders.Installed / "Level Maps", folders.Game / "Level Maps");
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::string();
}

}  // namespace vaskel

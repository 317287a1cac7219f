// SPDX-License-Identifier: MIT
// The order of the songs: the music folder listed and shuffled once, the next
// song chosen, and the pause between songs. It only tells a MusicPlayer what
// to play; the player and the synthesizer live in VaskelSynthesizer.cpp.

#include "shell/VaskelSound.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

namespace vaskel {

// ---------------------------------------------------------------------------
// Music order

MusicBox::MusicBox(MusicPlayer& player_, std::function<void()> startPause_)
    : player(player_), startPause(std::move(startPause_)) {}

static std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

static bool IsMidiName(const std::filesystem::path& file) {
    return LowerCase(file.extension().string()) == ".mid";
}

MusicFolderScan ScanMusicFolder(const std::filesystem::path& musicFolder) {
    MusicFolderScan scan;
    scan.Folder = musicFolder;
    std::vector<std::string>& names = scan.Names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(musicFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec) && IsMidiName(it->path())) {
            if (names.size() == MusicBox::MaxSongs) {
                // More songs than the game plays in a year: a folder of
                // something else, refused before it holds up the game.
                names.clear();
                scan.Refused = "The music folder \"" + musicFolder.string() + "\" holds more than " +
                               std::to_string(MusicBox::MaxSongs) + " songs and is not played";
                return scan;
            }
            names.push_back(it->path().filename().string());
        }
    }
    // Alphabetical order, capitals or not, as a file list shows the folder;
    // each name is lowered once, not at each comparison.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        keyed.emplace_back(LowerCase(name), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < keyed.size(); ++i) {
        names[i] = std::move(keyed[i].second);
    }
    return scan;
}

std::string MusicBox::LoadMusicList(const std::filesystem::path& musicFolder, std::mt19937& random) {
    return TakeMusicList(ScanMusicFolder(musicFolder), random);
}

std::string MusicBox::TakeMusicList(MusicFolderScan scan, std::mt19937& random) {
    SetMusicList(scan.Folder, std::move(scan.Names), random);
    return scan.Refused;
}

void MusicBox::SetMusicList(const std::filesystem::path& musicFolder, std::vector<std::string> names,
                            std::mt19937& random) {
    folder = musicFolder;
    musicList = std::move(names);
    ShuffleMusicList(random);
    songIndex = 0;
    SelectNextSong();
}

void MusicBox::ShuffleMusicList(std::mt19937& random) {
    const uint32_t n = static_cast<uint32_t>(musicList.size());
    if (n < 3) {
        return;
    }
    // Each place from the last down takes a song from the places up to it:
    // one number drawn per song.
    for (uint32_t i = n - 1; i > 0; --i) {
        const uint32_t j = static_cast<uint32_t>(random()) % (i + 1);
        std::swap(musicList[i], musicList[j]);
    }
}

void MusicBox::SelectNextSong() {
    if (musicList.empty()) {
        fileName.clear();
        return;
    }
    fileName = folder / musicList[songIndex];
    ++songIndex;
    if (songIndex >= static_cast<int>(musicList.size())) {
        songIndex = 0;
    }
    player.Open(fileName);
}

void MusicBox::PlaySelected() {
    if (!fileName.empty()) {
        player.Play();
    }
}

void MusicBox::StartMusic() {
    if (player.IsPlaying()) {
        return;
    }
    SelectNextSong();
    PlaySelected();
}

void MusicBox::StopMusic() {
    if (player.IsPlaying()) {
        player.Stop();
    }
}

void MusicBox::PlayerFinished(bool successful) {
    if (successful && !player.IsPlaying() && startPause) {
        startPause();
    }
}

void MusicBox::PauseTimerFired() {
    SelectNextSong();
    PlaySelected();
}

std::string MusicBox::NextSongName() const {
    if (songIndex < 0 || songIndex >= static_cast<int>(musicList.size())) {
        return std::string();
    }
    return musicList[songIndex];
}

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// A saved games file of any bytes: the list reads, writes back in order,
// and reads again the same.
#include "data/VaskelSavedGames.h"
#include "session/VaskelGameFlow.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vaskel;

namespace {

bool SameGames(const SavedGameList& a, const SavedGameList& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // Games are compared by position, so the same games in another order count as different.
        if (a[i].SaveName != b[i].SaveName || a[i].MapSetName != b[i].MapSetName || a[i].Score != b[i].Score ||
            a[i].LevelOffset != b[i].LevelOffset || a[i].LevelNumber != b[i].LevelNumber || a[i].Lives != b[i].Lives) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200 * SavedGameRecordSize) {
        return 0;
    }
    const std::filesystem::path& folder = fuzz::Folder();
    fuzz::WriteFile(SavedGamesPath(folder), data, size);
    SavedGameList list;
    LoadSavedGames(folder, list);
    // The division drops a partial record at the end: two whole records and a few stray bytes must
    // load as two games.
    fuzz::Check(list.size() == size / SavedGameRecordSize, "whole records");
    for (size_t i = 0; i < list.size(); ++i) {
        fuzz::Check(list[i].SaveName.size() <= ShortStringCapacity && list[i].MapSetName.size() <= ShortStringCapacity,
                    "names");
        if (i > 0) {
            // Zero passes, so two games whose names compare equal may stand side by side.
            fuzz::Check(CompareNamesNoCase(list[i - 1].SaveName, list[i].SaveName) <= 0, "sorted");
        }
        const SavedGameRecord& game = list[i];
        fuzz::Check(IsResumable(game) == (game.Lives >= 1 && game.LevelNumber >= 1 && game.Score >= 0), "resumable");
    }

    WriteSavedGames(folder, list);
    // Any partial record at the end of the input must be gone from the file after the write.
    fuzz::Check(fuzz::ReadFile(SavedGamesPath(folder)).size() == list.size() * SavedGameRecordSize, "file size");
    SavedGameList again;
    LoadSavedGames(folder, again);
    // Because SameGames goes by position, games with equal names must also keep their order
    // through the write and the second load.
    fuzz::Check(SameGames(list, again), "saved games read again");
    return 0;
}

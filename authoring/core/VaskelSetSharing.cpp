// SPDX-License-Identifier: MIT
// Sharing, renaming and removing whole map sets, and putting levels into
// another set; each under the set's lock, through the safe writer.
#include "authoring/core/VaskelSetSharing.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "authoring/core/VaskelLevelPages.h"
#include "authoring/core/VaskelMapSetList.h"
#include "authoring/core/VaskelValidate.h"
#include "data/VaskelFileIO.h"
#include "data/VaskelHighScores.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelMapSetText.h"
#include "data/VaskelSavedGames.h"
#include "data/VaskelStoreLock.h"

namespace vaskel {

namespace {

// The number counts from 1 and is padded to three digits: index 2 gives "Level 003". From index
// 999 on it simply grows, as in "Level 1000".
std::string LevelName(size_t index) {
    std::string digits = std::to_string(index + 1);
    while (digits.size() < 3) {
        digits.insert(digits.begin(), '0');
    }
    return "Level " + digits;
}

// Why the designer would refuse to save the level, in one line; empty when
// it would save it.
std::string RefusalOf(const LevelRecord& level) {
    const LevelTileCounts counts = CountLevelTiles(level.Grid);
    if (LevelCountsValid(counts)) {
        return std::string();
    }
    std::string reason;
    const std::vector<std::string> lines = ValidationReportLines(counts);
    const std::string error = "ERROR: ";
    // Only lines that begin with "ERROR: " are taken. Warnings do not block a save, and the
    // closing line of the report begins with "ERRORS", so the colon in the prefix keeps it out as
    // well.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(0, error.size(), error) != 0) {
            continue;
        }
        if (!reason.empty()) {
            reason += "; ";
        }
        std::string text = lines[i].substr(error.size());
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        reason += text;
        // A line that starts with three blanks lists the cells of the error just before it and
        // goes into brackets without those blanks. The separator line of the report holds one
        // blank only and does not match.
        if (i + 1 < lines.size() && lines[i + 1].compare(0, 3, "   ") == 0) {
            reason += " (" + lines[i + 1].substr(3) + ")";
        }
    }
    return reason;
}

// The path is asked for exactly this spelling first. The list then finds a set whose name differs
// only in letter case, which a folder that tells case apart would not show under this path.
bool SetExists(const std::filesystem::path& folder, const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(MapSetPath(folder, name), ec) ||
           FindMapSetName(ListMapSetNames(folder), name) >= 0;
}

// The set's levels as they are on the disk, or the message why they cannot be read.
std::string ReadSet(const std::filesystem::path& folder, const std::string& name, std::vector<LevelRecord>& levels) {
    int err = 0;
    std::vector<uint8_t> bytes;
    if (!ReadFileStart(MapSetPath(folder, name), 0, bytes, &err)) {
        return FileErrorText("read", MapSetPath(folder, name), err);
    }
    std::string refused;
    levels = LoadAllLevels(folder, name, &refused);
    return refused;
}

}  // namespace

// The whole text is formatted in memory before the target file is touched, so a set that cannot be
// read or formatted leaves an earlier export as it was.
std::string ExportMapSet(const std::filesystem::path& folder, const std::string& name,
                         const std::filesystem::path& file) {
    if (!IsPlainMapSetName(name)) {
        return RefusedMapSetNameText(name);
    }
    std::vector<LevelRecord> levels;
    const std::string unread = ReadSet(folder, name, levels);
    if (!unread.empty()) {
        return unread;
    }
    std::string text;
    std::string why;
    if (!FormatMapSetText(name, levels, text, &why)) {
        return "The level map set \"" + name + "\" was not exported: " + why;
    }
    const int err = TryReplaceFile(file, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (err != 0) {
        return FileErrorText("write", file, err);
    }
    return std::string();
}

std::string ReadSharedSet(const std::filesystem::path& file, SharedSet& set) {
    std::vector<uint8_t> bytes;
    int err = 0;
    // One byte above the limit is asked for, so that a file that is too long arrives as a text
    // over MaxMapSetTextBytes and not as one cut to a permitted length.
    if (!ReadFileStart(file, MaxMapSetTextBytes + 1, bytes, &err)) {
        return FileErrorText("read", file, err);
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Parsing goes into a local set, and the caller's set is assigned only at the end. After a
    // returned message it still holds what it held before.
    SharedSet read;
    std::string why;
    if (!ParseMapSetText(text, read.Name, read.Levels, &why)) {
        return "Cannot import \"" + file.filename().string() + "\": " + why;
    }
    // A level that breaks the designer's rules does not make the read fail: the function still
    // returns an empty text, so callers have to look at Refusals too.
    for (size_t i = 0; i < read.Levels.size(); ++i) {
        const std::string refusal = RefusalOf(read.Levels[i]);
        if (!refusal.empty()) {
            read.Refusals.push_back(LevelName(i) + ": " + refusal);
        }
    }
    set = std::move(read);
    return std::string();
}

std::string CheckMapSetName(const std::string& name) {
    if (!IsPlainMapSetName(name)) {
        return RefusedMapSetNameText(name);
    }
    if (name.size() > ShortStringCapacity) {
        return "The name \"" + name + "\" is longer than " + std::to_string(ShortStringCapacity) +
               " characters, more than the game keeps of a set's name";
    }
    return std::string();
}

ImportOutcome ImportSharedSet(const std::filesystem::path& folder, const std::string& name, const SharedSet& set,
                              bool replaceExisting, std::string* message) {
    const auto fail = [message](const std::string& why) {
        if (message) {
            *message = why;
        }
        return ImportOutcome::Failed;
    };
    std::string why = CheckMapSetName(name);
    if (!why.empty()) {
        return fail(why);
    }
    if (!set.Refusals.empty()) {
        return fail("The level map set was not imported: " + set.Refusals.front());
    }
    std::error_code ec;
    // Only the last folder is created, so the program folder itself must exist. A "Level Maps"
    // folder that is there already is no error for create_directory.
    std::filesystem::create_directory(folder / "Level Maps", ec);
    int lockError = 0;
    const StoreLock lock(MapSetPath(folder, name), &lockError);
    if (lockError != 0) {
        return fail(FileErrorText("write", MapSetPath(folder, name), lockError));
    }
    // The lock is taken before this check and held to the end of the function, so no other holder
    // of it can store a set under the name between the check and the write.
    if (!replaceExisting && SetExists(folder, name)) {
        if (message) {
            *message = "A level map set called \"" + name + "\" exists already";
        }
        return ImportOutcome::NameTaken;
    }
    // A set of another letter case is the same set: it is replaced, not doubled.
    std::string stored = name;
    // With "Castle" in the list and "castle" asked for, stored becomes "Castle" and the write goes
    // to the existing file. Otherwise a folder that tells case apart would end up with both.
    const std::vector<std::string> names = ListMapSetNames(folder);
    const int found = FindMapSetName(names, name);
    if (found >= 0) {
        stored = names[static_cast<size_t>(found)];
    }
    why = WriteAllLevels(folder, stored, set.Levels);
    if (!why.empty()) {
        return fail(why);
    }
    return ImportOutcome::Imported;
}

namespace {

// What belongs to a set by its name follows it to the new one: its high
// score table (unless the new name has a table already, which is then left
// as it is and the old one kept) and the saved games played in it.
std::string CarryOverToRenamedSet(const std::filesystem::path& folder, const std::string& from,
                                  const std::string& to) {
    std::string trouble;
    const std::filesystem::path oldTable = HighScoresPath(folder, from);
    const std::filesystem::path newTable = HighScoresPath(folder, to);
    std::error_code ec;
    if (std::filesystem::is_regular_file(oldTable, ec)) {
        // A link cannot replace a table another copy made meanwhile.
        std::filesystem::create_hard_link(oldTable, newTable, ec);
        // After the link both names lead to the same file, so removing the old name loses no
        // scores. Linking fails with file_exists when the new name is taken, where a rename could
        // overwrite that table.
        if (!ec) {
            std::filesystem::remove(oldTable, ec);
        } else if (ec != std::errc::file_exists) {
            trouble = "The high scores of \"" + from + "\" could not follow the set: " + ec.message();
        }
    }
    // By now the levels are stored under the new name, so a FileError here becomes part of the
    // returned text and does not undo the rename.
    try {
        RenameMapSetOfSavedGames(folder, from, to);
    } catch (const FileError& error) {
        trouble += (trouble.empty() ? "" : "; ") + std::string("The saved games of \"") + from +
                   "\" could not follow the set: " + error.what();
    }
    return trouble;
}

}  // namespace

std::string RenameMapSet(const std::filesystem::path& folder, const std::string& from, const std::string& to,
                         std::string* leftBehind) {
    std::string why = CheckMapSetName(to);
    if (!why.empty()) {
        return why;
    }
    if (!IsPlainMapSetName(from)) {
        return RefusedMapSetNameText(from);
    }
    if (from == to) {
        return std::string();
    }
    int lockError = 0;
    const StoreLock lock(MapSetPath(folder, from), &lockError);
    if (lockError != 0) {
        return FileErrorText("write", MapSetPath(folder, to), lockError);
    }
    // When only the letter case changes, as from "castle" to "Castle", SetExists would find the
    // very set being renamed, so the check is left out.
    if (!SameMapSetName(from, to) && SetExists(folder, to)) {
        return "A level map set called \"" + to + "\" exists already";
    }
    std::vector<LevelRecord> levels;
    why = ReadSet(folder, from, levels);
    if (!why.empty()) {
        return why;
    }
    // The levels are stored under the new name before the old file goes, so
    // a failure on the way leaves at least one whole copy of the set.
    why = WriteAllLevels(folder, to, levels);
    if (!why.empty()) {
        return why;
    }
    std::error_code ec;
    // Here the file just written and the old file are one, and the removal below would delete the
    // only copy of the levels.
    if (std::filesystem::equivalent(MapSetPath(folder, from), MapSetPath(folder, to), ec)) {
        return std::string();  // a folder that ignores the case has one file for both
    }
    // remove returns false without an error when the file is gone already, which counts as done.
    // On a real error both files stay, and the scores and saved games are not moved.
    if (!std::filesystem::remove(MapSetPath(folder, from), ec) && ec) {
        return "The set is stored as \"" + to + "\" now, but \"" + from + "\" could not be removed: " + ec.message();
    }
    const std::string trouble = CarryOverToRenamedSet(folder, from, to);
    if (leftBehind) {
        *leftBehind = trouble;
    }
    return std::string();
}

std::string DeleteMapSet(const std::filesystem::path& folder, const std::string& name) {
    if (!IsPlainMapSetName(name)) {
        return RefusedMapSetNameText(name);
    }
    int lockError = 0;
    const StoreLock lock(MapSetPath(folder, name), &lockError);
    if (lockError != 0) {
        return FileErrorText("remove", MapSetPath(folder, name), lockError);
    }
    std::error_code ec;
    // A missing file comes back as false with no error code. ENOENT then fills the gap, so that
    // deleting a set that is not there is reported.
    if (!std::filesystem::remove(MapSetPath(folder, name), ec)) {
        return FileErrorText("remove", MapSetPath(folder, name), ec ? ec.value() : ENOENT);
    }
    return std::string();
}

std::string InsertLevelsIntoSet(const std::filesystem::path& folder, const std::string& name, int32_t position,
                                const std::vector<LevelRecord>& levels) {
    if (!IsPlainMapSetName(name)) {
        return RefusedMapSetNameText(name);
    }
    int lockError = 0;
    const StoreLock lock(MapSetPath(folder, name), &lockError);
    if (lockError != 0) {
        return FileErrorText("write", MapSetPath(folder, name), lockError);
    }
    std::vector<LevelRecord> now;
    const std::string why = ReadSet(folder, name, now);
    if (!why.empty()) {
        return why;
    }
    if (now.size() + levels.size() > MaxMapSetLevels) {
        return "The level map set \"" + name + "\" cannot hold more than " + std::to_string(MaxMapSetLevels) +
               " levels";
    }
    // position is widened to 64 bits before 1 is subtracted, so the smallest int32_t does not
    // overflow. With 10 levels, position 3 gives index 2 and the old third level moves behind the
    // inserted ones; 0 or less gives index 0, and 50 gives 10, the end.
    const size_t at = std::clamp<int64_t>(static_cast<int64_t>(position) - 1, 0, static_cast<int64_t>(now.size()));
    now.insert(now.begin() + static_cast<std::ptrdiff_t>(at), levels.begin(), levels.end());
    return WriteAllLevels(folder, name, now);
}

}  // namespace vaskel

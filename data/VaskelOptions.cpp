// SPDX-License-Identifier: MIT
#include "data/VaskelOptions.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/VaskelBytes.h"
#include "data/VaskelFileIO.h"
#include "data/VaskelNewGameKey.h"
#include "data/VaskelStoreLock.h"
#include "engine/VaskelKeys.h"

namespace vaskel {

namespace {

// Keeps the player's options in a fixed-size record on disk and lets several running copies of the
// game share that file. Encode and Decode translate between the struct and the bytes. LoadOptions
// notes in KnownOptions what the file held, and SaveOptions compares against that note to write
// just the fields this copy changed. The new-game key lives in its own file and is read after the
// command bindings, because it is checked against them.
constexpr size_t MusicOnOffset = 0;
constexpr size_t SoundOnOffset = 1;
constexpr size_t Reserved2Offset = 2;
constexpr size_t GameSpeedOffset = 4;
constexpr size_t FullScreenOffset = 8;
constexpr size_t Reserved9Offset = 9;
constexpr size_t KeysOffset = 10;
constexpr size_t KeyBindingSize = 4;
constexpr size_t Reserved74Offset = 74;

}  // namespace

OptionsRecordBytes EncodeOptionsRecord(const OptionsRecord& options) {
    OptionsRecordBytes bytes{};
    PutBool(&bytes[MusicOnOffset], options.MusicOn);
    PutBool(&bytes[SoundOnOffset], options.SoundOn);
    bytes[Reserved2Offset] = options.Reserved2[0];
    bytes[Reserved2Offset + 1] = options.Reserved2[1];
    PutInt32(&bytes[GameSpeedOffset], options.GameSpeed);
    PutBool(&bytes[FullScreenOffset], options.FullScreen);
    bytes[Reserved9Offset] = options.Reserved9;
    for (int n = 0; n < GameCommandCount; ++n) {
        // Four bytes a slot, counted from 0 here: slot 1 starts at 10 + 4 * 1 = 14, and the
        // sixteenth ends at byte 73, just before the last reserved pair.
        uint8_t* slot = &bytes[KeysOffset + KeyBindingSize * n];
        slot[0] = options.Keys[n].ShiftState;
        slot[1] = options.Keys[n].Reserved;
        PutUInt16(slot + 2, options.Keys[n].KeyCode);
    }
    bytes[Reserved74Offset] = options.Reserved74[0];
    bytes[Reserved74Offset + 1] = options.Reserved74[1];
    return bytes;
}

OptionsRecord DecodeOptionsRecord(const OptionsRecordBytes& bytes) {
    OptionsRecord options;
    options.MusicOn = GetBool(&bytes[MusicOnOffset]);
    options.SoundOn = GetBool(&bytes[SoundOnOffset]);
    options.Reserved2 = {bytes[Reserved2Offset], bytes[Reserved2Offset + 1]};
    // A stored 9 becomes 5 and a stored 0 becomes 1, so the decoded record can differ from the
    // bytes it came from.
    options.GameSpeed = std::clamp(GetInt32(&bytes[GameSpeedOffset]), SlowestGameSpeed, FastestGameSpeed);
    options.FullScreen = GetBool(&bytes[FullScreenOffset]);
    options.Reserved9 = bytes[Reserved9Offset];
    for (int n = 0; n < GameCommandCount; ++n) {
        const uint8_t* slot = &bytes[KeysOffset + KeyBindingSize * n];
        options.Keys[n].ShiftState = slot[0];
        options.Keys[n].Reserved = slot[1];
        options.Keys[n].KeyCode = GetUInt16(slot + 2);
    }
    options.Reserved74 = {bytes[Reserved74Offset], bytes[Reserved74Offset + 1]};
    return options;
}

bool KeyBindingsAreDamaged(const OptionsRecord& options) {
    constexpr uint8_t AllModifiers = ShiftBit | AltBit | CtrlBit;
    for (int n = 0; n < GameCommandCount; ++n) {
        const KeyBinding& key = options.Keys[n];
        if ((key.ShiftState & ~AllModifiers) != 0 || KeyName(key.KeyCode).empty()) {
            return true;
        }
        // Comparing with the earlier slots is enough to meet each pair once. The reserved byte is
        // left out, so two bindings that differ in nothing else count as the same.
        for (int m = 0; m < n; ++m) {
            if (options.Keys[m].ShiftState == key.ShiftState && options.Keys[m].KeyCode == key.KeyCode) {
                return true;
            }
        }
    }
    return false;
}

std::filesystem::path OptionsPath(const std::filesystem::path& folder) {
    return folder / "Vaskel.opt";
}

std::filesystem::path OptionsFolder(const GameState& g) {
    return g.ConfigFolder.empty() ? g.ProgramFolder : g.ConfigFolder;
}

namespace {

// The options as this copy of the game last read or stored them, a file at a
// time: a field that differs from these is one this copy changed.
std::map<std::string, OptionsRecordBytes>& KnownOptions() {
    // Keyed by file.string(), so loading and saving have to form the path in the same way for a
    // record to be found again.
    static std::map<std::string, OptionsRecordBytes> known;
    return known;
}

// The fields of the record as the byte ranges they take. The key bindings
// are one field: they are defined together, and a mix of two copies' keys
// could put two commands on one key.
struct FieldBytes {
    size_t Offset;
    size_t Size;
};
// The reserved ranges are not listed, so a merge keeps them as the stored file has them.
constexpr FieldBytes OptionFields[] = {
    {MusicOnOffset, 1},
    {SoundOnOffset, 1},
    {GameSpeedOffset, 4},
    {FullScreenOffset, 1},
    {KeysOffset, KeyBindingSize * GameCommandCount},
};

bool ReadRecord(const std::filesystem::path& file, OptionsRecordBytes& record) {
    std::vector<uint8_t> bytes;
    // A longer file passes, since no more than one record is asked for. A shorter one fails and
    // leaves record untouched.
    if (!ReadFileStart(file, OptionsRecordSize, bytes) || bytes.size() != OptionsRecordSize) {
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return true;
}

}  // namespace

OptionsRecordBytes MergeOptionsRecord(const OptionsRecordBytes& stored, const OptionsRecordBytes& known,
                                      const OptionsRecordBytes& mine) {
    OptionsRecordBytes merged = stored;
    for (const FieldBytes& field : OptionFields) {
        const auto from = static_cast<std::ptrdiff_t>(field.Offset);
        const auto to = static_cast<std::ptrdiff_t>(field.Offset + field.Size);
        // With a known speed of 3, a stored 5 stays when mine is still 3, but gives way when mine
        // is 4. A changed field is copied whole, so the result never mixes bytes of two speeds.
        if (!std::equal(mine.begin() + from, mine.begin() + to, known.begin() + from)) {
            std::copy(mine.begin() + from, mine.begin() + to, merged.begin() + from);
        }
    }
    return merged;
}

void LoadOptions(GameState& g) {
    const std::filesystem::path file = OptionsPath(OptionsFolder(g));
    OptionsRecordBytes record{};
    if (ReadRecord(file, record)) {
        g.Options = DecodeOptionsRecord(record);
        // Known as the file holds it: a setting put right on reading (a
        // speed out of range) counts as this copy's change and is stored.
        KnownOptions()[file.string()] = record;
        const bool damaged = KeyBindingsAreDamaged(g.Options);
        if (damaged) {
            SetDefaultKeyBindings(g.Options);
            g.KeyBindingsReset = true;
        }
        // This comes after the repair, since a key is judged taken by the bindings in g.Options at
        // this moment.
        LoadNewGameKey(g);
        if (damaged) {
            // The known record still holds the damaged bindings, so the defaults count as a change
            // and get through the merge. Without damage nothing is written here, and a corrected
            // speed waits for the next SaveOptions.
            SaveOptions(g);
        }
        return;
    }
    g.Options.SoundOn = true;
    g.Options.MusicOn = false;
    g.Options.GameSpeed = DefaultGameSpeed;
    g.Options.FullScreen = false;
    SetDefaultKeyBindings(g.Options);
    LoadNewGameKey(g);
    // The defaults are no change of this copy's: a file another copy writes
    // meanwhile keeps its settings.
    KnownOptions()[file.string()] = EncodeOptionsRecord(g.Options);
    SaveOptions(g);
}

void LoadNewGameKey(GameState& g) {
    g.NewGameKey = ReadNewGameKey(NewGameKeyPath(OptionsFolder(g)));
    if (IsKeyBindingTaken(g.Options, KeyBindingToInt(g.NewGameKey), NewGameKeyRow)) {
        g.NewGameKey = DefaultNewGameKey;
    }
}

void SaveNewGameKey(const GameState& g) {
    WriteNewGameKey(NewGameKeyPath(OptionsFolder(g)), g.NewGameKey);
}

void SaveOptions(const GameState& g) {
    const std::filesystem::path file = OptionsPath(OptionsFolder(g));
    const OptionsRecordBytes mine = EncodeOptionsRecord(g.Options);
    // Taken before the file is read and held until the function returns, so no other copy using
    // the lock can store between the read and the write.
    StoreLock lock(file);
    OptionsRecordBytes stored{};
    OptionsRecordBytes bytes = mine;
    if (ReadRecord(file, stored)) {
        const auto known = KnownOptions().find(file.string());
        // Without a known record there is no telling which fields changed, so this copy's record
        // is written whole, as it is when the file holds no full record.
        if (known != KnownOptions().end()) {
            bytes = MergeOptionsRecord(stored, known->second, mine);
        }
    }
    ReplaceFile(file, bytes.data(), bytes.size());
    // Holds mine, not the merged bytes. Suppose another copy stored speed 5 while g.Options still
    // says 3: noting 5 here would make the 3 look like a change at the next save and undo the
    // other copy's setting. When ReplaceFile throws, this line is not reached and the changes
    // still count as unsaved.
    KnownOptions()[file.string()] = mine;
}

}  // namespace vaskel

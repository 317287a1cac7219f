// SPDX-License-Identifier: MIT
// An options file of any bytes: the game starts with settings it can use,
// and what it stores reads back the same.
#include "data/VaskelOptions.h"
#include "engine/VaskelKeys.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vaskel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) {
        return 0;
    }
    GameState g;
    g.ProgramFolder = fuzz::Folder();
    const std::filesystem::path file = OptionsPath(g.ProgramFolder);
    fuzz::WriteFile(file, data, size);
    LoadOptions(g);

    fuzz::Check(g.Options.GameSpeed >= SlowestGameSpeed && g.Options.GameSpeed <= FastestGameSpeed, "game speed");
    fuzz::Check(!KeyBindingsAreDamaged(g.Options), "bindings nobody can press");
    const OptionsRecordBytes bytes = EncodeOptionsRecord(g.Options);
    if (size >= OptionsRecordSize) {
        // Only the speed and the bindings may differ from the file's first record.
        const OptionsRecord asRead = DecodeOptionsRecord(*reinterpret_cast<const OptionsRecordBytes*>(data));
        fuzz::Check(g.Options.MusicOn == asRead.MusicOn && g.Options.FullScreen == asRead.FullScreen &&
                        g.Options.Reserved2 == asRead.Reserved2 && g.Options.Reserved74 == asRead.Reserved74,
                    "settings kept");
        fuzz::Check(g.KeyBindingsReset == KeyBindingsAreDamaged(asRead), "reset notice");
    }

    // Read, write, read again: the same record and the same file.
    SaveOptions(g);
    fuzz::Check(fuzz::ReadFile(file) == std::vector<uint8_t>(bytes.begin(), bytes.end()), "stored options");
    GameState again;
    again.ProgramFolder = g.ProgramFolder;
    LoadOptions(again);
    fuzz::Check(EncodeOptionsRecord(again.Options) == bytes && !again.KeyBindingsReset, "options read again");

    // Every key press of the stored bindings means exactly its command.
    for (int n = 1; n <= GameCommandCount; ++n) {
        const KeyBinding& key = again.Options.Keys[n - 1];
        const bool hidden = key.ShiftState == (ShiftBit | AltBit | CtrlBit) &&
                            (key.KeyCode == 81 || key.KeyCode == 89 || key.KeyCode == 113 || key.KeyCode == 121);
        if (!hidden) {
            fuzz::Check(KeyToCommand(again, key.ShiftState, key.KeyCode) == static_cast<GameCommand>(n), "key");
        }
    }
    return 0;
}

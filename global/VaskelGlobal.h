// SPDX-License-Identifier: MIT
// The shared types of the game: the game record, the level grid, the figures,
// the holes and the stored records, and the one object that holds a whole game.
//
// Everything here is plain data. The operations that work on it live in
// engine/ (the rules and their key tables) and data/ (the files).
// The rules report what happened as GameEvents; an EventCarrier carries them
// out, and a MapSetSource hands the rules their levels.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace vaskel {

// ---------------------------------------------------------------------------
// Game status

// What the game screen is doing. The numbers are the ones the runner writes.
enum class GameStatus : uint8_t {
    None = 0,
    Loading = 1,
    Ready = 2,
    Playing = 3,
    DiggingLeft = 4,
    DiggingRight = 5,
    Ending = 6,
    Paused = 7,
    GameOver = 8,
    Designing = 9,
};

// ---------------------------------------------------------------------------
// Level grid

constexpr int LevelRows = 16;
constexpr int LevelCols = 28;
constexpr int LevelCells = LevelRows * LevelCols;

enum TileCode : uint8_t {
    TileEmpty = 0,
    TileDiggableFloor = 1,
    TileSolidFloor = 2,
    TileLadder = 3,
    TileRope = 4,
    TileTrapDoor = 5,
    TileHiddenLadder = 6,
    TileTreasure = 7,
    TileGuard = 8,
    TileHero = 9,
    // Codes that exist only while a level is played.
    TileOpenHole = 10,
    TileTrappedGuard = 11,
};

// 16 rows of 28 tile codes; row 0 is the top row, column 0 the left column.
using LevelRow = std::array<uint8_t, LevelCols>;
using LevelGrid = std::array<LevelRow, LevelRows>;

enum CellFlag : uint8_t {
    FlagClimbUp = 0x01,
    FlagLadderBelow = 0x02,
    FlagNoFloor = 0x04,
    FlagRunLeft = 0x08,
    FlagRunRight = 0x10,
    FlagRopeLeft = 0x20,
    FlagRopeRight = 0x40,
};

using CellFlags = uint8_t;
using CellFlagGrid = std::array<std::array<CellFlags, LevelCols>, LevelRows>;

// Play field geometry in screen pixels.
constexpr int PlayFieldLeft = 71;
constexpr int PlayFieldTop = 68;
constexpr int CellWidth = 20;
constexpr int CellHeight = 22;
constexpr int PlayFieldWidth = LevelCols * CellWidth;    // 560
constexpr int PlayFieldHeight = LevelRows * CellHeight;  // 352

// ---------------------------------------------------------------------------
// Figures

// A way a figure steps from one cell to the next.
enum class Direction : uint8_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
};

// What the player last told the hero to do. It waits until the hero stands
// on a cell and can carry it out, or until another key replaces it. The
// numbers are the ones the runner writes for the hero's pending command.
enum class HeroCommand : uint8_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    DigLeft = 5,
    DigRight = 6,
    Stop = 7,
};

// What a figure is doing; it chooses the figure's picture and the way it
// steps. The numbers are the ones the runner writes.
enum class FigureState : uint8_t {
    Idle = 0,
    StandLeft = 1,
    Stand = 2,
    StandRight = 3,
    RunLeft = 4,
    RunRight = 5,
    RopeLeft = 6,
    RopeRight = 7,
    InHole = 8,
    ClimbOut = 9,
    ClimbUp = 10,
    ClimbDown = 11,
    Falling = 12,
    DigLeft = 14,
    DigRight = 15,
    Respawning = 16,
};

// What the hero and the guards share: where the figure is and how it steps
// from cell to cell.
struct FigureRecord {
    int32_t X = 0;            // screen x of the sprite's top left corner
    int32_t Y = 0;            // screen y of the sprite's top left corner
    FigureState State = FigureState::Idle;
    int32_t StepPhase = 0;    // 0 to 2
    int32_t TickCounter = 0;
};

struct GuardRecord : FigureRecord {
    bool CarriesTreasure = false;
    int32_t HoleTimer = 0;
    int32_t RespawnTimer = 0;
    bool ClimbingOut = false;
    Direction Heading = Direction::None;  // the way the guard last decided to go
};

struct HeroRecord : FigureRecord {
    HeroCommand Command = HeroCommand::None;  // the pending command
};

// ---------------------------------------------------------------------------
// Holes

struct HoleRecord {
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t OpenTimer = 200;
    bool Digging = false;
    bool Closing = false;
    bool Done = false;
    int32_t Phase = 0;
    int32_t PhaseTimer = 0;
};

// ---------------------------------------------------------------------------
// Stored records (their byte layouts live in data/)

// One level of a map set file.
struct LevelRecord {
    int32_t SolveCount = 0;  // 0 not tested, 1 tested OK, 2 or more solved
    std::array<uint8_t, 16> Reserved{};
    LevelGrid Grid{};
};

enum GameCommand : uint8_t {
    cmdNone = 0,
    cmdMoveLeft = 1,
    cmdMoveRight = 2,
    cmdMoveUp = 3,
    cmdMoveDown = 4,
    cmdDigLeft = 5,
    cmdDigRight = 6,
    cmdKillHero = 7,
    cmdSpeedUp = 8,
    cmdSlowDown = 9,
    cmdPause = 10,
    cmdEndGame = 11,
    cmdToggleSound = 12,
    cmdToggleMusic = 13,
    cmdHighScores = 14,
    cmdSkipLevel = 15,
    cmdExtraLife = 16,
};
constexpr int GameCommandCount = 16;  // commands 1 to 16

// Modifier bits of a key press and of a binding.
enum ShiftStateBits : uint8_t {
    ShiftBit = 1,
    AltBit = 2,
    CtrlBit = 4,
};

// One key binding: an exact modifier set and a Windows virtual-key code.
struct KeyBinding {
    uint8_t ShiftState = 0;
    uint8_t Reserved = 0;
    uint16_t KeyCode = 0;
};

// The key that begins a new game while none runs, until the player chooses
// another: F2 with no modifier.
inline constexpr KeyBinding DefaultNewGameKey{0, 0, 113};

// The player's settings.
struct OptionsRecord {
    bool MusicOn = false;
    bool SoundOn = false;
    std::array<uint8_t, 2> Reserved2{};  // bytes 2 and 3 of the file
    int32_t GameSpeed = 0;                // 1 (slowest) to 5 (fastest)
    bool FullScreen = false;
    uint8_t Reserved9 = 0;                // byte 9 of the file
    std::array<KeyBinding, GameCommandCount> Keys{};  // Keys[n - 1] binds command n
    std::array<uint8_t, 2> Reserved74{};  // bytes 74 and 75 of the file
};

// A saved game. Names are stored as at most 20 bytes of the 8-bit code page.
struct SavedGameRecord {
    std::string SaveName;
    std::string MapSetName;
    int32_t Score = 0;
    int32_t LevelOffset = 0;
    int32_t LevelNumber = 0;
    int32_t Lives = 0;
};

struct HighScoreEntry {
    std::string Name;  // at most 20 bytes; "Unknown" until the player types one
    int32_t Score = 0;
    int32_t Level = 0;  // 0: the place is empty
    double Date = 0.0;  // local date and time, days since 30 December 1899
};

constexpr int HighScorePlaces = 10;
using HighScoreTable = std::array<HighScoreEntry, HighScorePlaces>;

// Capacity of every short string of the stored records.
constexpr size_t ShortStringCapacity = 20;

// The text as a short string holds it: its first 20 bytes.
std::string ShortString(const std::string& text);

// Counts that grow in play (score, lives, level numbers, solve counts) stop
// at the largest 32-bit value instead of wrapping round to a negative one.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX) {
        return INT32_MAX;
    }
    if (sum < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(sum);
}

// ---------------------------------------------------------------------------
// The game record

constexpr int MaxGuards = 5;
// The guard number of no guard; the guards in play are 0 to GuardCount - 1.
constexpr int NoGuard = -1;

struct GameRecord {
    GameStatus Status = GameStatus::None;
    GameStatus StatusBeforePause = GameStatus::None;  // what the one pause returns to
    bool RepeatLevel = false;
    uint8_t HotButton = 0;                   // 0 none, 1 to 7
    std::string MapSetName;                  // at most 20 characters
    int32_t LevelNumber = 0;
    int32_t LevelOffset = 0;
    int32_t LevelsInSet = 0;
    int32_t WipeSize = 0;
    int32_t GameOverFrame = 0;
    int32_t GameOverStep = 0;
    int32_t GameOverBounces = 0;
    int32_t Score = 0;
    int32_t ScorePending = 0;
    bool HighScoreEligible = false;
    int32_t TreasureLeft = 0;
    int32_t Lives = 0;
    int32_t GuardCount = 0;
    std::array<GuardRecord, MaxGuards> Guards{};  // the first GuardCount are in play
    HeroRecord Hero;
    int32_t HeroBlinkTimer = 0;
    bool HeroVisible = false;
    std::vector<HoleRecord> Holes;           // in the order they were begun
    bool ShowDiagnostics = false;
    bool WriteOverride = false;
};

// ---------------------------------------------------------------------------
// The built-in map sets

// The seven map sets that come with the game. They are read-only unless the
// hidden write override is on. "Vaskel" is the set a game screen starts with.
constexpr size_t BuiltInMapSetCount = 7;
extern const char* const BuiltInMapSetNames[BuiltInMapSetCount];

// Map set names are the same when they are equal with the letters a to z
// taken as A to Z (no other folding, no trimming of blanks).
bool SameMapSetName(const std::string& a, const std::string& b);

// May the set be changed (its maps and their order)? Every set but the
// built-in ones; those only while WriteOverride is on. Reads no file.
bool IsMapSetWritable(const GameRecord& game, const std::string& name);

struct GameState;

// ---------------------------------------------------------------------------
// Failures

// An input/output failure that no operation handles itself. It carries the
// text shown to the player; the windowed program catches it at the edge of
// each user action and shows it in a message box.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& text) : std::runtime_error(text) {}
};

// ---------------------------------------------------------------------------
// What the rules report

enum SoundEffect : uint8_t {
    SoundStartGame = 0,
    SoundGameOver = 1,
    SoundButtonClick = 2,
    SoundCollectTreasure = 3,
    SoundIllegalAction = 4,
    SoundLevelComplete = 5,
    SoundKillVaskel = 6,
    SoundDigHole = 7,
};
constexpr int SoundEffectCount = 8;

// The rules never draw, play, open a window or touch a file. What they want
// seen, heard, shown or kept they append to GameState::Events, in the order
// it happened; whoever called them (the game screen, the headless runner, a
// test) takes the list afterwards and carries it out.
enum class GameEventKind : uint8_t {
    Sound,              // play Effect (appended only while the effects are on)
    Notice,             // the two-second notice Text
    Message,            // a message box with Text that the player closes
    CellChanged,        // draw cell (Row, Col) of the level again
    PlayFieldChanged,   // the level is new or was read again: draw the play field afresh
    BackgroundChanged,  // the panel texts changed: draw the background afresh
    MusicSwitched,      // start or stop the music, as Options.MusicOn now says
    SpeedChanged,       // ticks come every Number milliseconds from now on
    OptionsChanged,     // keep the options
    LevelSolved,        // add one to the solve count of level Number of map set Text
    HighScoreEarned,    // an eligible game ended on level Number with Score points in
                        // map set Text: give it its place in the table, ask the
                        // name, keep the table and show it
    HighScoresAsked,    // the player asked to see the high score table
    // What the rules tell the session, which answers within the same tick
    // (a screen has nothing to do for them):
    HeroCaught,         // the hero lost a life; the wipe-out has begun
    LevelWon,           // the hero left the level at the top; the wipe-out has begun
    TreasureTaken,      // a chest was taken (by the hero, or left by a guard who died)
    GuardTrapped,       // a guard fell into a hole
    GuardKilled,        // a guard was buried in a closing hole
};

struct GameEvent {
    GameEventKind Kind = GameEventKind::Sound;
    SoundEffect Effect = SoundStartGame;
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t Number = 0;
    int32_t Score = 0;
    std::string Text;
};

// Carries out the events the rules left in a game. The game screen draws,
// plays and shows them; the headless screen of the tests and tools records
// them. Only the program's own windows call it (through CarryOutEvents),
// never the rules.
class EventCarrier {
public:
    virtual ~EventCarrier() = default;
    virtual void CarryOut(GameState& g) = 0;
};

// Where the rules read levels from: the map set files of the game's folder,
// or levels held in memory by the solver, the tests and the tools.
class MapSetSource {
public:
    virtual ~MapSetSource() = default;
    // The number of levels of the set. May throw FileError when the set
    // cannot be read at all.
    virtual int32_t LevelCount(const std::string& mapSetName) = 0;
    // Level n (from 1) of the set into level; false, with level unchanged,
    // when there is no such level.
    virtual bool LoadLevel(const std::string& mapSetName, int32_t n, LevelRecord& level) = 0;
};

// ---------------------------------------------------------------------------
// One whole game

// Everything the running program shares: the game record, the level being
// played, the settings, the results handed back by dialogs and the events
// the rules reported. The engine's free functions work on one of these; the
// program makes one, tests as many as they like.
struct GameState {
    GameRecord Game;
    LevelRecord CurrentLevel;
    CellFlagGrid Flags{};  // the CellFlagGrid of the level being played
    OptionsRecord Options;
    // The key that begins a new game while none runs. It is kept in a small
    // file of its own beside the options, whose record has room for the
    // sixteen commands only.
    KeyBinding NewGameKey = DefaultNewGameKey;
    HighScoreTable HighScores{};
    SavedGameRecord SavedGameBuffer;

    int32_t DesignerReturnLevel = 0;

    // Results handed back by dialogs.
    std::string SelectedMapSetName;
    int32_t SelectedLevelNumber = 0;
    std::string NewHighScoreName;
    std::string NoticeText;

    // Set when the options file held key bindings no player could use and
    // the defaults were loaded instead; the game screen says so once.
    bool KeyBindingsReset = false;

    // The folder of the program file: "Level Maps", "High Scores", "Music",
    // "Vaskel.opt" and "SavedGames.gam" are found in it.
    std::filesystem::path ProgramFolder;
    // The folder of the settings ("Vaskel.opt") when it is another one: an
    // installed game keeps them in the player's configuration folder. Empty:
    // ProgramFolder.
    std::filesystem::path ConfigFolder;

    // The one random generator of the game. A draw below n is Random() % n.
    std::mt19937 Random;

    // What the rules reported since the events were last carried out.
    std::vector<GameEvent> Events;
    // Whoever carries the events out: the game screen, or the headless
    // screen of the tests and tools. Only the program's windows use it.
    EventCarrier* Carrier = nullptr;
    // Where the rules read the levels of the map set from; a game without
    // one has no levels.
    MapSetSource* Levels = nullptr;

    // One draw below n, as the rules make it.
    uint32_t RandomBelow(uint32_t n) { return static_cast<uint32_t>(Random()) % n; }
};

// The program's windows carry out the events of what they did at once.
inline void CarryOutEvents(GameState& g) {
    if (g.Carrier != nullptr) {
        g.Carrier->CarryOut(g);
    } else {
        g.Events.clear();
    }
}

}  // namespace vaskel

// SPDX-License-Identifier: MIT
// Small levels drawn as text, played by the rules engine with the headless screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <filesystem>
#include <string>
#include <vector>

#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "session/VaskelHeadlessScreen.h"
#include "session/VaskelSession.h"

namespace vaskel::testing {

// Level text from the rows that are not empty: {row, text}, other rows empty.
inline std::string LevelText(std::initializer_list<std::pair<int, std::string>> rows) {
    std::vector<std::string> lines(LevelRows);
    for (const auto& [row, text] : rows) {
        lines[row] = text;
    }
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\n";
    }
    return out;
}

// A game with one level in memory, started and waiting for the first key.
struct EngineGame {
    HeadlessScreen View;
    GameState G;

    EngineGame() {
        View.Attach(G);
        G.Options.SoundOn = true;
        G.Options.GameSpeed = 3;
        G.Random.seed(1);
        InitGameScreen(G);
    }

    // Puts the level into the grid without starting it.
    void Put(const std::string& text) {
        std::string error;
        EXPECT_TRUE(ParseLevelText(text, G.CurrentLevel.Grid, &error)) << error;
    }

    // Starts the level: figures taken out, flags computed, status Ready.
    void Start(const std::string& text) {
        Put(text);
        StartLevel(G);
        G.Game.Status = GameStatus::Ready;
        G.Game.Lives = 5;
        View.TakeEvents();
    }

    // A key, then what it reported carried out, as on the game screen.
    void Press(GameCommand command) {
        HandleGameCommand(G, command);
        View.CarryOut();
    }

    // Ticks, each followed by carrying out what it reported.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            RunFrameTick(G);
            View.CarryOut();
        }
    }

    // The points the rules' reports since the last carrying out earn.
    int ReportedPoints() const {
        int points = 0;
        for (const GameEvent& event : G.Events) {
            points += PointsFor(event.Kind);
        }
        return points;
    }

    HeroRecord& Hero() { return G.Game.Hero; }
    GuardRecord& Guard(int n) { return G.Game.Guards[n]; }
    CellPoint HeroCell() const { return FigureCell(G.Game.Hero); }
    CellPoint GuardCell(int n) const { return FigureCell(G.Game.Guards[n]); }
    uint8_t Tile(int row, int col) const { return G.CurrentLevel.Grid[row][col]; }

    // Puts a figure exactly on a cell.
    static void Place(FigureRecord& figure, int row, int col) {
        const PixelPoint p = CellToPixel(row, col);
        figure.X = p.X;
        figure.Y = p.Y;
        figure.StepPhase = 0;
    }
};

// A folder laid out like the game's, removed again at the end of the test.
class GameFolder {
public:
    GameFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vaskel-engine-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        path_ = pattern;
        std::filesystem::create_directories(path_ / "Level Maps");
    }
    ~GameFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes a map set of the given levels (text form), level 1 first.
    void WriteSet(const std::string& name, const std::vector<std::string>& levels) const {
        std::vector<LevelRecord> records;
        for (const std::string& text : levels) {
            LevelRecord record;
            std::string error;
            EXPECT_TRUE(ParseLevelText(text, record.Grid, &error)) << error;
            records.push_back(record);
        }
        // An empty file first: the set must exist before it can be rewritten.
        std::FILE* file = std::fopen(MapSetPath(path_, name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
        ASSERT_TRUE(RewriteMapSet(path_, name, records));
    }

    int32_t SolveCount(const std::string& name, int n) const {
        LevelRecord record;
        EXPECT_TRUE(LoadLevel(path_, name, n, record));
        return record.SolveCount;
    }

private:
    std::filesystem::path path_;
};

}  // namespace vaskel::testing

// SPDX-License-Identifier: MIT
// The runner's lines stay what they were: whole runs compared with runs of the
// runner as it was before its writer was replaced (line count, a hash of all
// bytes and sample lines), every shipped solution and a set of random scripts
// compared with the runs recorded in runner/golden.txt before the rules were
// taken apart from the screen, the writer's strings, its long lines and its
// failures, and script commands sent at their ticks in script order.
#include "engine_test_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "tools/runner/VaskelRunnerOutput.h"

namespace vaskel {
namespace {

using testing::GameFolder;

const std::filesystem::path RunnerData = std::filesystem::path(VASKEL_TEST_DATA_DIR) / "runner";

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Levels redrawn since the runs were recorded, kept as they were then (the
// level and both its solutions) under runner/levels/<set>/: the runs are made
// on them, so the recorded output still tells whether the game plays exactly
// as before, however the built-in levels are redrawn.
const std::filesystem::path RecordedLevels = RunnerData / "levels";

// The script of a run: the recorded level's where the level was redrawn.
std::filesystem::path RecordedScript(const std::string& set, const std::filesystem::path& shipped) {
    const std::filesystem::path kept = RecordedLevels / set / shipped.filename();
    return std::filesystem::exists(kept) ? kept : shipped;
}

// Puts the recorded grids of the redrawn levels back into the packed sets of
// the program folder; everything else in the set stays as packed.
void PutBackRecordedLevels(const std::filesystem::path& folder) {
    for (const auto& setFolder : std::filesystem::directory_iterator(RecordedLevels)) {
        if (!setFolder.is_directory()) {
            continue;  // the folder's README
        }
        const std::string set = setFolder.path().filename().string();
        for (const auto& entry : std::filesystem::directory_iterator(setFolder.path())) {
            if (entry.path().extension() != ".txt") {
                continue;
            }
            const int number = std::stoi(entry.path().stem().string());
            LevelRecord record;
            ASSERT_TRUE(LoadLevel(folder, set, number, record)) << entry.path();
            std::string why;
            ASSERT_TRUE(ParseLevelText(ReadText(entry.path()), record.Grid, &why)) << entry.path() << ": " << why;
            ASSERT_TRUE(SaveLevel(folder, set, number, record)) << entry.path();
        }
    }
}

uint64_t Fnv1a(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs the runner with its output into a file; returns the exit code.
int RunTo(const std::string& arguments, const std::filesystem::path& out) {
    const std::string command = std::string("'") + VASKEL_RUNNER + "' " + arguments + " >'" + out.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RunnerOutput, WholeRunsAreByteForByteTheOutputOfBefore) {
    struct Case {
        std::string Arguments;
        std::string Sample;  // "<line number> <line>" for some of the lines
        size_t Lines;
        uint64_t Hash;
    };
    const Case cases[] = {
        // A new game: moves, digs, guards in holes, a death, a pause, a
        // skipped level, the end of the game with a high score.
        {"--ticks 900 --name 'Ann \"Q\"' --script SCRIPT", "duel-game.sample", 901, 0x87e0300fe80ee09dull},
        // The designer's test game of level 2 without guards, with the grid.
        {"--level 2 --no-guards --grid --ticks 100 --script SCRIPT", "duel-level2-grid.sample", 101,
         0x8b0966aca4981166ull},
        // A level that is not there: the message as an event.
        {"--level 7 --ticks 2", "duel-missing-level.sample", 3, 0xfeda0e8a167be7d6ull},
    };
    for (const Case& c : cases) {
        GameFolder folder;
        folder.WriteSet("Duel", {ReadText(RunnerData / "duel-001.txt"), ReadText(RunnerData / "duel-002.txt")});
        std::string arguments = c.Arguments;
        const size_t at = arguments.find("SCRIPT");
        if (at != std::string::npos) {
            arguments.replace(at, 6, "'" + (RunnerData / "duel.script").string() + "'");
        }
        const std::filesystem::path out = folder.Path() / "out.jsonl";
        ASSERT_EQ(RunTo("--data '" + folder.Path().string() + "' --set Duel " + arguments, out), 0) << c.Arguments;
        const std::string output = ReadText(out);
        const std::vector<std::string> lines = SplitLines(output);
        ASSERT_EQ(lines.size(), c.Lines) << c.Arguments;
        for (const std::string& sample : SplitLines(ReadText(RunnerData / c.Sample))) {
            const size_t gap = sample.find(' ');
            const size_t number = std::stoul(sample.substr(0, gap));
            ASSERT_LT(number, lines.size());
            EXPECT_EQ(lines[number], sample.substr(gap + 1)) << c.Sample << " line " << number;
        }
        EXPECT_EQ(output.back(), '\n');
        EXPECT_EQ(Fnv1a(output), c.Hash) << c.Arguments;
    }
}

// One run of the runner over a whole replay, as recorded in golden.txt.
struct GoldenRun {
    std::string Name;       // "Vaskel/001.solution", "random/7"
    std::string Arguments;  // everything after --data DIR
    size_t Lines = 0;
    uint64_t Hash = 0;
};

// Runs the runner and hashes its output as it comes, without keeping it.
bool HashRun(const std::string& arguments, size_t& lines, uint64_t& hash) {
    const std::string command = std::string("'") + VASKEL_RUNNER + "' " + arguments + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    hash = 0xcbf29ce484222325ull;
    lines = 0;
    char block[1 << 16];
    for (size_t got; (got = std::fread(block, 1, sizeof(block), pipe)) > 0;) {
        for (size_t i = 0; i < got; ++i) {
            hash ^= static_cast<unsigned char>(block[i]);
            hash *= 0x100000001b3ull;
            lines += block[i] == '\n';
        }
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A random script: moves, digs and stops most of the time, now and then a
// pause, a speed change, a switch of sound or music, a life given up, the
// high score table, a skipped level or an extra life. The generator's raw
// numbers are used, so the script is the same wherever the test runs.
std::string RandomScript(uint32_t seed, int ticks) {
    std::mt19937 random(seed);
    static const char* const common[] = {"cmdNone", "cmdMoveLeft", "cmdMoveRight", "cmdMoveUp", "cmdMoveDown",
                                         "cmdDigLeft", "cmdDigRight"};
    static const char* const rare[] = {"cmdKillHero", "cmdSpeedUp", "cmdSlowDown", "cmdPause", "cmdToggleSound",
                                       "cmdToggleMusic", "cmdHighScores", "cmdSkipLevel", "cmdExtraLife"};
    std::string script;
    for (int tick = 1 + static_cast<int>(random() % 60); tick < ticks; tick += 1 + static_cast<int>(random() % 40)) {
        const uint32_t pick = random() % 100;
        const char* command = pick < 94 ? common[random() % std::size(common)] : rare[random() % std::size(rare)];
        script += std::to_string(tick) + " " + command + "\n";
        if (pick == 99) {
            // Two commands in one tick now and then.
            script += std::to_string(tick) + " " + common[random() % std::size(common)] + "\n";
        }
    }
    return script;
}

// The runs: every shipped solution of every built-in set (with the guards,
// under its seed; the guard-free proofs with --no-guards), then random
// scripts on new games and test games of several sets, with and without
// guards, one of them ending the game with a high score name.
std::vector<GoldenRun> GoldenRuns(const std::filesystem::path& scratch) {
    const std::filesystem::path levels = VASKEL_LEVELS_DIR;
    std::vector<GoldenRun> runs;
    std::vector<std::string> sets;
    for (const auto& entry : std::filesystem::directory_iterator(levels)) {
        if (entry.is_directory()) {
            sets.push_back(entry.path().filename().string());
        }
    }
    std::sort(sets.begin(), sets.end());
    for (const std::string& set : sets) {
        std::vector<std::filesystem::path> scripts;
        for (const auto& entry : std::filesystem::directory_iterator(levels / set)) {
            if (entry.path().extension() == ".solution") {
                scripts.push_back(entry.path());
            }
        }
        std::sort(scripts.begin(), scripts.end());
        for (const std::filesystem::path& shipped : scripts) {
            const std::filesystem::path script = RecordedScript(set, shipped);
            const std::string file = script.filename().string();
            const int level = std::stoi(file.substr(0, 3));
            const bool noGuards = file.find(".noguards.") != std::string::npos;
            std::string seed = "1";
            const std::string text = ReadText(script);
            if (text.rfind("# seed ", 0) == 0) {
                seed = text.substr(7, text.find('\n') - 7);
            }
            int last = 0;
            std::vector<ScriptCommand> commands;
            EXPECT_TRUE(ParseScript(text, commands)) << script;
            for (const ScriptCommand& command : commands) {
                last = std::max(last, command.Tick);
            }
            runs.push_back({set + "/" + file,
                            "--set " + set + " --level " + std::to_string(level) + " --seed " + seed + " --ticks " +
                                std::to_string(last + 300) + (noGuards ? " --no-guards" : "") + " --script '" +
                                script.string() + "'",
                            0, 0});
        }
    }
    for (uint32_t k = 0; k < 24; ++k) {
        const std::string& set = sets[k % sets.size()];
        const int ticks = 1500 + static_cast<int>(k % 4) * 700;
        const std::filesystem::path script = scratch / ("random-" + std::to_string(k) + ".script");
        std::ofstream(script, std::ios::binary) << RandomScript(1000 + k, ticks);
        std::string arguments = "--set " + set + " --seed " + std::to_string(k + 3) + " --ticks " +
                                std::to_string(ticks) + " --script '" + script.string() + "'";
        if (k % 3 == 1) {
            arguments += " --level " + std::to_string(1 + k % 17);
        }
        if (k % 5 == 2) {
            arguments += " --no-guards";
        }
        if (k % 4 == 3) {
            arguments += " --grid --name 'Random " + std::to_string(k) + "'";
        }
        runs.push_back({"random/" + std::to_string(k), arguments, 0, 0});
    }
    return runs;
}

TEST(RunnerOutput, EveryShippedSolutionAndRandomScriptsGiveTheRecordedRuns) {
    // Set VASKEL_WRITE_GOLDEN to a file name to record the runs afresh (only
    // ever from a runner whose output is known to be right).
    const char* write = std::getenv("VASKEL_WRITE_GOLDEN");
    std::map<std::string, std::pair<size_t, uint64_t>> recorded;
    if (write == nullptr) {
        std::istringstream in(ReadText(RunnerData / "golden.txt"));
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::istringstream fields(line);
            std::string name;
            size_t lines = 0;
            std::string hash;
            fields >> name >> lines >> hash;
            recorded[name] = {lines, std::stoull(hash, nullptr, 16)};
        }
        ASSERT_FALSE(recorded.empty());
    }
    GameFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VASKEL_GAME_DIR) / "Level Maps")) {
        std::filesystem::copy_file(entry.path(), folder.Path() / "Level Maps" / entry.path().filename());
    }
    PutBackRecordedLevels(folder.Path());
    std::vector<GoldenRun> runs = GoldenRuns(folder.Path());
    std::ostringstream out;
    out << "# name lines hash: the runner's output over every shipped solution and random scripts\n";
    size_t compared = 0;
    for (GoldenRun& run : runs) {
        // Each run on fresh copies: the solve counts and high scores one run
        // writes are not seen by the next.
        const std::filesystem::path data = folder.Path() / "run";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::filesystem::copy(folder.Path() / "Level Maps", data / "Level Maps");
        ASSERT_TRUE(HashRun("--data '" + data.string() + "' " + run.Arguments, run.Lines, run.Hash)) << run.Name;
        char hash[17];
        std::snprintf(hash, sizeof(hash), "%016llx", static_cast<unsigned long long>(run.Hash));
        out << run.Name << " " << run.Lines << " " << hash << "\n";
        if (write == nullptr) {
            const auto found = recorded.find(run.Name);
            ASSERT_NE(found, recorded.end()) << run.Name << " was not recorded";
            EXPECT_EQ(run.Lines, found->second.first) << run.Name << ": " << run.Arguments;
            EXPECT_EQ(run.Hash, found->second.second) << run.Name << ": " << run.Arguments;
            ++compared;
        }
    }
    if (write != nullptr) {
        std::ofstream(write, std::ios::binary) << out.str();
    } else {
        EXPECT_EQ(compared, recorded.size()) << "a recorded run was not made again";
    }
}

TEST(RunnerOutput, OutputThatCannotBeWrittenIsAFailure) {
    GameFolder folder;
    folder.WriteSet("Duel", {ReadText(RunnerData / "duel-001.txt")});
    EXPECT_EQ(RunTo("--data '" + folder.Path().string() + "' --set Duel --ticks 300", "/dev/full"), 1);
}

// The events of one line written by the writer, as text.
std::string EventsLine(const std::vector<std::string>& events) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    {
        GameState g;
        JsonLineWriter writer(file);
        writer.WriteState(3, g, events, false);
        EXPECT_TRUE(writer.Flush());
    }
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(c);
    }
    std::fclose(file);
    const size_t from = text.find("\"Events\":");
    return from == std::string::npos ? text : text.substr(from);
}

TEST(RunnerOutput, EventTextsAreJsonStrings) {
    struct Case {
        std::string Text;
        std::string Json;
    };
    const Case cases[] = {
        {"DigHole", "\"DigHole\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\Maps", "\"C:\\\\Maps\""},
        {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {std::string(1, '\0'), "\"\\u0000\""},
        {"\xc3\xa9t\xe9", "\"\xc3\xa9t\xe9\""},  // bytes above 127 go out as they are
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventsLine({c.Text}), "\"Events\":[" + c.Json + "]}\n") << c.Json;
    }
    EXPECT_EQ(EventsLine({"A", "B"}), "\"Events\":[\"A\",\"B\"]}\n");
    EXPECT_EQ(EventsLine({}), "\"Events\":[]}\n");
}

TEST(RunnerOutput, LinesLongerThanTheBufferGoOutWhole) {
    // Messages longer than the writer's buffer, and many lines in a row.
    const std::string longText(200000, 'x');
    const std::string escaped(70000, '"');
    EXPECT_EQ(EventsLine({longText}), "\"Events\":[\"" + longText + "\"]}\n");
    std::string expected;
    for (size_t i = 0; i < escaped.size(); ++i) {
        expected += "\\\"";
    }
    EXPECT_EQ(EventsLine({"a", escaped}), "\"Events\":[\"a\",\"" + expected + "\"]}\n");
}

TEST(Script, CommandsComeAtTheirTicksInScriptOrderWhereverTheyStand) {
    // Toggling the sound first silences the click of the music toggle.
    struct Case {
        std::string Script;
        std::vector<std::vector<std::string>> EventsByTick;  // ticks 1 to 4
    };
    const Case cases[] = {
        {"3 cmdToggleSound\n3 cmdToggleMusic\n", {{}, {}, {"ButtonClick"}, {}}},
        {"3 cmdToggleMusic\n3 cmdToggleSound\n", {{}, {}, {"ButtonClick", "ButtonClick"}, {}}},
        // Out of tick order: each still comes at its own tick.
        {"4 cmdToggleMusic\n2 cmdToggleMusic\n3 cmdToggleSound\n4 cmdToggleSound\n1 cmdToggleMusic\n",
         {{"ButtonClick"}, {"ButtonClick"}, {"ButtonClick"}, {"ButtonClick"}}},
        {"9 cmdToggleMusic\n0 cmdToggleMusic\n", {{}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        GameFolder folder;
        HeadlessScreen view;
        GameState g;
        view.Attach(g);
        g.ProgramFolder = folder.Path();
        g.Options.SoundOn = true;
        InitGameScreen(g);
        std::vector<ScriptCommand> commands;
        ASSERT_TRUE(ParseScript(c.Script, commands));
        ScriptPlayer player(commands, false);
        for (int tick = 1; tick <= 4; ++tick) {
            player.RunTick(g, tick);
            EXPECT_EQ(view.TakeEvents(), c.EventsByTick[tick - 1]) << c.Script << "tick " << tick;
        }
    }
}

TEST(Script, ATickPlayedAgainGetsItsCommandsAgain) {
    GameFolder folder;
    HeadlessScreen view;
    GameState g;
    view.Attach(g);
    g.ProgramFolder = folder.Path();
    g.Options.SoundOn = true;
    InitGameScreen(g);
    std::vector<ScriptCommand> commands;
    ASSERT_TRUE(ParseScript("2 cmdToggleMusic\n5 cmdToggleMusic\n", commands));
    ScriptPlayer player(commands, false);
    const int ticks[] = {1, 2, 3, 6, 2, 5};
    const size_t clicks[] = {0, 1, 0, 0, 1, 1};
    for (size_t i = 0; i < std::size(ticks); ++i) {
        player.RunTick(g, ticks[i]);
        EXPECT_EQ(view.TakeEvents().size(), clicks[i]) << "tick " << ticks[i];
    }
}

}  // namespace
}  // namespace vaskel

// The runner's lines stay what they were: whole runs compared with runs of the
// runner as it was before its writer was replaced (line count, a hash of all
// bytes and sample lines), the writer's strings, its long lines and its
// failures, and script commands sent at their ticks in script order.
#include "engine_test_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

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
        RecordingView view;
        GameState g;
        g.View = &view;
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
    RecordingView view;
    GameState g;
    g.View = &view;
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

// SPDX-License-Identifier: MIT
#include "engine_test_support.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "data/VaskelHighScores.h"

namespace vaskel {
namespace {

using testing::GameFolder;
using testing::LevelText;

// Checks the script parser and player inside the test process, then the runner program from
// outside, by its exit code, its output and the files it leaves. The fixture writes a small map
// set into a folder of its own, and Run hands a command line to RunRunner, which starts the
// program through the shell and collects both output streams. Member then cuts single values out
// of the JSON lines, where line n holds the state after tick n. High scores are verified by
// loading them back through the game's own code. The last test reads the runner through a pipe
// instead, because it puts a limit on file sizes.
TEST(Script, ParsesTicksAndCommandsSkippingCommentsAndBlankLines) {
    std::vector<ScriptCommand> commands;
    ScriptError error;
    // One text holds the tolerated variations: a CR before the newline, leading and trailing
    // spaces, and a tab as separator. Two commands share tick 70 and must keep the order they have
    // in the file.
    ASSERT_TRUE(ParseScript("# a solution\n\n65 cmdMoveRight\r\n  70\tcmdDigLeft  \n70 cmdExtraLife\n", commands,
                            &error))
        << error.Message;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].Tick, 65);
    EXPECT_EQ(commands[0].Command, cmdMoveRight);
    EXPECT_EQ(commands[1].Tick, 70);
    EXPECT_EQ(commands[1].Command, cmdDigLeft);
    EXPECT_EQ(commands[2].Command, cmdExtraLife);
}

TEST(Script, BadLinesAreNamedByNumber) {
    struct Case {
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"1 cmdMoveLeft\n12\n", 2},
        {"x cmdMoveLeft\n", 1},
        {"# c\n\n5 cmdJump\n", 3},
        {"-1 cmdNone\n", 1},
        {"5 cmdMoveLeft now\n", 1},
        {"5x cmdMoveLeft\n", 1},
        {"1 cmdNone\n2 cmdmoveleft", 2},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands = {{9, cmdPause}};
        ScriptError error;
        EXPECT_FALSE(ParseScript(c.text, commands, &error)) << c.text;
        EXPECT_EQ(error.Line, c.line) << c.text;
        EXPECT_NE(error.Message.find("line " + std::to_string(c.line)), std::string::npos) << error.Message;
        EXPECT_EQ(commands.size(), 1u);  // left alone
    }
}

// The key of each pair is the row and the position in the text is the column: in the first level
// the hero P stands at row 14, column 1, and the guard G at column 7, both on the floor of row 15.
// The second level has the hero at column 2, which lets a test tell the two apart.
const std::vector<std::string> RunnerLevels = {
    LevelText({{0, "$"}, {14, ".P.....G"}, {15, "########"}}),
    LevelText({{0, "$"}, {14, "..P....G"}, {15, "########"}}),
};

TEST(Script, PlayerDeliversCommandsBeforeTheTickAndCanRemoveGuards) {
    GameFolder folder;
    folder.WriteSet("Vaskel", RunnerLevels);
    for (const bool noGuards : {false, true}) {
        HeadlessScreen view;
        GameState g;
        view.Attach(g);
        g.ProgramFolder = folder.Path();
        g.Options.SoundOn = true;
        InitGameScreen(g);
        NewGame(g);
        std::vector<ScriptCommand> commands;
        ASSERT_TRUE(ParseScript("65 cmdMoveRight\n", commands));
        ScriptPlayer player(commands, noGuards);
        // Stops right after tick 65, the tick of the command. The hero is already 6 pixels to the
        // right then, which holds only if the command is delivered before the tick is run;
        // delivered after it, he would still be at the left edge of his cell.
        for (int tick = 1; tick <= 65; ++tick) {
            player.RunTick(g, tick);
        }
        EXPECT_EQ(g.Game.Status, GameStatus::Playing);
        EXPECT_EQ(g.Game.Hero.X, CellToPixel(14, 1).X + 6);
        EXPECT_EQ(g.Game.GuardCount, noGuards ? 0 : 1);
    }
}

// Runs the runner; returns its exit code and fills its output lines and errors.
// Its output goes to files in the folder of the test.
// With shell given, that shell command runs instead (arguments unused).
int RunRunner(const std::string& arguments, const std::filesystem::path& folder, std::vector<std::string>& lines,
              std::string& errors, const std::string& shell = "") {
    // Both files are truncated by the redirection at each call, so a second run in the same folder
    // never sees output of the first.
    const std::filesystem::path out = folder / "runner.out";
    const std::filesystem::path err = folder / "runner.err";
    // The arguments reach the shell as they are, so callers put single quotes around paths and odd
    // values themselves. The shell text is wrapped in double quotes and must contain none; single
    // quotes inside it pass through to the inner shell.
    const std::string run = shell.empty() ? std::string("'") + VASKEL_RUNNER + "' " + arguments
                                          : "sh -c \"" + shell + "\"";
    const std::string command = run + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    lines.clear();
    std::ifstream outFile(out);
    for (std::string line; std::getline(outFile, line);) {
        lines.push_back(line);
    }
    std::ifstream errFile(err);
    std::stringstream text;
    // For an empty file this sets the stream's fail bit, but str() still gives an empty string,
    // which is what a run without errors should yield.
    text << errFile.rdbuf();
    errors = text.str();
    // std::system returns a wait status, not an exit code. If the shell did not exit normally the
    // result is -1, which equals no code a test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text of one object member of a JSON line, e.g. "Hero" gives {...}.
std::string Member(const std::string& line, const std::string& key) {
    // The quotes and the colon are part of the search, so "tick" does not match inside
    // "TickCounter". The first match in the line counts, at whatever depth it lies.
    const std::string start = "\"" + key + "\":";
    const size_t at = line.find(start);
    // An absent key gives an empty string, and a test relies on that to show that no grid was
    // printed.
    if (at == std::string::npos) {
        return "";
    }
    const size_t from = at + start.size();
    const char open = line[from];
    if (open != '{' && open != '[') {
        // A plain value runs to the next comma or closing brace, and a string keeps its quotes.
        // Without either character the length is huge and substr stops at the end of the line.
        return line.substr(from, line.find_first_of(",}", from) - from);
    }
    const char close = open == '{' ? '}' : ']';
    // Only brackets of the opening kind are counted, which is enough for well-nested JSON. For
    // [[7,0],[1,0]] the depth goes 1, 2, 1, 2, 1, 0, and the text up to that last bracket is
    // returned. Brackets inside quoted strings would be counted as well.
    int depth = 0;
    for (size_t i = from; i < line.size(); ++i) {
        if (line[i] == open) {
            ++depth;
        } else if (line[i] == close && --depth == 0) {
            return line.substr(from, i - from + 1);
        }
    }
    return "";
}

// GoogleTest builds a new fixture object for each test, so no test sees the sets, scripts or high
// scores of another. Lines and Errors hold the latest run only.
class RunnerTest : public ::testing::Test {
protected:
    GameFolder Folder;
    std::vector<std::string> Lines;
    std::string Errors;

    void SetUp() override { Folder.WriteSet("Vaskel", RunnerLevels); }

    // Returns the path already quoted for the shell. The temporary stream is destroyed at the end
    // of its statement, so the text is on disk before the runner starts. A second call overwrites
    // the first script.
    std::string WriteScript(const std::string& text) {
        const std::filesystem::path file = Folder.Path() / "script.txt";
        std::ofstream(file) << text;
        return "'" + file.string() + "'";
    }

    int Run(const std::string& arguments) {
        return RunRunner("--data '" + Folder.Path().string() + "' " + arguments, Folder.Path(), Lines, Errors);
    }
};

TEST_F(RunnerTest, PrintsEveryTickOfANewGame) {
    ASSERT_EQ(Run("--set Vaskel --ticks 70 --script " + WriteScript("# start\n65 cmdMoveRight\n")), 0) << Errors;
    ASSERT_EQ(Lines.size(), 71u);
    EXPECT_EQ(Member(Lines[0], "tick"), "0");
    EXPECT_EQ(Member(Lines[0], "Status"), "1");
    EXPECT_EQ(Member(Lines[0], "LevelNumber"), "1");
    EXPECT_EQ(Member(Lines[0], "LevelsInSet"), "2");
    EXPECT_EQ(Member(Lines[0], "HighScoreEligible"), "true");
    EXPECT_EQ(Member(Lines[0], "Events"), "[\"StartGame\"]");
    // The status is still 1 at tick 63, 2 at tick 64 and 3 at tick 65, where the first command
    // arrives. The scripts for these levels therefore begin at 65.
    EXPECT_EQ(Member(Lines[63], "Status"), "1");
    EXPECT_EQ(Member(Lines[64], "Status"), "2");
    EXPECT_EQ(Member(Lines[64], "Guards"),
              "[{\"X\":211,\"Y\":376,\"State\":0,\"Direction\":0,\"StepPhase\":0,\"TickCounter\":1,"
              "\"CarriesTreasure\":false,\"HoleTimer\":0,\"RespawnTimer\":0}]");
    EXPECT_EQ(Member(Lines[65], "Status"), "3");
    // Agrees with the in-process test: column 1 begins at pixel 91, and one step of 6 gives 97.
    // The guard at column 7 stands at 211, six cells of 20 pixels further than 91.
    EXPECT_EQ(Member(Lines[65], "Hero"),
              "{\"X\":97,\"Y\":376,\"State\":5,\"Direction\":4,\"StepPhase\":1,\"TickCounter\":1}");
    EXPECT_EQ(Member(Lines[70], "tick"), "70");
    EXPECT_EQ(Member(Lines[70], "Holes"), "[]");
    EXPECT_EQ(Member(Lines[70], "Grid"), "");
}

TEST_F(RunnerTest, DesignersLevelWithoutGuardsAndWithTheGrid) {
    ASSERT_EQ(Run("--set Vaskel --level 2 --ticks 66 --no-guards --grid --script " +
                  WriteScript("65 cmdDigRight\n")),
              0)
        << Errors;
    ASSERT_EQ(Lines.size(), 67u);
    EXPECT_EQ(Member(Lines[0], "LevelNumber"), "2");
    EXPECT_EQ(Member(Lines[0], "HighScoreEligible"), "false");
    EXPECT_EQ(Member(Lines[64], "Guards"), "[]");
    EXPECT_EQ(Member(Lines[65], "Events"), "[\"DigHole\"]");
    // The hero of level 2 is at row 14, column 2, so digging right opens the brick one row down
    // and one column over: row 15, column 3.
    EXPECT_EQ(Member(Lines[65], "Holes"),
              "[{\"Row\":15,\"Col\":3,\"Digging\":true,\"Closing\":false,\"Done\":false,\"Phase\":0,"
              "\"PhaseTimer\":3,\"OpenTimer\":200}]");
    const std::string grid = Member(Lines[66], "Grid");
    ASSERT_FALSE(grid.empty());
    // The chest in the top left corner appears as 7, followed by an empty cell.
    EXPECT_EQ(grid.substr(0, 5), "[[7,0");
    // The closing "]]" ties the match to the last row: eight bricks and then 20 empty cells.
    // Column 3 still reads 1 here, although its hole has been in progress since tick 65.
    EXPECT_NE(grid.find("[1,1,1,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]]"), std::string::npos);
}

// The levels of the runner with a chest left of the hero: one step left
// takes it, and the game has points.
const std::vector<std::string> ChestBesideTheHero = {
    LevelText({{0, "$"}, {14, "$P.....G"}, {15, "########"}}),
    LevelText({{0, "$"}, {14, "..P....G"}, {15, "########"}}),
};

TEST_F(RunnerTest, EndedGameEntersTheHighScoresWithTheGivenName) {
    Folder.WriteSet("Vaskel", ChestBesideTheHero);
    ASSERT_EQ(Run("--set Vaskel --ticks 90 --name Zed --script " + WriteScript("65 cmdMoveLeft\n90 cmdEndGame\n")),
              0)
        << Errors;
    EXPECT_EQ(Member(Lines[90], "Status"), "8");
    EXPECT_NE(Member(Lines[90], "Events").find("\"GameOver\""), std::string::npos);
    // The scores are read from the file the runner process left behind. LoadHighScores needs the
    // folder and the set name, so both are set first.
    GameState stored;
    stored.ProgramFolder = Folder.Path();
    stored.Game.MapSetName = "Vaskel";
    LoadHighScores(stored);
    EXPECT_EQ(stored.HighScores[0].Name, "Zed");
    EXPECT_EQ(stored.HighScores[0].Level, 1);
    EXPECT_GT(stored.HighScores[0].Score, 0);
}

TEST_F(RunnerTest, AGameWithoutPointsEntersNoHighScore) {
    ASSERT_EQ(Run("--set Vaskel --ticks 66 --name Zed --script " + WriteScript("65 cmdMoveLeft\n66 cmdEndGame\n")),
              0)
        << Errors;
    EXPECT_EQ(Member(Lines[66], "Status"), "8");
    EXPECT_EQ(Member(Lines[66], "Events"), "[\"GameOver\"]");
    GameState stored;
    stored.ProgramFolder = Folder.Path();
    stored.Game.MapSetName = "Vaskel";
    LoadHighScores(stored);
    // No entry may carry a level or a name. The hero's step left meets no chest in this set, so
    // the game ends without points.
    for (const HighScoreEntry& entry : stored.HighScores) {
        EXPECT_EQ(entry.Level, 0);
        EXPECT_EQ(entry.Name, "");
    }
}

TEST_F(RunnerTest, FailuresHaveTheirExitCodes) {
    EXPECT_EQ(Run("--set Vaskel --script " + WriteScript("1 cmdMoveLeft\n\n3 cmdFly\n")), 2);
    EXPECT_NE(Errors.find("line 3"), std::string::npos) << Errors;
    EXPECT_TRUE(Lines.empty());

    EXPECT_EQ(Run("--set Nowhere"), 3);
    EXPECT_NE(Errors.find("Nowhere"), std::string::npos) << Errors;

    EXPECT_EQ(Run("--set Vaskel --ticks many"), 2);
    // Calls RunRunner directly because Run would add --data, and here its absence is the mistake.
    EXPECT_EQ(RunRunner("--set Vaskel", Folder.Path(), Lines, Errors), 2);

    // A level that is not there: the game's own message, and nothing starts.
    ASSERT_EQ(Run("--set Vaskel --level 9 --ticks 1"), 0) << Errors;
    EXPECT_EQ(Member(Lines[0], "Events"), "[\"message: No more levels\",\"StartGame\"]");
    EXPECT_EQ(Member(Lines[1], "Status"), "0");
}

TEST_F(RunnerTest, HelpWinsAndMistakesAreOneLine) {
    struct Case {
        std::string Arguments;
        int Code;
        std::string Said;  // on the standard error for a mistake
    };
    // Help is honoured before or after a mistake elsewhere on the line, but not behind "--", where
    // --help is merely a stray argument.
    const Case cases[] = {
        {"--help", 0, ""},
        {"-h", 0, ""},
        {"--bogus --help", 0, ""},
        {"--set Vaskel --ticks many --help", 0, ""},
        {"--bogus", 2, "Unknown option 'bogus'"},
        {"--set Vaskel --grid=yes", 2, "Unexpected value after '--grid'"},
        {"--set Vaskel --ticks", 2, "Missing value after '--ticks'"},
        {"--set Vaskel stray", 2, "unexpected argument: stray"},
        {"--set Vaskel -- --help", 2, "unexpected argument: --help"},
        {"--set", 2, "Missing value after '--set'"},
        {"--set Vaskel --ticks=x", 2, "--ticks needs a number from 0 to 2147483647, not \"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        ASSERT_EQ(Run(c.Arguments), c.Code) << Errors;
        if (c.Code == 0) {
            // The usage, on the standard output, and nothing played.
            ASSERT_FALSE(Lines.empty());
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(Lines[0].rfind("Usage: vaskel-runner --data DIR --set NAME", 0), 0u) << Lines[0];
            EXPECT_EQ(Errors, "");
            continue;
        }
        EXPECT_TRUE(Lines.empty());
        EXPECT_NE(Errors.find(c.Said), std::string::npos) << Errors;
        // The first newline is also the last character, so the message is exactly one line. With
        // empty errors both sides would be npos and agree; the check for c.Said before it rules
        // that out.
        EXPECT_EQ(Errors.find('\n'), Errors.size() - 1) << Errors;
        EXPECT_NE(Errors.find("(see vaskel-runner --help)"), std::string::npos) << Errors;
    }
    // The options' values may follow "=", as for any Qt program.
    ASSERT_EQ(Run("--set=Vaskel --ticks=1 --seed=7"), 0) << Errors;
    EXPECT_EQ(Lines.size(), 2u);
}

TEST_F(RunnerTest, NumbersOutsideTheirRangeAreRefusedNotWrapped) {
    struct Case {
        std::string Arguments;
        std::string Said;  // in the message; empty for a run that starts
    };
    // 18446744073709551619 is 2^64 + 3 and would come out as 3 from a 64-bit wrap, just as
    // 4294967297 would give one tick from a 32-bit one. The quotes in ' 2' and '' are for the
    // shell, which would otherwise drop the space or the empty argument.
    const Case cases[] = {
        // 2^31 would wrap to a negative level, 2^32 + 3 to level 3.
        {"--level 2147483648", "--level needs a number from 1 to 2147483647, not \"2147483648\""},
        {"--level 4294967299", "not \"4294967299\""},
        {"--level 18446744073709551619", "not \"18446744073709551619\""},
        {"--level 0", "--level needs a number from 1"},
        {"--level -1", "not \"-1\""},
        {"--level +2", "not \"+2\""},
        {"--level ' 2'", "not \" 2\""},
        {"--level ''", "not \"\""},
        {"--level 2x", "not \"2x\""},
        {"--seed 4294967296", "--seed needs a number from 0 to 4294967295, not \"4294967296\""},
        {"--seed -1", "--seed needs a number"},
        {"--ticks 2147483648", "--ticks needs a number from 0 to 2147483647, not \"2147483648\""},
        {"--ticks 4294967297", "--ticks needs a number"},
        {"--ticks -5", "--ticks needs a number"},
        // The largest values are taken as they are.
        {"--level 2147483647", ""},
        {"--seed 4294967295", ""},
        {"--level 02", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        // The --ticks cases give that option a second time, after a valid 1, and the bad value
        // must still be refused.
        const int code = Run("--set Vaskel --ticks 1 " + c.Arguments);
        if (c.Said.empty()) {
            EXPECT_EQ(code, 0) << Errors;
            EXPECT_EQ(Lines.size(), 2u);
            continue;
        }
        EXPECT_EQ(code, 2);
        EXPECT_NE(Errors.find(c.Said), std::string::npos) << Errors;
        EXPECT_TRUE(Lines.empty());
    }
    // A level number past the set, however large, is the game's own message.
    ASSERT_EQ(Run("--set Vaskel --ticks 0 --level 2147483647"), 0) << Errors;
    EXPECT_EQ(Member(Lines[0], "Events"), "[\"message: No more levels\",\"StartGame\"]");
    ASSERT_EQ(Run("--set Vaskel --ticks 0 --level 02"), 0) << Errors;
    EXPECT_EQ(Member(Lines[0], "LevelNumber"), "2");
}

TEST_F(RunnerTest, ASetNameLongerThanTheGameStoresIsRefused) {
    // The game keeps a set's name in 20 bytes: the longer name would play,
    // and score, the set of its first 20 characters.
    const std::string twenty(20, 'A');
    Folder.WriteSet(twenty, RunnerLevels);
    // Both names begin with the 20 letters of a set that exists, so a runner that cut them short
    // would find it and play. The missing high score file shows that it did not.
    for (const std::string& name : {twenty + "long", twenty + "B" + std::string(200, 'x')}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Run("--set '" + name + "' --ticks 66 --script " + WriteScript("65 cmdMoveLeft\n66 cmdEndGame\n")),
                  2);
        EXPECT_NE(Errors.find("the map set name \"" + name + "\" is longer than 20 characters"), std::string::npos)
            << Errors;
        EXPECT_TRUE(Lines.empty());
        EXPECT_FALSE(std::filesystem::exists(HighScoresPath(Folder.Path(), twenty)));
    }
    // The name of 20 is played, and its high scores are its own.
    Folder.WriteSet(twenty, ChestBesideTheHero);
    ASSERT_EQ(Run("--set '" + twenty + "' --ticks 90 --name Zed --script " +
                  WriteScript("65 cmdMoveLeft\n90 cmdEndGame\n")),
              0)
        << Errors;
    EXPECT_EQ(Member(Lines[0], "LevelsInSet"), "2");
    GameState stored;
    stored.ProgramFolder = Folder.Path();
    stored.Game.MapSetName = twenty;
    LoadHighScores(stored);
    EXPECT_EQ(stored.HighScores[0].Name, "Zed");
}

TEST_F(RunnerTest, TheScriptIsARegularFileOfLimitedSize) {
    const std::filesystem::path fifo = Folder.Path() / "script.fifo";
    // Nobody ever writes to this pipe, so a runner that simply opened it for reading would wait
    // forever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path huge = Folder.Path() / "huge.script";
    {
        // One byte past the limit, all of it comment lines: a script the
        // parser would take if it were read.
        std::ofstream out(huge, std::ios::binary);
        const std::string line(1023, '#');
        // Each line is 1023 characters and a newline, so 16 * 1024 of them make 16777216 bytes,
        // and the extra newline makes 16777217. The enclosing block closes the stream before the
        // size is checked.
        for (int i = 0; i < 16 * 1024; ++i) {
            out << line << '\n';
        }
        out << '\n';
    }
    ASSERT_EQ(std::filesystem::file_size(huge), 16u * 1024 * 1024 + 1);
    struct Case {
        std::string Script;
        std::string Said;
    };
    const Case cases[] = {
        {fifo.string(), "cannot read the script " + fifo.string() + ": not a regular file"},
        {"/dev/zero", "cannot read the script /dev/zero: not a regular file"},
        {Folder.Path().string(), "not a regular file"},
        {(Folder.Path() / "missing").string(), "No such file or directory"},
        {huge.string(), "is larger than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        // Under a memory limit and a time limit, so that a runner that reads
        // without end fails here instead of holding the machine (the address
        // sanitizer's shadow memory needs no limit on its address space).
#if defined(__SANITIZE_ADDRESS__)
        const std::string memoryLimit;
#else
        // ulimit -v counts in units of 1024 bytes, so this is roughly 2 GB of address space.
        const std::string memoryLimit = "ulimit -v 2000000; ";
#endif
        std::vector<std::string> lines;
        std::string errors;
        const std::string runner = std::string("'") + VASKEL_RUNNER + "' --data '" + Folder.Path().string() +
                                   "' --set Vaskel --ticks 1 --script '" + c.Script + "'";
        // timeout ends an overlong run with a code of its own, 124, so a hang fails the comparison
        // with 2 below.
        const int code = RunRunner("", Folder.Path(), lines, errors, memoryLimit + "exec timeout 60 " + runner);
        EXPECT_EQ(code, 2) << errors;
        EXPECT_NE(errors.find(c.Said), std::string::npos) << errors;
        EXPECT_TRUE(lines.empty());
    }
    // Just under the limit it is read and played.
    std::filesystem::resize_file(huge, 16u * 1024 * 1024);
    EXPECT_EQ(Run("--set Vaskel --ticks 1 --script '" + huge.string() + "'"), 0) << Errors;
}

}  // namespace
}  // namespace vaskel

namespace vaskel {
namespace {

// Reads the whole file as bytes.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(RunnerFileSizeLimit, AWriteOverTheLimitIsAMessageAndTheSetStaysWhole) {
    // Five levels (2340 bytes) under a limit of 1024 bytes: the solve count
    // of the level won cannot be written. The runner says so and plays on;
    // the limit is not lifted for it, so its own handling is what runs.
    const std::string quick = LevelText({{0, "H"}, {1, "H"}, {2, "HP"}, {3, "=="}});
    struct Case {
        bool Limited;
        bool Written;
    };
    // The unlimited run is the control: it proves that winning does change the set file, so
    // unchanged bytes in the limited run mean that the write failed.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        GameFolder folder;
        folder.WriteSet("Vaskel", {quick, quick, quick, quick, quick});
        const std::filesystem::path set = MapSetPath(folder.Path(), "Vaskel");
        const std::string before = FileBytes(set);
        const std::filesystem::path script = folder.Path() / "win.script";
        std::ofstream(script) << "66 cmdMoveLeft\n78 cmdMoveUp\n";
        const std::string runner = std::string("'") + VASKEL_RUNNER + "' --data '" + folder.Path().string() +
                                   "' --set Vaskel --level 1 --ticks 150 --script '" + script.string() + "'";
        // Output goes through a pipe because a file size limit does not apply to pipes; 150 ticks
        // of JSON redirected to a file would hit the limit themselves. exec puts the runner in
        // place of the inner shell, so its own exit status is what comes back.
        const std::string command = c.Limited ? "sh -c \"ulimit -f 1; exec " + runner + "\" 2>/dev/null" : runner;
        std::FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char block[4096];
        // Reads to the end before pclose waits for the process; a runner facing a full pipe that
        // nobody reads would block.
        for (size_t got; (got = std::fread(block, 1, sizeof(block), pipe)) > 0;) {
            output.append(block, got);
        }
        const int status = pclose(pipe);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. A normal exit
        // shows that the runner got the error back from the write instead.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(output.find("\"LevelComplete\""), std::string::npos);
        // The game's words, then the system's reason.
        EXPECT_EQ(output.find("\"message: Cannot find file: Vaskel.lms: File too large\"") != std::string::npos,
                  !c.Written)
            << output;
        EXPECT_EQ(FileBytes(set) != before, c.Written);
        // No temporary file is left beside the set.
        size_t files = 0;
        // Counts what lies in the set's own directory; win.script is written elsewhere, so the set
        // must be the single entry in both cases.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(set.parent_path())) {
            ++files;
        }
        EXPECT_EQ(files, 1u);
    }
}

}  // namespace
}  // namespace vaskel

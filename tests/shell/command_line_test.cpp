// SPDX-License-Identifier: MIT
// The program's command line.
#include <gtest/gtest.h>

#include "shell/VaskelCommandLine.h"

namespace vaskel {
namespace {

TEST(CommandLine, EachArgumentListGivesItsAction) {
    using A = CommandLine::Action;
    struct Case {
        std::vector<std::string> Arguments;
        A What;
        int FullScreen;  // -1 stored choice, 0 windowed, 1 full screen
        const char* Problem;
        // The toolkit's options as handed on to it.
        std::vector<std::string> Toolkit = {};
    };
    const Case cases[] = {
        {{}, A::Play, -1, ""},
        {{"--windowed"}, A::Play, 0, ""},
        {{"--fullscreen"}, A::Play, 1, ""},
        {{"--fullscreen", "--fullscreen"}, A::Play, 1, ""},
        {{"--help"}, A::Help, -1, ""},
        {{"-h"}, A::Help, -1, ""},
        {{"--version"}, A::Version, -1, ""},
        {{"--windowed", "--help"}, A::Help, -1, ""},
        {{"--bogus"}, A::Misuse, -1, "unknown option: --bogus"},
        {{"--windowed", "-x"}, A::Misuse, -1, "unknown option: -x"},
        {{"level.lms"}, A::Misuse, -1, "unexpected argument: level.lms"},
        {{"--windowed", "--fullscreen"}, A::Misuse, -1, "choose either --windowed or --fullscreen, not both"},
        {{"--Help"}, A::Misuse, -1, "unknown option: --Help"},
        {{"--help=yes"}, A::Misuse, -1, "unknown option: --help=yes"},
        // --help anywhere wins over any mistake, before or after it.
        {{"--bogus", "--help"}, A::Help, -1, ""},
        {{"--help", "--bogus"}, A::Help, -1, ""},
        {{"stray", "-h"}, A::Help, -1, ""},
        {{"--windowed", "--fullscreen", "-help"}, A::Help, -1, ""},
        // ... but not as the value of another option or after "--".
        {{"--", "--help"}, A::Misuse, -1, "unexpected argument: --help"},
        {{"--version", "--bogus"}, A::Misuse, -1, "unknown option: --bogus"},
        {{"--windowed=1"}, A::Misuse, -1, "unknown option: --windowed=1"},
        {{"-hx"}, A::Misuse, -1, "unknown option: -hx"},
        {{"-windowed"}, A::Play, 0, ""},
        // Qt's own options, with one dash or two, the value after a space or
        // "=", are handed on in the one form Qt reads.
        {{"-platform", "offscreen"}, A::Play, -1, "", {"-platform", "offscreen"}},
        {{"--platform=offscreen", "--fullscreen"}, A::Play, 1, "", {"-platform", "offscreen"}},
        {{"--display", ":1", "--windowed"}, A::Play, 0, "", {"-display", ":1"}},
        {{"-display=:2"}, A::Play, -1, "", {"-display", ":2"}},
        {{"-reverse", "-style", "fusion"}, A::Play, -1, "", {"-style", "fusion", "-reverse"}},
        {{"--display"}, A::Misuse, -1, "the option --display needs a value"},
        {{"-reverse=yes"}, A::Misuse, -1, "unknown option: -reverse=yes"},
        {{"-platform", "offscreen", "x.lms"}, A::Misuse, -1, "unexpected argument: x.lms"},
        // A value that looks like an option is the option's value.
        {{"--display", "--windowed"}, A::Play, -1, "", {"-display", "--windowed"}},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.Arguments) {
            joined += a + " ";
        }
        SCOPED_TRACE(joined);
        const CommandLine line = ParseCommandLine(c.Arguments);
        EXPECT_EQ(line.What, c.What);
        if (c.What == A::Play) {
            EXPECT_EQ(line.FullScreen.has_value(), c.FullScreen >= 0);
            if (line.FullScreen) {
                EXPECT_EQ(*line.FullScreen, c.FullScreen == 1);
            }
        }
        EXPECT_EQ(line.Problem, c.Problem);
        EXPECT_EQ(line.ToolkitArguments, c.Toolkit);
    }
}

TEST(CommandLine, MessagesNameTheProgramNotItsPath) {
    struct Case {
        std::string StartedAs;
        std::string Name;
    };
    const Case cases[] = {
        {"/usr/games/vaskel", "vaskel"},
        {"./build/game/vaskel", "vaskel"},
        {"vaskel", "vaskel"},
        {"/opt/My Games/vaskel-1.0", "vaskel-1.0"},
        {"", "vaskel"},
        {"/odd/", "vaskel"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramName(c.StartedAs), c.Name) << c.StartedAs;
    }
    // A misuse is one line: the problem and where the options are listed.
    const std::string misuse = MisuseText("vaskel", "unknown option: --bogus");
    EXPECT_EQ(misuse.find('\n'), misuse.size() - 1) << misuse;
    EXPECT_EQ(misuse.rfind("vaskel: unknown option: --bogus", 0), 0u) << misuse;
    EXPECT_NE(misuse.find("vaskel --help"), std::string::npos) << misuse;
}

TEST(CommandLine, UsageNamesEveryOptionAndVersionTheGame) {
    const std::string usage = UsageText("vaskel");
    EXPECT_EQ(usage.rfind("Usage: vaskel ", 0), 0u);
    for (const char* option : {"--windowed", "--fullscreen", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(VersionText().rfind("Vaskel 1.", 0), 0u) << VersionText();
    // The licences: the code's and the artwork's.
    for (const char* licence : {"MIT", "CC BY 4.0"}) {
        EXPECT_NE(VersionText().find(licence), std::string::npos) << VersionText();
    }
    EXPECT_NE(usage.find("-platform"), std::string::npos) << usage;
    EXPECT_NE(usage.find("XDG_CONFIG_HOME"), std::string::npos) << usage;
}

}  // namespace
}  // namespace vaskel

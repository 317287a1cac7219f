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
    }
}

TEST(CommandLine, UsageNamesEveryOptionAndVersionTheGame) {
    const std::string usage = UsageText("vaskel");
    EXPECT_EQ(usage.rfind("Usage: vaskel ", 0), 0u);
    for (const char* option : {"--windowed", "--fullscreen", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(VersionText().rfind("Vaskel 1.", 0), 0u) << VersionText();
}

}  // namespace
}  // namespace vaskel

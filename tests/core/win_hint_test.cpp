// SPDX-License-Identifier: MIT
// The designer's hint whether a level can be won, on small levels drawn as
// text: its four answers (won, won with the guards too, cannot be won with
// the chests out of reach named, gave up when the time was over), the route
// it shows step by step, and the walk that tells the chests out of reach.
#include <gtest/gtest.h>

#include <algorithm>

#include "authoring/core/VaskelChestReach.h"
#include "authoring/core/VaskelWinHint.h"
#include "data/VaskelLevelText.h"

namespace vaskel {
namespace {

LevelRecord LevelOf(const char* text) {
    LevelRecord level;
    std::string error;
    EXPECT_TRUE(ParseLevelText(text, level.Grid, &error)) << error;
    return level;
}

// The hero walks right to the chest and back, and climbs out at the left.
const char* const OpenRoom =
    "H...........................\n"
    "H...........................\n"
    "H...........................\n"
    "H...P.....$.................\n"
    "============================\n";

// The same room with a guard shut in between two blocks, where he cannot move.
const char* const GuardShutIn =
    "H...........................\n"
    "H...........................\n"
    "H...........................\n"
    "H...P.....$.........=G=.....\n"
    "============================\n";

// One chest is walled in with solid floor all round; the other lies open.
const char* const ChestWalledIn =
    "H...........................\n"
    "H...........................\n"
    "H.........===...............\n"
    "H.$.P.....=$=...............\n"
    "============================\n";

TEST(WinHintAnswers, FourAnswersOnSmallLevels) {
    using std::chrono::milliseconds;
    const struct Case {
        const char* name;
        const char* level;
        milliseconds budget;
        WinHintSearch::Outcome outcome;
        std::vector<LevelCell> outOfReach;
    } cases[] = {
        {"won", OpenRoom, milliseconds(60000), WinHintSearch::HintWon, {}},
        {"won with guards", GuardShutIn, milliseconds(60000), WinHintSearch::HintWonWithGuards, {}},
        {"cannot be won", ChestWalledIn, milliseconds(60000), WinHintSearch::HintNotWon, {{3, 11}}},
        {"gave up", ChestWalledIn, milliseconds(0), WinHintSearch::HintGaveUp, {{3, 11}}},
        {"gave up on a winnable level", OpenRoom, milliseconds(0), WinHintSearch::HintGaveUp, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WinHintSearch::Report report = WinHintSearch::Search(LevelOf(c.level), c.budget);
        EXPECT_EQ(report.Result, c.outcome);
        EXPECT_EQ(report.UnreachableChests, c.outOfReach);
        const bool won = c.outcome == WinHintSearch::HintWon || c.outcome == WinHintSearch::HintWonWithGuards;
        EXPECT_EQ(report.Route.empty(), !won);
        if (won) {
            // The route starts where the hero starts: column 5, row 4 from 1.
            const std::vector<std::string> lines = RouteLines(report.Route);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front().rfind("1. at (5,4): ", 0), 0u) << lines.front();
            EXPECT_EQ(report.Route.front().Row, 3);
            EXPECT_EQ(report.Route.front().Col, 4);
        }
    }
}

TEST(WinHintAnswers, ACancelledSearchIsNoAnswer) {
    const std::atomic<bool> cancel{true};
    const WinHintSearch::Report report =
        WinHintSearch::Search(LevelOf(OpenRoom), std::chrono::milliseconds(60000), &cancel);
    EXPECT_EQ(report.Result, WinHintSearch::HintGaveUp);
}

TEST(WinHintRoute, ReplaysToTheCellsTheHeroPasses) {
    // Right past the chest, then up the ladder he reaches: the steps name where
    // he stands when each command is given.
    const LevelRecord level = LevelOf(
        "......H.....................\n"
        "......H.....................\n"
        "..P.$.H.....................\n"
        "============================\n");
    const WinHintSearch::Report report = WinHintSearch::Search(level, std::chrono::milliseconds(60000));
    ASSERT_EQ(report.Result, WinHintSearch::HintWon);
    ASSERT_FALSE(report.Route.empty());
    EXPECT_EQ(report.Route.front().Command, cmdMoveRight);
    EXPECT_EQ(report.Route.front().Col, 2);
    // Every step after the first starts where the hero got to: on row 3 (from
    // 1) or up the ladder in column 7, never anywhere else.
    for (const RouteStep& step : report.Route) {
        EXPECT_TRUE(step.Row == 2 || step.Col == 6) << step.Row << "," << step.Col;
    }
    EXPECT_TRUE(std::any_of(report.Route.begin(), report.Route.end(),
                            [](const RouteStep& step) { return step.Command == cmdMoveUp && step.Col == 6; }));
}

TEST(ChestReach, ChestsOutOfReachForCertain) {
    const struct Case {
        const char* name;
        const char* level;
        std::vector<LevelCell> outOfReach;
    } cases[] = {
        {"on the hero's floor", "P...$\n=====\n", {}},
        {"up a ladder", "..$..\n..H..\nP.H..\n=====\n", {}},
        {"on a ledge without a ladder", "..$..\n.===.\nP....\n=====\n", {{0, 2}}},
        {"hung on a rope", "...\n.-----$\nH......\nHP.....\n=======\n", {}},
        {"under diggable floor, dug into", "P....\n#####\n..$..\n=====\n", {}},
        {"under solid floor", "P....\n=====\n..$..\n=====\n", {{2, 2}}},
        {"in a solid box", "P...===\n....=$=\n=======\n", {{1, 5}}},
        {"below a trap door", "P.T..\n==T==\n..$..\n=====\n", {}},
        {"up a hidden ladder", "..$..\n..h..\nP.h..\n=====\n", {}},
        {"no hero at all", "..$..\n=====\n", {{0, 2}}},
        {"behind a diggable wall", "P.#$\n====\n", {{0, 3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnreachableChests(LevelOf(c.level).Grid), c.outOfReach) << c.name;
    }
}

}  // namespace
}  // namespace vaskel

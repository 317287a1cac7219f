// SPDX-License-Identifier: MIT
// The one pause of the game: the pause key, the pause button, the high score
// key and the windows over a game all share it. The high score key only asks
// for the table; the screen that shows it pauses the game around it.
#include "engine_test_support.h"

namespace vaskel {
namespace {

using testing::EngineGame;
using testing::LevelText;

// Pauses and resumes a game through its different controls and checks that it comes back to the
// status it left. Use performs one control's action; the tests set a starting status, apply one or
// more controls and compare the status afterwards. The state they share is Game.Status with
// StatusBeforePause: entering a pause stores the old status there, and ending it puts that status
// back. TableView replaces the usual screen where a test must know the status at the moment the
// table appears.
const std::string Level = LevelText({{0, "$"}, {14, ".P.....G"}, {15, "########"}});

enum class Control { Key, Button, HighScoreKey, Window, Nothing };

const char* Name(Control c) {
    switch (c) {
        case Control::Key: return "key";
        case Control::Button: return "button";
        case Control::HighScoreKey: return "high score key";
        case Control::Window: return "window";
        case Control::Nothing: return "nothing";
    }
    return "";
}

// A screen whose high score table notes the status it was shown in.
struct TableView : HeadlessScreen {
    GameState* G = nullptr;
    std::vector<GameStatus> StatusesSeen;

protected:
    // The status is noted before the base class runs, so it is the one in which the table opens. G
    // must be set before this is called.
    void ShowHighScores() override {
        StatusesSeen.push_back(G->Game.Status);
        HeadlessScreen::ShowHighScores();
    }
};

// Key and Button are toggles, so using one a second time resumes. The high score key and the
// window open and close within one call and leave the status as they found it.
void Use(GameState& g, Control control) {
    switch (control) {
        case Control::Key:
            HandleGameCommand(g, cmdPause);
            break;
        case Control::Button:
            TogglePause(g, true);
            break;
        case Control::HighScoreKey:
            // The rules ask for the table; the screen shows it over the game.
            HandleGameCommand(g, cmdHighScores);
            CarryOutEvents(g);
            break;
        case Control::Window: {
            // False means the game was already paused. Handing that on to EndWindowPause keeps the
            // earlier pause in force when the window closes.
            const bool paused = PauseForWindow(g);
            EXPECT_EQ(g.Game.Status, GameStatus::Paused);
            EndWindowPause(g, paused);
            break;
        }
        case Control::Nothing:
            break;
    }
}

// Runs 54 combinations: three middle steps times two resumers, for three key statuses and six
// button statuses, which is 18 + 36.
TEST(OnePause, EveryPauserWithEveryResumerReturnsToTheStatusPaused) {
    // The pause key pauses only while the hero takes commands; the button
    // also pauses the wipes and a waiting level.
    const GameStatus keyStatuses[] = {GameStatus::Playing, GameStatus::DiggingLeft, GameStatus::DiggingRight};
    const GameStatus buttonStatuses[] = {GameStatus::Loading, GameStatus::Ready, GameStatus::Playing, GameStatus::DiggingLeft,
                                      GameStatus::DiggingRight, GameStatus::Ending};
    for (const Control pauser : {Control::Key, Control::Button}) {
        for (const Control between : {Control::Nothing, Control::HighScoreKey, Control::Window}) {
            for (const Control resumer : {Control::Key, Control::Button}) {
                // The two arrays differ in length, so both branches copy into a vector to give the
                // conditional one type. The reference keeps that temporary alive for the loop.
                const auto& statuses = pauser == Control::Key ? std::vector<GameStatus>(std::begin(keyStatuses),
                                                                                    std::end(keyStatuses))
                                                              : std::vector<GameStatus>(std::begin(buttonStatuses),
                                                                                    std::end(buttonStatuses));
                for (const GameStatus start : statuses) {
                    const std::string label = std::string(Name(pauser)) + " / " + Name(between) + " / " +
                                              Name(resumer) + " from " + StatusOverlayText(start) + " (" +
                                              std::to_string(static_cast<int>(start)) + ")";
                    EngineGame game;
                    TableView view;
                    view.G = &game.G;
                    // From here on this view shows the table instead of the game's own, so
                    // StatusesSeen gets filled.
                    view.Attach(game.G);
                    game.Start(Level);
                    game.G.Game.Status = start;
                    game.G.Game.StatusBeforePause = GameStatus::None;  // a stale value must not matter
                    Use(game.G, pauser);
                    // Ends the test on failure, since the resumer would then start a pause instead
                    // of ending one.
                    ASSERT_EQ(game.G.Game.Status, GameStatus::Paused) << label;
                    Use(game.G, between);
                    EXPECT_EQ(game.G.Game.Status, GameStatus::Paused) << label << ": still paused";
                    // The list is empty unless the middle step is the high score key.
                    for (const GameStatus seen : view.StatusesSeen) {
                        EXPECT_EQ(seen, GameStatus::Paused) << label;
                    }
                    Use(game.G, resumer);
                    EXPECT_EQ(game.G.Game.Status, start) << label;
                }
            }
        }
    }
}

TEST(OnePause, HighScoreKeyAndWindowsOverARunningGamePauseAndLetItGoOn) {
    for (const Control control : {Control::HighScoreKey, Control::Window}) {
        for (const GameStatus start : {GameStatus::Loading, GameStatus::Ready, GameStatus::Playing, GameStatus::DiggingLeft, GameStatus::Ending}) {
            EngineGame game;
            TableView view;
            view.G = &game.G;
            view.Attach(game.G);
            game.Start(Level);
            game.G.Game.Status = start;
            Use(game.G, control);
            EXPECT_EQ(game.G.Game.Status, start) << Name(control) << " " << int(start);
            if (control == Control::HighScoreKey) {
                // The table appears exactly once and during a pause, although the status before
                // and after is the running one.
                EXPECT_EQ(view.StatusesSeen, std::vector<GameStatus>{GameStatus::Paused});
            }
        }
    }
}

// With no game to pause, the high score key still shows its table, and the pause key leaves the
// status alone.
TEST(OnePause, NothingToPauseWithoutAGame) {
    for (const GameStatus status : {GameStatus::None, GameStatus::GameOver, GameStatus::Designing}) {
        EngineGame game;
        game.G.Game.Status = status;
        EXPECT_FALSE(PauseForWindow(game.G));
        EXPECT_EQ(game.G.Game.Status, status);
        HandleGameCommand(game.G, cmdHighScores);
        game.View.CarryOut();
        EXPECT_EQ(game.G.Game.Status, status);
        EXPECT_EQ(game.View.HighScoreShows, 1);
        HandleGameCommand(game.G, cmdPause);
        EXPECT_EQ(game.G.Game.Status, status);
    }
}

TEST(OnePause, APauseOverAPauseChangesNothing) {
    EngineGame game;
    game.Start(Level);
    game.G.Game.Status = GameStatus::DiggingLeft;
    HandleGameCommand(game.G, cmdPause);
    ASSERT_EQ(game.G.Game.StatusBeforePause, GameStatus::DiggingLeft);
    // A second pause must not store Paused over DiggingLeft, or EndPause would have only Paused to
    // return to.
    BeginPause(game.G);
    EXPECT_FALSE(PauseForWindow(game.G));
    HandleGameCommand(game.G, cmdHighScores);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Paused);
    EXPECT_EQ(game.G.Game.StatusBeforePause, GameStatus::DiggingLeft);
    EndPause(game.G);
    EXPECT_EQ(game.G.Game.Status, GameStatus::DiggingLeft);
    EndPause(game.G);  // no pause to end
    EXPECT_EQ(game.G.Game.Status, GameStatus::DiggingLeft);
}

TEST(OnePause, ButtonPauseInTheWipeAfterADeathLaterKeyPauseResumesPlayNotTheWipe) {
    EngineGame game;
    game.Start(Level);
    game.Press(cmdMoveRight);
    ASSERT_EQ(game.G.Game.Status, GameStatus::Playing);
    game.Press(cmdKillHero);
    ASSERT_EQ(game.G.Game.Status, GameStatus::Ending);
    TogglePause(game.G, true);  // the button pauses the wipe-out
    TogglePause(game.G, true);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Ending);
    // Later, back in play: the key pauses and the button resumes play.
    game.G.Game.Status = GameStatus::Playing;
    // This pause has to store Playing over the Ending kept from the first one; a stale value would
    // send the game back into the wipe.
    game.Press(cmdPause);
    TogglePause(game.G, true);
    EXPECT_EQ(game.G.Game.Status, GameStatus::Playing);
}

}  // namespace
}  // namespace vaskel

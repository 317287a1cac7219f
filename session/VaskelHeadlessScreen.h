// SPDX-License-Identifier: MIT
// The game screen without pictures, for the tests and the headless tools
// (runner, soak, fuzzing, level replays). It carries out what the rules
// reported as the game screen does, but instead of playing and showing it
// writes it down; what the rules asked to keep (the options, a solve count,
// the high score table) it keeps in the game's folder as the game does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "global/VaskelGlobal.h"
#include "session/VaskelRequests.h"

namespace vaskel {

class HeadlessScreen : public EventCarrier {
public:
    HeadlessScreen() = default;
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // Becomes the screen of the game: its events come here, and unless the
    // game has a level source already, its levels are read from its folder.
    void Attach(GameState& g);

    // What happened, in order: the wave names of sound effects ("DigHole"),
    // "message: TEXT" and "notice: TEXT". Filled by CarryOut.
    std::vector<std::string> Events;

    // The answer to the high score name question.
    std::string HighScoreName;

    // Counters of what leaves no entry in Events.
    int NameQuestions = 0;       // high score names asked
    int LastNamePlace = 0;       // place of the last question
    int HighScoreShows = 0;      // high score tables shown
    int MusicStarts = 0;
    int MusicStops = 0;
    int FrameInterval = 0;       // last interval set, 0 before any
    int TilesDrawn = 0;
    int Redraws = 0;             // background and play field drawn afresh

    // Carries out the events the rules left in the attached game.
    void CarryOut();
    void CarryOut(GameState& g) override;

    // Carries out what is waiting, then hands over the events recorded so
    // far and forgets them.
    std::vector<std::string> TakeEvents();

protected:
    // The high score table is shown (counted); a game in progress is paused
    // around it, as on the game screen.
    virtual void ShowHighScores() { ++HighScoreShows; }

private:
    // A failure to keep something is shown as the game screen shows it.
    void Keep(const std::function<void()>& keep);

    // An eligible game ended: its place, the name, the table kept and shown.
    void EarnHighScore(GameState& g, const GameEvent& event);

    GameState* game = nullptr;
    std::unique_ptr<ProgramFolderMapSets> folderLevels;
};

}  // namespace vaskel

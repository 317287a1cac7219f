// A screen without pictures that writes down what the rules asked of it.
// Used by the tests and by the headless runner.
#pragma once

#include <string>
#include <vector>

#include "global/VaskelGlobal.h"

namespace vaskel {

class RecordingView : public GameView {
public:
    // What happened, in order: the wave names of sound effects ("DigHole"),
    // "message: TEXT" and "notice: TEXT".
    std::vector<std::string> Events;

    // The answer to the high score name question.
    std::string HighScoreName;

    // Counters of the calls that leave no event.
    int NameQuestions = 0;       // AskHighScoreName calls
    int LastNamePlace = 0;       // place of the last question
    int HighScoreShows = 0;      // ShowHighScores calls
    int MusicStarts = 0;
    int MusicStops = 0;
    int FrameInterval = 0;       // last interval set, 0 before any
    int TilesDrawn = 0;
    int Redraws = 0;             // RedrawBackground and RedrawPlayField calls

    // Hands over the events recorded so far and forgets them.
    std::vector<std::string> TakeEvents();

    void DrawTile(int row, int col) override;
    void RedrawBackground() override;
    void RedrawPlayField() override;
    void PlaySound(SoundEffect effect) override;
    void ShowMessage(const std::string& text) override;
    void ShowNotice(const std::string& text) override;
    std::string AskHighScoreName(int place) override;
    void ShowHighScores() override;
    void StartMusic() override;
    void StopMusic() override;
    void SetFrameInterval(int milliseconds) override;
};

}  // namespace vaskel

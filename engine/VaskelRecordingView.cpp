/*
 * Stands in for a screen by noting each call instead of carrying it out. Sounds and texts go into
 * one list in call order, while the other calls raise a counter or keep their last value, and the
 * high score question is answered at once from a preset name.
 */
#include "engine/VaskelRecordingView.h"

#include "engine/VaskelSound.h"

namespace vaskel {

std::vector<std::string> RecordingView::TakeEvents() {
    std::vector<std::string> taken;
    // Swapping with an empty list empties Events without copying the strings, so a second call
    // straight after returns nothing.
    taken.swap(Events);
    return taken;
}

void RecordingView::DrawTile(int, int) { ++TilesDrawn; }
void RecordingView::RedrawBackground() { ++Redraws; }
void RecordingView::RedrawPlayField() { ++Redraws; }
void RecordingView::PlaySound(SoundEffect effect) { Events.emplace_back(SoundEffectName(effect)); }
void RecordingView::ShowMessage(const std::string& text) { Events.push_back("message: " + text); }
void RecordingView::ShowNotice(const std::string& text) { Events.push_back("notice: " + text); }

std::string RecordingView::AskHighScoreName(int place) {
    ++NameQuestions;
    LastNamePlace = place;
    return HighScoreName;
}

void RecordingView::ShowHighScores() { ++HighScoreShows; }
void RecordingView::StartMusic() { ++MusicStarts; }
void RecordingView::StopMusic() { ++MusicStops; }
void RecordingView::SetFrameInterval(int milliseconds) { FrameInterval = milliseconds; }

}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "session/VaskelHeadlessScreen.h"

#include "data/VaskelMapSet.h"
#include "engine/VaskelSound.h"
#include "session/VaskelControls.h"
#include "session/VaskelRequests.h"

namespace vaskel {

// Empties the game's event list and turns each event into a text entry, a counter or a write to
// the game's folder. Attach links screen and game, CarryOut works through the waiting events in
// order, and TakeEvents does the same before handing over the texts. Requests that write files go
// through Keep, which records a failure as a message.
void HeadlessScreen::Attach(GameState& g) {
    game = &g;
    g.Carrier = this;
    if (g.Levels == nullptr) {
        // The screen owns this source and the game only borrows it, so the screen must outlive the
        // game's use of Levels.
        folderLevels = std::make_unique<ProgramFolderMapSets>(g);
        g.Levels = folderLevels.get();
    }
}

void HeadlessScreen::CarryOut() {
    if (game != nullptr) {
        CarryOut(*game);
    }
}

void HeadlessScreen::Keep(const std::function<void()>& keep) {
    try {
        keep();
    } catch (const FileError& error) {
        Events.push_back(std::string("message: ") + error.what());
    }
}

void HeadlessScreen::EarnHighScore(GameState& g, const GameEvent& event) {
    const int place = EnterHighScore(g, event);
    // Place 0 means the score earned no place, so no name is asked and no table shown.
    if (place == 0) {
        return;
    }
    ++NameQuestions;
    LastNamePlace = place;
    g.NewHighScoreName = HighScoreName;
    // If this throws, the table is not shown, but the question stays counted.
    NameHighScore(g, place, HighScoreName);
    ShowHighScores();
}

void HeadlessScreen::CarryOut(GameState& g) {
    // Taken first: carrying out an event never adds to the list being read.
    std::vector<GameEvent> events;
    events.swap(g.Events);
    for (const GameEvent& event : events) {
        switch (event.Kind) {
            case GameEventKind::Sound:
                Events.emplace_back(SoundEffectName(event.Effect));
                break;
            case GameEventKind::Notice:
                Events.push_back("notice: " + event.Text);
                break;
            case GameEventKind::Message:
                Events.push_back("message: " + event.Text);
                break;
            case GameEventKind::CellChanged:
                ++TilesDrawn;
                break;
            case GameEventKind::PlayFieldChanged:
            case GameEventKind::BackgroundChanged:
                ++Redraws;
                break;
            case GameEventKind::MusicSwitched:
                // The option as it stands now decides which counter goes up.
                ++(g.Options.MusicOn ? MusicStarts : MusicStops);
                break;
            case GameEventKind::SpeedChanged:
                FrameInterval = event.Number;
                break;
            case GameEventKind::OptionsChanged:
                Keep([&] { KeepOptions(g, event); });
                break;
            case GameEventKind::LevelSolved:
                Keep([&] { KeepSolvedLevel(g, event); });
                break;
            case GameEventKind::HighScoreEarned:
                Keep([&] { EarnHighScore(g, event); });
                break;
            case GameEventKind::HeroCaught:
            case GameEventKind::LevelWon:
            case GameEventKind::TreasureTaken:
            case GameEventKind::GuardTrapped:
            case GameEventKind::GuardKilled:
                break;  // answered by the session within the tick
            case GameEventKind::HighScoresAsked: {
                const bool paused = PauseForWindow(g);
                ShowHighScores();
                EndWindowPause(g, paused);
                break;
            }
        }
    }
    // The list keeps its room for the next call.
    events.clear();
    // Clearing keeps the capacity, so the room InitGameScreen reserved goes back to the game. If
    // carrying out reported something new, the game's list stays as it is, since the swap would
    // throw those events away.
    if (g.Events.empty()) {
        g.Events.swap(events);
    }
}

std::vector<std::string> HeadlessScreen::TakeEvents() {
    CarryOut();
    std::vector<std::string> taken;
    // The swap leaves Events empty, so the next call returns only newer entries; the counters run
    // on.
    taken.swap(Events);
    return taken;
}

}  // namespace vaskel

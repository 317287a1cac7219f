// The high score table of the current level map set, with Done and Reset.
#pragma once

#include <array>

#include <QDialog>
#include <QLabel>

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

class TfrmHighScores : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHighScores(GameState& g, QWidget* parent = nullptr);

    QLabel* imgBackground;
    QLabel* lblLevelMapSet;
    std::array<QLabel*, HighScorePlaces> NameLabels{};
    std::array<QLabel*, HighScorePlaces> ScoreLabels{};
    std::array<QLabel*, HighScorePlaces> LevelLabels{};
    std::array<QLabel*, HighScorePlaces> DateLabels{};
    PaintBox* pbDone;
    PaintBox* pbReset;
    HoverButtons* buttons;

    void ShowHighScores();
    void pbDoneClick();
    void pbResetClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GameState& g;
};

}  // namespace vaskel

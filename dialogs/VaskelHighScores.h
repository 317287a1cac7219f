// SPDX-License-Identifier: MIT
// The high score table of the current level map set, with Done and Reset.
#pragma once

#include <array>

#include <QDialog>
#include <QLabel>

#include "ui/VaskelWindow.h"

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

class HighScoresWindow : public SkinnedDialog {
    Q_OBJECT
public:
    explicit HighScoresWindow(GameState& g, QWidget* parent = nullptr);

    QLabel* levelMapSetLabel;
    std::array<QLabel*, HighScorePlaces> NameLabels{};
    std::array<QLabel*, HighScorePlaces> ScoreLabels{};
    std::array<QLabel*, HighScorePlaces> LevelLabels{};
    std::array<QLabel*, HighScorePlaces> DateLabels{};
    PaintBox* doneButton;
    PaintBox* resetButton;

    void ShowHighScores();
    void doneClicked();
    void resetClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GameState& g;
    // The font of the rows, before a long text makes it smaller.
    QFont rowFont;
};

}  // namespace vaskel

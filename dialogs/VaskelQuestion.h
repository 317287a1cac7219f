// SPDX-License-Identifier: MIT
// The yes/no question: the caller sets the question and acts only on Yes.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QRect>

#include "ui/VaskelWindow.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

class QuestionWindow : public SkinnedDialog {
    Q_OBJECT
public:
    explicit QuestionWindow(QWidget* parent = nullptr);

    // Where the question is written: inside the rim, above the buttons.
    static constexpr QRect QuestionArea{10, 36, 177, 48};

    QLabel* questionLabel;
    PaintBox* yesButton;
    PaintBox* noButton;

private:
    void yesClicked();
    void noClicked();
};

// Asks the question and returns true only for Yes.
bool AskYesNo(const QString& question, QWidget* parent = nullptr);

}  // namespace vaskel

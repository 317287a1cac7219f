// SPDX-License-Identifier: MIT
// The report window of the designer: what is wrong with a level, or what is
// missing from it, before it is saved. It shows the findings of four counts
// and only informs; the designer decides from the same counts.
#pragma once

#include <cstdint>

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>

#include "authoring/core/VaskelValidate.h"

#include "ui/VaskelWindow.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

class LevelReport : public SkinnedDialog {
    Q_OBJECT
public:
    explicit LevelReport(QWidget* parent = nullptr);

    // Set by the designer before it shows the window.
    LevelTileCounts Counts;

    QPlainTextEdit* reportText;
    PaintBox* doneButton;

    // Fills the report from the counts.
    void BuildReport();
    void doneClicked();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace vaskel

// The report window of the designer: what is wrong with a level, or what is
// missing from it, before it is saved. It shows the findings of four counts
// and only informs; the designer decides from the same counts.
#pragma once

#include <cstdint>

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>

namespace vaskel {

class HoverButtons;
class PaintBox;

class LevelReport : public QDialog {
    Q_OBJECT
public:
    explicit LevelReport(QWidget* parent = nullptr);

    // Set by the designer before it shows the window.
    int32_t HeroTiles = 0;
    int32_t GuardTiles = 0;
    int32_t TopLadderTiles = 0;
    int32_t TreasureTiles = 0;

    QLabel* backgroundPicture;
    QPlainTextEdit* memReport;
    PaintBox* doneButton;
    HoverButtons* buttons;

    // Fills the report from the four counts.
    void BuildReport();
    void doneClicked();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace vaskel

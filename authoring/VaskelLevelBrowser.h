// SPDX-License-Identifier: MIT
// The level browser: picks one level of a map set from its pictures.
//
//     LevelBrowser browser(g, "My Set", 7, this);  // level 7 selected at first
//     if (browser.exec() == QDialog::Accepted) {
//         ... g.SelectedLevelNumber is the chosen level (1 or more)
//     }
//
// Any other way of closing leaves g.SelectedLevelNumber at 0. The browser
// reads the set once, when it is shown, and never writes it.
#pragma once

#include <string>

#include <QDialog>
#include <QLabel>

#include "ui/VaskelWindow.h"

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class LevelPageView;
class PaintBox;

class LevelBrowser : public SkinnedDialog {
    Q_OBJECT
public:
    // The set to browse and the level selected when it opens (0: none; its
    // page is the one shown first).
    LevelBrowser(GameState& g, const std::string& mapSetName, int32_t selectedLevel = 0,
                    QWidget* parent = nullptr);

    LevelPageView* View;
    PaintBox* selectButton;
    PaintBox* cancelButton;

    void ThumbnailClick(int32_t level);
    void ThumbnailDblClick();
    void selectClicked();
    void cancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GameState& g;
    std::string mapSetName;
    int32_t initialLevel;
    bool opened = false;
};

}  // namespace vaskel

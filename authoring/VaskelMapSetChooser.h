// "Select Map Set": the map sets of the "Level Maps" folder, the choice of
// one of them and the making of a new, empty one. The chosen name is handed
// back in SelectedMapSetName with the result Accepted.
#pragma once

#include <string>
#include <vector>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "ui/VaskelWindow.h"

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

class MapSetChooser : public SkinnedDialog {
    Q_OBJECT
public:
    explicit MapSetChooser(GameState& g, QWidget* parent = nullptr);

    // The list shows ListRows whole rows of this height.
    static constexpr int ListRowHeight = 16;
    static constexpr int ListRows = 6;

    QLineEdit* newMapSetNameEdit;
    QListWidget* mapSetNamesList;
    PaintBox* newMapSetButton;
    PaintBox* selectButton;
    PaintBox* cancelButton;

    // Handlers, public so that tests can reach them.
    void mapSetNamesClicked();
    void selectClicked();
    void newMapSetClicked();
    void cancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Lists the map sets of the folder; nothing is selected afterwards.
    void FillList();

    GameState& g;
    std::vector<std::string> names;  // the listed names, as the files hold them
    bool filling = false;
};

}  // namespace vaskel

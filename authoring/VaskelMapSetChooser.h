// SPDX-License-Identifier: MIT
// "Select Map Set": the map sets of the "Level Maps" folder, the choice of
// one of them and the making of a new, empty one. The chosen name is handed
// back in SelectedMapSetName with the result Accepted.
//
// Sets are shared here too: Export writes the selected set to one text file,
// Import makes a set from such a file, under the name typed in the box or,
// with the box empty, the name the file gives. An import whose name is taken
// asks before it replaces that set; a built-in set is never replaced.
#pragma once

#include <functional>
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
    PaintBox* exportButton;
    PaintBox* importButton;

    // Asks for the file to export to (forSaving) or to import from, with a
    // suggested file name; an empty text when the player cancels. A Qt file
    // dialog unless replaced (tests give a path of their own).
    std::function<QString(bool forSaving, const QString& suggested)> ChooseFile;

    // Handlers, public so that tests can reach them.
    void mapSetNamesClicked();
    void selectClicked();
    void newMapSetClicked();
    void cancelClicked();
    void exportClicked();
    void importClicked();

    // The selected set written to the file / a set made from the file.
    // Both tell the player what happened; true when it was done.
    bool ExportSelectedSet(const QString& file);
    bool ImportSetFile(const QString& file);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Lists the map sets of the folder; nothing is selected afterwards.
    void FillList();
    // Selects the listed set of that name, if it is listed.
    void SelectName(const std::string& name);
    // The name of the selected set, or an empty text.
    std::string SelectedName() const;

    GameState& g;
    std::vector<std::string> names;  // the listed names, as the files hold them
    bool filling = false;
};

}  // namespace vaskel

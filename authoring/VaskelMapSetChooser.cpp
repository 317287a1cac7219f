// SPDX-License-Identifier: MIT
#include "authoring/VaskelMapSetChooser.h"

#include <QFileDialog>
#include <QStandardPaths>

#include "authoring/core/VaskelMapSetList.h"
#include "authoring/core/VaskelSetSharing.h"
#include "dialogs/VaskelQuestion.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

namespace {

// Lets the player pick, create, export or import a map set by name. Each show refills the list
// from the program folder, and names holds the stored 8-bit names in row order, so a row number
// indexes both. Picking a row by hand copies its name into the edit box, while selections made in
// code raise the filling flag so that the box keeps its text. Select puts the stored name in the
// game state and accepts; Cancel leaves the state alone. Export and import first get a path from
// ChooseFile, then hand it to methods that can also be called directly with a path.
constexpr int NewNameMaxLength = 15;

void StyleField(QWidget* field) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    field->setFont(font);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(247, 179, 38));
    palette.setColor(QPalette::Text, QColor(128, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(128, 0, 0));
    palette.setColor(QPalette::HighlightedText, QColor(247, 179, 38));
    field->setPalette(palette);
    field->setMouseTracking(true);
}

}  // namespace

MapSetChooser::MapSetChooser(GameState& g_, QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("mapSetChooser"), QStringLiteral("Select Map Set"), QSize(200, 240)), g(g_) {
    backgroundPicture = MakeBackground(this, LoadPicture(QStringLiteral("MapSetChooser"),
                                                     QStringLiteral("backgroundPicture"), 200, 240));

    newMapSetNameEdit = new QLineEdit(this);
    newMapSetNameEdit->setObjectName(QStringLiteral("newMapSetNameEdit"));
    newMapSetNameEdit->setGeometry(12, 36, 133, 24);
    newMapSetNameEdit->setMaxLength(NewNameMaxLength);
    StyleField(newMapSetNameEdit);

    // The list must stay unsorted: the handlers use a row number as an index into names, and
    // sorting the widget would pair rows with the wrong sets.
    mapSetNamesList = new QListWidget(this);
    mapSetNamesList->setObjectName(QStringLiteral("mapSetNamesList"));
    // Whole rows only: six of ListRowHeight, no half row cut at the bottom.
    mapSetNamesList->setGeometry(10, 84, 175, ListRowHeight * ListRows);
    mapSetNamesList->setFrameShape(QFrame::NoFrame);
    mapSetNamesList->setUniformItemSizes(true);
    mapSetNamesList->setSelectionMode(QAbstractItemView::SingleSelection);
    StyleField(mapSetNamesList);
    mapSetNamesList->viewport()->setMouseTracking(true);
    // The signal also comes when the code itself clears the list or selects a row; the filling
    // flag keeps those changes from overwriting what the player typed.
    connect(mapSetNamesList, &QListWidget::itemSelectionChanged, this, [this]() {
        if (!filling) {
            mapSetNamesClicked();
        }
    });

    buttons = new HoverButtons(this);
    newMapSetButton = buttons->Add(QStringLiteral("MapSetChooser"), QStringLiteral("newMapSetPicture"), 154, 32, 35, 34);
    selectButton = buttons->Add(QStringLiteral("MapSetChooser"), QStringLiteral("selectPicture"), 10, 190, 35, 34);
    cancelButton = buttons->Add(QStringLiteral("MapSetChooser"), QStringLiteral("cancelPicture"), 60, 190, 35, 34);
    exportButton = buttons->Add(QStringLiteral("MapSetChooser"), QStringLiteral("exportPicture"), 110, 190, 35, 34);
    importButton = buttons->Add(QStringLiteral("MapSetChooser"), QStringLiteral("importPicture"), 155, 190, 35, 34);
    exportButton->setToolTip(QStringLiteral("Export the selected set to a text file, to share it"));
    importButton->setToolTip(QStringLiteral("Import a set from a text file, under the name in the box or its own"));
    buttons->WatchBackground(backgroundPicture);
    buttons->WatchBackground(newMapSetNameEdit);
    buttons->WatchBackground(mapSetNamesList->viewport());
    connect(newMapSetButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { newMapSetClicked(); }); });
    connect(selectButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { selectClicked(); }); });
    connect(cancelButton, &PaintBox::clicked, this, [this]() { cancelClicked(); });
    connect(exportButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { exportClicked(); }); });
    connect(importButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { importClicked(); }); });

    // The suggested name counts only when saving, where it is joined to the documents folder: a
    // set called Demo starts as Demo.txt in that folder. Without a documents folder the bare
    // suggestion is used.
    ChooseFile = [this](bool forSaving, const QString& suggested) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString start = folder.isEmpty() ? suggested : folder + QLatin1Char('/') + suggested;
        const QString filter = QStringLiteral("Level map set texts (*.txt);;All files (*)");
        return forSaving ? QFileDialog::getSaveFileName(this, QStringLiteral("Export Map Set"), start, filter)
                         : QFileDialog::getOpenFileName(this, QStringLiteral("Import Map Set"), folder, filter);
    };
}

// Showing the window again drops the earlier selection and the typed name, so neither can be
// prepared before the show.
void MapSetChooser::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    FillList();
    newMapSetNameEdit->clear();
}

// Rebuilds names and the rows together, in the same order. Anything that adds or replaces a set on
// disk has to call this before looking the set up in names.
void MapSetChooser::FillList() {
    filling = true;
    mapSetNamesList->clear();
    names = ListMapSetNames(g.ProgramFolder);
    for (const std::string& name : names) {
        QListWidgetItem* item = new QListWidgetItem(QString::fromLocal8Bit(name.c_str()), mapSetNamesList);
        item->setSizeHint(QSize(0, ListRowHeight));
    }
    // The current row and the selection are separate in Qt, so both are cleared; the handlers
    // accept a row only if it is current and selected.
    mapSetNamesList->setCurrentRow(-1);
    mapSetNamesList->clearSelection();
    filling = false;
}

void MapSetChooser::mapSetNamesClicked() {
    const int row = mapSetNamesList->currentRow();
    if (row >= 0 && row < static_cast<int>(names.size()) && mapSetNamesList->item(row)->isSelected()) {
        newMapSetNameEdit->setText(mapSetNamesList->item(row)->text());
    }
}

// The state receives the entry of names, not the text of the row, so the stored bytes of the name
// are passed on without a conversion to display text and back. It is set before accept, so that it
// is ready when the dialog returns.
void MapSetChooser::selectClicked() {
    const int row = mapSetNamesList->currentRow();
    if (row < 0 || row >= static_cast<int>(names.size()) || !mapSetNamesList->item(row)->isSelected()) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    g.SelectedMapSetName = names[static_cast<size_t>(row)];
    accept();
}

void MapSetChooser::newMapSetClicked() {
    const QString text = newMapSetNameEdit->text();
    // Map set names are file names, held as the system's 8-bit text; a name
    // that does not survive that trip, or is longer than the edit box
    // allows once stored, cannot be made.
    const QByteArray stored = text.toLocal8Bit();
    const std::string name = stored.toStdString();
    // The edit box limits characters, while this limits stored bytes. Where the system's text is
    // UTF-8, eight letters é fit the box of 15 but take 16 bytes, so the name is refused.
    // Comparing the text with its round trip catches characters the system's encoding would have
    // replaced.
    if (QString::fromLocal8Bit(stored) != text || !IsPlainMapSetName(name) ||
        name.size() > static_cast<size_t>(NewNameMaxLength)) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    // An existing set is never made again, whatever the case of its name.
    if (FindMapSetName(names, name) >= 0) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    try {
        // On a FileError the list and the typed name stay as they were, so the player can change
        // the name and try again.
        CreateMapSet(g.ProgramFolder, name);
    } catch (const FileError& error) {
        ShowErrorMessage(this, QStringLiteral("The map set %1 could not be made.\n%2")
                                   .arg(text, QString::fromLocal8Bit(error.what())));
        return;
    }
    // The new set gets its row only from this fresh listing, so the search for it must come after.
    // The comparison is exact because names holds the stored form, the same form as name.
    FillList();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            filling = true;
            mapSetNamesList->setCurrentRow(static_cast<int>(i));
            filling = false;
            break;
        }
    }
}

void MapSetChooser::cancelClicked() {
    reject();
}

std::string MapSetChooser::SelectedName() const {
    const int row = mapSetNamesList->currentRow();
    if (row < 0 || row >= static_cast<int>(names.size()) || !mapSetNamesList->item(row)->isSelected()) {
        return std::string();
    }
    return names[static_cast<size_t>(row)];
}

// An unknown name leaves the selection as it is. With filling raised, the edit box is not changed:
// after an import with an empty box it stays empty, and the next import again takes its name from
// its file.
void MapSetChooser::SelectName(const std::string& name) {
    const int found = FindMapSetName(names, name);
    if (found >= 0) {
        filling = true;
        mapSetNamesList->setCurrentRow(found);
        filling = false;
    }
}

// The selection is checked before the file dialog opens, so the player is not asked for a path
// that could not be used.
void MapSetChooser::exportClicked() {
    const std::string name = SelectedName();
    if (name.empty()) {
        PlayWindowSound(g, SoundIllegalAction);
        ShowPlainMessage(this, QStringLiteral("Select the level map set to export in the list first."));
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    const QString file = ChooseFile(true, QString::fromLocal8Bit(name.c_str()) + QStringLiteral(".txt"));
    if (!file.isEmpty()) {
        ExportSelectedSet(file);
    }
}

void MapSetChooser::importClicked() {
    PlayWindowSound(g, SoundButtonClick);
    const QString file = ChooseFile(false, QString());
    if (!file.isEmpty()) {
        ImportSetFile(file);
    }
}

// Checks the selection again because it can be called without exportClicked; with nothing selected
// it returns false without a message.
bool MapSetChooser::ExportSelectedSet(const QString& file) {
    const std::string name = SelectedName();
    if (name.empty()) {
        return false;
    }
    // An empty text means success here, as it does for ReadSharedSet below; any other text is the
    // message for the player.
    const std::string failure = ExportMapSet(g.ProgramFolder, name, file.toLocal8Bit().toStdString());
    if (!failure.empty()) {
        ShowErrorMessage(this, QString::fromLocal8Bit(failure.c_str()));
        return false;
    }
    ShowPlainMessage(this, QStringLiteral("The level map set %1 was exported to %2.")
                               .arg(QString::fromLocal8Bit(name.c_str()), file));
    return true;
}

// Goes from reading to checking, naming and writing, and each failure leaves before the next step.
// The list is filled again only after a successful import.
bool MapSetChooser::ImportSetFile(const QString& file) {
    SharedSet set;
    const std::string unread = ReadSharedSet(file.toLocal8Bit().toStdString(), set);
    if (!unread.empty()) {
        ShowErrorMessage(this, QString::fromLocal8Bit(unread.c_str()));
        return false;
    }
    // A single refused level stops the whole import. This comes before the first call of
    // ImportSharedSet, and the message lists every refusal on a line of its own.
    if (!set.Refusals.empty()) {
        QString text = QStringLiteral("The level map set was not imported; these levels would not be saved "
                                      "by the designer:");
        for (const std::string& refusal : set.Refusals) {
            text += QLatin1Char('\n') + QString::fromLocal8Bit(refusal.c_str());
        }
        ShowErrorMessage(this, text);
        return false;
    }
    const QString typed = newMapSetNameEdit->text();
    // A typed name wins over the one in the file: with Mine in the box, a file that names its set
    // Demo is imported as Mine.
    const std::string name = typed.isEmpty() ? set.Name : typed.toLocal8Bit().toStdString();
    const QString shownName = QString::fromLocal8Bit(name.c_str());
    std::string message;
    // The first attempt passes false for replacing, so a taken name comes back as NameTaken and
    // the player can be asked first.
    ImportOutcome outcome = ImportSharedSet(g.ProgramFolder, name, set, false, &message);
    if (outcome == ImportOutcome::NameTaken) {
        // Checked before the question, so that the player is not offered a replacement that would
        // then be refused.
        if (!IsMapSetWritable(g.Game, name)) {
            ShowErrorMessage(this, QStringLiteral("%1 is a built-in level map set and cannot be replaced. Type "
                                                  "another name in the box and import again.")
                                       .arg(shownName));
            return false;
        }
        if (!AskYesNo(QStringLiteral("A level map set called %1 exists already. Replace its levels with the "
                                     "%2 levels of the file?")
                          .arg(shownName)
                          .arg(set.Levels.size()),
                      this)) {
            return false;
        }
        // Only a Yes leads here. The second attempt sets outcome and message anew, so the check
        // below serves both attempts.
        outcome = ImportSharedSet(g.ProgramFolder, name, set, true, &message);
    }
    if (outcome != ImportOutcome::Imported) {
        ShowErrorMessage(this, QString::fromLocal8Bit(message.c_str()));
        return false;
    }
    FillList();
    SelectName(name);
    ShowPlainMessage(this, QStringLiteral("%1 levels were imported as the level map set %2.")
                               .arg(set.Levels.size())
                               .arg(shownName));
    return true;
}

}  // namespace vaskel

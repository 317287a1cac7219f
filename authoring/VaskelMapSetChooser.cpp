#include "authoring/VaskelMapSetChooser.h"

#include "authoring/core/VaskelMapSetList.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

namespace {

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

    mapSetNamesList = new QListWidget(this);
    mapSetNamesList->setObjectName(QStringLiteral("mapSetNamesList"));
    // Whole rows only: six of ListRowHeight, no half row cut at the bottom.
    mapSetNamesList->setGeometry(10, 84, 175, ListRowHeight * ListRows);
    mapSetNamesList->setFrameShape(QFrame::NoFrame);
    mapSetNamesList->setUniformItemSizes(true);
    mapSetNamesList->setSelectionMode(QAbstractItemView::SingleSelection);
    StyleField(mapSetNamesList);
    mapSetNamesList->viewport()->setMouseTracking(true);
    connect(mapSetNamesList, &QListWidget::itemSelectionChanged, this, [this]() {
        if (!filling) {
            mapSetNamesClicked();
        }
    });

    buttons = new HoverButtons(this);
    newMapSetButton = buttons->Add(QStringLiteral("MapSetChooser"), QStringLiteral("newMapSetPicture"), 154, 32, 35, 34);
    selectButton = buttons->Add(QStringLiteral("MapSetChooser"), QStringLiteral("selectPicture"), 10, 190, 35, 34);
    cancelButton = buttons->Add(QStringLiteral("MapSetChooser"), QStringLiteral("cancelPicture"), 60, 190, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    buttons->WatchBackground(newMapSetNameEdit);
    buttons->WatchBackground(mapSetNamesList->viewport());
    connect(newMapSetButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { newMapSetClicked(); }); });
    connect(selectButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { selectClicked(); }); });
    connect(cancelButton, &PaintBox::clicked, this, [this]() { cancelClicked(); });
}

void MapSetChooser::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    FillList();
    newMapSetNameEdit->clear();
}

void MapSetChooser::FillList() {
    filling = true;
    mapSetNamesList->clear();
    names = ListMapSetNames(g.ProgramFolder);
    for (const std::string& name : names) {
        QListWidgetItem* item = new QListWidgetItem(QString::fromLocal8Bit(name.c_str()), mapSetNamesList);
        item->setSizeHint(QSize(0, ListRowHeight));
    }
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
        CreateMapSet(g.ProgramFolder, name);
    } catch (const FileError& error) {
        ShowErrorMessage(this, QStringLiteral("The map set %1 could not be made.\n%2")
                                   .arg(text, QString::fromLocal8Bit(error.what())));
        return;
    }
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

}  // namespace vaskel

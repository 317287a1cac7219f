/*
 * Shows the map sets of the program folder in a frameless dialog where the player picks one or
 * makes a new one. Each showing refills the list, and the names vector kept beside it maps a row
 * back to the stored name. Choosing writes that name into the game state and accepts the dialog;
 * making a set checks the typed name, creates the set, refills the list and selects the new row,
 * so that a second button press chooses it. The filling flag is shared by these paths and keeps
 * selection changes made by the code from being taken for the player's clicks.
 */
#include "authoring/VaskelSelectMS.h"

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

TfrmSelectMS::TfrmSelectMS(GameState& g_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), g(g_) {
    setObjectName(QStringLiteral("frmSelectMS"));
    setWindowTitle(QStringLiteral("Select Map Set"));
    setFixedSize(200, 240);
    imgBackground = MakeBackground(this, LoadPicture(QStringLiteral("TfrmSelectMS"),
                                                     QStringLiteral("imgBackground"), 200, 240));

    edtNewMapSetName = new QLineEdit(this);
    edtNewMapSetName->setObjectName(QStringLiteral("edtNewMapSetName"));
    edtNewMapSetName->setGeometry(12, 36, 133, 24);
    edtNewMapSetName->setMaxLength(NewNameMaxLength);
    StyleField(edtNewMapSetName);

    lstMapSetNames = new QListWidget(this);
    lstMapSetNames->setObjectName(QStringLiteral("lstMapSetNames"));
    lstMapSetNames->setGeometry(10, 84, 175, 103);
    lstMapSetNames->setUniformItemSizes(true);
    lstMapSetNames->setSelectionMode(QAbstractItemView::SingleSelection);
    StyleField(lstMapSetNames);
    lstMapSetNames->viewport()->setMouseTracking(true);
    connect(lstMapSetNames, &QListWidget::itemSelectionChanged, this, [this]() {
        // Clearing, filling and selecting rows in code raise this signal too; without the flag
        // they would run the click handler while the list and names are out of step.
        if (!filling) {
            lstMapSetNamesClick();
        }
    });

    buttons = new HoverButtons(this);
    pbNewMapSet = buttons->Add(QStringLiteral("TfrmSelectMS"), QStringLiteral("imgNewMapSet"), 154, 32, 35, 34);
    pbSelect = buttons->Add(QStringLiteral("TfrmSelectMS"), QStringLiteral("imgSelect"), 10, 190, 35, 34);
    pbCancel = buttons->Add(QStringLiteral("TfrmSelectMS"), QStringLiteral("imgCancel"), 60, 190, 35, 34);
    buttons->WatchBackground(imgBackground);
    buttons->WatchBackground(edtNewMapSetName);
    buttons->WatchBackground(lstMapSetNames->viewport());
    connect(pbNewMapSet, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { pbNewMapSetClick(); }); });
    connect(pbSelect, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { pbSelectClick(); }); });
    connect(pbCancel, &PaintBox::clicked, this, [this]() { pbCancelClick(); });
}

void TfrmSelectMS::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShapeWindow(this);
    CenterOnMainForm(this);
    // The dialog object can be shown again, so the list is read anew each time and a name typed
    // earlier is dropped.
    FillList();
    edtNewMapSetName->clear();
}

void TfrmSelectMS::FillList() {
    filling = true;
    lstMapSetNames->clear();
    // Rows are added in the order of names, so row i of the list is names[i]; the handlers index
    // the vector by row and rely on this.
    names = ListMapSetNames(g.ProgramFolder);
    for (const std::string& name : names) {
        QListWidgetItem* item = new QListWidgetItem(QString::fromLocal8Bit(name.c_str()), lstMapSetNames);
        item->setSizeHint(QSize(0, 16));
    }
    lstMapSetNames->setCurrentRow(-1);
    lstMapSetNames->clearSelection();
    filling = false;
}

void TfrmSelectMS::lstMapSetNamesClick() {
    const int row = lstMapSetNames->currentRow();
    // A row can be the current one without being selected, so both are asked; otherwise a name
    // nobody has highlighted would be copied to the edit box.
    if (row >= 0 && row < static_cast<int>(names.size()) && lstMapSetNames->item(row)->isSelected()) {
        edtNewMapSetName->setText(lstMapSetNames->item(row)->text());
    }
}

// Takes the selected row only; text typed in the edit box plays no part, and without a selected
// row the dialog stays open.
void TfrmSelectMS::pbSelectClick() {
    const int row = lstMapSetNames->currentRow();
    if (row < 0 || row >= static_cast<int>(names.size()) || !lstMapSetNames->item(row)->isSelected()) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    // The stored 8-bit name is taken rather than the row's text, which has been converted for
    // display. It is set before accept() so that whoever waits for the dialog finds it in place.
    g.SelectedMapSetName = names[static_cast<size_t>(row)];
    accept();
}

void TfrmSelectMS::pbNewMapSetClick() {
    const QString text = edtNewMapSetName->text();
    // Map set names are file names, held as the system's 8-bit text; a name
    // that does not survive that trip, or is longer than the edit box
    // allows once stored, cannot be made.
    const QByteArray stored = text.toLocal8Bit();
    const std::string name = stored.toStdString();
    // The edit box counts characters, while this counts stored bytes. Where the system's text is
    // UTF-8, 15 letters of which one takes two bytes make 16 bytes, and the name is refused.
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
        // The dialog stays open with the typed text and the old list, so the player can try
        // another name.
        ShowErrorMessage(this, QStringLiteral("The map set %1 could not be made.\n%2")
                                   .arg(text, QString::fromLocal8Bit(error.what())));
        return;
    }
    FillList();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            // The edit box already holds this name, so the row is selected without running the
            // click handler.
            filling = true;
            lstMapSetNames->setCurrentRow(static_cast<int>(i));
            filling = false;
            break;
        }
    }
}

void TfrmSelectMS::pbCancelClick() {
    reject();
}

}  // namespace vaskel

/*
 * Lets the player pick one level from the thumbnails of a map set and hands the answer back in
 * g.SelectedLevelNumber. The constructor sets that field to 0, and the first show opens the view
 * with the initial level. A click changes only the view's selection; the select button or a double
 * click copies it into the field and closes with Accepted.
 */
#include "authoring/VaskelSelectLevel.h"

#include "authoring/VaskelLevelPageView.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

TfrmSelectLevel::TfrmSelectLevel(GameState& g_, const std::string& mapSetName_, int32_t selectedLevel,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      g(g_),
      mapSetName(mapSetName_),
      initialLevel(selectedLevel) {
    setObjectName(QStringLiteral("frmSelectLevel"));
    setWindowTitle(QStringLiteral("Select Level Map"));
    setFixedSize(640, 480);
    imgBackground = MakeBackground(
        this, LoadPicture(QStringLiteral("TfrmSelectLevel"), QStringLiteral("imgBackground"), 640, 480));
    View = new LevelPageView(this);
    buttons = new HoverButtons(this);
    pbSelect = buttons->Add(QStringLiteral("TfrmSelectLevel"), QStringLiteral("imgSelect"), 20, 430, 35, 34);
    pbCancel = buttons->Add(QStringLiteral("TfrmSelectLevel"), QStringLiteral("imgCancel"), 70, 430, 35, 34);
    buttons->WatchBackground(imgBackground);
    buttons->WatchBackground(View->sbPageIndex->viewport());
    connect(pbSelect, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { pbSelectClick(); }); });
    connect(pbCancel, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { pbCancelClick(); }); });
    connect(View, &LevelPageView::thumbnailClicked, this, &TfrmSelectLevel::ThumbnailClick);
    // The level number sent with the signal is dropped; the handler takes the view's selection
    // instead.
    connect(View, &LevelPageView::thumbnailDoubleClicked, this, [this](int32_t) { ThumbnailDblClick(); });
    // Until a level is chosen, there is none.
    g.SelectedLevelNumber = 0;
}

void TfrmSelectLevel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShapeWindow(this);
    CenterOnMainForm(this);
    // Opening once keeps the player's page and selection when the window is shown again.
    if (!opened) {
        opened = true;
        View->Open(g.ProgramFolder, mapSetName, initialLevel);
    }
}

void TfrmSelectLevel::ThumbnailClick(int32_t level) {
    View->ClickThumbnail(level);
}

void TfrmSelectLevel::ThumbnailDblClick() {
    // A double click with nothing selected is ignored silently, while the select button answers
    // with a sound.
    if (View->Pages.SelectedLevel > 0) {
        g.SelectedLevelNumber = View->Pages.SelectedLevel;
        done(QDialog::Accepted);
    }
}

void TfrmSelectLevel::pbSelectClick() {
    if (View->Pages.SelectedLevel == 0) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    g.SelectedLevelNumber = View->Pages.SelectedLevel;
    done(QDialog::Accepted);
}

void TfrmSelectLevel::pbCancelClick() {
    PlayWindowSound(g, SoundButtonClick);
    // Cancelling reports 0, never the level that was merely highlighted.
    g.SelectedLevelNumber = 0;
    done(QDialog::Rejected);
}

}  // namespace vaskel

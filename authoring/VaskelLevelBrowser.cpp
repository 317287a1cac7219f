// SPDX-License-Identifier: MIT
#include "authoring/VaskelLevelBrowser.h"

#include "authoring/VaskelLevelPageView.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

// Lets the player pick one level: the LevelPageView loads, draws and keeps the selection, while
// this dialog adds the two buttons and decides the outcome. The constructor builds the widgets and
// clears g.SelectedLevelNumber; the levels are read at the first show. A single click goes on to
// the view. A double click or the select button copies View->Pages.SelectedLevel into
// g.SelectedLevelNumber and closes with Accepted.
LevelBrowser::LevelBrowser(GameState& g_, const std::string& mapSetName_, int32_t selectedLevel,
                                 QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("levelBrowser"), QStringLiteral("Select Level Map"), QSize(640, 480)),
      g(g_),
      mapSetName(mapSetName_),
      initialLevel(selectedLevel) {
    backgroundPicture = MakeBackground(
        this, LoadPicture(QStringLiteral("LevelBrowser"), QStringLiteral("backgroundPicture"), 640, 480));
    View = new LevelPageView(this);
    buttons = new HoverButtons(this);
    selectButton = buttons->Add(QStringLiteral("LevelBrowser"), QStringLiteral("selectPicture"), 20, 430, 35, 34);
    cancelButton = buttons->Add(QStringLiteral("LevelBrowser"), QStringLiteral("cancelPicture"), 70, 430, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    buttons->WatchBackground(View->pageIndexScroller->viewport());
    connect(selectButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { selectClicked(); }); });
    connect(cancelButton, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { cancelClicked(); }); });
    connect(View, &LevelPageView::thumbnailClicked, this, &LevelBrowser::ThumbnailClick);
    connect(View, &LevelPageView::thumbnailDoubleClicked, this, [this](int32_t) { ThumbnailDblClick(); });
    // Until a level is chosen, there is none.
    g.SelectedLevelNumber = 0;
}

void LevelBrowser::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    // The set is opened once: opening it again at a later show would throw away the selection and
    // go back to initialLevel.
    if (!opened) {
        opened = true;
        View->Open(g.ProgramFolder, mapSetName, initialLevel);
    } else {
        View->RedrawPageIndex();  // the page index at the scale shown now
    }
}

void LevelBrowser::ThumbnailClick(int32_t level) {
    View->ClickThumbnail(level);
}

// The first click of the pair has already gone through ThumbnailClick, so the selection is up to
// date here. If it is 0, the window stays open.
void LevelBrowser::ThumbnailDblClick() {
    if (View->Pages.SelectedLevel > 0) {
        g.SelectedLevelNumber = View->Pages.SelectedLevel;
        done(QDialog::Accepted);
    }
}

void LevelBrowser::selectClicked() {
    // Without a selection the dialog stays open, so Accepted is not returned with level 0.
    if (View->Pages.SelectedLevel == 0) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    g.SelectedLevelNumber = View->Pages.SelectedLevel;
    done(QDialog::Accepted);
}

void LevelBrowser::cancelClicked() {
    PlayWindowSound(g, SoundButtonClick);
    g.SelectedLevelNumber = 0;
    done(QDialog::Rejected);
}

}  // namespace vaskel

#include "authoring/VaskelOrganizer.h"

#include "authoring/VaskelLevelPageView.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelQuestion.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

OrganizerWindow::OrganizerWindow(GameState& g_, bool mapSetWritable, QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("organizerWindow"), QStringLiteral("Organize Levels"), QSize(640, 480)),
      g(g_), writable(mapSetWritable) {
    KeepUnscaled();  // draws its level pictures at fixed places
    backgroundPicture = MakeBackground(
        this, LoadPicture(QStringLiteral("OrganizerWindow"), QStringLiteral("backgroundPicture"), 640, 480));
    View = new LevelPageView(this);
    readOnlyBadge = MakeReadOnlyBadge(this, QRect(270, 440, 360, 18));
    readOnlyBadge->setVisible(!writable);
    buttons = new HoverButtons(this);
    const QString group = QStringLiteral("OrganizerWindow");
    doneButton = buttons->Add(group, QStringLiteral("donePicture"), 20, 430, 35, 34);
    cancelButton = buttons->Add(group, QStringLiteral("cancelPicture"), 70, 430, 35, 34);
    deleteButton = buttons->Add(group, QStringLiteral("deletePicture"), 120, 430, 35, 34);
    resetButton = buttons->Add(group, QStringLiteral("resetPicture"), 170, 430, 35, 34);
    helpButton = buttons->Add(group, QStringLiteral("helpPicture"), 220, 430, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    buttons->WatchBackground(View->pageIndexScroller->viewport());
    const auto guarded = [this](void (OrganizerWindow::*handler)()) {
        return [this, handler]() { RunGuarded(this, [this, handler]() { (this->*handler)(); }); };
    };
    connect(doneButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::doneClicked));
    connect(cancelButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::cancelClicked));
    connect(deleteButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::deleteClicked));
    connect(resetButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::resetClicked));
    connect(helpButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::helpClicked));
    connect(View, &LevelPageView::thumbnailReleased, this, &OrganizerWindow::ThumbnailMouseUp);
}

void OrganizerWindow::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    if (!opened) {
        opened = true;
        View->Open(g.ProgramFolder, g.Game.MapSetName);
    }
}

void OrganizerWindow::ThumbnailMouseUp(int32_t level, Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        View->ClickThumbnail(level);
    } else if (button == Qt::RightButton) {
        if (View->Pages.SelectedLevel == 0 || !writable) {
            PlayWindowSound(g, SoundIllegalAction);
            FlashReadOnlyBadge(readOnlyBadge);
        } else if (level != View->Pages.SelectedLevel) {
            MoveSelectedLevel(level);
        }
    }
}

void OrganizerWindow::MoveSelectedLevel(int32_t target) {
    if (!View->Pages.MoveSelectedLevel(target)) {
        return;
    }
    // Every page between the old and the new place shows other levels now.
    View->ShowPage(View->Pages.FirstLevel);
    View->RedrawPageIndex();
    View->EnsurePageEntryVisible(View->Pages.CurrentPage);
    View->UpdateLevelNumber();
}

void OrganizerWindow::DeleteSelectedLevel() {
    if (!View->Pages.DeleteSelectedLevel()) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    View->ShowPage(View->Pages.FirstLevel);
    View->RedrawPageIndex();
    View->EnsurePageEntryVisible(View->Pages.CurrentPage);
    View->UpdateLevelNumber();
}

bool OrganizerWindow::RewriteMapSet() {
    const std::string failure = WriteAllLevels(g.ProgramFolder, g.Game.MapSetName, View->Pages);
    if (!failure.empty()) {
        ShowErrorMessage(this, QString::fromLocal8Bit(failure.c_str()) +
                                   QStringLiteral("\n\nThe level map set was not changed. Your changes are "
                                                  "still here: press Done to try again, or Cancel to "
                                                  "leave them."));
        return false;
    }
    View->Pages.Modified = false;
    return true;
}

void OrganizerWindow::doneClicked() {
    if (View->Pages.Modified && !RewriteMapSet()) {
        return;
    }
    done(QDialog::Accepted);
}

void OrganizerWindow::cancelClicked() {
    if (View->Pages.Modified &&
        !AskYesNo(QStringLiteral("Do you really want to forget the changes you have made to this level map set?"),
                  this)) {
        return;
    }
    done(QDialog::Rejected);
}

void OrganizerWindow::deleteClicked() {
    if (!writable) {
        PlayWindowSound(g, SoundIllegalAction);
        FlashReadOnlyBadge(readOnlyBadge);
        return;
    }
    if (!AskYesNo(QStringLiteral("Do you really want to delete the selected level map?"), this)) {
        return;
    }
    DeleteSelectedLevel();
}

void OrganizerWindow::resetClicked() {
    View->Pages.ResetSolveCounts();
    View->SelectPage(View->Pages.CurrentPage);
    ReportNotice(g, "Solved status reset for all levels");
    CarryOutEvents(g);
}

void OrganizerWindow::helpClicked() {
    HelpWindow help(g, HelpBook::Organizer, this);
    help.exec();
}

}  // namespace vaskel

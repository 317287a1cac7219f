/*
 * Lets the player reorder and delete the levels of the current map set and reset their solve
 * counts. The levels are read into View->Pages on the first show, and moves and deletions change
 * that copy, after which the view is redrawn. A left release on a thumbnail selects a level and a
 * right release moves the selected one there. Done writes the set back if Pages.Modified is set;
 * Cancel closes without writing.
 */
#include "authoring/VaskelOrganize.h"

#include "authoring/VaskelLevelPageView.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelYesNo.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

TfrmOrganize::TfrmOrganize(GameState& g_, bool mapSetWritable, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), g(g_), writable(mapSetWritable) {
    setObjectName(QStringLiteral("frmOrganize"));
    setWindowTitle(QStringLiteral("Organize Levels"));
    setFixedSize(640, 480);
    imgBackground = MakeBackground(
        this, LoadPicture(QStringLiteral("TfrmOrganize"), QStringLiteral("imgBackground"), 640, 480));
    View = new LevelPageView(this);
    buttons = new HoverButtons(this);
    const QString group = QStringLiteral("TfrmOrganize");
    pbDone = buttons->Add(group, QStringLiteral("imgDone"), 20, 430, 35, 34);
    pbCancel = buttons->Add(group, QStringLiteral("imgCancel"), 70, 430, 35, 34);
    pbDelete = buttons->Add(group, QStringLiteral("imgDelete"), 120, 430, 35, 34);
    pbReset = buttons->Add(group, QStringLiteral("imgReset"), 170, 430, 35, 34);
    pbHelp = buttons->Add(group, QStringLiteral("imgHelp"), 220, 430, 35, 34);
    buttons->WatchBackground(imgBackground);
    buttons->WatchBackground(View->sbPageIndex->viewport());
    // Turns a member handler into a slot that runs it inside RunGuarded. The member pointer is
    // captured by value because the click comes long after this call has returned.
    const auto guarded = [this](void (TfrmOrganize::*handler)()) {
        return [this, handler]() { RunGuarded(this, [this, handler]() { (this->*handler)(); }); };
    };
    connect(pbDone, &PaintBox::clicked, this, guarded(&TfrmOrganize::pbDoneClick));
    connect(pbCancel, &PaintBox::clicked, this, guarded(&TfrmOrganize::pbCancelClick));
    connect(pbDelete, &PaintBox::clicked, this, guarded(&TfrmOrganize::pbDeleteClick));
    connect(pbReset, &PaintBox::clicked, this, guarded(&TfrmOrganize::pbResetClick));
    connect(pbHelp, &PaintBox::clicked, this, guarded(&TfrmOrganize::pbHelpClick));
    // The release signal is used because it carries the mouse button, which decides between
    // selecting and moving.
    connect(View, &LevelPageView::thumbnailReleased, this, &TfrmOrganize::ThumbnailMouseUp);
}

void TfrmOrganize::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShapeWindow(this);
    CenterOnMainForm(this);
    // The set is read only once; reading it again on a later show would throw away moves and
    // deletions not yet written.
    if (!opened) {
        opened = true;
        View->Open(g.ProgramFolder, g.Game.MapSetName);
    }
}

void TfrmOrganize::ThumbnailMouseUp(int32_t level, Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        View->ClickThumbnail(level);
    } else if (button == Qt::RightButton) {
        // Level 0 means that nothing is selected. With level 5 selected, a right release on 9
        // moves it to 9, while one on 5 itself does nothing and makes no sound.
        if (View->Pages.SelectedLevel == 0 || !writable) {
            PlayWindowSound(g, SoundIllegalAction);
        } else if (level != View->Pages.SelectedLevel) {
            MoveSelectedLevel(level);
        }
    }
}

void TfrmOrganize::MoveSelectedLevel(int32_t target) {
    if (!View->Pages.MoveSelectedLevel(target)) {
        return;
    }
    // Every page between the old and the new place shows other levels now.
    View->ShowPage(View->Pages.FirstLevel);
    View->RedrawPageIndex();
    View->EnsurePageEntryVisible(View->Pages.CurrentPage);
    View->UpdateLevelNumber();
}

void TfrmOrganize::DeleteSelectedLevel() {
    if (!View->Pages.DeleteSelectedLevel()) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    PlayWindowSound(g, SoundButtonClick);
    View->ShowPage(View->Pages.FirstLevel);
    // The index is matched to the pages before it is scrolled, since a deletion can change how
    // many are needed: 13 levels take two pages of twelve, 12 take one.
    View->RedrawPageIndex();
    View->EnsurePageEntryVisible(View->Pages.CurrentPage);
    View->UpdateLevelNumber();
}

bool TfrmOrganize::RewriteMapSet() {
    // Writes under the same set name that Open read from, so g.Game.MapSetName must not change
    // while the window is open.
    const std::string failure = WriteAllLevels(g.ProgramFolder, g.Game.MapSetName, View->Pages);
    if (!failure.empty()) {
        ShowErrorMessage(this, QString::fromLocal8Bit(failure.c_str()) +
                                   QStringLiteral("\n\nThe level map set was not changed. Your changes are "
                                                  "still here: press Done to try again, or Cancel to "
                                                  "leave them."));
        return false;
    }
    // Cleared only after a successful write, so that pressing Done after a failure tries again.
    View->Pages.Modified = false;
    return true;
}

void TfrmOrganize::pbDoneClick() {
    // A failed write keeps the window open with the changes still in memory; an unmodified set is
    // not written at all.
    if (View->Pages.Modified && !RewriteMapSet()) {
        return;
    }
    done(QDialog::Accepted);
}

void TfrmOrganize::pbCancelClick() {
    done(QDialog::Rejected);
}

void TfrmOrganize::pbDeleteClick() {
    if (!writable) {
        PlayWindowSound(g, SoundIllegalAction);
        return;
    }
    if (!AskYesNo(QStringLiteral("Do you really want to delete the selected level map?"), this)) {
        return;
    }
    DeleteSelectedLevel();
}

void TfrmOrganize::pbResetClick() {
    View->Pages.ResetSolveCounts();
    View->SelectPage(View->Pages.CurrentPage);
    ReportNotice(g, "Solved status reset for all levels");
    CarryOutEvents(g);
}

void TfrmOrganize::pbHelpClick() {
    TfrmHelp4 help(g, this);
    help.exec();
}

}  // namespace vaskel

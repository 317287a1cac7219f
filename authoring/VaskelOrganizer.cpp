// SPDX-License-Identifier: MIT
#include "authoring/VaskelOrganizer.h"

#include <algorithm>

#include <QInputDialog>

#include "authoring/VaskelLevelPageView.h"
#include "authoring/VaskelMapSetChooser.h"
#include "authoring/core/VaskelSetSharing.h"
#include "data/VaskelMapSet.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelQuestion.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

// Builds the whole window, but no levels are read here: the view is opened by the first showEvent.
// The mapSetWritable flag is fixed for the life of the window, and the handlers that change or
// remove this set test it.
OrganizerWindow::OrganizerWindow(GameState& g_, bool mapSetWritable, QWidget* parent)
    : SkinnedDialog(parent, QStringLiteral("organizerWindow"), QStringLiteral("Organize Levels"), QSize(640, 480)),
      g(g_), writable(mapSetWritable) {
    backgroundPicture = MakeBackground(
        this, LoadPicture(QStringLiteral("OrganizerWindow"), QStringLiteral("backgroundPicture"), 640, 480));
    View = new LevelPageView(this);
    readOnlyBadge = MakeReadOnlyBadge(this, QRect(176, 416, 432, 14));
    readOnlyBadge->setVisible(!writable);
    // The status line takes the same rectangle as the read-only badge, so the two must not be
    // visible together; ShowStatus switches between them.
    statusLabel = MakeReadOnlyBadge(this, QRect(176, 416, 432, 14));
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setText(QString());
    buttons = new HoverButtons(this);
    const QString group = QStringLiteral("OrganizerWindow");
    doneButton = buttons->Add(group, QStringLiteral("donePicture"), 20, 430, 35, 34);
    cancelButton = buttons->Add(group, QStringLiteral("cancelPicture"), 70, 430, 35, 34);
    deleteButton = buttons->Add(group, QStringLiteral("deletePicture"), 120, 430, 35, 34);
    resetButton = buttons->Add(group, QStringLiteral("resetPicture"), 170, 430, 35, 34);
    helpButton = buttons->Add(group, QStringLiteral("helpPicture"), 220, 430, 35, 34);
    copyButton = buttons->Add(group, QStringLiteral("copyPicture"), 266, 430, 35, 34);
    moveButton = buttons->Add(group, QStringLiteral("movePicture"), 306, 430, 35, 34);
    renameButton = buttons->Add(group, QStringLiteral("renamePicture"), 346, 430, 35, 34);
    removeSetButton = buttons->Add(group, QStringLiteral("removeSetPicture"), 386, 430, 35, 34);
    copyButton->setToolTip(QStringLiteral("Copy the chosen levels into another set (or this one), at a place"));
    moveButton->setToolTip(QStringLiteral("Move the chosen levels into another set, at a place"));
    renameButton->setToolTip(QStringLiteral("Give this level map set a new name"));
    removeSetButton->setToolTip(QStringLiteral("Remove this level map set with all its levels"));
    buttons->WatchBackground(backgroundPicture);
    buttons->WatchBackground(View->pageIndexScroller->viewport());
    // Wraps a click handler so that it runs inside RunGuarded. The member pointer is captured by
    // value in both lambdas because the parameter is gone by the time a button is clicked.
    const auto guarded = [this](void (OrganizerWindow::*handler)()) {
        return [this, handler]() { RunGuarded(this, [this, handler]() { (this->*handler)(); }); };
    };
    connect(doneButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::doneClicked));
    connect(cancelButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::cancelClicked));
    connect(deleteButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::deleteClicked));
    connect(resetButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::resetClicked));
    connect(helpButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::helpClicked));
    connect(copyButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::copyClicked));
    connect(moveButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::moveClicked));
    connect(renameButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::renameClicked));
    connect(removeSetButton, &PaintBox::clicked, this, guarded(&OrganizerWindow::removeSetClicked));

    // The default way to ask for a target. The set chooser leaves its answer in
    // g.SelectedMapSetName, which is read only after the chooser was accepted; position is filled
    // from the number dialog that follows.
    ChooseTarget = [this](std::string& set, int32_t& position) {
        MapSetChooser chooser(g, this);
        if (chooser.exec() != QDialog::Accepted) {
            return false;
        }
        set = g.SelectedMapSetName;
        // For this set the count comes from the pages in memory, since levels may have been
        // deleted or inserted without being written yet. Another set is counted from its file
        // instead.
        int32_t there = View->Pages.LevelTotal();
        if (!SameMapSetName(set, View->MapSetName)) {
            try {
                there = LevelCount(g.ProgramFolder, set);
            } catch (const FileError& error) {
                ShowErrorMessage(this, QString::fromLocal8Bit(error.what()));
                return false;
            }
        }
        bool ok = false;
        // The number may run from 1 to one past the last level, and starts at the end. For a set
        // of 12 levels the range is 1 to 13, and 13 appends.
        const int chosen = QInputDialog::getInt(
            this, QStringLiteral("Organize Levels"),
            QStringLiteral("Put the levels in front of level (%1 puts them at the end of %2):")
                .arg(there + 1)
                .arg(QString::fromLocal8Bit(set.c_str())),
            there + 1, 1, there + 1, 1, &ok);
        position = chosen;
        return ok;
    };
    ChooseNewName = [this](std::string& name) {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("Organize Levels"),
                                                   QStringLiteral("New name of the level map set:"), QLineEdit::Normal,
                                                   QString::fromLocal8Bit(View->MapSetName.c_str()), &ok);
        name = text.toLocal8Bit().toStdString();
        // An empty name counts as a cancel, so RenameSet is not called for it.
        return ok && !text.isEmpty();
    };
    connect(View, &LevelPageView::thumbnailReleased, this, &OrganizerWindow::ThumbnailMouseUp);
}

// The view is opened once only. A later show just redraws the page index, so the changes held in
// the pages outlast hiding and showing the window.
void OrganizerWindow::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    if (!opened) {
        opened = true;
        View->Open(g.ProgramFolder, g.Game.MapSetName);
    } else {
        View->RedrawPageIndex();  // the page index at the scale shown now
    }
}

// Turns mouse buttons into choices and moves. The left button changes the choice and works on a
// read-only set too, because copying out of one is allowed; the right button moves levels and so
// needs a writable set.
void OrganizerWindow::ThumbnailMouseUp(int32_t level, Qt::MouseButton button) {
    const int slot = View->Pages.SlotOfLevel(level);
    // Slots are numbered from 1 but stored from 0, so slot 1 is element 0. The modifiers are those
    // kept by the picture at the release; a level without a slot counts as clicked with no key
    // held.
    const Qt::KeyboardModifiers keys =
        slot >= 1 ? View->Slots[static_cast<size_t>(slot - 1)].Picture->ReleaseModifiers : Qt::NoModifier;
    if (button == Qt::LeftButton) {
        if (keys.testFlag(Qt::ControlModifier)) {
            View->Pages.ToggleChosen(level);
            ShowChoice();
        } else if (!View->Pages.Marked.empty()) {
            // While several levels are marked, a plain click goes to the pages and is followed by
            // a full redraw through ShowChoice, as more than the clicked thumbnail may look
            // different afterwards.
            View->Pages.ClickThumbnail(level);
            ShowChoice();
        } else {
            View->ClickThumbnail(level);
        }
    } else if (button == Qt::RightButton) {
        if (!writable) {
            RefuseReadOnly();
        } else if (View->Pages.SelectedLevel == 0) {
            Refuse(QStringLiteral("Choose the levels to move first, with a left click (Ctrl for more)."));
        } else if (!View->Pages.Marked.empty()) {
            if (View->Pages.IsChosen(level)) {
                return;  // onto itself: nothing moves
            }
            View->Pages.MoveChosenLevels(level);
            ShowChoice();
        } else if (level != View->Pages.SelectedLevel) {
            MoveSelectedLevel(level);
        }
    }
}

// Brings everything on screen in line with the pages after a change of choice or order. It also
// overwrites the status line, clearing it unless more than one level is chosen, so a caller with a
// message of its own must call ShowStatus afterwards.
void OrganizerWindow::ShowChoice() {
    View->ShowPage(View->Pages.FirstLevel);
    View->RedrawPageIndex();
    View->EnsurePageEntryVisible(View->Pages.CurrentPage);
    View->UpdateLevelNumber();
    const size_t chosen = View->Pages.ChosenLevels().size();
    ShowStatus(chosen > 1 ? QStringLiteral("%1 levels chosen").arg(chosen) : QString());
}

// An empty text hides the status line and, on a read-only set, brings the badge back into the
// place they share.
void OrganizerWindow::ShowStatus(const QString& text) {
    statusLabel->setText(text);
    statusLabel->setVisible(!text.isEmpty());
    readOnlyBadge->setVisible(!writable && text.isEmpty());
}

void OrganizerWindow::Refuse(const QString& why) {
    PlayWindowSound(g, SoundIllegalAction);
    ShowStatus(why);
}

// The status text is cleared first because that makes the badge visible again; otherwise the flash
// would happen on a hidden label.
void OrganizerWindow::RefuseReadOnly() {
    PlayWindowSound(g, SoundIllegalAction);
    ShowStatus(QString());
    FlashReadOnlyBadge(readOnlyBadge);
}

// Moves a single selected level, for the case where nothing is marked. When the pages report that
// nothing moved, the redraw is skipped.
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
    // The pages return false when there was nothing to delete, which is how an empty choice ends
    // in a refusal. The deletion itself happens in memory only, until Done writes the set.
    if (!View->Pages.DeleteChosenLevels()) {
        Refuse(QStringLiteral("Choose the levels to delete first."));
        return;
    }
    ShowStatus(QString());
    PlayWindowSound(g, SoundButtonClick);
    View->ShowPage(View->Pages.FirstLevel);
    View->RedrawPageIndex();
    View->EnsurePageEntryVisible(View->Pages.CurrentPage);
    View->UpdateLevelNumber();
}

// Writes to the set named by g.Game.MapSetName, not by View->MapSetName. MakeSetCurrent sets both,
// which is what lets Done write to the right set after a rename. An empty string from
// WriteAllLevels means success.
bool OrganizerWindow::RewriteMapSet() {
    const std::string failure = WriteAllLevels(g.ProgramFolder, g.Game.MapSetName, View->Pages);
    if (!failure.empty()) {
        ShowErrorMessage(this, QString::fromLocal8Bit(failure.c_str()) +
                                   QStringLiteral("\n\nThe level map set was not changed. Your changes are "
                                                  "still here: press Done to try again, or Cancel to "
                                                  "leave them."));
        return false;
    }
    // Cleared only after a successful write, so that after a failure Done tries again and Cancel
    // still asks.
    View->Pages.Modified = false;
    return true;
}

void OrganizerWindow::doneClicked() {
    // An unchanged set is not written at all. If the write fails, the window stays open.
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
        RefuseReadOnly();
        return;
    }
    const size_t chosen = View->Pages.ChosenLevels().size();
    const QString question =
        chosen > 1 ? QStringLiteral("Do you really want to delete the %1 selected level maps?").arg(chosen)
                   : QStringLiteral("Do you really want to delete the selected level map?");
    if (!AskYesNo(question, this)) {
        return;
    }
    DeleteSelectedLevel();
}

void OrganizerWindow::copyClicked() { TransferClicked(false); }

void OrganizerWindow::moveClicked() { TransferClicked(true); }

void OrganizerWindow::TransferClicked(bool move) {
    if (move && !writable) {
        RefuseReadOnly();
        return;
    }
    // Checked before the target is asked for, so the player doesn't go through two dialogs only to
    // be refused.
    if (View->Pages.ChosenLevels().empty()) {
        Refuse(move ? QStringLiteral("Choose the levels to move first, with a left click (Ctrl for more).")
                    : QStringLiteral("Choose the levels to copy first, with a left click (Ctrl for more)."));
        return;
    }
    std::string set;
    int32_t position = 0;
    if (!ChooseTarget(set, position)) {
        return;
    }
    CopyChosenLevelsTo(set, position, move);
}

namespace {

// "3 levels copied to Mine as levels 005 to 007", "1 level moved to Mine as level 002".
QString TransferText(int32_t count, const QString& done, int32_t first) {
    if (count == 1) {
        return QStringLiteral("1 level %1 as level %2").arg(done, QString::fromLatin1(LevelNumberText(first).c_str()));
    }
    // The last number is first + count - 1: 3 levels from 5 end at 5 + 3 - 1 = 7. All strings go
    // into one arg call, which replaces the markers in a single pass, so a percent sign in a set
    // name held by done is not taken for a marker.
    return QStringLiteral("%1 levels %2 as levels %3 to %4")
        .arg(QString::number(count), done, QString::fromLatin1(LevelNumberText(first).c_str()),
             QString::fromLatin1(LevelNumberText(first + count - 1).c_str()));
}

}  // namespace

// Has two paths. A copy into this set changes only the pages in memory, while a transfer to
// another set writes that set's file at once. The checks on choice and writability are repeated
// here because the method is public and can be called without TransferClicked.
bool OrganizerWindow::CopyChosenLevelsTo(const std::string& set, int32_t position, bool move) {
    const std::vector<int32_t> chosen = View->Pages.ChosenLevels();
    if (chosen.empty()) {
        Refuse(QStringLiteral("Choose the levels first, with a left click (Ctrl for more)."));
        return false;
    }
    if (move && !writable) {
        RefuseReadOnly();
        return false;
    }
    const QString shownSet = QString::fromLocal8Bit(set.c_str());
    // Tests the target, whereas writable speaks for this set. Levels can therefore be copied out
    // of a built-in set, but not into one.
    if (!IsMapSetWritable(g.Game, set)) {
        Refuse(QStringLiteral("%1 is a built-in set: its levels cannot be changed, so nothing goes into it.")
                   .arg(shownSet));
        return false;
    }
    // The records are copied out before anything is inserted, so changes to the pages cannot
    // disturb the list. Level numbers start at 1 and the vector at 0: level 5 is element 4.
    std::vector<LevelRecord> levels;
    for (const int32_t level : chosen) {
        levels.push_back(View->Pages.Levels[static_cast<size_t>(level - 1)]);
    }
    const auto count = static_cast<int32_t>(levels.size());
    if (SameMapSetName(set, View->MapSetName)) {
        if (move) {
            Refuse(QStringLiteral("To move levels within this set, right-click the level to put them in front of."));
            return false;
        }
        View->Pages.InsertLevels(position, levels);
        // ShowChoice must come before ShowStatus, or it would wipe the message. The first new
        // number is read from SelectedLevel after the insertion.
        ShowChoice();
        const int32_t first = View->Pages.SelectedLevel;
        ShowStatus(TransferText(count, QStringLiteral("copied here"), first));
        return true;
    }
    // The target is counted before the insertion, so there is the old number of levels. If its
    // file cannot be read, the method ends before anything is written.
    int32_t there = 0;
    try {
        there = LevelCount(g.ProgramFolder, set);
    } catch (const FileError& error) {
        ShowErrorMessage(this, QString::fromLocal8Bit(error.what()));
        return false;
    }
    const std::string failure = InsertLevelsIntoSet(g.ProgramFolder, set, position, levels);
    if (!failure.empty()) {
        ShowErrorMessage(this, QString::fromLocal8Bit(failure.c_str()) +
                                   QStringLiteral("\n\nNothing was copied; this set is as it was."));
        return false;
    }
    // Limits the reported place to 1 up to one past the old end. With 4 levels there and position
    // 9, the first copy is reported as level 5.
    const int32_t first = std::clamp(position, 1, there + 1);
    QString what = TransferText(count, (move ? QStringLiteral("moved to ") : QStringLiteral("copied to ")) + shownSet,
                                first);
    if (move) {
        // The levels leave the pages only after the other set was written, so a failed write loses
        // nothing. This set's file still holds them until Done; a Cancel before that leaves them
        // in both sets.
        View->Pages.DeleteChosenLevels();
        ShowChoice();
        what += QStringLiteral("; Done takes them out of this set");
    }
    ShowStatus(what);
    return true;
}

void OrganizerWindow::renameClicked() {
    if (!writable) {
        RefuseReadOnly();
        return;
    }
    std::string name;
    if (ChooseNewName(name)) {
        RenameSet(name);
    }
}

// The checks run in order, each only while failure is still empty, so the player sees the first
// reason and the rename runs only when all passed. Changes in the pages are not written here; they
// stay pending and go to the new name on Done.
bool OrganizerWindow::RenameSet(const std::string& name) {
    if (!writable) {
        RefuseReadOnly();
        return false;
    }
    const std::string old = View->MapSetName;
    std::string failure = CheckMapSetName(name);
    // A name whose set may not be changed belongs to a built-in set, so it is refused as a new
    // name.
    if (failure.empty() && !IsMapSetWritable(g.Game, name)) {
        failure = "\"" + name + "\" is the name of a built-in set";
    }
    std::string leftBehind;
    if (failure.empty()) {
        failure = RenameMapSet(g.ProgramFolder, old, name, &leftBehind);
    }
    if (!failure.empty()) {
        Refuse(QString::fromLocal8Bit(failure.c_str()));
        return false;
    }
    // From here the rename has succeeded. A text in leftBehind is therefore not a failure: it
    // replaces the usual message, and true is still returned.
    MakeSetCurrent(name);
    if (leftBehind.empty()) {
        ShowStatus(QStringLiteral("The set %1 is called %2 now")
                       .arg(QString::fromLocal8Bit(old.c_str()), QString::fromLocal8Bit(name.c_str())));
    } else {
        ShowStatus(QString::fromLocal8Bit(leftBehind.c_str()));
    }
    return true;
}

void OrganizerWindow::removeSetClicked() {
    if (!writable) {
        RefuseReadOnly();
        return;
    }
    // The number of levels shown is the one in memory, including changes not yet written.
    if (!AskYesNo(QStringLiteral("Do you really want to remove the level map set %1 with all its %2 levels? "
                                 "This cannot be undone.")
                      .arg(QString::fromLocal8Bit(View->MapSetName.c_str()))
                      .arg(View->Pages.LevelTotal()),
                  this)) {
        return;
    }
    RemoveSet();
}

// Doesn't ask the player; the question is put by removeSetClicked. A failed deletion leaves the
// window open and the current set as it was.
bool OrganizerWindow::RemoveSet() {
    if (!writable) {
        RefuseReadOnly();
        return false;
    }
    const std::string failure = DeleteMapSet(g.ProgramFolder, View->MapSetName);
    if (!failure.empty()) {
        ShowErrorMessage(this, QString::fromLocal8Bit(failure.c_str()));
        return false;
    }
    MakeSetCurrent(BuiltInMapSetNames[0]);
    // Closes without going through cancelClicked, so there is no question about unsaved changes of
    // a set that is gone.
    done(QDialog::Rejected);
    return true;
}

// Changes the name in the view, its label and the game record together, but leaves the loaded
// pages alone. That suits a rename, where the levels stay the same, and a removal, where the
// window closes right after.
void OrganizerWindow::MakeSetCurrent(const std::string& name) {
    View->MapSetName = name;
    View->levelMapSetLabel->setText(QStringLiteral("Level Map Set : ") + QString::fromLocal8Bit(name.c_str()));
    GameRecord& game = g.Game;
    game.MapSetName = ShortString(name);
    game.LevelNumber = 0;
    g.DesignerReturnLevel = 0;
    try {
        game.LevelsInSet = LevelCount(g.ProgramFolder, game.MapSetName);
    } catch (const FileError&) {
        // A set that cannot be counted is treated as having no levels, so the exception doesn't
        // stop the steps below.
        game.LevelsInSet = 0;
    }
    // Reported last, once the name, level number and count agree, because CarryOutEvents follows
    // directly.
    ReportEvent(g, GameEventKind::PlayFieldChanged);
    CarryOutEvents(g);
}

void OrganizerWindow::resetClicked() {
    View->Pages.ResetSolveCounts();
    // Selecting the current page again shows the thumbnails with the reset counts.
    View->SelectPage(View->Pages.CurrentPage);
    ReportNotice(g, "Solved status reset for all levels");
    CarryOutEvents(g);
}

void OrganizerWindow::helpClicked() {
    HelpWindow help(g, HelpBook::Organizer, this);
    help.exec();
}

}  // namespace vaskel

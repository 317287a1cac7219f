// SPDX-License-Identifier: MIT
// The level organizer, clicked as a player clicks it: moves by right click
// on one page and across pages, deletes with the question, the reset of the
// solved status, Done writing the set, Cancel leaving it, and a set that
// cannot be written.
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include "PageViewTestSupport.h"
#include "ShellTestSupport.h"
#include "authoring/VaskelLevelPageView.h"
#include "authoring/VaskelMapSetChooser.h"
#include "authoring/VaskelOrganizer.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelQuestion.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"

namespace vaskel {
namespace {

using test::ClickAt;
using test::PageEntryCentre;
using test::PageEntryCorner;
using test::SlotCentre;

// Each point is a button's top left corner plus 17 each way, which lies near the middle of its 35
// by 34 highlight: Done has its corner at (20, 430) and is clicked at (37, 447). The points are
// those of the window at 1x; the fixture's ClickAt scales them up.
const QPoint DoneButton(20 + 17, 430 + 17);
const QPoint CancelButton(70 + 17, 430 + 17);
const QPoint DeleteButton(120 + 17, 430 + 17);
const QPoint ResetButton(170 + 17, 430 + 17);
const QPoint HelpButton(220 + 17, 430 + 17);
// These four stand 40 apart and not 50 like the first five, so a place in this row cannot be
// worked out by one fixed step.
const QPoint CopyButton(266 + 17, 430 + 17);
const QPoint MoveButton(306 + 17, 430 + 17);
const QPoint RenameButton(346 + 17, 430 + 17);
const QPoint RemoveSetButton(386 + 17, 430 + 17);

// A left click with Ctrl held: one more level chosen, or one let go.
void CtrlClickAt(QWidget* window, QPoint at) {
    // The click goes to the window handle and not to a widget, so Qt itself finds the child under
    // the point, as it does for a real mouse. The point must be in window coordinates.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::ControlModifier, at);
}

QRgb WindowPixel(QWidget* window, QPoint at) {
    // The alpha byte is set to full, so that a comparison with a page colour depends on red, green
    // and blue and not on the alpha that the picture happens to carry.
    return test::WindowPicture(window).pixel(at) | 0xFF000000u;
}

// Sets up a temporary game folder, a recording screen and a game state that points to both. The
// state keeps a plain pointer to the screen, so the screen is declared first and outlives it.
// Sound is switched on because the tests read screen.Sounds to tell a refusal from a click that
// did nothing.
struct OrganizerFixture : testing::Test {
    test::TempGameFolder folder;
    test::RecordingScreen screen;
    GameState g;
    OrganizerFixture() {
        g.ProgramFolder = folder.Path();
        g.Carrier = &screen;
        g.Options.SoundOn = true;
        g.Game.MapSetName = "Mine";
    }
    // The window scale outlives the fixture, so it goes back to 1 here; otherwise a test run after
    // a 2x case would open its windows at twice the size and click beside the buttons.
    ~OrganizerFixture() override { SetWindowScale(1.0); }

    // The organizer grown with the game screen: the tests give the points
    // of the window at 1x, and click and look where they show.
    qreal scale = 1.0;
    // Scales the middle of the 1x pixel, not its corner, so that the result falls inside the
    // enlarged pixel. At 2x the Done point (37, 447) becomes (75, 895); at 1x the added half is
    // cut off again and the point stays as it was.
    QPoint Shown(QPoint at) const {
        return QPoint(static_cast<int>((at.x() + 0.5) * scale), static_cast<int>((at.y() + 0.5) * scale));
    }
    // Within the fixture this hides test::ClickAt, so the tests can give 1x points at either
    // scale. The free function AnswerQuestion still calls the unscaled one and therefore fits only
    // tests that run at 1x.
    void ClickAt(QWidget* window, QPoint at, Qt::MouseButton button = Qt::LeftButton) const {
        test::ClickAt(window, Shown(at), button);
    }
    void CtrlClickAt(QWidget* window, QPoint at) const { vaskel::CtrlClickAt(window, Shown(at)); }
    QRgb WindowPixel(QWidget* window, QPoint at) const { return vaskel::WindowPixel(window, Shown(at)); }

    // Writes the file under the current MapSetName and hands back the same records, from which a
    // test later builds the bytes it expects.
    std::vector<LevelRecord> WriteSet(int count) {
        std::vector<LevelRecord> levels = test::NumberedLevels(count);
        test::WriteLevels(folder.Path(), g.Game.MapSetName, levels);
        return levels;
    }
    // Follows MapSetName at the time of the call. Once a test renames or switches the set, this
    // reads another file, and SetFileOf has to name the one that is meant.
    std::vector<uint8_t> SetFile() const { return folder.ReadFile("Level Maps/" + g.Game.MapSetName + ".lms"); }
    std::vector<uint8_t> SetFileOf(const std::string& name) const {
        return folder.ReadFile("Level Maps/" + name + ".lms");
    }
};

// The levels in their new order, by their old numbers.
std::vector<LevelRecord> Reordered(const std::vector<LevelRecord>& levels, const std::vector<int>& order) {
    // The numbers count from 1 and must lie within the given levels. They need not be a full
    // permutation: {1, 3, 5} describes a set after deletes, and {3, 1, 2, 3} one with a copy of
    // level 3 in front.
    std::vector<LevelRecord> result;
    for (const int n : order) {
        result.push_back(levels[static_cast<size_t>(n - 1)]);
    }
    return result;
}

// Reads the levels held by the view, not the file, so it shows changes that Done has not written
// yet. Reserved[0] carries the number a level was created with, and it travels with the level
// through moves and copies.
std::vector<int> Numbers(const LevelPageView& view) {
    std::vector<int> numbers;
    for (const LevelRecord& level : view.Pages.Levels) {
        numbers.push_back(level.Reserved[0]);
    }
    return numbers;
}

// The mini map pixel of a cell of the i-th level of page p's entry.
QPoint MiniMapCell(int page, int i, int col, int row) {
    // One cell is one pixel, and pages and levels count from 0. Negative columns and rows are
    // useful too: (-2, -2) lies outside the map, on the red frame drawn round the selected level.
    return PageEntryCorner(page) + QPoint(MiniMapX(i) + col, MiniMapY(i) + row);
}

// Answers the next yes/no question by clicking Yes or No, and keeps its text.
void AnswerQuestion(bool yes, QString* asked) {
    // Must be called before the click that opens the question, since that click does not return
    // until the question is closed. The string behind the pointer has to live until then.
    test::WhenModal([yes, asked](QWidget* window) {
        auto* question = qobject_cast<QuestionWindow*>(window);
        ASSERT_NE(question, nullptr);
        *asked = question->questionLabel->text();
        // The click is sent to the window's handle at a fixed point, so the question must be on
        // the screen first. Yes is clicked at (71, 103) and No at (125, 103).
        ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
        ClickAt(question, yes ? QPoint(54 + 17, 86 + 17) : QPoint(108 + 17, 86 + 17));
    });
}

// Clicks at 1x and at 2x choose, move and write the same levels.
struct OrganizerAtScale : OrganizerFixture, testing::WithParamInterface<qreal> {
    OrganizerAtScale() {
        // Two settings have to agree: the fixture's scale turns the points of the tests into
        // window points, and SetWindowScale sizes the windows. Both are in place before the test
        // body creates its organizer.
        scale = GetParam();
        SetWindowScale(scale);
    }
};

INSTANTIATE_TEST_SUITE_P(Scales, OrganizerAtScale, testing::Values(1.0, 2.0),
                         [](const testing::TestParamInfo<qreal>& info) {
                             // A test name may hold only letters, digits and underscores, so the
                             // scale is cut to a whole number: 2.0 gives At2x. A scale of 1.5
                             // would give At1x, the same name as 1.0, and would need another form.
                             return "At" + std::to_string(static_cast<int>(info.param)) + "x";
                         });

TEST_P(OrganizerAtScale, MoveThreeToOneOnTheSamePage) {
    const std::vector<LevelRecord> levels = WriteSet(5);
    // The second argument says whether the set may be changed; with false the read-only badge
    // appears and moves and deletes are refused.
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    EXPECT_FALSE(organizer.readOnlyBadge->isVisible());
    EXPECT_EQ(organizer.windowTitle(), "Organize Levels");
    EXPECT_EQ(organizer.size(), ScaledRect(QRect(0, 0, 640, 480), scale).size());
    EXPECT_EQ(organizer.View->levelMapSetLabel->text(), "Level Map Set : Mine");
    // The left click selects level 3 and the right click names the place it goes to. Level 3 takes
    // place 1, levels 1 and 2 slide down by one, and 4 and 5 stay where they are.
    ClickAt(&organizer, SlotCentre(3));
    ClickAt(&organizer, SlotCentre(1), Qt::RightButton);
    EXPECT_EQ(Numbers(*organizer.View), (std::vector<int>{3, 1, 2, 4, 5}));
    EXPECT_EQ(organizer.View->Pages.SelectedLevel, 1);
    // The moved level is selected on grey; the old level 1, now 2, is on black.
    EXPECT_EQ(WindowPixel(&organizer, QPoint(SlotLeft(1) + 2, SlotTop(1) + 2)), PageColour::Grey);
    // Two pixels in from the slot's corner the ground shows beside the thumbnail, so this point
    // tells selected from unselected whatever the map looks like.
    EXPECT_EQ(WindowPixel(&organizer, QPoint(SlotLeft(2) + 2, SlotTop(2) + 2)), PageColour::Black);
    EXPECT_EQ(organizer.View->levelNumberLabel->text(), "Level Number : 001");
    EXPECT_TRUE(screen.Sounds.empty());
    // Nothing is written before Done.
    EXPECT_EQ(SetFile(), test::SetBytes(levels));
    ClickAt(&organizer, DoneButton);
    EXPECT_FALSE(organizer.isVisible());
    EXPECT_EQ(SetFile(), test::SetBytes(Reordered(levels, {3, 1, 2, 4, 5})));
}

TEST_P(OrganizerAtScale, MoveFiveToSeventeenAcrossPages) {
    const std::vector<LevelRecord> levels = WriteSet(24);
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(5));
    ClickAt(&organizer, PageEntryCentre(1));
    // A page holds twelve levels, so the fifth slot of the second page is level 12 + 5 = 17. The
    // check comes before the right click, because a page that failed to turn would make that click
    // mean place 5.
    ASSERT_EQ(organizer.View->Slots[4].Picture->Tag, 17);
    ClickAt(&organizer, SlotCentre(5), Qt::RightButton);

    // Taking level 5 out moves 6 to 17 up by one place each, which leaves place 17 free for it.
    // Levels 1 to 4 and 18 to 24 keep their places.
    std::vector<int> order = {1, 2, 3, 4};
    for (int n = 6; n <= 17; ++n) {
        order.push_back(n);
    }
    order.push_back(5);
    for (int n = 18; n <= 24; ++n) {
        order.push_back(n);
    }
    EXPECT_EQ(Numbers(*organizer.View), order);
    // SelectedLevel is a place in the set and not the level's old number: the selection went along
    // with old level 5, which now stands in place 17.
    EXPECT_EQ(organizer.View->Pages.SelectedLevel, 17);
    EXPECT_EQ(organizer.View->Pages.CurrentPage, 1);
    EXPECT_EQ(organizer.View->levelNumberLabel->text(), "Level Number : 017");
    // The first entry shows the old level 6 in the fifth place now (its
    // ladder in row 1, column 6), and no frame; the second frames level 17.
    EXPECT_EQ(WindowPixel(&organizer, MiniMapCell(0, 4, 6, 1)), PageColour::Yellow);
    // Column 5 is where the ladder of old level 5 would be, so black here shows that the entry was
    // drawn anew and not merely drawn over.
    EXPECT_EQ(WindowPixel(&organizer, MiniMapCell(0, 4, 5, 1)), PageColour::Black);
    EXPECT_NE(WindowPixel(&organizer, MiniMapCell(0, 4, -2, -2)), PageColour::Red);
    EXPECT_EQ(WindowPixel(&organizer, MiniMapCell(1, 4, -2, -2)), PageColour::Red);
    EXPECT_EQ(WindowPixel(&organizer, MiniMapCell(1, 4, 5, 1)), PageColour::Yellow);

    ClickAt(&organizer, DoneButton);
    EXPECT_EQ(SetFile(), test::SetBytes(Reordered(levels, order)));
}

TEST_P(OrganizerAtScale, EveryPageEntryShowsTheLevelsAfterAMove) {
    WriteSet(36);
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    ClickAt(&organizer, PageEntryCentre(2));
    ClickAt(&organizer, SlotCentre(6));  // level 30
    ClickAt(&organizer, PageEntryCentre(0));
    // Level 30 goes to place 2, so every place from 3 to 30 now holds the level numbered one
    // lower. The second page covers places 13 to 24 and must change completely, although neither
    // click of the move fell on it.
    ClickAt(&organizer, SlotCentre(2), Qt::RightButton);
    ASSERT_EQ(organizer.View->Pages.SelectedLevel, 2);
    // The middle page lies between the two places: its first level is the
    // old level 12 now, its last the old 23.
    EXPECT_EQ(WindowPixel(&organizer, MiniMapCell(1, 0, 12, 1)), PageColour::Yellow);
    EXPECT_EQ(WindowPixel(&organizer, MiniMapCell(1, 0, 13, 1)), PageColour::Black);
    EXPECT_EQ(WindowPixel(&organizer, MiniMapCell(1, 11, 23, 1)), PageColour::Yellow);
    // Only the first entry is the current one.
    EXPECT_EQ(WindowPixel(&organizer, PageEntryCorner(0) + QPoint(93, 88)), PageColour::Olive);
    // This point of a page entry shows its ground, which is olive for the current page and white
    // for the others. Turning back to page 0 must therefore have cleared the olive of page 2.
    EXPECT_EQ(WindowPixel(&organizer, PageEntryCorner(1) + QPoint(93, 88)), PageColour::White);
    EXPECT_EQ(WindowPixel(&organizer, PageEntryCorner(2) + QPoint(93, 88)), PageColour::White);
}

TEST_F(OrganizerFixture, RightClicksThatMoveNothing) {
    const std::vector<LevelRecord> levels = WriteSet(5);
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    // Nothing selected: refused.
    ClickAt(&organizer, SlotCentre(2), Qt::RightButton);
    EXPECT_EQ(screen.Sounds, std::vector<SoundEffect>{SoundIllegalAction});
    // The selected level itself: nothing at all.
    ClickAt(&organizer, SlotCentre(4));
    ClickAt(&organizer, SlotCentre(4), Qt::RightButton);
    // The count is still the one from the first refusal: a right click on the selected level's own
    // place is passed over silently and does not count as an illegal action.
    EXPECT_EQ(screen.Sounds.size(), 1u);
    EXPECT_EQ(Numbers(*organizer.View), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(organizer.View->Pages.SelectedLevel, 4);
    EXPECT_FALSE(organizer.View->Pages.Modified);
    // Done without a change leaves the file alone: a write would fail here
    // and say so.
    {
        // The full disk lasts for this block only. The closer counts windows such as a failure
        // message and closes them, so an unwanted write shows up as a count above 0 and does not
        // leave the test waiting.
        test::FullDisk full;
        test::ModalCloser closer;
        ClickAt(&organizer, DoneButton);
        EXPECT_EQ(closer.Closed(), 0);
    }
    EXPECT_FALSE(organizer.isVisible());
    EXPECT_EQ(SetFile(), test::SetBytes(levels));
}

TEST_F(OrganizerFixture, DeleteTheLastOfThirteen) {
    const std::vector<LevelRecord> levels = WriteSet(13);
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    // Thirteen levels fill one page of twelve and put a single level on the second. Deleting that
    // one has to remove the page entry, turn back to the first page and move the selection to the
    // new last level, 12.
    ASSERT_EQ(organizer.View->PageEntries.size(), 2u);
    ClickAt(&organizer, PageEntryCentre(1));
    ClickAt(&organizer, SlotCentre(1));
    QString asked;
    AnswerQuestion(true, &asked);
    ClickAt(&organizer, DeleteButton);
    EXPECT_EQ(asked, "Do you really want to delete the selected level map?");
    // The click sound belongs to a delete that was carried out. An unselected delete gives the
    // illegal action sound in its place, and an answer of No gives none.
    EXPECT_EQ(screen.Sounds, std::vector<SoundEffect>{SoundButtonClick});
    LevelPageView& view = *organizer.View;
    EXPECT_EQ(view.PageEntries.size(), 1u);
    EXPECT_EQ(view.Pages.SelectedLevel, 12);
    EXPECT_EQ(view.Pages.CurrentPage, 0);
    EXPECT_TRUE(view.Slots[11].Picture->isVisible());
    // Slots count from 0 while Tag holds the level number from 1, so on the first page Slots[11]
    // shows level 12.
    EXPECT_EQ(view.Slots[11].Picture->Tag, 12);
    EXPECT_EQ(WindowPixel(&organizer, QPoint(SlotLeft(12) + 2, SlotTop(12) + 2)), PageColour::Grey);
    EXPECT_EQ(WindowPixel(&organizer, PageEntryCorner(0) + QPoint(93, 88)), PageColour::Olive);
    EXPECT_EQ(view.levelNumberLabel->text(), "Level Number : 012");
    ClickAt(&organizer, DoneButton);
    EXPECT_EQ(SetFile(), test::SetBytes(std::vector<LevelRecord>(levels.begin(), levels.begin() + 12)));
}

TEST_F(OrganizerFixture, DeleteAnsweredNoOrWithNothingSelected) {
    const std::vector<LevelRecord> levels = WriteSet(3);
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    QString asked;
    // Nothing selected: the question comes all the same, then the refusal.
    AnswerQuestion(true, &asked);
    ClickAt(&organizer, DeleteButton);
    EXPECT_EQ(asked, "Do you really want to delete the selected level map?");
    // On a set that may be changed the refusal comes after the answer, even when that is Yes. On a
    // read-only set the order is the other way round: Delete is refused before it asks.
    EXPECT_EQ(screen.Sounds, std::vector<SoundEffect>{SoundIllegalAction});
    // Answered No: nothing happens.
    ClickAt(&organizer, SlotCentre(2));
    AnswerQuestion(false, &asked);
    ClickAt(&organizer, DeleteButton);
    EXPECT_EQ(Numbers(*organizer.View), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(screen.Sounds.size(), 1u);
    EXPECT_FALSE(organizer.View->Pages.Modified);
}

TEST_F(OrganizerFixture, DeleteTheOnlyLevelAndDoneWritesAnEmptySet) {
    WriteSet(1);
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(1));
    QString asked;
    AnswerQuestion(true, &asked);
    ClickAt(&organizer, DeleteButton);
    EXPECT_TRUE(organizer.View->PageEntries.empty());
    // Zero means that no level is selected, the one value left when the set has no levels.
    EXPECT_EQ(organizer.View->Pages.SelectedLevel, 0);
    EXPECT_FALSE(organizer.View->Slots[0].Picture->isVisible());
    ClickAt(&organizer, DoneButton);
    EXPECT_FALSE(organizer.isVisible());
    // Existence is checked apart from the content, since a set without levels must remain as a
    // file of no bytes and not disappear from the folder.
    EXPECT_TRUE(std::filesystem::exists(MapSetPath(folder.Path(), "Mine")));
    EXPECT_TRUE(SetFile().empty());
}

TEST_F(OrganizerFixture, ResetTurnsSolvedIntoTestedOnAnySet) {
    // The reset is allowed on the built-in sets too, and written there.
    for (const char* name : {"Mine", "Vaskel"}) {
        g.Game.MapSetName = name;
        screen.Notices.clear();
        std::vector<LevelRecord> levels = test::NumberedLevels(3);
        // The three counts cover the three marks: 0 is not tested, 1 is tested, and more than 1 is
        // solved. The reset brings 5 down to 1 and leaves 0 and 1 alone, so an untested level does
        // not become a tested one.
        levels[0].SolveCount = 0;
        levels[1].SolveCount = 1;
        levels[2].SolveCount = 5;
        // A byte that the reset has no business with. It must come back unchanged, which shows
        // that the whole record is written again and not just the parts the organizer uses.
        levels[2].Reserved[9] = 0x77;
        test::WriteLevels(folder.Path(), name, levels);

        // The built-in set may not be changed otherwise.
        OrganizerWindow organizer(g, std::string(name) != "Vaskel");
        test::ShowWindow(&organizer);
        const ThumbnailSlot& third = organizer.View->Slots[2];
        EXPECT_TRUE(third.SolvedMark->isVisible());
        ClickAt(&organizer, ResetButton);
        EXPECT_EQ(screen.Notices, std::vector<std::string>{"Solved status reset for all levels"}) << name;
        EXPECT_TRUE(third.TestedMark->isVisible());
        EXPECT_FALSE(third.SolvedMark->isVisible());
        EXPECT_TRUE(organizer.View->Slots[0].NotTestedMark->isVisible());
        ClickAt(&organizer, DoneButton);
        // Only the third record differs from what was written at the start, so the comparison of
        // the whole file also catches a change to any other level or field.
        levels[2].SolveCount = 1;
        EXPECT_EQ(SetFile(), test::SetBytes(levels)) << name;
    }
}

TEST_F(OrganizerFixture, ResetWithNothingSolvedChangesNothing) {
    const std::vector<LevelRecord> levels = WriteSet(2);
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    ClickAt(&organizer, ResetButton);
    EXPECT_EQ(screen.Notices.size(), 1u);  // the notice comes all the same
    // Modified stays false when no count was lowered, and so Done closes without writing. The full
    // disk below would turn a needless write into a message.
    EXPECT_FALSE(organizer.View->Pages.Modified);
    {
        test::FullDisk full;
        test::ModalCloser closer;
        ClickAt(&organizer, DoneButton);
        EXPECT_EQ(closer.Closed(), 0);
    }
    EXPECT_FALSE(organizer.isVisible());
    EXPECT_EQ(SetFile(), test::SetBytes(levels));
}

TEST_F(OrganizerFixture, CancelAfterDeleteLeavesTheFileAsItWas) {
    WriteSet(4);
    const std::vector<uint8_t> before = SetFile();
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(2));
    QString asked;
    AnswerQuestion(true, &asked);
    ClickAt(&organizer, DeleteButton);
    // The next clicks count on three levels being left: with level 2 gone, slot 3 holds old level
    // 4. A move and a reset follow, so that Cancel has several kinds of change to drop.
    ASSERT_EQ(organizer.View->Pages.LevelTotal(), 3);
    ClickAt(&organizer, SlotCentre(1));
    ClickAt(&organizer, SlotCentre(3), Qt::RightButton);
    ClickAt(&organizer, ResetButton);
    // Clears the sounds of the edits, so that the check at the end speaks for the two Cancel
    // clicks alone.
    screen.Sounds.clear();
    // With changes to forget, Cancel asks first; No keeps them.
    QString cancelAsked;
    AnswerQuestion(false, &cancelAsked);
    ClickAt(&organizer, CancelButton);
    EXPECT_EQ(cancelAsked, "Do you really want to forget the changes you have made to this level map set?");
    EXPECT_TRUE(organizer.isVisible());
    EXPECT_EQ(organizer.View->Pages.LevelTotal(), 3);
    QString askedAgain;
    AnswerQuestion(true, &askedAgain);
    ClickAt(&organizer, CancelButton);
    EXPECT_FALSE(organizer.isVisible());
    // Rejected tells the caller that the set was left as it was, apart from the window merely
    // being closed.
    EXPECT_EQ(organizer.result(), QDialog::Rejected);
    EXPECT_TRUE(screen.Sounds.empty());
    EXPECT_EQ(SetFile(), before);
}

TEST_F(OrganizerFixture, FailedWriteKeepsTheOrganizerOpenAndTheFileWhole) {
    const std::vector<LevelRecord> levels = WriteSet(4);
    const std::vector<uint8_t> before = SetFile();
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(4));
    ClickAt(&organizer, SlotCentre(1), Qt::RightButton);

    // The disk is full: not one byte of the new file can be written.
    QString message;
    // Set up before the click on Done, because the failure message holds that click until it is
    // closed. The text is copied first, since the box does not outlast the click.
    test::WhenModal([&message](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        message = box->text();
        box->accept();
    });
    {
        // The disk is full for this one click only. The second Done below runs after the block has
        // ended and can write.
        test::FullDisk full;
        ClickAt(&organizer, DoneButton);
    }
    EXPECT_TRUE(message.contains("Mine.lms")) << message.toStdString();
    EXPECT_TRUE(organizer.isVisible());
    // A failed write must leave the old file byte for byte, while the window keeps the new order.
    // Neither the old set nor the player's changes are lost, and Done can be tried again.
    EXPECT_EQ(SetFile(), before);
    EXPECT_EQ(Numbers(*organizer.View), (std::vector<int>{4, 1, 2, 3}));

    // Once there is room again, Done writes the changes that were kept.
    ClickAt(&organizer, DoneButton);
    EXPECT_FALSE(organizer.isVisible());
    EXPECT_EQ(SetFile(), test::SetBytes(Reordered(levels, {4, 1, 2, 3})));
}

TEST_F(OrganizerFixture, EachButtonLightsAloneAndTheBackgroundPutsItOut) {
    WriteSet(2);
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    // Pairs a button's point with the object name of its highlight label. findChild looks the
    // labels up by these names, so renaming a label in the window breaks this test at run time and
    // not at compile time.
    const struct {
        QPoint at;
        const char* highlight;
    } buttons[] = {{DoneButton, "donePicture"},
                   {CancelButton, "cancelPicture"},
                   {DeleteButton, "deletePicture"},
                   {ResetButton, "resetPicture"},
                   {HelpButton, "helpPicture"}};
    for (const auto& button : buttons) {
        test::MoveOver(&organizer, button.at);
        for (const auto& other : buttons) {
            QLabel* light = organizer.findChild<QLabel*>(other.highlight);
            ASSERT_NE(light, nullptr) << other.highlight;
            // This compares the pointers and not the texts, which is enough because both come from
            // the same table. Exactly one label is lit per round, and moving on to the next button
            // must put out the last.
            EXPECT_EQ(light->isVisible(), other.highlight == button.highlight) << other.highlight;
            // The label covers the button exactly: for Done, (37, 447) less 17 each way gives the
            // corner (20, 430).
            EXPECT_EQ(light->geometry(), QRect(other.at - QPoint(17, 17), QSize(35, 34)));
        }
    }
    test::MoveOver(&organizer, QPoint(400, 20));
    for (const auto& button : buttons) {
        EXPECT_FALSE(organizer.findChild<QLabel*>(button.highlight)->isVisible()) << button.highlight;
    }
}

TEST_F(OrganizerFixture, HelpShowsTheOrganizerPage) {
    WriteSet(2);
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    QString title;
    QString text;
    test::WhenModal([&title, &text](QWidget* window) {
        title = window->windowTitle();
        // If another kind of window opens, text stays empty and the checks on the page's words
        // fail. The window is closed in either case, so that the click on Help can return.
        if (auto* help = qobject_cast<HelpWindow*>(window); help && !help->Views.empty()) {
            text = help->Views[0]->toPlainText();
        }
        qobject_cast<QDialog*>(window)->reject();
    });
    ClickAt(&organizer, HelpButton);
    EXPECT_EQ(title, "Level Organizer - Help");
    // The page tells how a level is moved and what the buttons do.
    EXPECT_TRUE(text.contains("right mouse button")) << text.toStdString();
    EXPECT_TRUE(text.contains("Reset")) << text.toStdString();
    EXPECT_TRUE(organizer.isVisible());
}

TEST_F(OrganizerFixture, ReadOnlySetRefusesMovesAndDeletes) {
    const std::vector<LevelRecord> levels = WriteSet(3);
    test::ModalCloser closer;  // a question would be answered "no" and counted
    OrganizerWindow organizer(g, false);
    test::ShowWindow(&organizer);
    // The note says why changes are refused here.
    EXPECT_TRUE(organizer.readOnlyBadge->isVisible());
    EXPECT_EQ(organizer.readOnlyBadge->text(), "Read-only set: the built-in levels cannot be changed");
    ClickAt(&organizer, SlotCentre(3));
    ClickAt(&organizer, SlotCentre(1), Qt::RightButton);
    ClickAt(&organizer, DeleteButton);
    // One sound for the right click and one for Delete. Selecting level 3 made none, so choosing
    // levels is still allowed in a read-only set.
    EXPECT_EQ(screen.Sounds, (std::vector<SoundEffect>{SoundIllegalAction, SoundIllegalAction}));
    EXPECT_EQ(closer.Closed(), 0);  // Delete is refused before the question
    EXPECT_EQ(Numbers(*organizer.View), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(organizer.View->Pages.Modified);

    {
        test::FullDisk full;
        test::ModalCloser quiet;
        ClickAt(&organizer, DoneButton);
        EXPECT_EQ(quiet.Closed(), 0);  // nothing to write, so no failure to tell
    }
    EXPECT_EQ(SetFile(), test::SetBytes(levels));
}

// Levels 101 and up, told apart from the organizer's own by their numbers.
std::vector<LevelRecord> OtherLevels(int count) {
    std::vector<LevelRecord> levels;
    for (int n = 1; n <= count; ++n) {
        // OtherLevels(3) gives 101, 102 and 103, so a level that ends up in the wrong set or at
        // the wrong place changes the expected bytes.
        levels.push_back(test::NumberedLevel(100 + n));
    }
    return levels;
}

TEST_P(OrganizerAtScale, CtrlClicksChooseSeveralAndARightClickMovesThemTogether) {
    const std::vector<LevelRecord> levels = WriteSet(6);
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(2));
    CtrlClickAt(&organizer, SlotCentre(3));
    EXPECT_EQ(organizer.View->Pages.ChosenLevels(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(organizer.statusLabel->text(), "2 levels chosen");
    // Both chosen levels are on grey, the others on black.
    EXPECT_EQ(WindowPixel(&organizer, QPoint(SlotLeft(2) + 2, SlotTop(2) + 2)), PageColour::Grey);
    EXPECT_EQ(WindowPixel(&organizer, QPoint(SlotLeft(3) + 2, SlotTop(3) + 2)), PageColour::Grey);
    EXPECT_EQ(WindowPixel(&organizer, QPoint(SlotLeft(4) + 2, SlotTop(4) + 2)), PageColour::Black);
    ClickAt(&organizer, SlotCentre(6), Qt::RightButton);
    // Taking out 2 and 3 leaves 1, 4, 5, 6. The pair then goes in so that it ends at the clicked
    // place 6, which puts it at places 5 and 6 in its old order, and ChosenLevels follows it
    // there.
    EXPECT_EQ(Numbers(*organizer.View), (std::vector<int>{1, 4, 5, 6, 2, 3}));
    EXPECT_EQ(organizer.View->Pages.ChosenLevels(), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(WindowPixel(&organizer, QPoint(SlotLeft(5) + 2, SlotTop(5) + 2)), PageColour::Grey);
    EXPECT_EQ(WindowPixel(&organizer, QPoint(SlotLeft(2) + 2, SlotTop(2) + 2)), PageColour::Black);
    // A plain click chooses one level again.
    ClickAt(&organizer, SlotCentre(1));
    EXPECT_EQ(organizer.View->Pages.ChosenLevels(), (std::vector<int32_t>{1}));
    EXPECT_EQ(WindowPixel(&organizer, QPoint(SlotLeft(5) + 2, SlotTop(5) + 2)), PageColour::Black);
    EXPECT_EQ(SetFile(), test::SetBytes(levels));
    ClickAt(&organizer, DoneButton);
    EXPECT_EQ(SetFile(), test::SetBytes(Reordered(levels, {1, 4, 5, 6, 2, 3})));
}

TEST_F(OrganizerFixture, DeleteRemovesEveryChosenLevelAfterAskingWithTheirCount) {
    const std::vector<LevelRecord> levels = WriteSet(5);
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(2));
    CtrlClickAt(&organizer, SlotCentre(4));
    QString asked;
    AnswerQuestion(true, &asked);
    ClickAt(&organizer, DeleteButton);
    EXPECT_EQ(asked, "Do you really want to delete the 2 selected level maps?");
    EXPECT_EQ(Numbers(*organizer.View), (std::vector<int>{1, 3, 5}));
    // The selection stays at the place of the first deleted level. Place 2 held old level 2 and
    // now holds old level 3.
    EXPECT_EQ(organizer.View->Pages.SelectedLevel, 2);
    ClickAt(&organizer, DoneButton);
    EXPECT_EQ(SetFile(), test::SetBytes(Reordered(levels, {1, 3, 5})));
}

TEST_F(OrganizerFixture, CopyPutsTheChosenLevelsIntoAnotherSetAtOnceAtTheirPlace) {
    const std::vector<LevelRecord> levels = WriteSet(4);
    test::WriteLevels(folder.Path(), "Other", OtherLevels(3));
    OrganizerWindow organizer(g, true);
    // Answers in place of the windows that ask for the set and the position; returning true means
    // that a choice was made.
    organizer.ChooseTarget = [](std::string& set, int32_t& position) {
        set = "Other";
        position = 2;
        return true;
    };
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(3));
    // Level 3 was chosen before level 2, yet they are copied as 2, 3: the order in the set counts,
    // not the order of the clicks.
    CtrlClickAt(&organizer, SlotCentre(2));
    ClickAt(&organizer, CopyButton);
    std::vector<LevelRecord> expected = OtherLevels(3);
    // Position 2 means in front of the second level, which is index 1. Other then holds 101, 2, 3,
    // 102, 103, so the copies are its levels 002 and 003. This file is written at once, without
    // waiting for Done.
    expected.insert(expected.begin() + 1, {levels[1], levels[2]});
    EXPECT_EQ(SetFileOf("Other"), test::SetBytes(expected));
    EXPECT_EQ(organizer.statusLabel->text(), "2 levels copied to Other as levels 002 to 003");
    EXPECT_FALSE(organizer.View->Pages.Modified);
    ClickAt(&organizer, DoneButton);
    EXPECT_EQ(SetFile(), test::SetBytes(levels));
}

TEST_F(OrganizerFixture, MoveToAnotherSetTakesTheLevelsOutOnDoneOnly) {
    for (const bool done : {true, false}) {
        SCOPED_TRACE(done ? "Done" : "Cancel");
        // Both sets are written afresh for each round, since the first round has already moved
        // levels out of one and into the other.
        const std::vector<LevelRecord> levels = WriteSet(4);
        test::WriteLevels(folder.Path(), "Other", OtherLevels(2));
        OrganizerWindow organizer(g, true);
        organizer.ChooseTarget = [](std::string& set, int32_t& position) {
            set = "Other";
            position = 99;  // past the end: at the end
            return true;
        };
        test::ShowWindow(&organizer);
        ClickAt(&organizer, SlotCentre(1));
        CtrlClickAt(&organizer, SlotCentre(4));
        ClickAt(&organizer, MoveButton);
        std::vector<LevelRecord> expected = OtherLevels(2);
        expected.push_back(levels[0]);
        expected.push_back(levels[3]);
        EXPECT_EQ(SetFileOf("Other"), test::SetBytes(expected));
        EXPECT_EQ(organizer.statusLabel->text(),
                  "2 levels moved to Other as levels 003 to 004; Done takes them out of this set");
        EXPECT_EQ(Numbers(*organizer.View), (std::vector<int>{2, 3}));
        // A move writes the target first and takes the levels out of the source file only on Done.
        // Between the two they stand in both files, so stopping halfway can leave doubles but
        // loses no level.
        EXPECT_EQ(SetFile(), test::SetBytes(levels));
        if (done) {
            ClickAt(&organizer, DoneButton);
            EXPECT_EQ(SetFile(), test::SetBytes(Reordered(levels, {2, 3})));
        } else {
            // Cancelled: the moved levels stay here too, so none is lost.
            QString asked;
            AnswerQuestion(true, &asked);
            ClickAt(&organizer, CancelButton);
            EXPECT_EQ(SetFile(), test::SetBytes(levels));
        }
    }
}

TEST_F(OrganizerFixture, CopyWithinTheSetInsertsCopiesAmongItsChanges) {
    const std::vector<LevelRecord> levels = WriteSet(3);
    OrganizerWindow organizer(g, true);
    organizer.ChooseTarget = [](std::string& set, int32_t& position) {
        // The target is the organizer's own set. The copy therefore goes into the view and counts
        // as an unsaved change, unlike a copy to another set, which is written at once.
        set = "Mine";
        position = 1;
        return true;
    };
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(3));
    ClickAt(&organizer, CopyButton);
    EXPECT_EQ(Numbers(*organizer.View), (std::vector<int>{3, 1, 2, 3}));
    EXPECT_EQ(organizer.statusLabel->text(), "1 level copied here as level 001");
    EXPECT_EQ(SetFile(), test::SetBytes(levels));
    ClickAt(&organizer, DoneButton);
    EXPECT_EQ(SetFile(), test::SetBytes(Reordered(levels, {3, 1, 2, 3})));
}

TEST_F(OrganizerFixture, CopyThroughTheMapSetWindowAndThePlaceAsked) {
    const std::vector<LevelRecord> levels = WriteSet(2);
    test::WriteLevels(folder.Path(), "Other", OtherLevels(2));
    OrganizerWindow organizer(g, true);
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(2));
    QString label;
    // ChooseTarget is not set here, so Copy opens the real windows: first the chooser for the set,
    // then the question for the place.
    test::WhenModal([&label](QWidget* window) {
        auto* chooser = qobject_cast<MapSetChooser*>(window);
        ASSERT_NE(chooser, nullptr) << window->metaObject()->className();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
        // The list holds Mine and Other: the second row, then Select.
        test::ClickAt(chooser, QPoint(40, 84 + 2 + 16 * 1 + 8));
        // Set up before the click on Select, which leads to the question for the place; set up
        // afterwards, it could come too late to answer it.
        test::WhenModal([&label](QWidget* asking) {
            auto* input = qobject_cast<QInputDialog*>(asking);
            ASSERT_NE(input, nullptr) << asking->metaObject()->className();
            label = input->labelText();
            input->setIntValue(1);
            input->accept();
        });
        test::ClickAt(chooser, QPoint(20, 200));
    });
    ClickAt(&organizer, CopyButton);
    // Other has two levels, so 3 is the first number past its end. The answer 1 puts the copy in
    // front of level 101.
    EXPECT_EQ(label, "Put the levels in front of level (3 puts them at the end of Other):");
    std::vector<LevelRecord> expected = OtherLevels(2);
    expected.insert(expected.begin(), levels[1]);
    EXPECT_EQ(SetFileOf("Other"), test::SetBytes(expected));
}

TEST_F(OrganizerFixture, NothingGoesIntoABuiltInSetAndTheStatusSaysWhy) {
    WriteSet(2);
    test::WriteLevels(folder.Path(), "Vaskel", OtherLevels(1));
    // Kept so that the refused copy can be checked byte for byte against the file as it was.
    const std::vector<uint8_t> vaskel = SetFileOf("Vaskel");
    OrganizerWindow organizer(g, true);
    organizer.ChooseTarget = [](std::string& set, int32_t& position) {
        set = "Vaskel";
        position = 1;
        return true;
    };
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(1));
    ClickAt(&organizer, CopyButton);
    EXPECT_EQ(screen.Sounds, std::vector<SoundEffect>{SoundIllegalAction});
    EXPECT_EQ(organizer.statusLabel->text(),
              "Vaskel is a built-in set: its levels cannot be changed, so nothing goes into it.");
    EXPECT_TRUE(organizer.statusLabel->isVisible());
    EXPECT_EQ(SetFileOf("Vaskel"), vaskel);
    // Nothing chosen: the status line says what to do first.
    ClickAt(&organizer, SlotCentre(1));
    // The second click on level 1, the only one chosen, has let it go. ChooseTarget would still
    // answer with the built-in set, so this text shows that the missing choice is noticed ahead of
    // the wrong target.
    ClickAt(&organizer, MoveButton);
    EXPECT_EQ(organizer.statusLabel->text(), "Choose the levels to move first, with a left click (Ctrl for more).");
}

TEST_F(OrganizerFixture, RenameKeepsTheLevelsAndTheGameFollowsTheNewName) {
    const std::vector<LevelRecord> levels = WriteSet(3);
    test::WriteLevels(folder.Path(), "Other", OtherLevels(1));
    OrganizerWindow organizer(g, true);
    // Captured by reference, so that the same function can give another name for the second try.
    // The name "other" is refused although the set is written "Other": a difference in case does
    // not make a new name.
    std::string answer = "other";
    organizer.ChooseNewName = [&answer](std::string& name) {
        name = answer;
        return true;
    };
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(1));
    ClickAt(&organizer, SlotCentre(2), Qt::RightButton);  // a change that Done writes under the new name
    // A name in use is refused and says so.
    ClickAt(&organizer, RenameButton);
    EXPECT_EQ(organizer.statusLabel->text(), "A level map set called \"other\" exists already");
    EXPECT_EQ(g.Game.MapSetName, "Mine");
    answer = "Renamed";
    ClickAt(&organizer, RenameButton);
    EXPECT_EQ(organizer.statusLabel->text(), "The set Mine is called Renamed now");
    EXPECT_EQ(g.Game.MapSetName, "Renamed");
    EXPECT_EQ(organizer.View->levelMapSetLabel->text(), "Level Map Set : Renamed");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Level Maps" / "Mine.lms"));
    // Renaming moves the file with its saved order and does not write the pending move of level 1.
    // That change stays in the window until Done writes it under the new name, as 2, 1, 3.
    EXPECT_EQ(SetFileOf("Renamed"), test::SetBytes(levels));
    ClickAt(&organizer, DoneButton);
    EXPECT_EQ(SetFileOf("Renamed"), test::SetBytes(Reordered(levels, {2, 1, 3})));
}

TEST_F(OrganizerFixture, RemoveSetAsksThenRemovesItAndTheGameGoesBackToTheFirstSet) {
    WriteSet(3);
    test::WriteLevels(folder.Path(), "Vaskel", OtherLevels(4));
    // No comes first because it leaves the set in place for the second round; after Yes there
    // would be nothing left to ask about.
    for (const bool yes : {false, true}) {
        OrganizerWindow organizer(g, true);
        test::ShowWindow(&organizer);
        QString asked;
        AnswerQuestion(yes, &asked);
        ClickAt(&organizer, RemoveSetButton);
        EXPECT_EQ(asked, "Do you really want to remove the level map set Mine with all its 3 levels? This cannot "
                         "be undone.");
        // The file and the window share one fate: with No both remain, and with Yes the file goes
        // and the organizer closes, since it has no set left to show.
        EXPECT_EQ(std::filesystem::exists(folder.Path() / "Level Maps" / "Mine.lms"), !yes);
        EXPECT_EQ(organizer.isVisible(), !yes);
    }
    EXPECT_EQ(g.Game.MapSetName, "Vaskel");
    // The count comes from the set the game went back to, which has four levels, and not from the
    // removed one with three.
    EXPECT_EQ(g.Game.LevelsInSet, 4);
}

TEST_F(OrganizerFixture, ReadOnlySetRefusesMoveRenameAndRemoveButCopiesOut) {
    const std::vector<LevelRecord> levels = WriteSet(3);
    test::WriteLevels(folder.Path(), "Other", OtherLevels(1));
    test::ModalCloser closer;
    OrganizerWindow organizer(g, false);
    // Both functions would agree if they were asked, so a button that got past the read-only check
    // would change a file and fail the comparisons below.
    organizer.ChooseTarget = [](std::string& set, int32_t& position) {
        set = "Other";
        position = 2;
        return true;
    };
    organizer.ChooseNewName = [](std::string& name) {
        name = "Renamed";
        return true;
    };
    test::ShowWindow(&organizer);
    ClickAt(&organizer, SlotCentre(2));
    CtrlClickAt(&organizer, SlotCentre(3));
    for (const QPoint button : {MoveButton, RenameButton, RemoveSetButton}) {
        ClickAt(&organizer, button);
    }
    // Three sounds for three buttons and no window counted: Move, Rename and Remove are all
    // refused before they ask anything.
    EXPECT_EQ(screen.Sounds, std::vector<SoundEffect>(3, SoundIllegalAction));
    EXPECT_EQ(closer.Closed(), 0);
    EXPECT_TRUE(organizer.readOnlyBadge->isVisible());
    EXPECT_EQ(SetFile(), test::SetBytes(levels));
    EXPECT_EQ(SetFileOf("Other"), test::SetBytes(OtherLevels(1)));
    // Copying out of a built-in set is allowed.
    ClickAt(&organizer, CopyButton);
    // Other has one level, so position 2 is just past its end and the copies follow 101 in the
    // order 2, 3.
    std::vector<LevelRecord> expected = OtherLevels(1);
    expected.push_back(levels[1]);
    expected.push_back(levels[2]);
    EXPECT_EQ(SetFileOf("Other"), test::SetBytes(expected));
    EXPECT_EQ(SetFile(), test::SetBytes(levels));
}

}  // namespace
}  // namespace vaskel

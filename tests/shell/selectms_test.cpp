// SPDX-License-Identifier: MIT
// The map set window: its list, New and Select, clicked where the player clicks.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "ShellTestSupport.h"
#include "WindowClicks.h"
#include "authoring/VaskelMapSetChooser.h"
#include "authoring/core/VaskelMapSetList.h"
#include "session/VaskelHeadlessScreen.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

// Where the buttons of the window are.
constexpr QPoint NewButton(160, 40);
// Points are in the dialog's own coordinates, passed on to ClickAt and MoveAt, so moving a button
// in the window means moving its point here.
constexpr QPoint SelectButton(20, 200);
constexpr QPoint CancelButton(70, 200);

// Each test gets its own temporary folder with four map sets and opens the dialog itself, after
// any further change to the files. The dialog is declared last and so destroyed first, while the
// game state it was constructed from still exists.
struct SelectFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    HeadlessScreen view;
    std::unique_ptr<MapSetChooser> dialog;

    // The names are written out of order and in mixed case, so that a sorted list can be told from
    // one in order of creation. Sound is on because the tests read the sounds back from the view
    // as events.
    SelectFixture() {
        g.ProgramFolder = folder.Path();
        g.Options.SoundOn = true;
        view.Attach(g);
        for (const char* name : {"beta", "Alpha", "Vaskel", "charlie"}) {
            folder.WriteMapSet(name, {test::SmallLevel});
        }
    }
    // The events of opening are thrown away, so that the next Sounds() returns only what the
    // test's own clicks caused.
    void Open() {
        dialog = std::make_unique<MapSetChooser>(g);
        dialog->show();
        view.TakeEvents();
    }
    QStringList Listed() const {
        QStringList names;
        for (int i = 0; i < dialog->mapSetNamesList->count(); ++i) {
            names << dialog->mapSetNamesList->item(i)->text();
        }
        return names;
    }
    // Key clicks add to what the box holds, so it is emptied first; an empty text therefore just
    // leaves the box empty.
    void Type(const QString& text) {
        dialog->newMapSetNameEdit->clear();
        QTest::keyClicks(dialog->newMapSetNameEdit, text);
    }
    void Click(QPoint p) { test::ClickAt(dialog.get(), p.x(), p.y()); }
    // Clicks the row of the list (rows are 16 pixels high).
    void ClickRow(int row) { test::ClickAt(dialog.get(), 40, 84 + 2 + 16 * row + 8); }
    // Taking the events also removes them, which lets a loop expect exactly one sound in each
    // round.
    std::vector<std::string> Sounds() { return view.TakeEvents(); }
};

// With more sets than the list shows, it shows whole rows only: the last
// row seen ends where the list ends, none is cut in half.
TEST_F(SelectFixture, TheListShowsWholeRowsOnly) {
    // Six more sets on top of the fixture's four make ten, written before Open() so that the list
    // finds them.
    for (const char* name : {"Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India"}) {
        folder.WriteMapSet(name, {test::SmallLevel});
    }
    Open();
    QListWidget* list = dialog->mapSetNamesList;
    ASSERT_EQ(list->count(), 10);
    const int shownHeight = list->viewport()->height();
    int wholeRows = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QRect row = list->visualItemRect(list->item(i));
        // Rows run downwards, so the first one starting below the visible part ends the search.
        if (row.top() >= shownHeight) {
            break;
        }
        // QRect::bottom() is the last pixel inside the row, hence the 1 taken off: with 80 visible
        // pixels, a 16-pixel row at 64 ends at 79 and passes, while one at 70 ends at 85 and is
        // cut.
        EXPECT_LE(row.bottom(), shownHeight - 1) << "row " << i << " is cut";
        ++wholeRows;
    }
    // The count matters too: a list showing no rows at all would pass the loop without a single
    // check.
    EXPECT_EQ(wholeRows, MapSetChooser::ListRows);
}

TEST_F(SelectFixture, ShowsTheSetsSortedWithoutRegardToCaseNothingSelected) {
    Open();
    EXPECT_EQ(dialog->size(), QSize(200, 240));
    EXPECT_EQ(dialog->windowTitle(), "Select Map Set");
    // Plain character order would give Alpha, Vaskel, beta, charlie, since capitals come before
    // small letters.
    EXPECT_EQ(Listed(), QStringList({"Alpha", "beta", "charlie", "Vaskel"}));
    EXPECT_TRUE(dialog->mapSetNamesList->selectedItems().isEmpty());
    EXPECT_EQ(dialog->newMapSetNameEdit->text(), "");
    EXPECT_EQ(dialog->newMapSetNameEdit->geometry(), QRect(12, 36, 133, 24));
    EXPECT_EQ(dialog->mapSetNamesList->geometry(), QRect(10, 84, 175, 96));
    EXPECT_FALSE(dialog->mask().contains(QPoint(0, 0)));
}

TEST_F(SelectFixture, SelectRightAfterOpeningIsRefused) {
    Open();
    // Set after opening, so a changed value could only come from the refused click.
    g.SelectedMapSetName = "before";
    Click(SelectButton);
    EXPECT_EQ(Sounds(), std::vector<std::string>({"IllegalAction"}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(g.SelectedMapSetName, "before");
}

TEST_F(SelectFixture, ClickedNameGoesIntoTheEditBoxAndSelectReturnsIt) {
    Open();
    // Row 1 is clicked at y = 84 + 2 + 16 + 8 = 110, the middle of the second row, where sorting
    // puts "beta".
    ClickRow(1);
    EXPECT_EQ(dialog->newMapSetNameEdit->text(), "beta");
    Click(SelectButton);
    EXPECT_EQ(Sounds(), std::vector<std::string>({"ButtonClick"}));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(g.SelectedMapSetName, "beta");
}

// "Alpha" is a set that exists, yet typing its name selects no row, and Select goes by the
// selected row.
TEST_F(SelectFixture, TypedNameThatIsNotSelectedDoesNotCount) {
    Open();
    Type("Alpha");
    Click(SelectButton);
    EXPECT_EQ(Sounds(), std::vector<std::string>({"IllegalAction"}));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SelectFixture, RefusedNewNamesTouchNoFile) {
    // A name of the list in other case, nothing at all, path signs, the
    // folder names, a name longer stored than the box allows.
    const QString refused[] = {"vaskel", "ALPHA", "", "a/b", "..", "a\\b", "c:d", ".",
                               QString::fromUtf8("\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6")};
    Open();
    const auto before = ListMapSetNames(folder.Path());
    const std::vector<uint8_t> vaskelBytes = folder.ReadFile("Level Maps/Vaskel.lms");
    // The last name has eight characters and so fits the box of fifteen, but takes two bytes for
    // each in UTF-8, sixteen in all.
    for (const QString& name : refused) {
        Type(name);
        Click(NewButton);
        EXPECT_EQ(Sounds(), std::vector<std::string>({"IllegalAction"})) << name.toStdString();
        EXPECT_EQ(ListMapSetNames(folder.Path()), before) << name.toStdString();
        EXPECT_TRUE(dialog->isVisible());
    }
    // The list of names alone would not show a set overwritten under its own name, so the bytes
    // are compared as well.
    EXPECT_EQ(folder.ReadFile("Level Maps/Vaskel.lms"), vaskelBytes);
    // "a/b" taken as a path could leave a folder "a" in either of these places.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "a"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Level Maps" / "a"));
}

TEST_F(SelectFixture, ClickedNameThenNewIsRefusedAsADuplicate) {
    Open();
    ClickRow(3);
    ASSERT_EQ(dialog->newMapSetNameEdit->text(), "Vaskel");
    Click(NewButton);
    EXPECT_EQ(Sounds(), std::vector<std::string>({"IllegalAction"}));
    // New makes empty files, so a size still at 468 shows that the existing set was not made anew.
    EXPECT_EQ(folder.ReadFile("Level Maps/Vaskel.lms").size(), 468u);
}

TEST_F(SelectFixture, NewMakesAnEmptySetSelectsItAndSelectReturnsIt) {
    Open();
    Type("Bravo 2");
    Click(NewButton);
    EXPECT_EQ(Sounds(), std::vector<std::string>({"ButtonClick"}));
    const std::filesystem::path made = folder.Path() / "Level Maps" / "Bravo 2.lms";
    ASSERT_TRUE(std::filesystem::is_regular_file(made));
    EXPECT_EQ(std::filesystem::file_size(made), 0u);
    // The new set is sorted in among the others, not put at the end: without regard to case,
    // "Bravo 2" falls between "beta" and "charlie".
    EXPECT_EQ(Listed(), QStringList({"Alpha", "beta", "Bravo 2", "charlie", "Vaskel"}));
    ASSERT_EQ(dialog->mapSetNamesList->selectedItems().size(), 1);
    EXPECT_EQ(dialog->mapSetNamesList->selectedItems()[0]->text(), "Bravo 2");
    // New leaves the window open with the new row selected; it takes Select to close it and hand
    // over the name.
    EXPECT_TRUE(dialog->isVisible());
    Click(SelectButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(g.SelectedMapSetName, "Bravo 2");
}

TEST_F(SelectFixture, TheEditBoxTakesFifteenCharacters) {
    Open();
    // Seventeen keys are pressed; the last two, P and Q, find the box full.
    Type("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(dialog->newMapSetNameEdit->text(), "ABCDEFGHIJKLMNO");
}

TEST_F(SelectFixture, FailedCreateIsReportedAndNothingIsSelected) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "a read-only folder does not stop the superuser";
    }
    Open();
    const std::filesystem::path maps = folder.Path() / "Level Maps";
    // Mode 0555 still lets the folder be listed but no file be made in it.
    chmod(maps.c_str(), 0555);
    QString shown;
    // Arranged before the click, because a modal message box keeps Click() from returning until it
    // is closed.
    test::WhenModal([&shown](QWidget* box) {
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            shown = message->text();
            message->accept();
        }
    });
    Type("Locked");
    Click(NewButton);
    // Write permission is given back before the checks, so that files in the folder can be removed
    // again.
    chmod(maps.c_str(), 0755);
    // If no message box appeared, the text is still empty and this fails.
    EXPECT_TRUE(shown.contains("Locked")) << shown.toStdString();
    EXPECT_FALSE(std::filesystem::exists(maps / "Locked.lms"));
    EXPECT_EQ(Listed(), QStringList({"Alpha", "beta", "charlie", "Vaskel"}));
    EXPECT_TRUE(dialog->mapSetNamesList->selectedItems().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SelectFixture, CreateWhereTheFolderIsAFileIsReported) {
    // "Level Maps" is a plain file: nothing can be made in it, even by the superuser.
    const std::filesystem::path maps = folder.Path() / "Level Maps";
    // The fixture has already made the folder with its sets, so it must go before a file can take
    // its name.
    std::filesystem::remove_all(maps);
    { std::ofstream(maps) << "not a folder"; }
    Open();
    EXPECT_EQ(dialog->mapSetNamesList->count(), 0);
    QString shown;
    test::WhenModal([&shown](QWidget* box) {
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            shown = message->text();
            message->accept();
        }
    });
    Type("Fresh");
    Click(NewButton);
    EXPECT_TRUE(shown.contains("Fresh")) << shown.toStdString();
    EXPECT_EQ(dialog->mapSetNamesList->count(), 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(std::filesystem::is_regular_file(maps));
}

TEST_F(SelectFixture, CancelClosesWithoutSoundAndKeepsTheOldResult) {
    Open();
    g.SelectedMapSetName = "before";
    // A row is selected first, so that Cancel has a name it could wrongly hand over.
    ClickRow(0);
    Click(CancelButton);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(g.SelectedMapSetName, "before");
}

TEST_F(SelectFixture, HighlightFollowsTheMouseAndTheBackgroundPutsItOut) {
    Open();
    QLabel* select = dialog->findChild<QLabel*>("selectPicture");
    QLabel* cancel = dialog->findChild<QLabel*>("cancelPicture");
    // findChild gives null for a name it does not find; stopping here keeps the lines below from
    // using it.
    ASSERT_TRUE(select && cancel);
    test::MoveAt(dialog.get(), SelectButton.x(), SelectButton.y());
    EXPECT_TRUE(select->isVisible());
    test::MoveAt(dialog.get(), CancelButton.x(), CancelButton.y());
    EXPECT_FALSE(select->isVisible());
    EXPECT_TRUE(cancel->isVisible());
    // This point lies on neither button, so the highlight has to go out without another taking its
    // place.
    test::MoveAt(dialog.get(), 150, 200);
    EXPECT_FALSE(cancel->isVisible());
    // The list is a widget of its own, so moving from a button onto it is tried separately from
    // moving onto the bare background.
    test::MoveAt(dialog.get(), NewButton.x(), NewButton.y());
    test::MoveAt(dialog.get(), 60, 120);  // over the list
    EXPECT_FALSE(dialog->findChild<QLabel*>("newMapSetPicture")->isVisible());
}

}  // namespace
}  // namespace vaskel

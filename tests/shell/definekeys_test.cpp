// SPDX-License-Identifier: MIT
// The define-keys screen, driven as a player drives it: keys pressed and
// released on the window, clicks at the window's pixels, the options file
// read back byte for byte.
#include <filesystem>
#include <fstream>
#include <tuple>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include "PageViewTestSupport.h"
#include "ShellTestSupport.h"
#include "dialogs/VaskelNotice.h"
#include "dialogs/VaskelCredits.h"
#include "dialogs/VaskelDefineKeys.h"
#include "dialogs/VaskelHelp.h"
#include "shell/VaskelGameScreen.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelKeyMap.h"
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

// Clicks the window where a player would: on whatever shows at that pixel.
void ClickAt(QWidget* window, const QPoint& at) {
    // childAt gives the innermost visible child at the pixel, so a click on a label or button
    // reaches that widget, just as a mouse click would. It gives null where no child lies, and the
    // window itself then takes the click.
    QWidget* target = window->childAt(at);
    if (!target) {
        target = window;
    }
    // mouseClick wants a position in the target's own coordinates, so the window's pixel is mapped
    // into the child. When the target is the window, the position comes through unchanged.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, at));
}

// The middle of a 35 x 34 button at (left, top).
QPoint ButtonMiddle(int left, int top) {
    // Columns run from 0 to 34, so offset 17 is the exact middle. The Done button at (44, 354) is
    // clicked at (61, 371).
    return QPoint(left + 17, top + 17);
}

// The top of Done, Help and Reset, below the rows.
constexpr int ButtonTop = 354;

// Entry n - 1 belongs to row n, in the order of the command rows on the screen. The new-game row
// has no entry here, so a loop over all rows must treat it apart or it would read past the end.
const char* const DefaultTexts[GameCommandCount] = {
    "Left arrow", "Right arrow", "Up arrow", "Down arrow", "Z",     "X",     "Ctrl+A", "Add",
    "Subtract",   "Esc",         "Ctrl+R",   "Ctrl+S",     "Ctrl+M", "Enter", "Ctrl+6", "Ctrl+2",
};

// Each test gets a fresh folder, game state and recording view, so keys defined in one test can't
// reach another. Checks compare the file on disk with defaultsFile, the bytes as they were before
// the test touched a key.
struct DefineKeysFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    test::RecordingScreen view;
    std::vector<uint8_t> defaultsFile;

    // The sound is turned on before the snapshot is taken, so the baseline bytes hold that setting
    // and later differences come from the keys alone. Taking the snapshot before the save would
    // make whole-file comparisons depend on the sound default.
    DefineKeysFixture() {
        g.ProgramFolder = folder.Path();
        g.Carrier = &view;
        LoadOptions(g);  // no file yet: the defaults, written
        g.Options.SoundOn = true;
        SaveOptions(g);
        defaultsFile = folder.ReadFile("Vaskel.opt");
    }

    // Both files are read from the disk on each call, so a check sees what was really written and
    // not what g holds in memory. The path is the fixture's own folder, even when a test points
    // g.ProgramFolder elsewhere.
    std::vector<uint8_t> OptionsFile() const { return folder.ReadFile("Vaskel.opt"); }
    std::vector<uint8_t> NewGameKeyFile() const { return folder.ReadFile("Keys.ini"); }
    static std::vector<uint8_t> Text(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

    // The defaults file with slot `row` holding these modifiers and key.
    std::vector<uint8_t> FileWithKey(int row, uint8_t modifiers, uint16_t keyCode) const {
        // Slots are four bytes each and start at byte 10, with rows counted from 1: row 9 starts
        // at 10 + 4 * 8 = 42. The first byte holds the modifiers, the second keeps its default,
        // and the last two hold the key code, low byte first. Only the sixteen command rows have a
        // slot, so row must be 1 to 16.
        std::vector<uint8_t> bytes = defaultsFile;
        const size_t at = 10 + 4 * static_cast<size_t>(row - 1);
        bytes[at] = modifiers;
        bytes[at + 2] = static_cast<uint8_t>(keyCode & 0xFF);
        bytes[at + 3] = static_cast<uint8_t>(keyCode >> 8);
        return bytes;
    }

    // Gives the row whose arrow shows, or 0 when none does. A second visible arrow fails the test
    // but does not end the loop. isVisible is also false for children of a hidden window, so the
    // screen must be shown before this is asked.
    static int VisibleMarker(const DefineKeysWindow& screen) {
        int shown = 0;
        for (int n = 1; n <= DefineKeysRowCount; ++n) {
            if (screen.RowMarkers[n - 1]->isVisible()) {
                EXPECT_EQ(shown, 0) << "more than one arrow shows";
                shown = n;
            }
        }
        return shown;
    }

    // The screen acts on the release, so the release has to carry the same modifiers as the press.
    // The modifier keys themselves send no events here; tests that need their presses and releases
    // send them one by one.
    static void TapKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyPress(w, key, modifiers);
        QTest::keyRelease(w, key, modifiers);
    }
};

TEST_F(DefineKeysFixture, OpensWithTheCurrentKeysAndTheArrowOnRowOne) {
    DefineKeysWindow screen(g);
    screen.show();
    EXPECT_EQ(screen.size(), QSize(250, 408));
    EXPECT_EQ(screen.windowTitle(), "Define Keys");
    for (int n = 1; n <= DefineKeysRowCount; ++n) {
        // Rows are 18 pixels apart, so row 5 has its label's top at 37 + 18 * 4 = 109.
        // QRect::right() is the last column inside the rectangle, hence the + 1 to get the common
        // right edge at 106.
        const QLabel* label = screen.KeyLabels[n - 1];
        EXPECT_EQ(label->text(), n == NewGameKeyRow ? "F2" : DefaultTexts[n - 1]) << "row " << n;
        EXPECT_EQ(label->geometry().right() + 1, 106) << "row " << n;
        EXPECT_EQ(label->geometry().top(), 37 + 18 * (n - 1));
        EXPECT_EQ(screen.RowMarkers[n - 1]->geometry(), QRect(110, 39 + 18 * (n - 1), 7, 11));
    }
    // A short text keeps the whole slot.
    EXPECT_EQ(screen.KeyLabels[4]->geometry(), QRect(64, 109, 42, 14));
    EXPECT_EQ(VisibleMarker(screen), 1);
    EXPECT_EQ(screen.CurrentRow(), 1);
    // The window has its cut corners.
    EXPECT_FALSE(screen.mask().contains(QPoint(0, 0)));
    // A point well inside must belong to the mask. Without this check an empty mask would also
    // pass the corner test above.
    EXPECT_TRUE(screen.mask().contains(QPoint(125, 195)));
}

// Follows one key through all its effects: the label, the arrow, the saved bytes and the lookup
// the game uses. The file must equal the defaults except for slot 1, so a write that disturbed
// another setting would show.
TEST_F(DefineKeysFixture, JOnRowOneBindsMoveLeftSavesAndMovesOn) {
    DefineKeysWindow screen(g);
    screen.show();
    TapKey(&screen, Qt::Key_J);
    EXPECT_EQ(screen.KeyLabels[0]->text(), "J");
    EXPECT_EQ(VisibleMarker(screen), 2);
    EXPECT_EQ(OptionsFile(), FileWithKey(1, 0, 'J'));
    // The game screen's translation of the same key now means move left.
    const KeyPress press = TranslateKey(Qt::Key_J, Qt::NoModifier);
    // The lookup uses the same g without loading again, so a new key has to take effect in memory
    // as well as on disk.
    EXPECT_EQ(KeyToCommand(g, press.ShiftState, press.KeyCode), cmdMoveLeft);
    const KeyPress arrow = TranslateKey(Qt::Key_Left, Qt::NoModifier);
    // The new key replaces the old one. The left arrow now finds no command, since a row holds a
    // single key.
    EXPECT_EQ(KeyToCommand(g, arrow.ShiftState, arrow.KeyCode), cmdNone);
    EXPECT_TRUE(view.Sounds.empty());
}

TEST_F(DefineKeysFixture, TheKeyIsTakenOnItsReleaseWithTheModifiersThenHeld) {
    struct Case {
        const char* What;
        // Presses and releases in order: key, modifiers of the event, press or release.
        std::vector<std::tuple<Qt::Key, Qt::KeyboardModifiers, bool>> Events;
        const char* Text;       // row 1 afterwards
        // The modifiers as they are stored in the options file, with the program's own bits and
        // not Qt's flags.
        uint8_t Modifiers;
        uint16_t KeyCode;
    };
    // Qt events carry the whole set of modifiers held, so the events for 6 with both keys down
    // need the two flags together.
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const std::vector<Case> cases = {
        {"Ctrl and Alt held over the 6",
         {{Qt::Key_Control, Qt::ControlModifier, true}, {Qt::Key_Alt, ctrlAlt, true}, {Qt::Key_6, ctrlAlt, true},
          {Qt::Key_6, ctrlAlt, false}, {Qt::Key_Alt, ctrlAlt, false}, {Qt::Key_Control, Qt::ControlModifier, false}},
         "Ctrl+Alt+6", CtrlBit | AltBit, '6'},
        {"Ctrl let go before the 6",
         {{Qt::Key_Control, Qt::ControlModifier, true}, {Qt::Key_6, Qt::ControlModifier, true},
          {Qt::Key_Control, Qt::ControlModifier, false}, {Qt::Key_6, Qt::NoModifier, false}},
         "6", 0, '6'},
        {"Shift with Home", {{Qt::Key_Home, Qt::ShiftModifier, true}, {Qt::Key_Home, Qt::ShiftModifier, false}},
         "Shift+Home", ShiftBit, 36},
        {"Left arrow again, its own key", {{Qt::Key_Left, Qt::NoModifier, true}, {Qt::Key_Left, Qt::NoModifier, false}},
         "Left arrow", 0, 37},
    };
    // Each case starts again from saved defaults, because the expected file is the default one
    // with only slot 1 changed. A key left over from the case before would spoil that comparison.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SetDefaultKeyBindings(g);
        SaveOptions(g);
        DefineKeysWindow screen(g);
        screen.show();
        // Releasing a modifier takes nothing. In the second case Ctrl comes up first, row 1 stays
        // current, and the 6 then arrives without a modifier and is stored as plain 6. In the
        // first case Alt and Ctrl come up after the 6, and row 2 must keep the arrow.
        for (const auto& [key, modifiers, press] : c.Events) {
            if (press) {
                QTest::keyPress(&screen, key, modifiers);
                // Nothing is taken while a key is down.
                EXPECT_EQ(screen.CurrentRow(), 1);
            } else {
                QTest::keyRelease(&screen, key, modifiers);
            }
        }
        EXPECT_EQ(screen.KeyLabels[0]->text(), c.Text);
        // The last case gives row 1 the key it already has. That is no duplicate: the arrow moves
        // on as after any accepted key.
        EXPECT_EQ(screen.CurrentRow(), 2);
        EXPECT_EQ(VisibleMarker(screen), 2);
        EXPECT_EQ(OptionsFile(), FileWithKey(1, c.Modifiers, c.KeyCode));
        EXPECT_TRUE(screen.isVisible());
    }
}

// The five ignored taps must leave the arrow on row 1, or the K that follows would land in another
// row. K is sent as a release with no press before it, which shows that the release alone is
// enough.
TEST_F(DefineKeysFixture, KeysWithoutANameAndRepeatsChangeNothing) {
    DefineKeysWindow screen(g);
    screen.show();
    TapKey(&screen, Qt::Key_Shift, Qt::ShiftModifier);
    TapKey(&screen, Qt::Key_Control, Qt::ControlModifier);
    TapKey(&screen, Qt::Key_Alt, Qt::AltModifier);
    TapKey(&screen, Qt::Key_Meta);
    TapKey(&screen, Qt::Key_VolumeUp);
    // The releases of a key held down, repeated by the keyboard.
    QTest::keyEvent(QTest::Release, &screen, Qt::Key_K, Qt::NoModifier);
    // The event is built by hand so that its last argument can mark it as an auto-repeat. With K
    // already taken the arrow stands on row 2, so accepting this M would replace Right arrow
    // there.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"), true);
    QApplication::sendEvent(&screen, &repeat);
    EXPECT_EQ(screen.KeyLabels[0]->text(), "K");
    EXPECT_EQ(screen.KeyLabels[1]->text(), "Right arrow");
    EXPECT_EQ(screen.CurrentRow(), 2);
    EXPECT_EQ(OptionsFile(), FileWithKey(1, 0, 'K'));
}

// Qt dialogs by default close on Esc and give Enter to their default button. Here both must reach
// the key rows instead, or these keys could not be defined.
TEST_F(DefineKeysFixture, EscAndEnterAreKeysLikeAnyOtherAndDoNotCloseTheScreen) {
    DefineKeysWindow screen(g);
    screen.show();
    ClickAt(&screen, CommandNameArea(10).center());  // Pause, which holds Esc
    TapKey(&screen, Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.CurrentRow(), 11);
    TapKey(&screen, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.KeyLabels[10]->text(), "Ctrl+Enter");
    // Only slot 11 differs from the defaults. This also shows that giving Esc to row 10, which
    // held it already, changed nothing in the file.
    EXPECT_EQ(OptionsFile(), FileWithKey(11, CtrlBit, 13));
}

TEST_F(DefineKeysFixture, ADuplicateIsRefusedWithSoundAndNotice) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        // The end of each pass gives Ctrl+Up to row 1, so the second pass has to put the defaults
        // back first. Otherwise row 1 would no longer hold Left arrow and the checks after the
        // refusal would fail.
        SetDefaultKeyBindings(g);
        g.Options.SoundOn = soundOn;
        SaveOptions(g);
        const std::vector<uint8_t> before = OptionsFile();
        view.Sounds.clear();
        view.Notices.clear();
        DefineKeysWindow screen(g);
        screen.show();
        QString noticeText;
        // The handler is set up before the key is sent, because the notice comes up and goes away
        // while TapKey is still running. The text is copied out, since it is checked after the
        // notice has closed.
        test::WhenModal([&noticeText](QWidget* modal) {
            auto* notice = qobject_cast<NoticeWindow*>(modal);
            ASSERT_NE(notice, nullptr);
            noticeText = notice->captionLabel->text();
            notice->visibleTimer.start(0);  // let it go by without the two seconds
        });
        TapKey(&screen, Qt::Key_Up);  // row 1; Up arrow belongs to row 3
        EXPECT_EQ(noticeText, "Duplicate key combination");
        EXPECT_EQ(g.NoticeText, "Duplicate key combination");
        // The duplicate notice appears in both passes. What changes is the signal for an illegal
        // action: with sound on it is the sound effect alone, with sound off a text notice through
        // the view takes its place.
        if (soundOn) {
            EXPECT_EQ(view.Sounds, std::vector<SoundEffect>{SoundIllegalAction});
            EXPECT_TRUE(view.Notices.empty());
        } else {
            EXPECT_TRUE(view.Sounds.empty());
            EXPECT_EQ(view.Notices, std::vector<std::string>{"Illegal action"});
        }
        // A refused key leaves the label, the arrow and the file as they were, so the player can
        // try another key for the same row at once.
        EXPECT_EQ(screen.KeyLabels[0]->text(), "Left arrow");
        EXPECT_EQ(screen.CurrentRow(), 1);
        EXPECT_EQ(OptionsFile(), before);
        // Ctrl+Up is another key, and free.
        TapKey(&screen, Qt::Key_Up, Qt::ControlModifier);
        // Two keys clash only when both key and modifiers agree. Up arrow alone is taken by row 3,
        // while the same key with Ctrl is accepted.
        EXPECT_EQ(screen.KeyLabels[0]->text(), "Ctrl+Up arrow");
        EXPECT_EQ(screen.CurrentRow(), 2);
    }
}

TEST_F(DefineKeysFixture, ClickingAPrintedNameMovesTheArrowToItsRow) {
    DefineKeysWindow screen(g);
    screen.show();
    ClickAt(&screen, CommandNameArea(9).center());
    EXPECT_EQ(VisibleMarker(screen), 9);
    TapKey(&screen, Qt::Key_F3);
    EXPECT_EQ(screen.KeyLabels[8]->text(), "F3");
    EXPECT_EQ(OptionsFile(), FileWithKey(9, 0, 114));
    const KeyPress press = TranslateKey(Qt::Key_F3, Qt::NoModifier);
    EXPECT_EQ(KeyToCommand(g, press.ShiftState, press.KeyCode), cmdSlowDown);
    // The corners of an area belong to it; a pixel beyond does not.
    struct Click {
        QPoint At;
        int Row;  // the arrow's row afterwards
    };
    // The clicks build on each other: a miss is expected to leave the arrow where the click before
    // put it. Row 1's name ends at column 124 + 56 = 180, so the click at 181 leaves the arrow on
    // row 14, and the one at 180 moves it to row 1.
    const Click clicks[] = {
        {QPoint(124, 36), 1},        {QPoint(124 + 116, 272), 14}, {QPoint(124 + 57, 40), 14},
        {QPoint(124 + 56, 48), 1},   {QPoint(124 + 117, 274), 1},  {QPoint(124, 308 + 12), 16},
        {QPoint(123, 200), 16},      {QPoint(124, 199), 10},       {QPoint(130, 198), 10},
    };
    for (const Click& click : clicks) {
        ClickAt(&screen, click.At);
        EXPECT_EQ(VisibleMarker(screen), click.Row) << click.At.x() << "," << click.At.y();
    }
}

TEST_F(DefineKeysFixture, RowSixteenLeadsToTheNewGameRowWhichWrapsToRowOne) {
    DefineKeysWindow screen(g);
    screen.show();
    ClickAt(&screen, CommandNameArea(16).center());
    EXPECT_EQ(screen.CurrentRow(), 16);
    TapKey(&screen, Qt::Key_L, Qt::ShiftModifier);
    EXPECT_EQ(screen.KeyLabels[15]->text(), "Shift+L");
    EXPECT_EQ(VisibleMarker(screen), NewGameKeyRow);
    EXPECT_EQ(OptionsFile(), FileWithKey(16, ShiftBit, 'L'));
    TapKey(&screen, Qt::Key_F4);
    EXPECT_EQ(screen.KeyLabels[NewGameKeyRow - 1]->text(), "F4");
    EXPECT_EQ(VisibleMarker(screen), 1);
    // The whole file is compared, so the section line, the single entry and the final line break
    // are all fixed. The options file checked next must still hold only the change to row 16.
    EXPECT_EQ(NewGameKeyFile(), Text("[Keys]\nNewGame=F4\n"));
    EXPECT_EQ(OptionsFile(), FileWithKey(16, ShiftBit, 'L'));
}

// The new-game row sits below the sixteen commands; a click on its name at
// the screen's pixels moves the arrow there, and the key given is stored in
// its own file while the options file keeps every byte.
TEST_F(DefineKeysFixture, TheNewGameRowIsClickedAndDefinedInItsOwnFile) {
    DefineKeysWindow screen(g);
    screen.show();
    // The area is 65 by 13 pixels, so its last pixel is (188, 338). The clicks below use that
    // corner and the first column beyond it, 189.
    EXPECT_EQ(CommandNameArea(NewGameKeyRow), QRect(124, 326, 65, 13));
    EXPECT_EQ(screen.KeyLabels[NewGameKeyRow - 1]->geometry().top(), 325);
    EXPECT_EQ(screen.RowMarkers[NewGameKeyRow - 1]->geometry(), QRect(110, 327, 7, 11));
    struct Click {
        QPoint At;
        int Row;  // the arrow's row afterwards
    };
    // After the miss to the right, a click on row 16's name moves the arrow away, and the pixel
    // just above the new-game name does not bring it back. The last click returns the arrow to the
    // new-game row, which the key tap after the loop depends on.
    const Click clicks[] = {
        {QPoint(124, 326), NewGameKeyRow},      {QPoint(124 + 64, 326 + 12), NewGameKeyRow},
        {QPoint(124 + 65, 330), NewGameKeyRow},  // beyond its right edge: nothing moves
        {QPoint(130, 320), 16},                  {QPoint(130, 325), 16},
        {QPoint(150, 332), NewGameKeyRow},
    };
    for (const Click& click : clicks) {
        ClickAt(&screen, click.At);
        EXPECT_EQ(VisibleMarker(screen), click.Row) << click.At.x() << "," << click.At.y();
    }
    ASSERT_EQ(screen.CurrentRow(), NewGameKeyRow);
    TapKey(&screen, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(screen.KeyLabels[NewGameKeyRow - 1]->text(), "Ctrl+F3");
    EXPECT_EQ(NewGameKeyFile(), Text("[Keys]\nNewGame=Ctrl+F3\n"));
    EXPECT_EQ(OptionsFile(), defaultsFile);
    // Memory has to follow the file: Ctrl with code 114 is now the new-game key, and plain F2,
    // code 113, no longer is.
    EXPECT_TRUE(IsNewGameKey(g, CtrlBit, 114));
    EXPECT_FALSE(IsNewGameKey(g, 0, 113));
    EXPECT_EQ(VisibleMarker(screen), 1);
    // F2 is free now: a command may have it.
    TapKey(&screen, Qt::Key_F2);
    EXPECT_EQ(screen.KeyLabels[0]->text(), "F2");
    // Accepting F2 for a command is possible only because the new-game row gave it up. While F2 is
    // still the new-game key, row 1 refuses it.
    EXPECT_EQ(OptionsFile(), FileWithKey(1, 0, 113));
}

// A key is one row's only: the new-game row refuses a command's key and a
// command's row refuses the new-game key, with the notice, and nothing is
// stored.
TEST_F(DefineKeysFixture, TheNewGameKeyAndTheCommandsRefuseEachOthersKeys) {
    struct Case {
        const char* What;
        int Row;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    };
    const Case cases[] = {
        {"Z, dig left's, for the new game", NewGameKeyRow, Qt::Key_Z, Qt::NoModifier},
        {"Ctrl+R, end game's, for the new game", NewGameKeyRow, Qt::Key_R, Qt::ControlModifier},
        {"F2 for move left", 1, Qt::Key_F2, Qt::NoModifier},
        {"F2 for extra life", 16, Qt::Key_F2, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The state before the tap is recorded for each case, because all four share one g and one
        // folder. No reset is needed between them, as a refusal must store nothing.
        const std::vector<uint8_t> options = OptionsFile();
        // Whether the key file exists is compared before and after, so a refused key may neither
        // create it nor remove it.
        const bool hadKeyFile = std::filesystem::exists(folder.Path() / "Keys.ini");
        DefineKeysWindow screen(g);
        screen.show();
        QString noticeText;
        test::WhenModal([&noticeText](QWidget* modal) {
            auto* notice = qobject_cast<NoticeWindow*>(modal);
            ASSERT_NE(notice, nullptr);
            noticeText = notice->captionLabel->text();
            notice->visibleTimer.start(0);
        });
        ClickAt(&screen, CommandNameArea(c.Row).center());
        TapKey(&screen, c.Key, c.Modifiers);
        EXPECT_EQ(noticeText, "Duplicate key combination");
        EXPECT_EQ(screen.CurrentRow(), c.Row);
        EXPECT_EQ(OptionsFile(), options);
        EXPECT_EQ(std::filesystem::exists(folder.Path() / "Keys.ini"), hadKeyFile);
        EXPECT_TRUE(IsNewGameKey(g, 0, 113));
    }
}

TEST_F(DefineKeysFixture, ResetRestoresTheDefaultsAndLeavesTheArrow) {
    DefineKeysWindow screen(g);
    screen.show();
    // Row 3's label while it holds its short default text. After the reset the label must shrink
    // back to exactly this rectangle.
    const QRect downArrow = screen.KeyLabels[2]->geometry();
    TapKey(&screen, Qt::Key_J);
    TapKey(&screen, Qt::Key_K);
    TapKey(&screen, Qt::Key_Comma, Qt::ControlModifier | Qt::ShiftModifier);
    // A long text grows to the left of the slot.
    const QRect wide = screen.KeyLabels[2]->geometry();
    EXPECT_EQ(screen.KeyLabels[2]->text(), "Ctrl+Shift+Comma");
    // The right edge stays at 106 and only the left one moves out past 64, so the long text does
    // not run into the arrow column at 110.
    EXPECT_EQ(wide.right() + 1, 106);
    EXPECT_LT(wide.left(), 64);
    // Makes sure that the file really changed, since otherwise its match with the defaults at the
    // end would prove nothing.
    ASSERT_NE(OptionsFile(), defaultsFile);
    ClickAt(&screen, CommandNameArea(NewGameKeyRow).center());
    TapKey(&screen, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(NewGameKeyFile(), Text("[Keys]\nNewGame=Ctrl+N\n"));
    // Row 4 is chosen before the reset so that a reset which sent the arrow back to row 1 would be
    // noticed.
    ClickAt(&screen, CommandNameArea(4).center());
    ClickAt(&screen, ButtonMiddle(168, ButtonTop));  // Reset
    for (int n = 1; n <= GameCommandCount; ++n) {
        EXPECT_EQ(screen.KeyLabels[n - 1]->text(), DefaultTexts[n - 1]);
    }
    EXPECT_EQ(screen.KeyLabels[NewGameKeyRow - 1]->text(), "F2");
    // Reset covers both files: the new-game key is written back as F2 in its own file, beside the
    // sixteen slots of the options file.
    EXPECT_EQ(NewGameKeyFile(), Text("[Keys]\nNewGame=F2\n"));
    EXPECT_EQ(screen.KeyLabels[2]->geometry(), downArrow);
    EXPECT_EQ(VisibleMarker(screen), 4);
    EXPECT_EQ(OptionsFile(), defaultsFile);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(view.Sounds.empty());
}

TEST_F(DefineKeysFixture, AFailedWriteIsReportedAndTheKeyStaysInEffect) {
    // The program folder lies under a plain file: nothing can be written there.
    {
        std::ofstream(folder.Path() / "plain-file") << "x";
    }
    // A folder can't be made below a plain file, so every save to this path fails. OptionsFile
    // still reads the fixture's folder, where the defaults saved earlier must stay untouched.
    g.ProgramFolder = folder.Path() / "plain-file" / "game";
    DefineKeysWindow screen(g);
    screen.show();
    QString message;
    test::WhenModal([&message](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        message = box->text();
        box->accept();
    });
    TapKey(&screen, Qt::Key_J);
    EXPECT_FALSE(message.isEmpty());
    // The failed save does not undo the choice. The key is in g, the label shows it and the arrow
    // moves on, so the player can go on with it for this run.
    EXPECT_EQ(g.Options.Keys[0].KeyCode, 'J');
    EXPECT_EQ(screen.KeyLabels[0]->text(), "J");
    EXPECT_EQ(screen.CurrentRow(), 2);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(OptionsFile(), defaultsFile);

    // The new-game key's file the same way.
    message.clear();
    // The second message box needs an answer of its own. The text was cleared before, so the check
    // for the file's name can't be met by the first message.
    test::WhenModal([&message](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        message = box->text();
        box->accept();
    });
    ClickAt(&screen, CommandNameArea(NewGameKeyRow).center());
    TapKey(&screen, Qt::Key_F5);
    EXPECT_TRUE(message.contains("Keys.ini")) << message.toStdString();
    EXPECT_TRUE(IsNewGameKey(g, 0, 116));
    EXPECT_EQ(screen.KeyLabels[NewGameKeyRow - 1]->text(), "F5");
    EXPECT_EQ(screen.CurrentRow(), 1);
    EXPECT_TRUE(screen.isVisible());
}

TEST_F(DefineKeysFixture, HelpOpensTheDefineKeysHelpOverTheScreen) {
    DefineKeysWindow screen(g);
    screen.show();
    QString caption;
    QSize size;
    QString text;
    // The captured variables are filled while the help window is up and checked after the click
    // that opened it has returned. Clicking its Done button ends the modal window, so that the
    // outer click can finish.
    test::WhenModal([&](QWidget* modal) {
        auto* help = qobject_cast<HelpWindow*>(modal);
        ASSERT_NE(help, nullptr);
        caption = help->windowTitle();
        size = help->size();
        ASSERT_EQ(help->Views.size(), 1u);
        text = help->Views.front()->toPlainText();
        ClickAt(help, ButtonMiddle(204, 8));  // its Done
    });
    ClickAt(&screen, ButtonMiddle(106, ButtonTop));
    EXPECT_EQ(caption, "Define Keys Help");
    EXPECT_EQ(size, QSize(250, 390));
    EXPECT_TRUE(text.contains("Duplicate key combination"));
    EXPECT_TRUE(screen.isVisible());
}

TEST_F(DefineKeysFixture, DoneClosesTheScreenAndTheExtrasMenu) {
    // The menu is hidden while the screen is up, or still shown: it closes
    // with the screen either way.
    for (const bool menuHidden : {true, false}) {
        SCOPED_TRACE(menuHidden ? "menu hidden" : "menu shown");
        int menuClosed = 0;
        QDialog menu;
        // QDialog emits finished when the dialog is accepted, rejected or otherwise done, but not
        // on a plain hide(). The count of 1 therefore shows that Done really closed the menu, even
        // where the test had hidden it before.
        QObject::connect(&menu, &QDialog::finished, [&menuClosed]() { ++menuClosed; });
        menu.show();
        DefineKeysWindow screen(g, &menu);
        if (menuHidden) {
            menu.hide();
        }
        screen.show();
        ClickAt(&screen, ButtonMiddle(44, ButtonTop));
        EXPECT_FALSE(screen.isVisible());
        EXPECT_FALSE(menu.isVisible());
        EXPECT_EQ(menuClosed, 1);
    }
}

TEST_F(DefineKeysFixture, DoneSavesNothingMore) {
    DefineKeysWindow screen(g);
    screen.show();
    TapKey(&screen, Qt::Key_J);
    // The file saved for J is deleted while the screen is open, so any save made by Done would
    // bring it back and be seen.
    std::filesystem::remove(folder.Path() / "Vaskel.opt");
    ClickAt(&screen, ButtonMiddle(44, ButtonTop));
    EXPECT_FALSE(screen.isVisible());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Vaskel.opt"));
}

TEST_F(DefineKeysFixture, CreditsCloseWithTheExtrasMenu) {
    int menuClosed = 0;
    QDialog menu;
    QObject::connect(&menu, &QDialog::finished, [&menuClosed]() { ++menuClosed; });
    menu.show();
    CreditsWindow credits(&menu);
    credits.show();
    EXPECT_EQ(credits.size(), QSize(300, 200));
    EXPECT_EQ(credits.windowTitle(), "Credits");
    ClickAt(&credits, QPoint(100, 100));  // the picture: nothing happens
    EXPECT_TRUE(credits.isVisible());
    ClickAt(&credits, ButtonMiddle(128, 150));
    EXPECT_FALSE(credits.isVisible());
    EXPECT_EQ(menuClosed, 1);
}

}  // namespace
}  // namespace vaskel

namespace vaskel {
namespace {

// The keys defined here are the keys of the game screen, also after the
// program has been started again.
TEST(DefinedKeysOnTheGameScreen, WorkAfterARestart) {
    test::TempGameFolder folder;
    folder.WriteMapSet("Vaskel", {test::SmallLevel});
    {
        // The braces end the first run: its state and windows are destroyed before the second run
        // begins. The two runs share only the files in the folder.
        GameState g;
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        g.Options.SoundOn = false;
        SaveOptions(g);
        GameScreen screen(g, false);
        // With the timer stopped, the game moves on only when the test calls onFrameTimer, so its
        // timing does not depend on the speed of the machine.
        screen.frameTimer.stop();
        screen.TickOnlyWhenActive = false;
        screen.ShowScreen();
        DefineKeysWindow keys(g, nullptr, &screen);
        keys.show();
        // Move left: Ctrl+Alt+6, taken on the release of the 6.
        const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        QTest::keyPress(&keys, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyPress(&keys, Qt::Key_Alt, ctrlAlt);
        QTest::keyPress(&keys, Qt::Key_6, ctrlAlt);
        QTest::keyRelease(&keys, Qt::Key_6, ctrlAlt);
        QTest::keyRelease(&keys, Qt::Key_Alt, ctrlAlt);
        QTest::keyRelease(&keys, Qt::Key_Control, Qt::ControlModifier);
        // Dig left: J.
        ClickAt(&keys, CommandNameArea(5).center());
        QTest::keyClick(&keys, Qt::Key_J);
        ClickAt(&keys, ButtonMiddle(44, ButtonTop));
        ASSERT_FALSE(keys.isVisible());
    }
    GameState g;
    g.ProgramFolder = folder.Path();
    // The keys used from here on can only have come from the file, as this state is new and saw
    // none of the key presses above.
    LoadOptions(g);
    GameScreen screen(g, false);
    screen.frameTimer.stop();
    screen.TickOnlyWhenActive = false;
    screen.ShowScreen();
    screen.screenMouseUp(30, 70);  // new game
    // The loop ends after 64 ticks at the latest, so a level that never gets ready fails the check
    // below it and does not hang the test.
    for (int i = 0; i < 64 && g.Game.Status != GameStatus::Ready; ++i) {
        screen.onFrameTimer();
    }
    ASSERT_EQ(g.Game.Status, GameStatus::Ready);
    // The first command key both starts the play from Ready and gives the hero his command, so one
    // key press checks the stored combination twice.
    QTest::keyClick(&screen, Qt::Key_6, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(g.Game.Status, GameStatus::Playing);
    EXPECT_EQ(g.Game.Hero.Command, HeroCommand::Left);
    QTest::keyClick(&screen, Qt::Key_J);
    EXPECT_EQ(g.Game.Hero.Command, HeroCommand::DigLeft);
    // The old keys are no commands any more: the hero stops.
    QTest::keyClick(&screen, Qt::Key_Left);
    EXPECT_EQ(g.Game.Hero.Command, HeroCommand::Stop);
    QTest::keyClick(&screen, Qt::Key_Z);
    EXPECT_EQ(g.Game.Hero.Command, HeroCommand::Stop);
}

// The new-game key chosen on the define-keys screen begins a game on the
// game screen, also after the program has been started again; F2 no longer
// does, and in a game the chosen key begins none.
TEST(DefinedKeysOnTheGameScreen, TheChosenNewGameKeyBeginsAGameAndF2NoLonger) {
    test::TempGameFolder folder;
    folder.WriteMapSet("Vaskel", {test::SmallLevel});
    {
        GameState g;
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        g.Options.SoundOn = false;
        SaveOptions(g);
        GameScreen screen(g, false);
        screen.frameTimer.stop();
        screen.TickOnlyWhenActive = false;
        screen.ShowScreen();
        DefineKeysWindow keys(g, nullptr, &screen);
        keys.show();
        ClickAt(&keys, CommandNameArea(NewGameKeyRow).center());
        QTest::keyClick(&keys, Qt::Key_N, Qt::ShiftModifier);
        ClickAt(&keys, ButtonMiddle(44, ButtonTop));
        ASSERT_FALSE(keys.isVisible());
        // This run already goes by the new key.
        QTest::keyClick(&screen, Qt::Key_F2);
        // Nothing has begun yet, so the status stays None after F2. The chosen key then goes to
        // Loading at once, without a tick in between.
        EXPECT_EQ(g.Game.Status, GameStatus::None);
        QTest::keyClick(&screen, Qt::Key_N, Qt::ShiftModifier);
        EXPECT_EQ(g.Game.Status, GameStatus::Loading);
    }
    struct Case {
        const char* What;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Begins;
    };
    // Key and modifiers must match exactly: one modifier too few or one too many begins nothing.
    const Case cases[] = {
        {"F2, the old key", Qt::Key_F2, Qt::NoModifier, false},
        {"N without Shift", Qt::Key_N, Qt::NoModifier, false},
        {"Ctrl+Shift+N", Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Shift+N, the chosen key", Qt::Key_N, Qt::ShiftModifier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Every case loads into a new state, so each one is also a restart, and a game begun in
        // one case can't affect the next.
        GameState g;
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        GameScreen screen(g, false);
        screen.frameTimer.stop();
        screen.TickOnlyWhenActive = false;
        screen.ShowScreen();
        QTest::keyClick(&screen, c.Key, c.Modifiers);
        EXPECT_EQ(g.Game.Status, c.Begins ? GameStatus::Loading : GameStatus::None);
        if (!c.Begins) {
            continue;
        }
        for (int i = 0; i < 64 && g.Game.Status != GameStatus::Ready; ++i) {
            screen.onFrameTimer();
        }
        // Left arrow still has its default command here, and as the first command it takes the
        // game from Ready to Playing, the state needed for the last check.
        QTest::keyClick(&screen, Qt::Key_Left);
        ASSERT_EQ(g.Game.Status, GameStatus::Playing);
        const int32_t lives = g.Game.Lives;
        // In a game the key begins no other.
        QTest::keyClick(&screen, c.Key, c.Modifiers);
        EXPECT_EQ(g.Game.Status, GameStatus::Playing);
        // A new game would show as a change of status to Loading; the unchanged lives show as well
        // that the key press did not disturb the running game.
        EXPECT_EQ(g.Game.Lives, lives);
    }
}

}  // namespace
}  // namespace vaskel

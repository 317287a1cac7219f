// SPDX-License-Identifier: MIT
// The help windows: their pages, the page they open on, and the key pages
// that name the player's own keys.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "dialogs/VaskelDefineKeys.h"
#include "dialogs/VaskelHelp.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

// The point is in window coordinates. The child lying there gets the click, with the point mapped
// into its own coordinates, so a widget covering a button would take the click instead. Where no
// child lies, the window itself is clicked.
void ClickAt(QWidget* window, const QPoint& at) {
    QWidget* target = window->childAt(at);
    if (!target) {
        target = window;
    }
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, at));
}

// Every test gets its own temporary folder and game state, so keys changed in one test can't reach
// another. ProgramFolder is set before LoadOptions is called with the state.
struct HelpFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    HelpFixture() {
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
    }
    // The plain text of the game help's page with this caption.
    static QString PageText(const HelpWindow& help, const QString& caption) {
        // Tab i and Views[i] belong to the same page, so the index found by caption also picks the
        // text view.
        for (int i = 0; i < help.helpTabs->count(); ++i) {
            if (help.helpTabs->tabText(i) == caption) {
                return help.Views[static_cast<size_t>(i)]->toPlainText();
            }
        }
        // A missing caption is recorded as a failure here, because the empty string returned would
        // satisfy a caller that expects a word to be absent.
        ADD_FAILURE() << "no page " << caption.toStdString();
        return {};
    }
};

TEST_F(HelpFixture, GameHelpHasItsEightPagesEachWithItsDocument) {
    HelpWindow help(g, HelpBook::Game);
    help.show();
    EXPECT_EQ(help.windowTitle(), "Vaskel - Help");
    EXPECT_EQ(help.size(), QSize(480, 360));
    ASSERT_NE(help.helpTabs, nullptr);
    EXPECT_EQ(help.helpTabs->objectName(), "helpTabs");
    // The pages start where the title picture ends and fill the rest of the window: 56 + 304 =
    // 360.
    EXPECT_EQ(help.helpTabs->geometry(), QRect(0, 56, 480, 304));
    EXPECT_EQ(help.backgroundPicture->geometry(), QRect(0, 0, 480, 56));
    const QStringList captions = {"Introduction", "Playing", "Controls", "Special Keys",
                                  "Scoring",      "Buttons", "Extras",   "Hints"};
    // The loop below uses one index for captions, words, tabs and Views, so a wrong count has to
    // end the test here.
    ASSERT_EQ(help.helpTabs->count(), captions.size());
    // A word that only the right document has, page by page.
    const QStringList words = {"Welcome", "Trap door", "Steering", "Cheats", "1500", "New game", "Organize",
                               "Look before you leap"};
    for (int i = 0; i < captions.size(); ++i) {
        SCOPED_TRACE(captions[i].toStdString());
        EXPECT_EQ(help.helpTabs->tabText(i), captions[i]);
        const QString text = help.Views[static_cast<size_t>(i)]->toPlainText();
        // The length, the missing notice and the missing "{key:" together show that a real
        // document was loaded and its placeholders were filled in.
        EXPECT_GT(text.size(), 300);
        EXPECT_FALSE(text.contains("not available"));
        EXPECT_FALSE(text.contains("{key:"));
        EXPECT_TRUE(text.contains(words[i], Qt::CaseInsensitive));
        EXPECT_TRUE(help.Views[static_cast<size_t>(i)]->isReadOnly());
    }
    // Every tab can be seen whole: the captions fit across the window.
    const QTabBar* bar = help.helpTabs->tabBar();
    // The last tab's right edge stands for all of them, since the tabs run from left to right; 480
    // is the window's width.
    EXPECT_LE(bar->tabRect(captions.size() - 1).right(), 480);
}

TEST_F(HelpFixture, EachBookHasItsWindow) {
    struct Book {
        HelpBook Which;
        const char* Caption;
        QSize Size;
        QRect Text;        // the page control or the single view
        QRect Title;
        QPoint Done;       // top left of the Done button
        int Pages;
    };
    // In all four rows the text reaches the bottom edge, for example 56 + 334 = 390 and 62 + 298 =
    // 360. In the Define Keys window the title is 58 high while the text starts at 56, so the two
    // overlap by two rows.
    const Book books[] = {
        {HelpBook::Game, "Vaskel - Help", {480, 360}, {0, 56, 480, 304}, {0, 0, 480, 56}, {432, 8}, 8},
        {HelpBook::Designer, "Level Designer Help", {480, 360}, {0, 56, 480, 304}, {0, 0, 480, 56}, {432, 8}, 5},
        {HelpBook::DefineKeys, "Define Keys Help", {250, 390}, {0, 56, 250, 334}, {0, 0, 250, 58}, {204, 8}, 1},
        {HelpBook::Organizer, "Level Organizer - Help", {480, 360}, {0, 62, 480, 298}, {0, 0, 480, 62}, {432, 8}, 1},
    };
    for (const Book& book : books) {
        SCOPED_TRACE(book.Caption);
        HelpWindow help(g, book.Which, nullptr);
        help.show();
        EXPECT_EQ(help.windowTitle(), book.Caption);
        EXPECT_EQ(help.size(), book.Size);
        EXPECT_EQ(help.backgroundPicture->geometry(), book.Title);
        EXPECT_EQ(help.doneButton->geometry(), QRect(book.Done, QSize(35, 34)));
        // This must hold before the next line, which takes Views.front() when the window has no
        // page control.
        ASSERT_EQ(help.Views.size(), static_cast<size_t>(book.Pages));
        const QWidget* text = help.helpTabs ? static_cast<QWidget*>(help.helpTabs) : help.Views.front();
        EXPECT_EQ(text->geometry(), book.Text);
        // The top left corner pixel lies outside the window's mask.
        EXPECT_FALSE(help.mask().contains(QPoint(0, 0)));
        // Done closes the window, clicked where it shows.
        ClickAt(&help, book.Done + QPoint(17, 17));
        // The click went to the middle of the 35 by 34 button: for the Game book 432 + 17 and 8 +
        // 17, the point (449, 25).
        EXPECT_FALSE(help.isVisible());
        EXPECT_EQ(help.result(), QDialog::Accepted);
    }
}

TEST_F(HelpFixture, DefineKeysHelpIsMaroonOnAmber) {
    HelpWindow help(g, HelpBook::DefineKeys);
    help.show();
    const QTextBrowser* view = help.Views.front();
    EXPECT_EQ(view->objectName(), "keysHelpText");
    EXPECT_EQ(view->palette().color(QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(view->palette().color(QPalette::Base), QColor(247, 179, 38));
    const QString text = view->toPlainText();
    EXPECT_TRUE(text.contains("let go"));
    EXPECT_TRUE(text.contains("Reset"));
    // Moving over the text puts the lit Done out.
    QLabel* lit = help.buttons->Highlight(help.doneButton);
    // The move events are made by hand and sent straight to the widgets, so the test doesn't
    // depend on where the real pointer is.
    QMouseEvent onDone(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(help.doneButton, &onDone);
    // The light has to be on first, or the last check would pass without the move over the text
    // having done anything.
    ASSERT_TRUE(lit->isVisible());
    QMouseEvent onText(QEvent::MouseMove, QPointF(40, 40), QPointF(40, 40), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    // A text browser's text is drawn in its viewport, and mouse moves over the text arrive there,
    // so the event goes to the viewport and not to the view.
    QApplication::sendEvent(view->viewport(), &onText);
    EXPECT_FALSE(lit->isVisible());
}

TEST_F(HelpFixture, HelpOpensOnTheIntroductionEveryTime) {
    {
        HelpWindow help(g, HelpBook::Game);
        help.show();
        EXPECT_EQ(help.helpTabs->currentIndex(), 0);
        help.helpTabs->setCurrentIndex(7);  // Hints
        ASSERT_EQ(help.helpTabs->tabText(help.helpTabs->currentIndex()), "Hints");
        // Scrolling to the end gives the check after the second show something to see: both the
        // page and the scroll position must go back.
        help.Views[0]->verticalScrollBar()->setValue(help.Views[0]->verticalScrollBar()->maximum());
        // Shown again, the same window starts over too.
        help.hide();
        help.show();
        EXPECT_EQ(help.helpTabs->tabText(help.helpTabs->currentIndex()), "Introduction");
        EXPECT_EQ(help.Views[0]->verticalScrollBar()->value(), 0);
        // The window is left on Hints when Done is clicked, so that a page remembered past closing
        // would show up in the next window.
        help.helpTabs->setCurrentIndex(7);
        ClickAt(&help, QPoint(449, 25));
    }
    // The second window is built on the same game state as the first, which is where a remembered
    // page could have been kept.
    HelpWindow again(g, HelpBook::Game);
    again.show();
    EXPECT_EQ(again.helpTabs->tabText(again.helpTabs->currentIndex()), "Introduction");
    EXPECT_TRUE(again.Views[0]->isVisible());
}

TEST_F(HelpFixture, KeyPagesNameTheKeysAsTheyAreNow) {
    {
        HelpWindow help(g, HelpBook::Game);
        help.show();
        EXPECT_TRUE(PageText(help, "Controls").contains("Left arrow"));
        EXPECT_TRUE(PageText(help, "Special Keys").contains("Esc"));
        EXPECT_TRUE(PageText(help, "Special Keys").contains("Ctrl+6"));
        // F7 is absent while the default keys hold, so finding it further down proves that the
        // page follows the change.
        EXPECT_FALSE(PageText(help, "Controls").contains("F7"));
        EXPECT_TRUE(PageText(help, "Controls").contains("F2 begins a new one"));
    }
    // The player gives move left F7, pause Ctrl+Alt+P and the new game
    // Shift+N on the define-keys screen.
    DefineKeysWindow keys(g);
    keys.show();
    // The key is taken on release. No row is clicked first, so F7 goes to the row the window
    // starts on, which is move left.
    QTest::keyRelease(&keys, Qt::Key_F7);
    // The row is chosen before its key is released; row 10 is the one for pause.
    keys.IndicatorLabelClick(10);
    QTest::keyRelease(&keys, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    keys.IndicatorLabelClick(NewGameKeyRow);
    QTest::keyRelease(&keys, Qt::Key_N, Qt::ShiftModifier);
    keys.close();

    // A new window is built after the keys were changed. The new bindings reach it through g,
    // which both windows share.
    HelpWindow help(g, HelpBook::Game);
    help.show();
    const QString controls = PageText(help, "Controls");
    EXPECT_TRUE(controls.contains("F7"));
    // The old names must be gone too, while a key that wasn't changed, the right arrow, keeps its
    // name.
    EXPECT_FALSE(controls.contains("Left arrow"));
    EXPECT_TRUE(controls.contains("Right arrow"));
    EXPECT_TRUE(controls.contains("Shift+N begins a new one"));
    EXPECT_FALSE(controls.contains("F2"));
    const QString special = PageText(help, "Special Keys");
    EXPECT_TRUE(special.contains("Ctrl+Alt+P"));
    EXPECT_FALSE(special.contains("Esc"));
}

TEST(HelpKeyNames, PlaceholdersBecomeTheCurrentKeys) {
    OptionsRecord options;
    SetDefaultKeyBindings(options);
    // Commands count from one and the array from zero, hence the minus one. This binding reads
    // "Ctrl+Shift+Home" in the cases below.
    options.Keys[cmdPause - 1] = KeyBinding{CtrlBit | ShiftBit, 0, 36};
    options.Keys[cmdExtraLife - 1] = KeyBinding{0, 0, 0};     // a damaged file: no key
    options.Keys[cmdSkipLevel - 1] = KeyBinding{CtrlBit, 0, 108};  // a key without a name
    struct Case {
        const char* In;
        const char* Out;
    };
    // Placeholders may touch, as "Ctrl+A" and "X" do. A key without a name gives "(no key)" as a
    // whole, without its "Ctrl+". Unknown names, cmdNone, an empty name and a missing closing
    // brace leave the text as it was, and upper and lower case count: NewGame isn't newGame.
    const Case cases[] = {
        {"<b>{key:cmdMoveLeft}</b> runs", "<b>Left arrow</b> runs"},
        {"{key:cmdKillHero}{key:cmdDigRight}", "Ctrl+AX"},
        {"pause: {key:cmdPause}.", "pause: Ctrl+Shift+Home."},
        {"{key:cmdExtraLife} / {key:cmdSkipLevel}", "(no key) / (no key)"},
        {"{key:cmdFly} {key:cmdNone} {key:} {key:cmdMoveUp", "{key:cmdFly} {key:cmdNone} {key:} {key:cmdMoveUp"},
        {"no keys here", "no keys here"},
        {"new game: {key:newGame}", "new game: F2"},
        {"{key:NewGame} {key:newgame}", "{key:NewGame} {key:newgame}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillKeyNames(QString::fromLatin1(c.In), options), QString::fromLatin1(c.Out)) << c.In;
    }
    // The new-game key the player chose, with its modifiers; a damaged one
    // shows as no key.
    const char* const page = "{key:newGame} begins, {key:cmdPause} pauses";
    // The third argument is the new-game key; the cases above leave it out and get F2. The pause
    // key still comes from the options.
    EXPECT_EQ(FillKeyNames(QString::fromLatin1(page), options, KeyBinding{AltBit, 0, 'N'}),
              QStringLiteral("Alt+N begins, Ctrl+Shift+Home pauses"));
    EXPECT_EQ(FillKeyNames(QString::fromLatin1(page), options, KeyBinding{0, 0, 0}),
              QStringLiteral("(no key) begins, Ctrl+Shift+Home pauses"));
}

TEST(HelpDocuments, EveryBookOfTheGameHasItsDocuments) {
    // The game's own two books are complete; a missing page gives a notice.
    OptionsRecord options;
    // The documents are filled with key names while loading, so the bindings need to be set before
    // the first page is read.
    SetDefaultKeyBindings(options);
    for (const HelpBook book : {HelpBook::Game, HelpBook::DefineKeys}) {
        for (const HelpPage& page : HelpBookLayout(book).Pages) {
            SCOPED_TRACE(page.Document);
            const QString html = LoadHelpDocument(QString::fromLatin1(page.Document), options);
            EXPECT_FALSE(html.contains("not available"));
            EXPECT_FALSE(html.contains("{key:"));
        }
    }
    // A name with no document shows that the notice really has the words the loop above looks for;
    // otherwise that check could never fail.
    EXPECT_TRUE(LoadHelpDocument("NoSuchPage", options).contains("not available"));
}

}  // namespace
}  // namespace vaskel

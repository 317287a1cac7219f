// SPDX-License-Identifier: MIT
// High score names beyond Latin-1: the name box takes only what the table's
// code page holds, the file keeps it one byte a character, and the table
// shows the player the very name he typed.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "dialogs/VaskelHighScores.h"
#include "dialogs/VaskelNameEntry.h"
#include "ui/VaskelCore.h"

namespace vaskel {
namespace {

// Types the text into the widget as a keyboard with those characters would:
// one key press and release with its text for every character.
void Type(QWidget* widget, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// What the player types goes in as the file can hold it: letters of the
// code page as they are, a letter it lacks as its close equivalent, and
// anything else not at all, with a note beside the box saying what stayed out.
TEST(HighScoreNames, LettersOutsideTheCodePageGoInAsTheirEquivalentOrAreRefusedVisibly) {
    struct Case {
        const char* typed;      // UTF-8
        const char* shown;      // UTF-8: the box afterwards
        const char* refused;    // UTF-8: named by the note; empty: no note
    };
    const Case cases[] = {
        {"\xC5\x81ukasz \xD0\x96", "Lukasz ", "\xD0\x96"},                 // Łukasz Ж
        {"Bo\xC5\xBE" "ena \xE2\x82\xAC" "5", "Bo\xC5\xBE" "ena \xE2\x82\xAC" "5", ""},  // ž and € are kept
        {"\xC8\x98tef\xC4\x83nescu", "Stefanescu", ""},                     // Ștefănescu
        {"Ana\xF0\x9F\x98\x80", "Ana", "\xF0\x9F\x98\x80"},                 // an emoji
        {"Zo\xC3\xAB", "Zo\xC3\xAB", ""},                                   // ë is in the code page
    };
    test::TempGameFolder folder;
    GameState g;
    g.ProgramFolder = folder.Path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        NameEntryWindow entry(g);
        entry.show();
        EXPECT_FALSE(entry.refusedHint->isVisible());
        Type(entry.nameEdit, QString::fromUtf8(c.typed));
        EXPECT_EQ(entry.nameEdit->text(), QString::fromUtf8(c.shown));
        if (*c.refused) {
            EXPECT_TRUE(entry.refusedHint->isVisible());
            EXPECT_TRUE(entry.refusedHint->text().contains(QString::fromUtf8(c.refused)))
                << entry.refusedHint->text().toStdString();
        } else {
            EXPECT_FALSE(entry.refusedHint->isVisible());
        }
    }
}

// The box is wide enough for the longest name: twenty capitals show whole,
// none scrolled out of sight.
TEST(HighScoreNames, TheNameBoxShowsAllTwentyCharacters) {
    GameState g;
    NameEntryWindow entry(g);
    entry.show();
    QTest::keyClicks(entry.nameEdit, "MARGARETHA WILHELMIN");
    ASSERT_EQ(entry.nameEdit->text().size(), 20);
    const QFontMetrics metrics(entry.nameEdit->font());
    EXPECT_LE(metrics.horizontalAdvance(entry.nameEdit->text()) + 6, entry.nameEdit->width());
    EXPECT_LE(entry.nameEdit->geometry().right(), entry.width() - 10);
}

TEST(HighScoreNames, TheNameBoxTakesOnlyWhatTheFileCanHold) {
    test::TempGameFolder folder;
    GameState g;
    g.ProgramFolder = folder.Path();
    g.Game.MapSetName = "Pellin";

    NameEntryWindow entry(g);
    entry.show();
    // ž and € are in the code page; ŋ and the emoji are not, and do not go in.
    Type(entry.nameEdit, QString::fromUtf8("Bo\xC5\xBE" "ena\xC5\x8B \xE2\x82\xAC" "5"));
    Type(entry.nameEdit, QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(entry.nameEdit->text(), QString::fromUtf8("Bo\xC5\xBE" "ena \xE2\x82\xAC" "5"));
    // A pasted text goes in as the file can hold it: Č as C.
    QApplication::clipboard()->setText(QString::fromUtf8("\xC4\x8C" "ap"));
    entry.nameEdit->paste();
    EXPECT_EQ(entry.nameEdit->text(), QString::fromUtf8("Bo\xC5\xBE" "ena \xE2\x82\xAC" "5Cap"));
    QTest::keyClick(entry.nameEdit, Qt::Key_Backspace);
    QTest::keyClick(entry.nameEdit, Qt::Key_Backspace);
    QTest::keyClick(entry.nameEdit, Qt::Key_Backspace);
    QTest::keyClick(entry.nameEdit, Qt::Key_Return);
    EXPECT_EQ(g.NewHighScoreName, "Bo\x9E" "ena \x80" "5");

    // Stored and shown again as typed.
    g.HighScores[0] = HighScoreEntry{g.NewHighScoreName, 4500, 6, MakeDateTime(2026, 1, 2)};
    SaveHighScores(g);
    QFile stored(QString::fromStdString(HighScoresPath(g).string()));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray file = stored.readAll();
    ASSERT_EQ(static_cast<size_t>(file.size()), HighScoreTableSize);
    EXPECT_EQ(file.mid(0, 10), QByteArray("\x09" "Bo\x9E" "ena \x80" "5"));
    g.HighScores = HighScoreTable{};
    HighScoresWindow table(g);
    table.show();
    EXPECT_EQ(table.NameLabels[0]->text(), QString::fromUtf8("Bo\xC5\xBE" "ena \xE2\x82\xAC" "5"));
}

}  // namespace
}  // namespace vaskel

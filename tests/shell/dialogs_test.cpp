// SPDX-License-Identifier: MIT
// The high score windows and the question window.
#include <functional>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "dialogs/VaskelHighScores.h"
#include "dialogs/VaskelNameEntry.h"
#include "dialogs/VaskelQuestion.h"
#include "dialogs/VaskelResumeGame.h"
#include "dialogs/VaskelSaveGame.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

struct HighScoreFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    HighScoreFixture() {
        g.ProgramFolder = folder.Path();
        g.Game.MapSetName = "Pellin";
        for (int i = 0; i < 3; ++i) {
            g.HighScores[i].Name = "Player" + std::to_string(i + 1);
            g.HighScores[i].Score = 9000 - 1000 * i;
            g.HighScores[i].Level = 9 - i;
            g.HighScores[i].Date = MakeDateTime(2004, 2, 3 + i, 13, 30);
        }
        SaveHighScores(g);
        g.HighScores = HighScoreTable{};  // the window reads the file
    }
};

TEST_F(HighScoreFixture, TableShowsTheFileRowsAndEmptyRows) {
    HighScoresWindow table(g);
    table.show();
    EXPECT_EQ(table.levelMapSetLabel->text(), "Level Map Set : Pellin");
    EXPECT_EQ(table.NameLabels[0]->text(), "Player1");
    EXPECT_EQ(table.ScoreLabels[1]->text(), "8000");
    EXPECT_EQ(table.LevelLabels[2]->text(), "7");
    EXPECT_EQ(table.DateLabels[0]->text(), "3-Feb-2004");
    for (int i = 3; i < HighScorePlaces; ++i) {
        EXPECT_EQ(table.NameLabels[i]->text(), "");
        EXPECT_EQ(table.ScoreLabels[i]->text(), "");
        EXPECT_EQ(table.LevelLabels[i]->text(), "");
        EXPECT_EQ(table.DateLabels[i]->text(), "");
    }
    // Row tops and columns of the table.
    EXPECT_EQ(table.NameLabels[9]->geometry(), QRect(33, 318, 188, 20));
    EXPECT_EQ(table.DateLabels[4]->geometry(), QRect(341, 195, 82, 20));
    // Its outline was given when it was made.
    EXPECT_FALSE(table.mask().contains(QPoint(0, 0)));
}

// The longest texts a row can hold show whole: a twenty-letter name of wide
// letters, the largest score, a late date; no column runs into the next.
TEST_F(HighScoreFixture, LongestEntriesShowWholeInTheirColumns) {
    g.HighScores[0] = HighScoreEntry{"WWWWWWWWWWWWWWWWWWWW", 2147483647, 999, MakeDateTime(2026, 12, 28)};
    g.HighScores[1] = HighScoreEntry{"MMMMMMMMMMMMMMMMMMMM", 1000000, 12, MakeDateTime(2026, 9, 30)};
    SaveHighScores(g);
    HighScoresWindow table(g);
    table.show();
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const QLabel* columns[] = {table.NameLabels[row], table.ScoreLabels[row], table.LevelLabels[row],
                                   table.DateLabels[row]};
        for (const QLabel* label : columns) {
            ASSERT_FALSE(label->text().isEmpty());
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
                << label->objectName().toStdString() << ": " << label->text().toStdString();
            EXPECT_GE(label->font().pixelSize(), 9);
        }
        for (int i = 0; i + 1 < 4; ++i) {
            EXPECT_LT(columns[i]->geometry().right(), columns[i + 1]->geometry().left());
        }
        EXPECT_EQ(table.NameLabels[row]->text().size(), 20);
    }
}

TEST_F(HighScoreFixture, ResetAnsweredNoChangesNothing) {
    const std::vector<uint8_t> before = folder.ReadFile("High Scores/Pellin.ten");
    HighScoresWindow table(g);
    table.show();
    test::WhenModal([](QWidget* question) {
        auto* yesNo = qobject_cast<QuestionWindow*>(question);
        ASSERT_NE(yesNo, nullptr);
        EXPECT_EQ(yesNo->questionLabel->text(), "Do you really want to reset the High Scores?");
        QTest::mouseClick(yesNo->noButton, Qt::LeftButton);
    });
    table.resetClicked();
    EXPECT_EQ(folder.ReadFile("High Scores/Pellin.ten"), before);
    EXPECT_EQ(table.NameLabels[0]->text(), "Player1");
}

TEST_F(HighScoreFixture, ResetAnsweredYesEmptiesFileAndScreen) {
    HighScoresWindow table(g);
    table.show();
    test::WhenModal([](QWidget* question) {
        QTest::mouseClick(qobject_cast<QuestionWindow*>(question)->yesButton, Qt::LeftButton);
    });
    table.resetClicked();
    EXPECT_EQ(table.NameLabels[0]->text(), "");
    LoadHighScores(g);
    for (const HighScoreEntry& entry : g.HighScores) {
        EXPECT_EQ(entry.Level, 0);
    }
}

TEST_F(HighScoreFixture, NameEntryTakesTwentyCharactersAtMost) {
    g.NewHighScoreName = "Earlier";
    {
        NameEntryWindow entry(g);
        entry.show();
        QTest::keyClicks(entry.nameEdit, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        EXPECT_EQ(entry.nameEdit->text(), "ABCDEFGHIJKLMNOPQRST");
        QTest::keyClick(entry.nameEdit, Qt::Key_Return);
        EXPECT_EQ(g.NewHighScoreName, "ABCDEFGHIJKLMNOPQRST");
        EXPECT_EQ(entry.result(), QDialog::Accepted);
    }
    {
        // OK with an empty box stores the empty name.
        NameEntryWindow entry(g);
        entry.show();
        QTest::mouseClick(entry.okButton, Qt::LeftButton);
        EXPECT_EQ(g.NewHighScoreName, "");
    }
}

// The name the box shows when it closes is the name stored, however it
// closes: an earlier game's name never stands in for the one typed.
TEST_F(HighScoreFixture, NameEntryStoresTheNameShownHoweverItCloses) {
    struct Case {
        const char* how;
        std::function<void(NameEntryWindow&)> close;
    };
    const Case cases[] = {
        {"Esc", [](NameEntryWindow& entry) { QTest::keyClick(entry.nameEdit, Qt::Key_Escape); }},
        {"window close", [](NameEntryWindow& entry) { entry.close(); }},
        {"Enter", [](NameEntryWindow& entry) { QTest::keyClick(entry.nameEdit, Qt::Key_Return); }},
        {"OK", [](NameEntryWindow& entry) { QTest::mouseClick(entry.okButton, Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        g.NewHighScoreName = "Orv";  // the previous game's player
        NameEntryWindow entry(g);
        entry.show();
        EXPECT_EQ(entry.nameEdit->text(), "");
        QTest::keyClicks(entry.nameEdit, "Zed");
        c.close(entry);
        EXPECT_FALSE(entry.isVisible());
        EXPECT_EQ(g.NewHighScoreName, "Zed");
    }
}

// The saved games read well in both lists, chosen or not: amber on ochre
// did not.
TEST(SavedGamesLists, NamesReadAtAContrastOfFourAndAHalf) {
    GameState g;
    SaveGameWindow save(g);
    ResumeGameWindow resume(g);
    for (QListWidget* list : {save.savedGamesList, resume.savedGamesList}) {
        SCOPED_TRACE(list->window()->objectName().toStdString());
        const QPalette palette = list->palette();
        EXPECT_GE(test::ContrastRatio(palette.color(QPalette::Text).rgb(), palette.color(QPalette::Base).rgb()), 4.5);
        EXPECT_GE(test::ContrastRatio(palette.color(QPalette::HighlightedText).rgb(),
                                      palette.color(QPalette::Highlight).rgb()),
                  4.5);
    }
}

TEST(YesNo, OnlyYesIsYes) {
    for (bool yes : {true, false}) {
        test::WhenModal([yes](QWidget* question) {
            auto* dialog = qobject_cast<QuestionWindow*>(question);
            QTest::mouseClick(yes ? dialog->yesButton : dialog->noButton, Qt::LeftButton);
        });
        EXPECT_EQ(AskYesNo("Do you really want to clear this level map?"), yes);
    }
    test::WhenModal([](QWidget* question) { question->close(); });
    EXPECT_FALSE(AskYesNo("Do you really want to clear this level map?"));
}

// The question box has its own pictures (opening it reads no missing
// resource and warns of nothing), and every question the game asks is
// written whole inside its rim, above the buttons.
TEST(YesNo, EveryQuestionFitsInsideTheRimOfItsOwnPictures) {
    EXPECT_FALSE(ReadPicture("QuestionWindow", "backgroundPicture").isNull());
    EXPECT_FALSE(ReadPicture("QuestionWindow", "yesPicture").isNull());
    EXPECT_FALSE(ReadPicture("QuestionWindow", "noPicture").isNull());
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && text.contains(":/images")) {
                warnings << text;  // a picture of the window that is not there
            }
        });
    const char* const questions[] = {
        "Do you really want to forget the changes you have made to this level map set?",
        "Do you really want to delete the selected level map?",
        "Do you want to save the changes you have made to this level map?",
        "Do you really want to clear this level map?",
        "Do you really want to reset the High Scores?",
    };
    for (const char* question : questions) {
        SCOPED_TRACE(question);
        QuestionWindow dialog;
        dialog.questionLabel->setText(question);
        dialog.show();
        const QRect area = dialog.questionLabel->geometry();
        EXPECT_GE(area.left(), 8);  // the rim is 6 pixels wide
        EXPECT_LE(area.right(), dialog.width() - 9);
        EXPECT_LE(area.bottom(), dialog.yesButton->geometry().top() - 1);
        const QRect needed = QFontMetrics(dialog.questionLabel->font())
                                 .boundingRect(QRect(0, 0, area.width(), 1000), Qt::TextWordWrap, question);
        EXPECT_LE(needed.height(), area.height());
        EXPECT_LE(needed.width(), area.width());
    }
    qInstallMessageHandler(before);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

// The first ink row of a label drawn on black, or -1 when nothing shows.
int FirstInkRow(QLabel* label) {
    QImage picture(label->size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    label->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qRed(picture.pixel(x, y)) > 128) {
                return y;
            }
        }
    }
    return -1;
}

TEST(YesNo, QuestionStartsOnTheFirstLineOfItsLabel) {
    // Short or long, the question is written from the top of the label down,
    // so that a long one runs on into the lines below and never above.
    for (const char* question : {"Reset?", "Do you want to save the changes you have made to this level map?"}) {
        QuestionWindow dialog;
        dialog.questionLabel->setText(question);
        dialog.show();
        const int top = FirstInkRow(dialog.questionLabel);
        EXPECT_GE(top, 0) << question;
        EXPECT_LE(top, 4) << question;
    }
}

}  // namespace
}  // namespace vaskel

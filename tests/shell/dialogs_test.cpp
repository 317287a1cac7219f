// The high score windows and the question window.
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "dialogs/VaskelHighScores.h"
#include "dialogs/VaskelNewHS.h"
#include "dialogs/VaskelYesNo.h"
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
    EXPECT_EQ(table.NameLabels[9]->geometry(), QRect(33, 318, 112, 20));
    EXPECT_EQ(table.DateLabels[4]->geometry(), QRect(310, 195, 109, 20));
    // Its outline was given when it was made.
    EXPECT_FALSE(table.mask().contains(QPoint(0, 0)));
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
    {
        // Closed any other way: the name stored last stays.
        g.NewHighScoreName = "Kept";
        NameEntryWindow entry(g);
        entry.show();
        QTest::keyClicks(entry.nameEdit, "Other");
        entry.reject();
        EXPECT_EQ(g.NewHighScoreName, "Kept");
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

// SPDX-License-Identifier: MIT
// Sharing map sets in the map set window, clicked where the player clicks:
// Export writes the selected set as text and Import makes a set of it again
// with the very same level bytes; an import under a taken name asks before it
// replaces the set, never replaces a built-in one, and a file with levels the
// designer would refuse names them and writes nothing.
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "WindowClicks.h"
#include "authoring/VaskelMapSetChooser.h"
#include "dialogs/VaskelQuestion.h"
#include "session/VaskelHeadlessScreen.h"
#include "tests/core/TempFolder.h"
#include "ui/VaskelCore.h"

namespace vaskel {
namespace {

constexpr QPoint SelectButton(20, 200);
constexpr QPoint ExportButton(127, 207);
constexpr QPoint ImportButton(172, 207);

// Levels the designer saves: one hero, a ladder to the top, a chest.
const char* const FirstLevel =
    "H...........................\n"
    "H...........................\n"
    "H.....$.....................\n"
    "H.P.........G...............\n"
    "############################\n";
const char* const SecondLevel =
    ".....................H......\n"
    ".....................H......\n"
    "...$.........-------.H......\n"
    "...=====.....P.......H..$...\n"
    "=========##########=========\n";

std::string ReadText(const std::filesystem::path& file) {
    const std::vector<uint8_t> bytes = test::ReadBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

struct ShareFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    HeadlessScreen view;
    std::unique_ptr<MapSetChooser> dialog;
    std::filesystem::path chosenFile;
    int filesAsked = 0;

    ShareFixture() {
        g.ProgramFolder = folder.Path();
        g.Options.SoundOn = true;
        view.Attach(g);
        folder.WriteMapSet("Alpha", {FirstLevel});
        folder.WriteMapSet("Caves", {FirstLevel, SecondLevel, FirstLevel});
        folder.WriteMapSet("Vaskel", {SecondLevel});
        chosenFile = folder.Path() / "shared.txt";
    }
    void Open() {
        dialog = std::make_unique<MapSetChooser>(g);
        dialog->ChooseFile = [this](bool, const QString&) {
            ++filesAsked;
            return QString::fromStdString(chosenFile.string());
        };
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        view.TakeEvents();
    }
    void Click(QPoint p) { test::ClickAt(dialog.get(), p.x(), p.y()); }
    // Clicks the row of the list (rows are 16 pixels high): Alpha, Caves, Vaskel.
    void ClickRow(int row) { test::ClickAt(dialog.get(), 40, 84 + 2 + 16 * row + 8); }
    void Type(const QString& text) {
        dialog->newMapSetNameEdit->clear();
        QTest::keyClicks(dialog->newMapSetNameEdit, text);
    }
    std::vector<uint8_t> SetFile(const std::string& name) const {
        return folder.ReadFile("Level Maps/" + name + ".lms");
    }
    void WriteSharedText(const std::string& text) const {
        test::WriteBytes(chosenFile, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

// Closes the next message box and keeps its text.
void CloseMessage(QString* text) {
    test::WhenModal([text](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box == nullptr) {
            qobject_cast<QDialog*>(window)->reject();  // a window not expected: closed, never waited on
        }
        ASSERT_NE(box, nullptr) << window->metaObject()->className();
        *text = box->text();
        box->accept();
    });
}

// Answers the next question with Yes or No by clicking it, keeps its text,
// and then closes the message box that may follow it.
void AnswerThenCloseMessage(bool yes, QString* asked, QString* message) {
    test::WhenModal([yes, asked, message](QWidget* window) {
        auto* question = qobject_cast<QuestionWindow*>(window);
        if (question == nullptr) {
            qobject_cast<QDialog*>(window)->reject();
        }
        ASSERT_NE(question, nullptr) << window->metaObject()->className();
        *asked = question->questionLabel->text();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
        if (yes) {
            CloseMessage(message);
        }
        QTest::mouseClick(question->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          yes ? QPoint(54 + 17, 86 + 17) : QPoint(108 + 17, 86 + 17));
    });
}

TEST_F(ShareFixture, ExportThenImportGivesTheSameLevelBytes) {
    Open();
    ClickRow(1);
    QString said;
    CloseMessage(&said);
    Click(ExportButton);
    EXPECT_EQ(filesAsked, 1);
    EXPECT_TRUE(said.contains("Caves")) << said.toStdString();
    const std::string text = ReadText(chosenFile);
    EXPECT_EQ(text.rfind("Vaskel map set: Caves\nLevel 001, solve count 0\nH....", 0), 0u) << text;

    Type(QStringLiteral("Copied"));
    CloseMessage(&said);
    Click(ImportButton);
    EXPECT_EQ(said, "3 levels were imported as the level map set Copied.");
    EXPECT_EQ(SetFile("Copied"), SetFile("Caves"));
    ASSERT_FALSE(SetFile("Copied").empty());
    // The new set is listed and selected: Select takes it at once.
    ASSERT_NE(dialog->mapSetNamesList->currentItem(), nullptr);
    EXPECT_EQ(dialog->mapSetNamesList->currentItem()->text(), "Copied");
    Click(SelectButton);
    EXPECT_EQ(g.SelectedMapSetName, "Copied");
}

TEST_F(ShareFixture, ExportWithNothingSelectedSaysWhatToDo) {
    Open();
    QString said;
    CloseMessage(&said);
    Click(ExportButton);
    EXPECT_EQ(filesAsked, 0);
    EXPECT_TRUE(said.contains("Select the level map set")) << said.toStdString();
    EXPECT_FALSE(std::filesystem::exists(chosenFile));
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string>({"IllegalAction"}));
}

TEST_F(ShareFixture, ATakenNameIsReplacedOnlyWhenTheAnswerIsYes) {
    const std::vector<uint8_t> alpha = SetFile("Alpha");
    const std::vector<uint8_t> caves = SetFile("Caves");
    Open();
    ClickRow(1);
    QString said;
    CloseMessage(&said);
    Click(ExportButton);
    // The file names the set Caves; typed over with another name in use.
    for (const bool yes : {false, true}) {
        Type(QStringLiteral("ALPHA"));
        QString asked;
        AnswerThenCloseMessage(yes, &asked, &said);
        Click(ImportButton);
        EXPECT_EQ(asked, "A level map set called ALPHA exists already. Replace its levels with the 3 levels of "
                         "the file?");
        EXPECT_EQ(SetFile("Alpha"), yes ? caves : alpha);
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Level Maps" / "ALPHA.lms"));
    }
    EXPECT_EQ(said, "3 levels were imported as the level map set ALPHA.");
}

TEST_F(ShareFixture, ABuiltInSetIsNeverReplaced) {
    const std::vector<uint8_t> vaskel = SetFile("Vaskel");
    WriteSharedText(std::string("Vaskel map set: Vaskel\nLevel 001\n") + FirstLevel);
    Open();
    QString said;
    CloseMessage(&said);
    Click(ImportButton);
    EXPECT_TRUE(said.contains("Vaskel is a built-in level map set and cannot be replaced")) << said.toStdString();
    EXPECT_EQ(SetFile("Vaskel"), vaskel);
}

TEST_F(ShareFixture, RefusedLevelsAreNamedAndNothingIsWritten) {
    WriteSharedText(std::string("Vaskel map set: Broken\nLevel 001\n") + FirstLevel + "Level 002\n" +
                    "H...........................\nH.P......P..................\n" + "Level 003\n" +
                    test::SmallLevel);
    Open();
    QString said;
    CloseMessage(&said);
    Click(ImportButton);
    EXPECT_TRUE(said.contains("Level 002: There must be ONE and ONLY ONE Vaskel (2 found, at (column,row): (3,2) "
                              "(10,2))"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("Level 003: There must be at least ONE ladder leading to the top row"))
        << said.toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Level Maps" / "Broken.lms"));
    EXPECT_EQ(dialog->mapSetNamesList->count(), 3);
}

TEST_F(ShareFixture, AFileThatIsNoSetSaysSo) {
    WriteSharedText("just some notes\n");
    Open();
    QString said;
    CloseMessage(&said);
    Click(ImportButton);
    EXPECT_TRUE(said.contains("is no level map set")) << said.toStdString();
    EXPECT_EQ(dialog->mapSetNamesList->count(), 3);
}

}  // namespace
}  // namespace vaskel

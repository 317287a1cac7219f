// SPDX-License-Identifier: MIT
// The level designer and its report window, as the player uses them: real
// windows, clicked at their pixel positions and driven by their keys, with
// the map set files read back: painting, the drawing tools, the selection
// and the clipboard across sets, the shortcuts, saving, undo and the hint.
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "PageViewTestSupport.h"
#include "ShellTestSupport.h"
#include "authoring/VaskelDesigner.h"
#include "authoring/VaskelLevelReport.h"
#include "authoring/VaskelLevelBrowser.h"
#include "authoring/VaskelMapSetChooser.h"
#include "authoring/core/VaskelWinHint.h"
#include "data/VaskelFileIO.h"
#include "dialogs/VaskelNotice.h"
#include "dialogs/VaskelHelp.h"
#include "dialogs/VaskelQuestion.h"
#include "shell/VaskelGameScreen.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

// A level that can be won: the chest lies on the way to the ladder to the top.
const char* const WinnableLevel =
    ".....H\n"
    ".....H\n"
    ".....H\n"
    ".....H\n"
    ".....H\n"
    ".....H\n"
    ".....H\n"
    ".....H\n"
    ".....H\n"
    ".....H\n"
    ".....H\n"
    ".....H\n"
    ".....H.........G\n"
    "..P..H..$.......\n"
    "############################\n"
    "============================\n";

// A level that cannot be won: the chest is walled in by solid floor.
const char* const WalledInLevel =
    ".....H\n"
    ".....H\n"
    "\n\n\n\n\n\n\n\n\n\n"
    ".....H...===\n"
    "..P..H...=$=\n"
    "============================\n";

LevelGrid Grid(const char* text) {
    LevelGrid grid{};
    EXPECT_TRUE(ParseLevelText(text, grid));
    return grid;
}

LevelGrid EmptyGrid() {
    LevelGrid grid{};
    for (LevelRow& row : grid) {
        row.fill(TileEmpty);
    }
    return grid;
}

// The window point in the middle of a cell of the map.
QPoint Cell(int row, int col) { return QPoint(70 + 20 * col + 10, 68 + 22 * row + 11); }

// Palette pictures in their order: arrow, then the tiles 0 to 9.
QPoint PalettePoint(int index) { return QPoint(80 + 30 * index + 10, 440 + 11); }
QPoint Tool(uint8_t tile) { return PalettePoint(tile + 1); }
const QPoint ArrowTool = PalettePoint(0);

// The buttons, by their place.
const QPoint SelectMapSetButton(32, 77);
const QPoint NewButton(32, 137);
const QPoint LoadEditButton(32, 197);
const QPoint CopyButton(32, 257);
const QPoint SaveButton(32, 317);
const QPoint PlayButton(32, 377);
const QPoint DoneButton(32, 437);
const QPoint HelpButton(502, 443);
const QPoint ClearButton(443, 443);

// The tool tray: two rows of four at the bottom right.
QPoint ToolTrayPoint(int index) { return QPoint(533 + 24 * (index % 4) + 10, 430 + 22 * (index / 4) + 10); }
const QPoint PencilTool = ToolTrayPoint(0);
const QPoint LineTool = ToolTrayPoint(1);
const QPoint RectangleTool = ToolTrayPoint(2);
const QPoint FilledRectangleTool = ToolTrayPoint(3);
const QPoint FillTool = ToolTrayPoint(4);
const QPoint SelectTool = ToolTrayPoint(5);
const QPoint GridSwitch = ToolTrayPoint(6);

// Runs answer on the next modal window of type T that opens, skipping
// windows of other types, so that several answers can wait side by side.
// Answers still waiting when a test ends are dropped with it, so that none
// of them can answer a window of a later test.
std::vector<QPointer<QTimer>>& WaitingAnswers() {
    static std::vector<QPointer<QTimer>> answers;
    return answers;
}

void DropWaitingAnswers() {
    for (QPointer<QTimer>& poll : WaitingAnswers()) {
        delete poll.data();
    }
    WaitingAnswers().clear();
}

template <typename T>
void WhenWindow(std::function<void(T*)> answer) {
    QTimer* poll = new QTimer(qApp);
    WaitingAnswers().emplace_back(poll);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer]() {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window && window->isVisible()) {
            poll->stop();
            poll->deleteLater();
            answer(window);
        }
    });
    poll->start();
}

// Records what the next modal window said and answers it.
struct Answered {
    QString Text;
    bool Seen = false;
};

// The next modal window is a notice: its text is kept and it is closed.
void ExpectNotice(Answered& answered) {
    WhenWindow<NoticeWindow>([&answered](NoticeWindow* notice) {
        answered.Text = notice->captionLabel->text();
        answered.Seen = true;
        notice->reject();
    });
}

// The next modal window is a question: its text is kept and it is answered.
void AnswerQuestion(Answered& answered, bool yes) {
    WhenWindow<QuestionWindow>([&answered, yes](QuestionWindow* question) {
        answered.Text = question->questionLabel->text();
        answered.Seen = true;
        QTest::mouseClick(question->windowHandle(), Qt::LeftButton, {}, yes ? QPoint(70, 100) : QPoint(124, 100));
    });
}

// The next modal window is a plain message box: its text is kept and it is closed.
void ExpectMessage(Answered& answered) {
    WhenWindow<QMessageBox>([&answered](QMessageBox* box) {
        answered.Text = box->text();
        answered.Seen = true;
        box->accept();
    });
}

// The next modal window is the report: its lines are kept and Done is pressed.
void ReadReport(QStringList& lines, bool& seen) {
    WhenWindow<LevelReport>([&lines, &seen](LevelReport* report) {
        lines = report->reportText->toPlainText().split(QLatin1Char('\n'));
        seen = true;
        QTest::mouseClick(report->windowHandle(), Qt::LeftButton, {}, QPoint(373, 161));
    });
}

struct DesignerFixture : testing::Test {
    test::TempGameFolder folder;
    GameState g;
    QPointer<GameScreen> screen;
    QPointer<DesignerWindow> designer;
    // The scale the designer is shown at; the points the tests give are
    // those of the window at 1x, and the clicks land where they show.
    qreal scale = 1.0;

    DesignerFixture() {
        folder.WriteMapSet("Vaskel", {test::SmallLevel});
        folder.WriteMapSet("Pellin", {WinnableLevel, test::SmallLevel, WalledInLevel});
        folder.WriteMapSet("Mine", {WinnableLevel, test::SmallLevel, WinnableLevel, test::SmallLevel,
                                    WinnableLevel, test::SmallLevel, WinnableLevel});
        g.ProgramFolder = folder.Path();
        LoadOptions(g);
        g.Options.SoundOn = true;
        g.Options.MusicOn = false;
        screen = new GameScreen(g, false);
        screen->frameTimer.stop();
        screen->TickOnlyWhenActive = false;
        screen->ShowScreen();
        g.Game.MapSetName = "Mine";
    }
    ~DesignerFixture() override {
        DropWaitingAnswers();
        delete designer.data();
        delete screen.data();
        SetWindowScale(1.0);
    }

    void Open() {
        delete designer.data();
        designer = new DesignerWindow(g, screen);
        SetWindowScale(scale);
        designer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(designer.data()));
    }
    // The window pixel in the middle of where a 1x pixel shows.
    QPoint Shown(const QPoint& point) const {
        return QPoint(static_cast<int>((point.x() + 0.5) * scale), static_cast<int>((point.y() + 0.5) * scale));
    }
    QRect Shown(const QRect& rect) const { return ScaledRect(rect, scale); }
    void Click(const QPoint& point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(designer->windowHandle(), button, {}, Shown(point));
    }
    void Press(const QPoint& point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(designer->windowHandle(), Shown(point));
        QTest::mousePress(designer->windowHandle(), button, {}, Shown(point));
    }
    void Move(const QPoint& point) { QTest::mouseMove(designer->windowHandle(), Shown(point)); }
    void Release(const QPoint& point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(designer->windowHandle(), button, {}, Shown(point));
    }
    // One left click on a cell with a tool, the way a player paints one cell.
    void PaintCell(int row, int col, uint8_t tile) {
        Click(Tool(tile));
        Press(Cell(row, col));
        Release(Cell(row, col));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(designer->windowHandle(), key, modifiers);
    }
    LevelRecord Stored(const std::string& set, int n) {
        LevelRecord level;
        EXPECT_TRUE(LoadLevel(folder.Path(), set, n, level));
        return level;
    }
    int Played() const { return GameSoundEffects().LastPlayed(); }
};

// The designer shown at 1x and grown with the game screen to 2x: every
// click lands on the cell, tile or button it lands on at 1x.
struct DesignerAtScale : DesignerFixture, testing::WithParamInterface<qreal> {
    DesignerAtScale() { scale = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Scales, DesignerAtScale, testing::Values(1.0, 2.0),
                         [](const testing::TestParamInfo<qreal>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param)) + "x";
                         });

// ---------------------------------------------------------------------------
// Opening

TEST_F(DesignerFixture, OpeningShowsANewLevelOrAnExistingOne) {
    struct Case {
        const char* Set;
        int32_t ReturnLevel;
        bool Override;
        const char* Number;
        bool Blank;
        int LoadedFrom;  // level of the set on the map; 0 for an empty map
    };
    const Case cases[] = {
        {"Mine", 0, false, "Level Number : 008", true, 0},
        {"Mine", 3, false, "Level Number : 003", false, 3},
        {"Pellin", 0, false, "Level Number : 001", false, 1},
        {"Pellin", 2, false, "Level Number : 002", false, 2},
        {"Pellin", 0, true, "Level Number : 004", true, 0},  // the hidden override makes it writable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Set) + " returning to " + std::to_string(c.ReturnLevel));
        g.Game.MapSetName = c.Set;
        g.DesignerReturnLevel = c.ReturnLevel;
        g.Game.WriteOverride = c.Override;
        Open();
        EXPECT_EQ(designer->levelMapSetLabel->text(), QStringLiteral("Level Map Set : ") + c.Set);
        EXPECT_EQ(designer->levelNumberLabel->text(), c.Number);
        EXPECT_EQ(designer->solveCountLabel->text(), "NOT TESTED");
        EXPECT_EQ(designer->Design.BlankLevel, c.Blank);
        EXPECT_FALSE(designer->Design.Modified);
        EXPECT_EQ(designer->Design.Tool, ToolArrow);
        EXPECT_EQ(g.DesignerReturnLevel, 0);
        const LevelGrid expected = c.LoadedFrom == 0 ? EmptyGrid() : Stored(c.Set, c.LoadedFrom).Grid;
        EXPECT_EQ(designer->Design.Level.Grid, expected);
    }
}

TEST_F(DesignerFixture, StatusLabelFollowsTheSolveCount) {
    struct Case {
        int32_t SolveCount;
        const char* Text;
        QColor Colour;
    };
    const Case cases[] = {{0, "NOT TESTED", QColor(255, 0, 0)},
                          {1, "TESTED OK", QColor(0, 255, 255)},
                          {2, "SOLVED", QColor(0, 255, 0)},
                          {57, "SOLVED", QColor(0, 255, 0)}};
    for (const Case& c : cases) {
        LevelRecord level = Stored("Mine", 2);
        level.SolveCount = c.SolveCount;
        ASSERT_TRUE(SaveLevel(folder.Path(), "Mine", 2, level));
        g.DesignerReturnLevel = 2;
        Open();
        EXPECT_EQ(designer->solveCountLabel->text(), c.Text);
        EXPECT_EQ(designer->solveCountLabel->palette().color(QPalette::WindowText), c.Colour);
    }
    // The first change turns it back to NOT TESTED.
    PaintCell(0, 0, TileLadder);
    EXPECT_EQ(designer->solveCountLabel->text(), "NOT TESTED");
    EXPECT_EQ(designer->Design.Level.SolveCount, 0);
}

TEST_P(DesignerAtScale, PaletteHasItsTooltipsAtItsPlaces) {
    Open();
    // Each tooltip names the key that takes the same tile.
    const char* const tooltips[11] = {"Arrow cursor (A)", "Empty tile (0)", "Diggable floor (1)",
                                      "Non-diggable floor (2)", "Ladder (3)", "Hand-over-hand bar (4)",
                                      "Trap door (5)", "Hidden ladder (6)", "Treasure chest (7)", "Guard (8)",
                                      "Vaskel (9)"};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(designer->Palette[i]->toolTip(), tooltips[i]);
        EXPECT_EQ(designer->Palette[i]->geometry(), Shown(QRect(80 + 30 * i, 440, 20, 22)));
        EXPECT_EQ(designer->childAt(Shown(PalettePoint(i))), designer->Palette[i]);
        EXPECT_EQ(designer->Palette[i]->pixmap().size(), Shown(QRect(0, 0, 20, 22)).size());
    }
    EXPECT_EQ(designer->levelMap->geometry(), Shown(QRect(70, 68, 560, 352)));
    EXPECT_EQ(designer->size(), Shown(QRect(0, 0, 640, 480)).size());
    EXPECT_FALSE(designer->mask().contains(QPoint(0, 0)));
}

// ---------------------------------------------------------------------------
// Painting

TEST_P(DesignerAtScale, APressPaintsItsCell) {
    Open();
    Click(Tool(TileLadder));
    EXPECT_EQ(designer->Design.Tool, TileLadder);
    Press(Cell(5, 7));
    EXPECT_TRUE(designer->cursorPicture->isVisible());
    EXPECT_EQ(designer->cursorPicture->geometry(), Shown(QRect(Cell(5, 7) - QPoint(10, 11), QSize(20, 22))));
    EXPECT_EQ(designer->Design.Level.Grid[5][7], TileLadder);
    EXPECT_TRUE(designer->Design.Modified);
    EXPECT_FALSE(designer->Design.BlankLevel);
    Release(Cell(5, 7));
    EXPECT_EQ(designer->UndoSteps(), 1);
    // The map shows the palette's picture in the cell, each pixel grown to
    // a block at 2x.
    const QImage shown = designer->levelMap->grab().toImage();
    const QRect cell = Shown(QRect(7 * 20, 5 * 22, 20, 22));
    const QImage ladder = designer->Palette[1 + TileLadder]->Picture.scaled(cell.size());
    EXPECT_EQ(shown.copy(cell).convertToFormat(QImage::Format_RGB32), ladder.convertToFormat(QImage::Format_RGB32));
}

TEST_P(DesignerAtScale, RightDragErasesWithAnyToolButNotWithTheArrow) {
    g.DesignerReturnLevel = 1;  // the bottom rows are floor
    Open();
    Click(Tool(TileTreasure));
    // The button going down erases its cell; the moves that follow erase theirs.
    Press(Cell(14, 3), Qt::RightButton);
    EXPECT_EQ(designer->Design.Level.Grid[14][3], TileEmpty);
    for (int col = 3; col <= 9; ++col) {
        Move(Cell(14, col) + QPoint(1, 1));
    }
    Release(Cell(14, 9), Qt::RightButton);
    for (int col = 3; col <= 9; ++col) {
        EXPECT_EQ(designer->Design.Level.Grid[14][col], TileEmpty) << col;
    }
    EXPECT_EQ(designer->Design.Level.Grid[14][10], TileDiggableFloor);
    EXPECT_EQ(designer->Design.Level.Grid[14][2], TileDiggableFloor);

    // With the arrow nothing is painted or erased.
    const LevelGrid before = designer->Design.Level.Grid;
    Click(ArrowTool);
    Press(Cell(15, 3), Qt::RightButton);
    Move(Cell(15, 6));
    Release(Cell(15, 6), Qt::RightButton);
    Press(Cell(15, 8));
    Release(Cell(15, 8));
    EXPECT_EQ(designer->Design.Level.Grid, before);
    EXPECT_FALSE(designer->cursorPicture->isVisible());
}

TEST_F(DesignerFixture, AFastDragPaintsEveryCellOnItsWay) {
    Open();
    Click(Tool(TileDiggableFloor));
    // The pointer reports only every other cell, and jumps a row at the end.
    Press(Cell(8, 2));
    for (int col = 4; col <= 12; col += 2) {
        Move(Cell(8, col));
    }
    Release(Cell(10, 12));
    LevelGrid expected = EmptyGrid();
    for (int col = 2; col <= 12; ++col) {
        expected[8][col] = TileDiggableFloor;
    }
    expected[9][12] = TileDiggableFloor;
    expected[10][12] = TileDiggableFloor;
    EXPECT_EQ(designer->Design.Level.Grid, expected);
    EXPECT_EQ(designer->UndoSteps(), 1);
}

TEST_P(DesignerAtScale, PointerJustOutsideTheLeftOrTopEdgeStillPaintsTheEdgeCells) {
    Open();
    Click(Tool(TileSolidFloor));
    Press(Cell(5, 1));
    Move(QPoint(55, 68 + 22 * 5 + 5));   // 15 pixels left of the map: column 0, row 5
    EXPECT_FALSE(designer->cursorPicture->isVisible());
    Release(QPoint(49, 68 + 22 * 5 + 5));  // 21 pixels left: no cell
    Press(Cell(1, 9));
    Move(QPoint(70 + 20 * 9 + 5, 47));   // 21 pixels above: row 0, column 9
    Release(QPoint(70 + 20 * 9 + 5, 46));  // 22 pixels above: no cell
    LevelGrid expected = EmptyGrid();
    expected[5][1] = TileSolidFloor;
    expected[5][0] = TileSolidFloor;
    expected[1][9] = TileSolidFloor;
    expected[0][9] = TileSolidFloor;
    EXPECT_EQ(designer->Design.Level.Grid, expected);
    // The right and bottom edges belong to the map: the cursor shows there.
    Move(QPoint(629, 419));
    EXPECT_TRUE(designer->cursorPicture->isVisible());
    Move(QPoint(630, 420));
    EXPECT_TRUE(designer->cursorPicture->isVisible());
    Move(QPoint(631, 420));
    EXPECT_FALSE(designer->cursorPicture->isVisible());
}

// ---------------------------------------------------------------------------
// Copy and paste, new, clear, save

TEST_F(DesignerFixture, CopyThenNewThenCopyPastesAndSavingAppends) {
    g.DesignerReturnLevel = 1;
    Open();
    const LevelGrid copied = designer->Design.Level.Grid;
    Click(CopyButton);
    EXPECT_EQ(designer->statusLabel->text(), "Level copied");

    Click(NewButton);  // nothing changed: no question
    EXPECT_EQ(designer->levelNumberLabel->text(), "Level Number : 008");
    EXPECT_EQ(designer->Design.Level.Grid, EmptyGrid());
    EXPECT_TRUE(designer->Design.BlankLevel);
    EXPECT_FALSE(designer->Design.Modified);

    Click(CopyButton);
    EXPECT_EQ(designer->Design.Level.Grid, copied);
    EXPECT_TRUE(designer->Design.Modified);
    EXPECT_TRUE(designer->Design.BlankLevel);  // a second press pastes again
    Click(CopyButton);
    EXPECT_EQ(designer->Design.Level.Grid, copied);

    const std::vector<uint8_t> before = folder.ReadFile("Level Maps/Mine.lms");
    Click(SaveButton);
    EXPECT_EQ(designer->statusLabel->text(), "Changes have been saved");
    const std::vector<uint8_t> after = folder.ReadFile("Level Maps/Mine.lms");
    ASSERT_EQ(after.size(), before.size() + LevelRecordSize);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(Stored("Mine", 8).Grid, copied);
    EXPECT_EQ(Stored("Mine", 8).SolveCount, 0);
    EXPECT_FALSE(designer->Design.Modified);
    EXPECT_EQ(designer->Design.LevelsInSet, 8);
}

TEST_F(DesignerFixture, ClearAsksAndEmptiesTheLevelShownWithoutTouchingTheFile) {
    g.DesignerReturnLevel = 2;
    Open();
    const std::vector<uint8_t> before = folder.ReadFile("Level Maps/Mine.lms");
    Answered no;
    AnswerQuestion(no, false);
    Click(ClearButton);
    EXPECT_EQ(no.Text, "Do you really want to clear this level map?");
    EXPECT_EQ(designer->Design.Level.Grid, Stored("Mine", 2).Grid);

    Answered yes;
    AnswerQuestion(yes, true);
    Click(ClearButton);
    EXPECT_TRUE(yes.Seen);
    EXPECT_EQ(designer->Design.Level.Grid, EmptyGrid());
    EXPECT_TRUE(designer->Design.BlankLevel);
    EXPECT_TRUE(designer->Design.Modified);
    EXPECT_EQ(designer->levelNumberLabel->text(), "Level Number : 002");
    EXPECT_EQ(folder.ReadFile("Level Maps/Mine.lms"), before);
}

TEST_F(DesignerFixture, ClosingTheWindowFromOutsideAsksLikeDone) {
    g.DesignerReturnLevel = 2;
    Open();
    designer->close();  // nothing changed: it simply closes
    EXPECT_FALSE(designer->isVisible());

    Open();
    PaintCell(1, 1, TileRope);
    Answered question;
    AnswerQuestion(question, false);
    designer->close();
    EXPECT_EQ(question.Text, "Do you want to save the changes you have made to this level map?");
    EXPECT_FALSE(designer->isVisible());
    EXPECT_EQ(Stored("Mine", 2).Grid[1][1], TileEmpty);
}

TEST_F(DesignerFixture, NewOnAChangedLevelAsksToSaveFirst) {
    g.DesignerReturnLevel = 1;
    Open();
    PaintCell(2, 20, TileTreasure);
    Answered question;
    AnswerQuestion(question, true);
    Click(NewButton);
    EXPECT_EQ(question.Text, "Do you want to save the changes you have made to this level map?");
    EXPECT_EQ(Stored("Mine", 1).Grid[2][20], TileTreasure);
    EXPECT_EQ(designer->levelNumberLabel->text(), "Level Number : 008");

    // Answered No, the change is dropped.
    PaintCell(0, 0, TileHero);  // a second hero: it would not pass the check
    Answered no;
    AnswerQuestion(no, false);
    Click(NewButton);
    EXPECT_TRUE(no.Seen);
    EXPECT_EQ(designer->Design.Level.Grid, EmptyGrid());
    EXPECT_EQ(LevelCount(folder.Path(), "Mine"), 7);
}

TEST_F(DesignerFixture, LoadEditBringsTheLevelChosenInTheBrowser) {
    Open();
    PaintCell(0, 0, TileRope);
    // The changed new level is dropped (No), the browser opens on the set
    // with nothing selected, and level 6 is chosen from its page.
    Answered no;
    AnswerQuestion(no, false);
    bool browsed = false;
    WhenWindow<LevelBrowser>([&browsed](LevelBrowser* browser) {
        browsed = true;
        QTest::mouseClick(browser->windowHandle(), Qt::LeftButton, {}, test::SlotCentre(6));
        QTest::mouseClick(browser->windowHandle(), Qt::LeftButton, {}, QPoint(20 + 17, 430 + 17));
    });
    Click(LoadEditButton);
    EXPECT_TRUE(no.Seen);
    EXPECT_TRUE(browsed);
    EXPECT_EQ(designer->levelNumberLabel->text(), "Level Number : 006");
    EXPECT_EQ(designer->Design.Level.Grid, Stored("Mine", 6).Grid);
    EXPECT_FALSE(designer->Design.Modified);
    EXPECT_FALSE(designer->Design.BlankLevel);
    EXPECT_EQ(designer->UndoSteps(), 0);
    EXPECT_EQ(LevelCount(folder.Path(), "Mine"), 7);

    // Cancel in the browser keeps the level shown.
    WhenWindow<LevelBrowser>([](LevelBrowser* browser) {
        QTest::mouseClick(browser->windowHandle(), Qt::LeftButton, {}, QPoint(70 + 17, 430 + 17));
    });
    Click(LoadEditButton);
    EXPECT_EQ(designer->levelNumberLabel->text(), "Level Number : 006");

    // A built-in set can be loaded and viewed.
    g.Game.MapSetName = "Pellin";
    Open();
    WhenWindow<LevelBrowser>([](LevelBrowser* browser) {
        QTest::mouseClick(browser->windowHandle(), Qt::LeftButton, {}, test::SlotCentre(3));
        QTest::mouseClick(browser->windowHandle(), Qt::LeftButton, {}, QPoint(20 + 17, 430 + 17));
    });
    Click(LoadEditButton);
    EXPECT_EQ(designer->levelNumberLabel->text(), "Level Number : 003");
    EXPECT_EQ(designer->Design.Level.Grid, Stored("Pellin", 3).Grid);
}

// ---------------------------------------------------------------------------
// The report of a level that fails the check

TEST_F(DesignerFixture, ReportListsTheFindingsAndOnlyErrorsStopTheSave) {
    struct Case {
        const char* Name;
        const char* Level;
        bool Saved;
        QStringList Lines;  // empty: no report shown
    };
    const Case cases[] = {
        {"valid, with treasure", "\nH\nH\nHP$$$GG\n====\n", true, {}},
        {"no guards, no chest", "H\nH\nHP\n====\n", true,
         {"Warning: You haven't placed any guards.", "Warning: There should be at least one treasure chest."}},
        {"two heroes, seven guards, no ladder on top, no chest", "\n\nH\nHPP\nGGGGGGG\n", false,
         {"ERROR: There must be ONE and ONLY ONE Vaskel.", "   2 found, at (column,row): (2,4) (3,4)",
          "ERROR: There must be no more than FIVE guards.",
          "   7 found, at (column,row): (1,5) (2,5) (3,5) (4,5) (5,5) (6,5) (7,5)",
          "ERROR: There must be at least ONE ladder leading to the top row.",
          "Warning: There should be at least one treasure chest.", " ",
          "ERRORS PREVENT THE LEVEL MAP FROM BEING SAVED!"}},
        {"an empty map", "", false,
         {"ERROR: There must be ONE and ONLY ONE Vaskel.",
          "ERROR: There must be at least ONE ladder leading to the top row.",
          "Warning: You haven't placed any guards.", "Warning: There should be at least one treasure chest.",
          " ", "ERRORS PREVENT THE LEVEL MAP FROM BEING SAVED!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g.DesignerReturnLevel = 4;
        Open();
        designer->Design.Level.Grid = Grid(c.Level);
        designer->Design.Modified = true;
        const std::vector<uint8_t> before = folder.ReadFile("Level Maps/Mine.lms");
        QStringList lines;
        bool reported = false;
        if (!c.Lines.isEmpty()) {
            ReadReport(lines, reported);
        }
        Click(SaveButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(reported, !c.Lines.isEmpty());
        if (reported) {
            EXPECT_EQ(lines, c.Lines);
        }
        if (c.Saved) {
            EXPECT_EQ(designer->statusLabel->text(), "Changes have been saved");
            EXPECT_EQ(Stored("Mine", 4).Grid, Grid(c.Level));
            EXPECT_FALSE(designer->Design.Modified);
        } else {
            EXPECT_EQ(folder.ReadFile("Level Maps/Mine.lms"), before);
            EXPECT_TRUE(designer->Design.Modified);
            EXPECT_EQ(designer->Design.Level.Grid, Grid(c.Level));
            EXPECT_EQ(Played(), SoundIllegalAction);
        }
    }
}

// A cell of a kind the game does not know (a damaged file holds one) shows
// as a question mark and keeps the level from being saved until it is
// painted over.
TEST_F(DesignerFixture, AnUnknownCellShowsAndIsRefusedUntilPaintedOver) {
    g.DesignerReturnLevel = 1;
    Open();
    designer->Design.Level.Grid[6][9] = 14;
    designer->Design.Modified = true;
    designer->DrawLevelMap();
    const QImage shown = designer->levelMap->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.copy(9 * 20, 6 * 22, 20, 22), DesignerWindow::UnknownTilePicture());
    const QImage empty = designer->Palette[1 + TileEmpty]->Picture.convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(DesignerWindow::UnknownTilePicture(), empty);

    const std::vector<uint8_t> before = folder.ReadFile("Level Maps/Mine.lms");
    QStringList lines;
    bool reported = false;
    ReadReport(lines, reported);
    Click(SaveButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(reported);
    EXPECT_EQ(lines, (QStringList{"ERROR: Cells of an unknown kind (shown as ?) must be painted over.",
                                  "   1 found, at (column,row): (10,7)", " ",
                                  "ERRORS PREVENT THE LEVEL MAP FROM BEING SAVED!"}));
    EXPECT_EQ(folder.ReadFile("Level Maps/Mine.lms"), before);

    PaintCell(6, 9, TileRope);
    Click(SaveButton);
    EXPECT_EQ(designer->statusLabel->text(), "Changes have been saved");
    EXPECT_EQ(Stored("Mine", 1).Grid[6][9], TileRope);
}

TEST(SaveChangesWindow, ShowsItsReportOnTheAmberField) {
    LevelReport report;
    report.Counts.HeroTiles = 1;
    report.Counts.GuardTiles = 6;
    report.Counts.TopLadderTiles = 3;
    report.Counts.TreasureTiles = 2;
    report.show();
    EXPECT_EQ(report.size(), QSize(400, 196));
    EXPECT_EQ(report.windowTitle(), "Designer - Save Changes");
    EXPECT_EQ(report.reportText->geometry(), QRect(7, 36, 385, 100));
    EXPECT_EQ(report.reportText->toPlainText(),
              "ERROR: There must be no more than FIVE guards.\n \nERRORS PREVENT THE LEVEL MAP FROM BEING SAVED!");
    EXPECT_EQ(report.reportText->palette().color(QPalette::Base), QColor(247, 179, 38));
    QTest::mouseClick(report.windowHandle(), Qt::LeftButton, {}, QPoint(373, 161));
    EXPECT_FALSE(report.isVisible());
}

// A save that cannot be written is told to the player, and the level stays
// changed, so that it can still be saved elsewhere or discarded knowingly.
TEST_F(DesignerFixture, FailedSaveShowsTheMessageAndKeepsTheLevelModified) {
    g.DesignerReturnLevel = 1;
    Open();
    PaintCell(3, 3, TileTreasure);
    std::filesystem::remove(MapSetPath(folder.Path(), "Mine"));
    Answered message;
    ExpectMessage(message);
    Click(SaveButton);
    // The game's words, then the system's reason.
    EXPECT_EQ(message.Text, "Cannot find file: Mine.lms: No such file or directory");
    EXPECT_TRUE(designer->Design.Modified);
    EXPECT_EQ(Played(), SoundIllegalAction);
    EXPECT_FALSE(std::filesystem::exists(MapSetPath(folder.Path(), "Mine")));

    // Done answered Yes cannot save either: the designer stays open.
    Answered question;
    AnswerQuestion(question, true);
    Answered again;
    ExpectMessage(again);
    Click(DoneButton);
    EXPECT_TRUE(question.Seen);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_TRUE(designer->Design.Modified);
}

// A full disk is not taken for a missing set: the message keeps the game's
// words and says what the system said. The game turns a file size limit into
// a write error (IgnoreFileSizeSignal), which is what a full disk gives too.
TEST_F(DesignerFixture, SaveOnAFullDiskSaysWhyAndKeepsTheLevelModified) {
    g.DesignerReturnLevel = 1;
    Open();
    PaintCell(3, 3, TileTreasure);
    const std::vector<uint8_t> before = folder.ReadFile("Level Maps/Mine.lms");
    IgnoreFileSizeSignal();
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit full = was;
    full.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    Answered message;
    ExpectMessage(message);
    Click(SaveButton);
    setrlimit(RLIMIT_FSIZE, &was);
    EXPECT_EQ(message.Text, "Cannot find file: Mine.lms: File too large");
    EXPECT_TRUE(designer->Design.Modified);
    EXPECT_EQ(folder.ReadFile("Level Maps/Mine.lms"), before);
}

// ---------------------------------------------------------------------------
// Read-only sets

TEST_F(DesignerFixture, BuiltInSetRefusesChangesButCanBeViewedAndCopied) {
    g.Game.MapSetName = "Pellin";
    Open();
    const std::vector<uint8_t> before = folder.ReadFile("Level Maps/Pellin.lms");
    Click(Tool(TileLadder));
    EXPECT_EQ(Played(), SoundIllegalAction);
    EXPECT_EQ(designer->Design.Tool, ToolArrow);

    GameSoundEffects().Play(SoundStartGame);
    Click(NewButton);
    EXPECT_EQ(Played(), SoundIllegalAction);
    EXPECT_EQ(designer->levelNumberLabel->text(), "Level Number : 001");

    GameSoundEffects().Play(SoundStartGame);
    Answered yes;
    AnswerQuestion(yes, true);
    Click(ClearButton);
    EXPECT_TRUE(yes.Seen);
    EXPECT_EQ(Played(), SoundIllegalAction);
    EXPECT_EQ(designer->Design.Level.Grid, Stored("Pellin", 1).Grid);

    // Save without changes: the click, then the refusal.
    GameSoundEffects().Play(SoundStartGame);
    Click(SaveButton);
    EXPECT_EQ(Played(), SoundIllegalAction);

    // Copy works on any set.
    Click(CopyButton);
    EXPECT_EQ(designer->statusLabel->text(), "Level copied");
    EXPECT_EQ(DesignerClipboard().Cells, MapPiece::Take(Stored("Pellin", 1).Grid, {0, 0, LevelRows, LevelCols}).Cells);
    EXPECT_EQ(folder.ReadFile("Level Maps/Pellin.lms"), before);
}

// The map set window lists Mine, Pellin and Vaskel in this order; this
// chooses one of them by a click in the list and Select.
void ChooseMapSet(int row) {
    WhenWindow<MapSetChooser>([row](MapSetChooser* select) {
        QTest::mouseClick(select->mapSetNamesList->viewport(), Qt::LeftButton, {},
                          QPoint(20, 8 + 16 * row));
        QTest::mouseClick(select->windowHandle(), Qt::LeftButton, {}, QPoint(10 + 17, 190 + 17));
    });
}

TEST_F(DesignerFixture, AChangedLevelIsSavedBeforeAnotherSetIsChosenWhenThePlayerSaysYes) {
    g.DesignerReturnLevel = 3;
    Open();
    PaintCell(4, 4, TileRope);
    Answered question;
    AnswerQuestion(question, true);
    ChooseMapSet(1);
    Click(SelectMapSetButton);
    EXPECT_TRUE(question.Seen);
    EXPECT_EQ(Stored("Mine", 3).Grid[4][4], TileRope);
    EXPECT_EQ(designer->levelMapSetLabel->text(), "Level Map Set : Pellin");
}

TEST_F(DesignerFixture, SwitchingToABuiltInSetKeepsTheToolButRefusesEverySave) {
    Open();
    EXPECT_FALSE(designer->readOnlyBadge->isVisible());
    Click(Tool(TileLadder));
    PaintCell(0, 0, TileLadder);
    // Another set: the changed level is offered for saving first; answered
    // No, the change is dropped.
    Answered question;
    AnswerQuestion(question, false);
    ChooseMapSet(1);
    Click(SelectMapSetButton);
    EXPECT_EQ(question.Text, "Do you want to save the changes you have made to this level map?");
    EXPECT_EQ(designer->levelMapSetLabel->text(), "Level Map Set : Pellin");
    EXPECT_EQ(designer->levelNumberLabel->text(), "Level Number : 001");
    EXPECT_TRUE(designer->readOnlyBadge->isVisible()) << "the note says why saves are refused";
    EXPECT_EQ(designer->Design.Level.Grid, Stored("Pellin", 1).Grid);
    EXPECT_FALSE(designer->Design.Modified);
    EXPECT_EQ(designer->Design.Tool, TileLadder);
    EXPECT_EQ(LevelCount(folder.Path(), "Mine"), 7);

    // The tool still paints on the read-only set...
    const std::vector<uint8_t> before = folder.ReadFile("Level Maps/Pellin.lms");
    Press(Cell(0, 10));
    Release(Cell(0, 10));
    EXPECT_EQ(designer->Design.Level.Grid[0][10], TileLadder);
    EXPECT_TRUE(designer->Design.Modified);

    // ...but nothing saves it.
    GameSoundEffects().Play(SoundStartGame);
    Click(SaveButton);
    EXPECT_EQ(Played(), SoundIllegalAction);
    GameSoundEffects().Play(SoundStartGame);
    QSignalSpy testGame(designer.data(), &DesignerWindow::testGameRequested);
    Click(PlayButton);
    EXPECT_EQ(Played(), SoundIllegalAction);
    EXPECT_EQ(testGame.count(), 0);
    struct Case {
        QPoint Button;
        bool StaysOpen;
    };
    for (const Case& c : {Case{NewButton, true}, Case{LoadEditButton, true}, Case{DoneButton, true}}) {
        GameSoundEffects().Play(SoundStartGame);
        Answered yes;
        AnswerQuestion(yes, true);
        Click(c.Button);
        EXPECT_TRUE(yes.Seen);
        EXPECT_TRUE(designer->isVisible());
        EXPECT_TRUE(designer->Design.Modified);
        EXPECT_EQ(designer->levelNumberLabel->text(), "Level Number : 001");
    }
    EXPECT_EQ(folder.ReadFile("Level Maps/Pellin.lms"), before);

    // No to the question of Done drops the change and leaves.
    Answered no;
    AnswerQuestion(no, false);
    Click(DoneButton);
    EXPECT_FALSE(designer->isVisible());
    EXPECT_EQ(folder.ReadFile("Level Maps/Pellin.lms"), before);
}

// ---------------------------------------------------------------------------
// Test play

TEST_F(DesignerFixture, PlaySavesStartsTheTestGameAndComesBackToTheLevelOnce) {
    g.DesignerReturnLevel = 3;
    Open();
    PaintCell(12, 20, TileTreasure);
    QSignalSpy testGame(designer.data(), &DesignerWindow::testGameRequested);
    Click(PlayButton);
    EXPECT_FALSE(designer->isVisible());
    EXPECT_EQ(designer->result(), QDialog::Accepted);
    EXPECT_EQ(Stored("Mine", 3).Grid[12][20], TileTreasure);
    EXPECT_EQ(Stored("Mine", 3).SolveCount, 0);
    EXPECT_EQ(g.Game.MapSetName, "Mine");
    EXPECT_EQ(g.Game.LevelNumber, 3);
    EXPECT_EQ(g.Game.LevelsInSet, 7);
    EXPECT_EQ(g.DesignerReturnLevel, 3);
    // The designer only asks; the game screen starts the test game (the
    // Extras menu passes the request on, see extras_test).
    EXPECT_EQ(testGame.count(), 1);
    EXPECT_EQ(Played(), SoundButtonClick);

    screen->onPlayLevelTimer();
    EXPECT_EQ(g.Game.Status, GameStatus::Loading);
    EXPECT_EQ(g.Game.LevelNumber, 3);
    EXPECT_FALSE(g.Game.HighScoreEligible);
    EXPECT_EQ(g.CurrentLevel.Grid, Stored("Mine", 3).Grid);

    g.Game.Status = GameStatus::None;
    Open();
    EXPECT_EQ(designer->levelNumberLabel->text(), "Level Number : 003");
    EXPECT_EQ(designer->Design.Level.Grid, Stored("Mine", 3).Grid);
    Open();
    EXPECT_EQ(designer->levelNumberLabel->text(), "Level Number : 008");
    EXPECT_TRUE(designer->Design.BlankLevel);
}

TEST_F(DesignerFixture, PlayRefusesANewLevelThatWasNeverSaved) {
    Open();
    QSignalSpy testGame(designer.data(), &DesignerWindow::testGameRequested);
    Click(PlayButton);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_EQ(Played(), SoundIllegalAction);
    EXPECT_EQ(testGame.count(), 0);
    EXPECT_EQ(g.DesignerReturnLevel, 0);
}

// ---------------------------------------------------------------------------
// Help

TEST_F(DesignerFixture, HelpOpensTheDesignerPagesOnTheirFirstTab) {
    Open();
    QStringList captions;
    QStringList firstWords;
    int current = -1;
    WhenWindow<HelpWindow>([&](HelpWindow* help) {
        for (int i = 0; i < help->helpTabs->count(); ++i) {
            captions << help->helpTabs->tabText(i);
            firstWords << help->Views[static_cast<size_t>(i)]->toPlainText().section(QLatin1Char('\n'), 0, 0);
        }
        current = help->helpTabs->currentIndex();
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, QPoint(432 + 17, 8 + 17));
    });
    Click(HelpButton);
    EXPECT_EQ(captions, (QStringList{"Introduction", "Designer", "Buttons", "Map Elements", "Hints"}));
    EXPECT_EQ(current, 0);
    // Every page is the designer's own document, not the notice of a missing one.
    EXPECT_EQ(firstWords, (QStringList{"The Level Designer", "Drawing a level", "The buttons", "The tiles",
                                       "Hints for good levels"}));
    EXPECT_EQ(Played(), SoundButtonClick);
    EXPECT_TRUE(designer->isVisible());
}

// ---------------------------------------------------------------------------
// Undo and redo

TEST_F(DesignerFixture, UndoAndRedoTakeStrokesBackAndForth) {
    Open();
    PaintCell(1, 1, TileLadder);
    const LevelGrid afterOne = designer->Design.Level.Grid;
    // A drag over three cells is one step.
    Click(Tool(TileRope));
    Press(Cell(2, 1));
    Move(Cell(2, 2));
    Move(Cell(2, 3));
    Release(Cell(2, 3));
    const LevelGrid afterTwo = designer->Design.Level.Grid;
    PaintCell(3, 1, TileTreasure);
    EXPECT_EQ(designer->UndoSteps(), 3);

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(designer->Design.Level.Grid, afterTwo);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(designer->Design.Level.Grid, afterOne);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(designer->Design.Level.Grid, afterTwo);
    EXPECT_TRUE(designer->Design.Modified);

    // A new change drops what could be done again.
    PaintCell(4, 4, TileGuard);
    EXPECT_EQ(designer->RedoSteps(), 0);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(designer->Design.Level.Grid[4][4], TileGuard);

    // Undoing the first stroke brings the blank new level back: Copy pastes again.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(designer->Design.Level.Grid, EmptyGrid());
    EXPECT_TRUE(designer->Design.BlankLevel);
    Key(Qt::Key_Z, Qt::ControlModifier);  // nothing left to take back
    EXPECT_EQ(designer->Design.Level.Grid, EmptyGrid());
}

TEST_F(DesignerFixture, UndoKeepsAtLeastAHundredStepsAndForgetsThemOnAnotherLevel) {
    Open();
    Click(Tool(TileDiggableFloor));
    for (int i = 0; i < 150; ++i) {
        const int row = i / LevelCols;
        const int col = i % LevelCols;
        Press(Cell(row, col));
        Release(Cell(row, col));
    }
    EXPECT_GE(designer->UndoSteps(), 100);
    for (int i = 0; i < 100; ++i) {
        Key(Qt::Key_Z, Qt::ControlModifier);
    }
    // The last 100 cells are empty again, the first 50 stay painted.
    EXPECT_EQ(designer->Design.Level.Grid[49 / LevelCols][49 % LevelCols], TileDiggableFloor);
    EXPECT_EQ(designer->Design.Level.Grid[50 / LevelCols][50 % LevelCols], TileEmpty);

    // Clear is a step too; New starts another level and forgets them all.
    Answered yes;
    AnswerQuestion(yes, true);
    Click(ClearButton);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(designer->Design.Level.Grid[49 / LevelCols][49 % LevelCols], TileDiggableFloor);
    Answered no;
    AnswerQuestion(no, false);
    Click(NewButton);
    EXPECT_TRUE(no.Seen);
    EXPECT_EQ(designer->UndoSteps(), 0);
    EXPECT_EQ(designer->RedoSteps(), 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(designer->Design.Level.Grid, EmptyGrid());
}

// ---------------------------------------------------------------------------
// The drawing tools, the selection and the shortcuts

// A level drawn from blank with every tool: a ladder line to the top, a
// floor rectangle, a filled strip of diggable floor, a room filled with
// chests, then a hero and a guard with the pencil.
const char* const DrawnWithTools =
    "...H\n...H\n...H\n...H\n...H\n...H\n...H\n...H\n...H\n"
    ".....P..............G\n"
    "============================\n"
    "=$$$$$$$$$$$$$$$$$$$$$$$$$$=\n"
    "=$$$$$$$$$$$$$$$$$$$$$$$$$$=\n"
    "=$$$$$$$$$$$$$$$$$$$$$$$$$$=\n"
    "=##########################=\n"
    "============================\n";

TEST_P(DesignerAtScale, EveryToolDrawsByPointerAndTheSavedLevelReadsBack) {
    Open();
    const std::vector<uint8_t> before = folder.ReadFile("Level Maps/Mine.lms");
    // The ladder with the line tool: the drag wanders, the release decides.
    Click(Tool(TileLadder));
    Click(LineTool);
    Press(Cell(0, 3));
    Move(Cell(5, 9));
    Release(Cell(8, 3));
    // The floor with the rectangle, chosen by their keys; dragged from the
    // bottom right corner to the top left.
    Key(Qt::Key_2, Qt::NoModifier);
    Key(Qt::Key_R, Qt::NoModifier);
    Press(Cell(15, 27));
    Move(Cell(12, 12));
    Release(Cell(10, 0));
    // A strip of diggable floor with the filled rectangle.
    Click(Tool(TileDiggableFloor));
    Click(FilledRectangleTool);
    Press(Cell(14, 1));
    Release(Cell(14, 26));
    // The room above the strip filled with chests from one click.
    Key(Qt::Key_7, Qt::NoModifier);
    Click(FillTool);
    Press(Cell(12, 10));
    Release(Cell(12, 10));
    // The hero and a guard with the pencil.
    Key(Qt::Key_P, Qt::NoModifier);
    PaintCell(9, 5, TileHero);
    Key(Qt::Key_8, Qt::NoModifier);
    Press(Cell(9, 20));
    Release(Cell(9, 20));
    EXPECT_EQ(designer->Design.Level.Grid, Grid(DrawnWithTools));
    EXPECT_EQ(designer->UndoSteps(), 6) << "each drawing is one step";

    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(designer->statusLabel->text(), "Changes have been saved");
    const std::vector<uint8_t> after = folder.ReadFile("Level Maps/Mine.lms");
    ASSERT_EQ(after.size(), before.size() + LevelRecordSize);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "the other levels are untouched";
    // The new record: the solve count 0, the reserved bytes, then the map row by row.
    const uint8_t* record = after.data() + after.size() - LevelRecordSize;
    EXPECT_EQ(std::vector<uint8_t>(record, record + 4), std::vector<uint8_t>(4, 0));
    const LevelGrid drawn = Grid(DrawnWithTools);
    const uint8_t* cells = record + LevelRecordSize - LevelCells;
    for (int r = 0; r < LevelRows; ++r) {
        EXPECT_EQ(std::vector<uint8_t>(cells + r * LevelCols, cells + (r + 1) * LevelCols),
                  std::vector<uint8_t>(drawn[r].begin(), drawn[r].end()))
            << "row " << r;
    }

    // Taken back tool by tool: the fill goes as a whole.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(designer->Design.Level.Grid[12][10], TileEmpty);
    EXPECT_EQ(designer->Design.Level.Grid[14][10], TileDiggableFloor);
}

TEST_F(DesignerFixture, APieceCopiedFromOneSetIsPastedIntoAnotherAfterTheDesignerClosed) {
    DesignerClipboard() = {};
    folder.WriteMapSet("Other", {test::SmallLevel});
    // Copy the left part of a level of a built-in set: copying needs no right to write.
    g.Game.MapSetName = "Pellin";
    Open();
    Key(Qt::Key_S, Qt::NoModifier);
    EXPECT_TRUE(designer->ToolButtons[5]->Lit());
    Press(Cell(0, 0));
    Move(Cell(9, 9));
    Release(Cell(15, 15));
    EXPECT_EQ(designer->Design.Selection(), (CellArea{0, 0, 16, 16}));
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(designer->statusLabel->text(), "Selection copied");
    Click(DoneButton);
    EXPECT_FALSE(designer->isVisible());

    g.Game.MapSetName = "Other";
    Open();
    ASSERT_TRUE(designer->Design.BlankLevel);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(designer->Design.Pasting());
    // The piece follows the pointer and shows where it lands; the level
    // itself is unchanged until the click.
    Move(Cell(3, 4));
    EXPECT_EQ(designer->Design.PasteArea(), (CellArea{3, 4, 16, 16}));
    EXPECT_EQ(designer->Design.Level.Grid, EmptyGrid());
    const QImage shown = designer->levelMap->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.copy(9 * 20, 4 * 22, 20, 22),
              designer->Palette[1 + TileLadder]->Picture.convertToFormat(QImage::Format_RGB32))
        << "the ladder of column 5 shows in column 9 (a cell inside the piece's outline)";
    // Esc drops it; a second paste is placed where the pointer is.
    Key(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(designer->Design.Pasting());
    EXPECT_EQ(designer->Design.ShownGrid(), EmptyGrid());
    Key(Qt::Key_V, Qt::ControlModifier);
    Move(Cell(0, 0));
    Click(Cell(0, 0));
    EXPECT_FALSE(designer->Design.Pasting());
    LevelGrid expected = Grid(WinnableLevel);
    for (LevelRow& row : expected) {
        std::fill(row.begin() + 16, row.end(), TileEmpty);
    }
    EXPECT_EQ(designer->Design.Level.Grid, expected);
    EXPECT_EQ(designer->UndoSteps(), 1) << "the paste is one step";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(designer->Design.Level.Grid, EmptyGrid());
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(designer->Design.Level.Grid, expected);

    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Stored("Other", 2).Grid, expected);
}

TEST_F(DesignerFixture, CutEmptiesTheSelectionAndABuiltInSetRefusesIt) {
    struct Case {
        const char* Set;
        bool Writable;
    };
    const Case cases[] = {{"Mine", true}, {"Pellin", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set);
        DesignerClipboard() = {};
        g.Game.MapSetName = c.Set;
        g.DesignerReturnLevel = 1;
        Open();
        const LevelGrid before = designer->Design.Level.Grid;
        Click(SelectTool);
        Press(Cell(14, 0));
        Release(Cell(15, 27));
        GameSoundEffects().Play(SoundStartGame);
        Key(Qt::Key_X, Qt::ControlModifier);
        LevelGrid cut = before;
        cut[14].fill(TileEmpty);
        cut[15].fill(TileEmpty);
        EXPECT_EQ(designer->Design.Level.Grid, c.Writable ? cut : before);
        EXPECT_EQ(designer->Design.Modified, c.Writable);
        if (!c.Writable) {
            EXPECT_EQ(Played(), SoundIllegalAction);
            EXPECT_TRUE(designer->readOnlyBadge->isVisible());
            Key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_FALSE(designer->Design.Pasting()) << "nothing is pasted into a built-in set";
        } else {
            EXPECT_EQ(DesignerClipboard().From, (CellArea{14, 0, 2, 28}));
            Key(Qt::Key_Escape, Qt::NoModifier);
            EXPECT_FALSE(designer->Design.HasSelection());
            EXPECT_TRUE(designer->isVisible()) << "Esc never closes the designer";
        }
        Answered no;
        AnswerQuestion(no, false);
        Click(DoneButton);
    }
}

TEST_F(DesignerFixture, TooltipsNameTheKeysAndTheToolInHandIsLit) {
    Open();
    struct Tip {
        QWidget* Control;
        const char* Text;
    };
    const Tip tips[] = {
        {designer->Palette[0], "Arrow cursor (A)"},
        {designer->Palette[1 + TileEmpty], "Empty tile (0)"},
        {designer->Palette[1 + TileLadder], "Ladder (3)"},
        {designer->Palette[1 + TileHero], "Vaskel (9)"},
        {designer->ToolButtons[0], "Pencil (P)"},
        {designer->ToolButtons[1], "Line (L)"},
        {designer->ToolButtons[2], "Rectangle (R)"},
        {designer->ToolButtons[3], "Filled rectangle (B)"},
        {designer->ToolButtons[4], "Flood fill (F)"},
        {designer->ToolButtons[6], "Grid (G)"},
        {designer->saveButton, "Save (Ctrl+S)"},
    };
    for (const Tip& tip : tips) {
        EXPECT_EQ(tip.Control->toolTip(), tip.Text);
    }
    EXPECT_TRUE(designer->ToolButtons[5]->toolTip().startsWith("Select (S)"));
    EXPECT_TRUE(designer->ToolButtons[5]->toolTip().contains("Ctrl+C copy"));
    // Each tool button sits where the player clicks it, and lights alone.
    const QPoint places[] = {PencilTool, LineTool, RectangleTool, FilledRectangleTool, FillTool, SelectTool};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(designer->childAt(places[i]), designer->ToolButtons[i]);
        Click(places[i]);
        EXPECT_EQ(designer->Design.Drawing, static_cast<DrawingTool>(i));
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(designer->ToolButtons[j]->Lit(), i == j) << i << " " << j;
        }
    }
    // The palette picture of the tile in hand is framed, by click or by key.
    const QRect arrow = designer->Palette[0]->geometry().adjusted(-2, -2, 2, 2);
    EXPECT_EQ(designer->tileHighlight->geometry(), arrow);
    Click(Tool(TileRope));
    EXPECT_EQ(designer->tileHighlight->geometry(), designer->Palette[1 + TileRope]->geometry().adjusted(-2, -2, 2, 2));
    Key(Qt::Key_6, Qt::NoModifier);
    EXPECT_EQ(designer->Design.Tool, TileHiddenLadder);
    EXPECT_EQ(designer->tileHighlight->geometry(),
              designer->Palette[1 + TileHiddenLadder]->geometry().adjusted(-2, -2, 2, 2));
    const QImage lit = designer->grab(designer->tileHighlight->geometry()).toImage();
    EXPECT_EQ(lit.pixelColor(0, 5), QColor(255, 240, 170)) << "the frame shows";
}

TEST_F(DesignerFixture, TheGridIsSwitchedByItsButtonAndItsKey) {
    Open();
    const auto shown = [this]() { return designer->levelMap->grab().toImage(); };
    const QImage plain = shown();
    Click(GridSwitch);
    EXPECT_TRUE(designer->GridShown);
    EXPECT_TRUE(designer->ToolButtons[6]->Lit());
    const QImage lined = shown();
    // The lines lie on the cell borders: the first column of the second
    // cell and the first row of the second row change, inside a cell nothing.
    EXPECT_NE(lined.pixel(20, 5), plain.pixel(20, 5));
    EXPECT_NE(lined.pixel(5, 22), plain.pixel(5, 22));
    EXPECT_EQ(lined.pixel(15, 5), plain.pixel(15, 5));
    Key(Qt::Key_G, Qt::NoModifier);
    EXPECT_FALSE(designer->GridShown);
    EXPECT_EQ(shown(), plain);
    EXPECT_FALSE(designer->Design.Modified) << "the grid is not part of the level";
}

// ---------------------------------------------------------------------------
// Smaller faults

TEST_F(DesignerFixture, SavingTellsOnTheStatusLineAndTheNextClickPaints) {
    g.DesignerReturnLevel = 1;
    Open();
    PaintCell(6, 9, TileRope);
    Answered notice;
    ExpectNotice(notice);
    Click(SaveButton);
    EXPECT_FALSE(notice.Seen) << "no window waits for a click";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(designer->statusLabel->text(), "Changes have been saved");
    // The very next click paints, and the news goes with the change.
    Press(Cell(6, 10));
    Release(Cell(6, 10));
    EXPECT_EQ(designer->Design.Level.Grid[6][10], TileRope);
    EXPECT_EQ(designer->statusLabel->text(), "");
}

TEST_F(DesignerFixture, SetNamesOutsideAsciiShowAsTyped) {
    folder.WriteMapSet("H\xC3\xB6hle", {test::SmallLevel});
    g.Game.MapSetName = "H\xC3\xB6hle";
    Open();
    EXPECT_EQ(designer->levelMapSetLabel->text(), QString::fromUtf8("Level Map Set : H\xC3\xB6hle"));
    struct Case {
        const char* Stored;
        const char* Shown;
    };
    const Case cases[] = {
        {"H\xC3\xB6hle", "H\xC3\xB6hle"},       // a file name in UTF-8
        {"H\xF6hle", "H\xC3\xB6hle"},           // an older name in the Western code page
        {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"Mine", "Mine"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapSetNameText(c.Stored), QString::fromUtf8(c.Shown)) << c.Shown;
    }
}

TEST_F(DesignerFixture, TheCopyButtonSaysPasteWhileItPastes) {
    g.DesignerReturnLevel = 1;
    Open();
    const QRect caption(5, 274, 55, 12);
    const QImage copyShown = designer->grab(caption).toImage();
    EXPECT_EQ(designer->copyCaption->text(), "Copy");
    Click(CopyButton);
    Click(NewButton);
    EXPECT_EQ(designer->copyCaption->text(), "Paste");
    EXPECT_NE(designer->grab(caption).toImage(), copyShown) << "the caption under the button changed";
    EXPECT_TRUE(designer->copyButton->toolTip().startsWith("Paste"));
    Click(CopyButton);
    EXPECT_EQ(designer->copyCaption->text(), "Paste") << "a pasted blank level pastes again";
    PaintCell(0, 0, TileLadder);
    EXPECT_EQ(designer->copyCaption->text(), "Copy");
    EXPECT_EQ(designer->grab(caption).toImage(), copyShown);
}

// The tile in hand floats over the cell under the pointer: after a click on
// a cell, an undo from the keyboard must show that cell as the map holds it.
TEST_F(DesignerFixture, UndoFromTheKeyboardRedrawsTheMapWithoutAPointerMove) {
    Open();
    PaintCell(4, 4, TileLadder);
    QCoreApplication::processEvents();
    const auto shownCell = [this]() {
        // What the window shows on the screen, not a fresh drawing of it.
        const QImage screen = designer->screen()->grabWindow(designer->winId()).toImage();
        return screen.copy(70 + 4 * 20, 68 + 4 * 22, 20, 22).convertToFormat(QImage::Format_RGB32);
    };
    const QImage ladder = designer->Palette[1 + TileLadder]->Picture.convertToFormat(QImage::Format_RGB32);
    const QImage empty = designer->Palette[1 + TileEmpty]->Picture.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shownCell(), ladder);
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownCell(), empty);
    Key(Qt::Key_Y, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownCell(), ladder);
    // The tile in hand comes back with the next move of the pointer.
    Move(Cell(4, 4) + QPoint(1, 0));
    EXPECT_TRUE(designer->cursorPicture->isVisible());
}

// ---------------------------------------------------------------------------
// The winnability hint

bool WaitFor(const std::function<bool()>& done, int milliseconds = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

TEST(WinHint, TellsAWinnableLevelFromAWalledInOne) {
    struct Case {
        const char* Level;
        WinHintSearch::Outcome Outcome;
    };
    // The winnable level has a guard: it is won with him in play too.
    const Case cases[] = {{WinnableLevel, WinHintSearch::HintWonWithGuards},
                          {WalledInLevel, WinHintSearch::HintNotWon}};
    for (const Case& c : cases) {
        WinHintSearch search(std::chrono::milliseconds(15000));
        EXPECT_EQ(search.Poll(), WinHintSearch::HintIdle);
        LevelRecord level;
        level.Grid = Grid(c.Level);
        search.Start(level);
        ASSERT_TRUE(WaitFor([&search]() { return search.Poll() != WinHintSearch::HintSearching; }));
        EXPECT_EQ(search.Poll(), c.Outcome);
        search.Drop();
        EXPECT_EQ(search.Poll(), WinHintSearch::HintIdle);
    }
}

// A search whose time is over says it does not know: a winnable level is
// never called one with no way to win.
TEST(WinHint, GivesUpWhenItsTimeIsOver) {
    WinHintSearch search(std::chrono::milliseconds(0));
    LevelRecord level;
    level.Grid = Grid(WinnableLevel);
    search.Start(level);
    ASSERT_TRUE(WaitFor([&search]() { return search.Poll() != WinHintSearch::HintSearching; }, 5000));
    EXPECT_EQ(search.Poll(), WinHintSearch::HintGaveUp);
    const QString text = DesignerWindow::WinHintText(WinHintSearch::HintGaveUp, std::chrono::milliseconds(4000));
    EXPECT_EQ(text, QStringLiteral("No answer within 4 s: winnable or not is unknown"));
    EXPECT_NE(text, DesignerWindow::WinHintText(WinHintSearch::HintNotWon));
}

TEST_F(DesignerFixture, HintAfterSavingLeavesTheStoredSolveCountAlone) {
    g.DesignerReturnLevel = 1;
    Open();
    PaintCell(13, 10, TileTreasure);
    Click(SaveButton);
    ASSERT_EQ(designer->statusLabel->text(), "Changes have been saved");
    ASSERT_TRUE(WaitFor([this]() { return designer->HintOutcome() != WinHintSearch::HintSearching; }));
    EXPECT_EQ(designer->HintOutcome(), WinHintSearch::HintWonWithGuards);
    EXPECT_EQ(designer->winHintLabel->text(), DesignerWindow::WinHintText(WinHintSearch::HintWonWithGuards));
    EXPECT_EQ(Stored("Mine", 1).SolveCount, 0);
    EXPECT_EQ(designer->solveCountLabel->text(), "NOT TESTED");

    // Any change drops the hint.
    PaintCell(13, 11, TileTreasure);
    EXPECT_EQ(designer->HintOutcome(), WinHintSearch::HintIdle);
    EXPECT_EQ(designer->winHintLabel->text(), "");
}

TEST_F(DesignerFixture, HintOfAWalledInChestSaysNoWayWasFound) {
    g.Game.MapSetName = "Pellin";
    g.Game.WriteOverride = true;
    g.DesignerReturnLevel = 3;
    Open();
    PaintCell(13, 20, TileTreasure);
    designer->Design.Level.Grid[13][20] = TileEmpty;  // the same walled-in level, changed and back
    Click(SaveButton);
    ASSERT_TRUE(WaitFor([this]() { return designer->HintOutcome() != WinHintSearch::HintSearching; }));
    EXPECT_EQ(designer->HintOutcome(), WinHintSearch::HintNotWon);
    // Closing the window while nothing runs any more is immediate; closing it
    // during a search cancels the search.
    PaintCell(13, 20, TileTreasure);
    designer->Design.Level.Grid[13][20] = TileEmpty;
    Click(SaveButton);
    EXPECT_EQ(designer->HintOutcome(), WinHintSearch::HintSearching);
    delete designer.data();
}

TEST_F(DesignerFixture, HintFramesTheChestOutOfReachAndNamesItOnAClick) {
    g.Game.MapSetName = "Pellin";
    g.Game.WriteOverride = true;
    g.DesignerReturnLevel = 3;
    Open();
    PaintCell(13, 20, TileTreasure);
    designer->Design.Level.Grid[13][20] = TileEmpty;
    Answered saved;
    ExpectNotice(saved);
    Click(SaveButton);
    ASSERT_TRUE(WaitFor([this]() { return designer->HintOutcome() != WinHintSearch::HintSearching; }));
    ASSERT_EQ(designer->HintOutcome(), WinHintSearch::HintNotWon);
    EXPECT_EQ(designer->winHintLabel->text(), "Cannot be won (without guards): every way was tried");
    EXPECT_TRUE(designer->hintDetailsLabel->isVisible());
    EXPECT_EQ(designer->hintDetailsLabel->text(), "1 chest out of reach");
    // The walled-in chest (row 14, column 11 from 1) has a red frame; the
    // hero's cell has none.
    const QImage picture = designer->grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(70 + 20 * 10 + 1, 68 + 22 * 13 + 8)), QColor(255, 0, 0));
    EXPECT_NE(QColor(picture.pixel(70 + 20 * 2 + 1, 68 + 22 * 13 + 8)), QColor(255, 0, 0));
    Answered details;
    ExpectMessage(details);
    Click(QPoint(600, 49));
    ASSERT_TRUE(details.Seen);
    EXPECT_TRUE(details.Text.endsWith(" (11,14)")) << details.Text.toStdString();
    // A change drops the hint and its marks.
    PaintCell(2, 2, TileLadder);
    EXPECT_FALSE(designer->hintDetailsLabel->isVisible());
    EXPECT_NE(QColor(designer->grab().toImage().pixel(70 + 20 * 10 + 1, 68 + 22 * 13 + 8)), QColor(255, 0, 0));
}

TEST_F(DesignerFixture, HintShowsTheWinningRouteStepByStep) {
    g.DesignerReturnLevel = 1;
    Open();
    PaintCell(13, 10, TileTreasure);
    Answered saved;
    ExpectNotice(saved);
    Click(SaveButton);
    ASSERT_TRUE(WaitFor([this]() { return designer->HintOutcome() != WinHintSearch::HintSearching; }));
    ASSERT_EQ(designer->HintOutcome(), WinHintSearch::HintWonWithGuards);
    EXPECT_EQ(designer->hintDetailsLabel->text(), "Show the route");
    ASSERT_FALSE(designer->HintReport().Route.empty());
    Answered route;
    ExpectMessage(route);
    Click(QPoint(600, 49));
    ASSERT_TRUE(route.Seen);
    const QStringList lines = route.Text.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "A win with the guards in play, step by step (column,row):");
    // The first step starts where the hero stands: column 3, row 14.
    EXPECT_TRUE(lines[1].startsWith("1. at (3,14): ")) << lines[1].toStdString();
    EXPECT_EQ(lines.size() - 1, static_cast<qsizetype>(designer->HintReport().Route.size()));
}

}  // namespace
}  // namespace vaskel

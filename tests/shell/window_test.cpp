// SPDX-License-Identifier: MIT
// The window outline, the dialog placement and the lit buttons.
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "global/VaskelGlobal.h"
#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

// The mask is read back from the widget and probed pixel by pixel, because rounding decides which
// pixels beside a cut corner survive. The form is 350 by 300, so its last column is 349 and its
// last row 299.
TEST(ShapeWindow, OutlineCutsTheCornersOnly) {
    QWidget form(nullptr, Qt::Window | Qt::FramelessWindowHint);
    form.setFixedSize(350, 300);
    ShapeWindow(&form);
    const QRegion region = form.mask();
    // The top edge runs from (9, 0) towards (341, 0).
    EXPECT_TRUE(region.contains(QPoint(9, 0)));
    EXPECT_TRUE(region.contains(QPoint(340, 0)));
    EXPECT_FALSE(region.contains(QPoint(8, 0)));
    EXPECT_FALSE(region.contains(QPoint(342, 0)));
    // The corners themselves are cut away, the cut edges pass through (2, 5) and (5, 2).
    for (QPoint corner : {QPoint(0, 0), QPoint(349, 0), QPoint(0, 299), QPoint(349, 299), QPoint(1, 3), QPoint(3, 1)}) {
        EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
    }
    // (0, 9) is where the left edge begins below the cut and must stay in the mask; the last
    // column and last row must stay too.
    for (QPoint inside : {QPoint(0, 9), QPoint(3, 5), QPoint(175, 150), QPoint(349, 150), QPoint(175, 299)}) {
        EXPECT_TRUE(region.contains(inside)) << inside.x() << "," << inside.y();
    }
}

// The outline starts on the left edge below the top left corner and runs clockwise, four points to
// a corner. The cuts start 9 in from each corner: 260 - 9 = 251 and 159 - 9 = 150. The far edges
// lie at 260 and 159, one past the last pixel.
TEST(ShapeWindow, OutlineHasSixteenPointsInOrder) {
    const QPolygon outline = WindowOutline(260, 159);
    ASSERT_EQ(outline.size(), 16);
    EXPECT_EQ(outline[0], QPoint(0, 9));
    EXPECT_EQ(outline[4], QPoint(251, 0));
    EXPECT_EQ(outline[7], QPoint(260, 9));
    EXPECT_EQ(outline[8], QPoint(260, 150));
    EXPECT_EQ(outline[11], QPoint(251, 159));
    EXPECT_EQ(outline[15], QPoint(0, 150));
}

TEST(CenterOnGameScreen, DialogSitsInTheMiddleOfTheGameScreen) {
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    main.setGeometry(100, 50, 640, 480);
    SetGameScreenWindow(&main);
    QWidget dialog(nullptr, Qt::Window | Qt::FramelessWindowHint);
    dialog.resize(260, 159);
    CenterOnGameScreen(&dialog);
    // 100 + (640 - 260) / 2 = 290 and 50 + (480 - 159) / 2 = 210, with the half pixel dropped.
    EXPECT_EQ(dialog.pos(), QPoint(290, 210));
    // Larger than the game screen: it reaches out on both sides.
    dialog.resize(701, 481);
    CenterOnGameScreen(&dialog);
    // Negative halves round towards zero: (640 - 701) / 2 gives -30, so x is 70, and (480 - 481) /
    // 2 gives 0, so y stays 50. Rounding down would give 69 and 49.
    EXPECT_EQ(dialog.pos(), QPoint(70, 50));
    // The main window ends with this test, so it must not stay registered as the game screen for
    // later tests.
    SetGameScreenWindow(nullptr);
}

TEST(HoverButtons, OneLightAtATimeAndNoneOverTheBackground) {
    QWidget form(nullptr, Qt::Window | Qt::FramelessWindowHint);
    form.setFixedSize(200, 100);
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QLabel* background = MakeBackground(&form, picture);
    HoverButtons buttons(&form);
    PaintBox* play = buttons.Add("IntroScreen", "playPicture", 10, 10, 35, 34);
    PaintBox* exit = buttons.Add("IntroScreen", "exitPicture", 60, 10, 35, 34);
    buttons.WatchBackground(background);
    form.show();

    auto moveOver = [](QWidget* widget, QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent returns only after the widget has handled the move, so the lights can be
        // checked at once without running the event loop.
        QCoreApplication::sendEvent(widget, &move);
    };
    moveOver(play, QPointF(5, 5));
    EXPECT_FALSE(buttons.Highlight(play)->isHidden());
    EXPECT_TRUE(buttons.Highlight(exit)->isHidden());
    moveOver(exit, QPointF(5, 5));
    EXPECT_TRUE(buttons.Highlight(play)->isHidden());
    EXPECT_FALSE(buttons.Highlight(exit)->isHidden());
    // (150, 80) lies clear of both boxes, which end before x = 95 and y = 44.
    moveOver(background, QPointF(150, 80));
    EXPECT_TRUE(buttons.Highlight(play)->isHidden());
    EXPECT_TRUE(buttons.Highlight(exit)->isHidden());
}

TEST(HoverButtons, ClickNeedsPressAndReleaseOnTheBox) {
    QWidget form(nullptr, Qt::Window | Qt::FramelessWindowHint);
    form.setFixedSize(200, 100);
    HoverButtons buttons(&form);
    PaintBox* box = buttons.Add("IntroScreen", "playPicture", 10, 10, 35, 34);
    int clicks = 0;
    QObject::connect(box, &PaintBox::clicked, [&clicks]() { ++clicks; });
    form.show();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(clicks, 1);
    // Released off the box: no click.
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The release still goes to the box itself; only its position, x = 60 on a box 35 wide, tells
    // that the mouse has left.
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(60, 3));
    EXPECT_EQ(clicks, 1);
}

TEST(RunGuarded, FailureBecomesAMessageAndTheProgramGoesOn) {
    SetUnattended(true);
    bool after = false;
    // The exception must end inside RunGuarded; if it escaped, the second call would never run and
    // its flag would stay false.
    RunGuarded(nullptr, []() { throw FileError("Cannot open file"); });
    RunGuarded(nullptr, [&after]() { after = true; });
    SetUnattended(false);
    EXPECT_TRUE(after);
}

}  // namespace
}  // namespace vaskel

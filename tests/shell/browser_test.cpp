// SPDX-License-Identifier: MIT
// The level browser, clicked as a player clicks it: page entries, thumbnails,
// the selection across pages, double clicks, Select and Cancel.
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "PageViewTestSupport.h"
#include "ShellTestSupport.h"
#include "authoring/VaskelLevelPageView.h"
#include "authoring/VaskelLevelBrowser.h"
#include "ui/VaskelCore.h"
#include "ui/VaskelScale.h"

namespace vaskel {
namespace {

using test::ClickAt;
using test::PageEntryCentre;
using test::PageEntryCorner;
using test::SlotCentre;

struct BrowserFixture : testing::Test {
    test::TempGameFolder folder;
    test::RecordingScreen screen;
    GameState g;
    BrowserFixture() {
        g.ProgramFolder = folder.Path();
        g.Carrier = &screen;
        g.Options.SoundOn = true;
    }
    ~BrowserFixture() override { SetWindowScale(1.0); }
    void WriteSet(int count) { test::WriteLevels(folder.Path(), "Browse", test::NumberedLevels(count)); }

    // The browser grown with the game screen: the tests give the points of
    // the window at 1x, and click and look where they show.
    qreal scale = 1.0;
    QPoint Shown(QPoint at) const {
        return QPoint(static_cast<int>((at.x() + 0.5) * scale), static_cast<int>((at.y() + 0.5) * scale));
    }
    void ClickAt(QWidget* window, QPoint at) const { test::ClickAt(window, Shown(at)); }
    void DoubleClickAt(QWidget* window, QPoint at) const { test::DoubleClickAt(window, Shown(at)); }
    QRgb Pixel(const QImage& picture, QPoint at) const { return picture.pixel(Shown(at)) | 0xFF000000u; }
};

// Clicks at 1x and at 2x pick the same levels, and the pictures show
// each 1x pixel as a block.
struct BrowserAtScale : BrowserFixture, testing::WithParamInterface<qreal> {
    BrowserAtScale() {
        scale = GetParam();
        SetWindowScale(scale);
    }
};

INSTANTIATE_TEST_SUITE_P(Scales, BrowserAtScale, testing::Values(1.0, 2.0),
                         [](const testing::TestParamInfo<qreal>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param)) + "x";
                         });

// Which slots show a picture, and the level each shows.
std::vector<int32_t> ShownLevels(const LevelPageView& view) {
    std::vector<int32_t> shown;
    for (const ThumbnailSlot& slot : view.Slots) {
        shown.push_back(slot.Picture->isVisible() ? slot.Picture->Tag : 0);
    }
    return shown;
}

// Whether any pixel of the colour lies in the rectangle of the picture.
bool HasColour(const QImage& picture, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((picture.pixel(x, y) | 0xFF000000u) == (colour | 0xFF000000u)) {
                return true;
            }
        }
    }
    return false;
}

// The red frame of the selected level around mini map i of an entry.
bool EntryFramesMiniMap(const QImage& window, int page, int i) {
    const QPoint at = PageEntryCorner(page) + QPoint(MiniMapX(i), MiniMapY(i));
    return (window.pixel(at.x() - 2, at.y() - 2) | 0xFF000000u) == PageColour::Red;
}

TEST_F(BrowserFixture, PageEntriesAndTheirCaptions) {
    struct Case {
        int levels;
        std::vector<QString> captions;
    } cases[] = {
        {24, {"Levels 001 - 012", "Levels 013 - 024"}},
        {25, {"Levels 001 - 012", "Levels 013 - 024", "Level 025"}},
    };
    for (const Case& c : cases) {
        WriteSet(c.levels);
        LevelBrowser browser(g, "Browse");
        test::ShowWindow(&browser);
        LevelPageView& view = *browser.View;
        ASSERT_EQ(view.PageEntries.size(), c.captions.size()) << c.levels << " levels";
        for (size_t p = 0; p < c.captions.size(); ++p) {
            EXPECT_EQ(view.PageEntries[p]->accessibleName(), c.captions[p]);
            EXPECT_EQ(view.PageEntries[p]->geometry(), QRect(7, 8 + 94 * static_cast<int>(p), 94, 90));
        }
        // The captions are written in maroon under the mini maps.
        const QImage picture = test::WindowPicture(&browser);
        const QPoint corner = PageEntryCorner(0);
        EXPECT_TRUE(HasColour(picture, QRect(corner + QPoint(1, 77), QSize(80, 12)), PageColour::Maroon));
        EXPECT_EQ(browser.windowTitle(), "Select Level Map");
        EXPECT_EQ(view.levelMapSetLabel->text(), "Level Map Set : Browse");
        EXPECT_EQ(view.levelNumberLabel->text(), "Level Number : 000");
        EXPECT_EQ(ShownLevels(view), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

        // The last page of 25 holds level 25 alone.
        ClickAt(&browser, PageEntryCentre(static_cast<int>(c.captions.size()) - 1));
        std::vector<int32_t> last(12, 0);
        for (int i = 0; i < 12 && 12 * (static_cast<int>(c.captions.size()) - 1) + i < c.levels; ++i) {
            last[static_cast<size_t>(i)] = 12 * (static_cast<int32_t>(c.captions.size()) - 1) + i + 1;
        }
        EXPECT_EQ(ShownLevels(view), last);
        EXPECT_EQ(view.Slots[0].Label->text(), c.levels == 25 ? "Level 025" : "Level 013");
        EXPECT_EQ(view.Slots[1].Label->text(), c.levels == 25 ? "" : "Level 014");
    }
}

TEST_F(BrowserFixture, SelectionMovesAcrossPages) {
    WriteSet(25);
    LevelBrowser browser(g, "Browse");
    test::ShowWindow(&browser);
    LevelPageView& view = *browser.View;

    ClickAt(&browser, SlotCentre(5));
    EXPECT_EQ(view.Pages.SelectedLevel, 5);
    EXPECT_EQ(view.levelNumberLabel->text(), "Level Number : 005");
    QImage picture = test::WindowPicture(&browser);
    EXPECT_TRUE(EntryFramesMiniMap(picture, 0, 4));
    // The selected thumbnail lies on grey, the others on black (cell 0, 0 is empty).
    EXPECT_EQ(picture.pixel(SlotLeft(5) + 2, SlotTop(5) + 2) | 0xFF000000u, PageColour::Grey);
    EXPECT_EQ(picture.pixel(SlotLeft(4) + 2, SlotTop(4) + 2) | 0xFF000000u, PageColour::Black);

    // Page 2: its entry becomes the current one (olive), the first goes white.
    ClickAt(&browser, PageEntryCentre(1));
    picture = test::WindowPicture(&browser);
    const QPoint second = PageEntryCorner(1);
    const QPoint first = PageEntryCorner(0);
    EXPECT_EQ(picture.pixel(second + QPoint(92, 73)) | 0xFF000000u, PageColour::Olive);
    EXPECT_EQ(picture.pixel(first + QPoint(92, 73)) | 0xFF000000u, PageColour::White);
    EXPECT_EQ(view.Pages.SelectedLevel, 5);  // turning pages keeps the selection
    EXPECT_EQ(view.Slots[4].Picture->Tag, 17);

    ClickAt(&browser, SlotCentre(5));
    picture = test::WindowPicture(&browser);
    EXPECT_EQ(view.Pages.SelectedLevel, 17);
    EXPECT_EQ(view.levelNumberLabel->text(), "Level Number : 017");
    EXPECT_FALSE(EntryFramesMiniMap(picture, 0, 4));
    EXPECT_TRUE(EntryFramesMiniMap(picture, 1, 4));
    EXPECT_FALSE(HasColour(picture, QRect(first, QSize(94, 76)), PageColour::Red));

    // Back on page 1 level 5 is an ordinary thumbnail; clicking 17 again deselects it.
    ClickAt(&browser, PageEntryCentre(0));
    picture = test::WindowPicture(&browser);
    EXPECT_EQ(picture.pixel(SlotLeft(5) + 2, SlotTop(5) + 2) | 0xFF000000u, PageColour::Black);
    ClickAt(&browser, PageEntryCentre(1));
    ClickAt(&browser, SlotCentre(5));
    EXPECT_EQ(view.Pages.SelectedLevel, 0);
    EXPECT_EQ(view.levelNumberLabel->text(), "Level Number : 000");
    EXPECT_FALSE(HasColour(test::WindowPicture(&browser), QRect(20, 44, 133, 381), PageColour::Red));
}

TEST_P(BrowserAtScale, DoubleClickChoosesAnUnselectedLevel) {
    WriteSet(14);
    LevelBrowser browser(g, "Browse");
    test::ShowWindow(&browser);
    ClickAt(&browser, PageEntryCentre(1));
    DoubleClickAt(&browser, SlotCentre(2));
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(browser.result(), QDialog::Accepted);
    EXPECT_EQ(g.SelectedLevelNumber, 14);
    EXPECT_TRUE(screen.Sounds.empty());  // a double click makes no sound
}

TEST_F(BrowserFixture, DoubleClickOnTheSelectedLevelChoosesNothing) {
    WriteSet(14);
    LevelBrowser browser(g, "Browse");
    test::ShowWindow(&browser);
    ClickAt(&browser, SlotCentre(3));
    ASSERT_EQ(browser.View->Pages.SelectedLevel, 3);
    // The first click of the two deselects it; the double click then has nothing to choose.
    test::DoubleClickAt(&browser, SlotCentre(3));
    EXPECT_TRUE(browser.isVisible());
    EXPECT_EQ(browser.View->Pages.SelectedLevel, 0);
    EXPECT_EQ(g.SelectedLevelNumber, 0);
}

TEST_P(BrowserAtScale, SelectAndCancel) {
    WriteSet(5);
    struct Case {
        bool pick;
        bool cancel;
        int result;
        int32_t number;
        SoundEffect sound;
        bool open;
    } cases[] = {
        {false, false, QDialog::Rejected, 0, SoundIllegalAction, true},  // Select with nothing selected
        {true, false, QDialog::Accepted, 4, SoundButtonClick, false},
        {true, true, QDialog::Rejected, 0, SoundButtonClick, false},     // Cancel forgets the selection
        {false, true, QDialog::Rejected, 0, SoundButtonClick, false},
    };
    for (const Case& c : cases) {
        screen.Sounds.clear();
        g.SelectedLevelNumber = 99;
        LevelBrowser browser(g, "Browse");
        test::ShowWindow(&browser);
        if (c.pick) {
            ClickAt(&browser, SlotCentre(4));
        }
        ClickAt(&browser, c.cancel ? QPoint(70 + 17, 430 + 17) : QPoint(20 + 17, 430 + 17));
        EXPECT_EQ(browser.isVisible(), c.open);
        if (!c.open) {
            EXPECT_EQ(browser.result(), c.result);
        }
        EXPECT_EQ(g.SelectedLevelNumber, c.number);
        EXPECT_EQ(screen.Sounds, std::vector<SoundEffect>{c.sound});
    }
}

TEST_F(BrowserFixture, OpensOnThePageOfTheGivenLevel) {
    WriteSet(30);
    LevelBrowser browser(g, "Browse", 27);
    test::ShowWindow(&browser);
    LevelPageView& view = *browser.View;
    EXPECT_EQ(view.Pages.SelectedLevel, 27);
    EXPECT_EQ(view.Pages.CurrentPage, 2);
    EXPECT_EQ(view.Slots[2].Picture->Tag, 27);
    EXPECT_EQ(view.levelNumberLabel->text(), "Level Number : 027");
    ClickAt(&browser, QPoint(20 + 17, 430 + 17));
    EXPECT_EQ(g.SelectedLevelNumber, 27);

    // A level the set does not have selects nothing.
    LevelBrowser beyond(g, "Browse", 31);
    test::ShowWindow(&beyond);
    EXPECT_EQ(beyond.View->Pages.SelectedLevel, 0);
    EXPECT_EQ(beyond.View->Pages.CurrentPage, 0);
}

TEST_F(BrowserFixture, EmptyOrMissingSetShowsNothing) {
    test::WriteLevels(folder.Path(), "Empty", {});
    for (const char* name : {"Empty", "Missing"}) {
        LevelBrowser browser(g, name);
        test::ShowWindow(&browser);
        EXPECT_TRUE(browser.View->PageEntries.empty()) << name;
        EXPECT_EQ(ShownLevels(*browser.View), std::vector<int32_t>(12, 0)) << name;
        ClickAt(&browser, SlotCentre(1));
        ClickAt(&browser, QPoint(20 + 17, 430 + 17));
        EXPECT_TRUE(browser.isVisible()) << name;
        ClickAt(&browser, QPoint(70 + 17, 430 + 17));
        EXPECT_FALSE(browser.isVisible()) << name;
    }
}

TEST_P(BrowserAtScale, ThumbnailAndMiniMapPixels) {
    LevelRecord level;
    const char* text =
        "H-..........................\n"
        "#=T.h$G....................P\n";
    ASSERT_TRUE(ParseLevelText(text, level.Grid));
    level.Grid[15][27] = TileOpenHole;  // a code of play only, never drawn
    test::WriteLevels(folder.Path(), "Browse", {level});

    LevelBrowser browser(g, "Browse");
    ThumbTiles tiles;
    for (size_t i = 0; i < tiles.size(); ++i) {
        tiles[i].fill(test::TestColour(test::ListTiles, static_cast<int>(i) + 1));
    }
    browser.View->SetThumbTiles(tiles);
    test::ShowWindow(&browser);
    const QImage picture = test::WindowPicture(&browser);

    struct Cell {
        int col, row;
        uint8_t tile;
        uint32_t mini;
    } cells[] = {
        {0, 0, TileLadder, PageColour::Yellow},   {1, 0, TileRope, PageColour::Maroon},
        {0, 1, TileDiggableFloor, PageColour::Aqua}, {1, 1, TileSolidFloor, PageColour::Aqua},
        {2, 1, TileTrapDoor, PageColour::Aqua},   {4, 1, TileHiddenLadder, PageColour::Yellow},
        {5, 1, TileTreasure, PageColour::Black},  {6, 1, TileGuard, PageColour::Black},
        {27, 1, TileHero, PageColour::Black},     {3, 1, TileEmpty, PageColour::Black},
    };
    const QPoint thumb(SlotLeft(1), SlotTop(1));
    const QPoint mini = PageEntryCorner(0) + QPoint(MiniMapX(0), MiniMapY(0));
    for (const Cell& cell : cells) {
        const uint32_t expected =
            cell.tile == TileEmpty ? PageColour::Black : tiles[cell.tile - 1][0];
        for (const QPoint corner : {QPoint(0, 0), QPoint(4, 4)}) {
            const QPoint at = thumb + QPoint(cell.col * 5, cell.row * 5) + corner;
            EXPECT_EQ(Pixel(picture, at), expected) << "tile " << int(cell.tile);
        }
        EXPECT_EQ(Pixel(picture, mini + QPoint(cell.col, cell.row)), cell.mini)
            << "mini map tile " << int(cell.tile);
    }
    // The open hole keeps the thumbnail's black and the entry's colour (olive:
    // the entry of the current page).
    EXPECT_EQ(Pixel(picture, thumb + QPoint(27 * 5 + 2, 15 * 5 + 2)), PageColour::Black);
    EXPECT_EQ(Pixel(picture, mini + QPoint(27, 15)), PageColour::Olive);
    // The entry's black frame.
    EXPECT_EQ(Pixel(picture, PageEntryCorner(0)), PageColour::Black);
    EXPECT_EQ(Pixel(picture, PageEntryCorner(0) + QPoint(93, 75)), PageColour::Black);
    // The not-tested mark shows below the thumbnail, the other two do not.
    const ThumbnailSlot& slot = browser.View->Slots[0];
    EXPECT_TRUE(slot.NotTestedMark->isVisible());
    EXPECT_FALSE(slot.TestedMark->isVisible());
    EXPECT_FALSE(slot.SolvedMark->isVisible());
    EXPECT_EQ(slot.NotTestedMark->geometry(), ScaledRect(QRect(176, 50 + 81, 8, 8), scale));
    EXPECT_EQ(slot.NotTestedMark->objectName(), "Image2");
}

TEST_P(BrowserAtScale, PageIndexScrollsToTheLaterPages) {
    WriteSet(60);  // five entries: taller than the index
    LevelBrowser browser(g, "Browse", 55);
    test::ShowWindow(&browser);
    LevelPageView& view = *browser.View;
    QScrollBar* bar = view.pageIndexScroller->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->singleStep(), qRound(94 * scale));
    // Opened on the page of level 55: its entry is scrolled into sight.
    EXPECT_GT(bar->value(), 0);
    const QPoint last = view.PageEntries[4]->mapTo(&browser, QPoint(0, 0));
    EXPECT_GE(last.y(), qRound(44 * scale));
    EXPECT_LE(last.y() + qRound(90 * scale), qRound((44 + 381) * scale));
    EXPECT_EQ(view.PageEntries[4]->size(), ScaledRect(QRect(0, 0, PageEntryWidth, PageEntryHeight), scale).size());
    EXPECT_EQ(test::WindowPicture(&browser).pixel(last + Shown(QPoint(93, 88))) | 0xFF000000u, PageColour::Olive);

    // Scrolled back to the top, the first entry is clicked where it shows.
    bar->setValue(0);
    ClickAt(&browser, PageEntryCentre(0));
    EXPECT_EQ(view.Pages.CurrentPage, 0);
    EXPECT_EQ(view.Slots[0].Picture->Tag, 1);
    EXPECT_EQ(view.Pages.SelectedLevel, 55);
}

}  // namespace
}  // namespace vaskel

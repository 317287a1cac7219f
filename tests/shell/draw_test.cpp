// SPDX-License-Identifier: MIT
// Known frames, drawn with plain test pictures, checked at chosen pixels.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "session/VaskelControls.h"
#include "shell/VaskelDraw.h"
#include "ui/VaskelCore.h"

namespace vaskel {
namespace {

using test::PixelAt;
using test::TestColour;
using test::Through565;

const QRgb Artwork = qRgb(16, 32, 48);
const QRgb FloorLine = qRgb(36, 201, 248);

struct DrawFixture : testing::Test {
    GameState g;
    ScreenPictures pictures = test::MakeTestPictures();
    ScreenDrawing drawing{g, pictures};

    DrawFixture() {
        ParseLevelText(test::SmallLevel, g.CurrentLevel.Grid);
        g.Game.MapSetName = "Vaskel";
        g.Game.Status = GameStatus::Ready;
        g.Game.Score = 12;
        g.Game.Lives = 5;
        g.Game.LevelNumber = 7;
    }
    // One whole frame as the frame loop draws it.
    void Frame() {
        drawing.CopyBackgroundToFrame();
        drawing.PresentFrame();
        drawing.DrawOpenHoles();
        drawing.DrawFigures();
        drawing.DrawPanel();
    }
    QRgb CellPixel(const QImage& image, int row, int col) const {
        const PixelPoint p = CellToPixel(row, col);
        return PixelAt(image, p.X + 10, p.Y + 11);
    }
    bool AnyWhite(const QRect& area) const {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (PixelAt(drawing.Surface, x, y) == qRgb(255, 255, 255)) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(DrawFixture, PlayFieldShowsTilesAtTheirCellsAndHidesWhatPlayHides) {
    drawing.RedrawPlayField();
    EXPECT_TRUE(drawing.CopyBackground);
    Frame();
    const QImage& s = drawing.Surface;
    struct CellCase {
        int Row, Col;
        QRgb Colour;
    };
    const CellCase cells[] = {
        {14, 0, TestColour(test::ListTiles, PicDiggableFloor)},
        {15, 27, TestColour(test::ListTiles, PicFloor)},
        {11, 10, TestColour(test::ListTiles, PicLadder)},
        {13, 14, TestColour(test::ListTiles, PicTreasure)},
        {13, 2, TestColour(test::ListTiles, PicVaskel)},   // the figures as tiles before the level starts
        {12, 25, TestColour(test::ListTiles, PicGuard)},
        {14, 11, TestColour(test::ListTiles, PicDiggableFloor)},  // a trap door looks like floor in play
        {11, 19, Artwork},                                      // a hidden ladder is not there in play
        {0, 0, Artwork},                                        // empty cells show the artwork
    };
    for (const CellCase& c : cells) {
        EXPECT_EQ(CellPixel(s, c.Row, c.Col), Through565(c.Colour)) << c.Row << "," << c.Col;
    }
    // Tiles end where their cell ends.
    EXPECT_EQ(PixelAt(s, 70, 68 + 22 * 14 + 5), Through565(Artwork));
}

TEST_F(DrawFixture, DesignerShowsTrapDoorsAndHiddenLadders) {
    g.Game.Status = GameStatus::Designing;
    drawing.RedrawPlayField();
    drawing.CopyBackgroundToFrame();
    EXPECT_EQ(CellPixel(drawing.FrameBitmap, 14, 11), Through565(TestColour(test::ListTiles, PicTrapDoor)));
    EXPECT_EQ(CellPixel(drawing.FrameBitmap, 11, 19), Through565(TestColour(test::ListTiles, PicHiddenLadder)));
}

TEST_F(DrawFixture, DrawTileIntoTheFramePaintsEmptyAndSkipsHidden) {
    drawing.RedrawPlayField();
    drawing.CopyBackgroundToFrame();
    g.CurrentLevel.Grid[13][14] = TileEmpty;  // the chest was taken
    drawing.DrawTile(drawing.FrameBitmap, 13, 14);
    EXPECT_EQ(CellPixel(drawing.FrameBitmap, 13, 14), Through565(TestColour(test::ListTiles, PicEmptyTile)));
    drawing.FrameBitmap.fill(Qt::red);
    drawing.DrawTile(drawing.FrameBitmap, 11, 19);
    drawing.DrawTile(drawing.FrameBitmap, 0, 0);
    EXPECT_EQ(CellPixel(drawing.FrameBitmap, 11, 19), Through565(qRgb(255, 0, 0)));
    EXPECT_EQ(CellPixel(drawing.FrameBitmap, 0, 0), Through565(TestColour(test::ListTiles, PicEmptyTile)));
    // The codes that exist only in play have no picture.
    drawing.FrameBitmap.fill(Qt::red);
    g.CurrentLevel.Grid[0][0] = TileOpenHole;
    drawing.DrawTile(drawing.FrameBitmap, 0, 0);
    EXPECT_EQ(CellPixel(drawing.FrameBitmap, 0, 0), Through565(qRgb(255, 0, 0)));
}

TEST_F(DrawFixture, DigitsStandAtTheirPlaces) {
    g.Game.Lives = 1000;
    drawing.RedrawBackground();
    Frame();
    const QImage& s = drawing.Surface;
    auto digitAt = [&s](int x) { return PixelAt(s, x + 9, 444 + 8); };
    const char* score = "0000012";
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(digitAt(182 + 18 * i), Through565(TestColour(test::ListDigits, score[i] - '0'))) << i;
    }
    // More than the field holds: the largest number it holds, inside it.
    const char* lives = "999";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(digitAt(380 + 18 * i), Through565(TestColour(test::ListDigits, lives[i] - '0'))) << i;
    }
    EXPECT_EQ(digitAt(380 + 18 * 3), Through565(Artwork));
    EXPECT_EQ(g.Game.Lives, 1000);
    const char* level = "007";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(digitAt(562 + 18 * i), Through565(TestColour(test::ListDigits, level[i] - '0'))) << i;
    }
    EXPECT_EQ(digitAt(562 + 18 * 3), Through565(Artwork));
}

// A resumed game may carry numbers far beyond what the panel's fields hold:
// each is shown as the largest number its field holds, and nothing spills
// over the labels beside it; the game keeps its numbers.
TEST_F(DrawFixture, NumbersTooLargeForTheirFieldAreShownClamped) {
    struct Case {
        const char* field;
        int32_t GameRecord::*number;
        int32_t value;
        int x;
        int digits;
    };
    const Case cases[] = {
        {"score", &GameRecord::Score, 2147483000, 182, 7},
        {"score", &GameRecord::Score, 10000000, 182, 7},
        {"lives", &GameRecord::Lives, 2147483647, 380, 3},
        {"level", &GameRecord::LevelNumber, 2147483647, 562, 3},
        {"level", &GameRecord::LevelNumber, 1000, 562, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
        GameState state;
        state.Game.Status = GameStatus::Ready;
        state.Game.*c.number = c.value;
        ScreenDrawing screen(state, pictures);
        screen.RedrawBackground();
        screen.CopyBackground = true;
        screen.DrawFrame();
        auto digitAt = [&screen](int x) { return PixelAt(screen.Surface, x + 9, 444 + 8); };
        for (int i = 0; i < c.digits; ++i) {
            EXPECT_EQ(digitAt(c.x + 18 * i), Through565(TestColour(test::ListDigits, 9))) << i;
        }
        // Where a digit more would stand, the panel as it was.
        const QRect after(c.x + 18 * c.digits, 444, 10, 16);
        EXPECT_TRUE(screen.Surface.copy(after) == screen.BackgroundBitmap.copy(after));
        EXPECT_EQ(state.Game.*c.number, c.value);
    }
}

TEST_F(DrawFixture, FloorLineOnlyOnceAGameRuns) {
    drawing.RedrawBackground();
    Frame();
    const QImage& s = drawing.Surface;
    for (QPoint on : {QPoint(71, 420), QPoint(630, 420), QPoint(630, 430), QPoint(71, 430), QPoint(350, 425)}) {
        EXPECT_EQ(PixelAt(s, on.x(), on.y()), Through565(FloorLine)) << on.x() << "," << on.y();
    }
    for (QPoint off : {QPoint(70, 425), QPoint(631, 425), QPoint(300, 419), QPoint(300, 431)}) {
        EXPECT_NE(PixelAt(s, off.x(), off.y()), Through565(FloorLine)) << off.x() << "," << off.y();
    }
    g.Game.Status = GameStatus::None;
    Frame();
    EXPECT_EQ(PixelAt(drawing.Surface, 350, 425), Through565(Artwork));
}

TEST_F(DrawFixture, FiguresWithTheirKeyColourTransparent) {
    drawing.RedrawBackground();
    g.Game.GuardCount = 1;
    const PixelPoint guard = CellToPixel(12, 25);
    g.Game.Guards[0].X = guard.X;
    g.Game.Guards[0].Y = guard.Y;
    const PixelPoint hero = CellToPixel(13, 2);
    g.Game.Hero.X = hero.X;
    g.Game.Hero.Y = hero.Y;
    g.Game.HeroVisible = true;
    Frame();
    const QImage& s = drawing.Surface;
    EXPECT_EQ(PixelAt(s, hero.X + 5, hero.Y + 5), Through565(TestColour(test::ListVaskel, HeroFrame(g))));
    EXPECT_EQ(PixelAt(s, hero.X, hero.Y), Through565(Artwork));  // the black ring does not show
    EXPECT_EQ(PixelAt(s, guard.X + 5, guard.Y + 5), Through565(TestColour(test::ListGuard, GuardFrame(g, 0))));
    EXPECT_EQ(PixelAt(s, guard.X + 19, guard.Y + 21), Through565(Artwork));

    // The blink's hidden phase and the statuses without figures.
    g.Game.HeroVisible = false;
    Frame();
    EXPECT_EQ(PixelAt(drawing.Surface, hero.X + 5, hero.Y + 5), Through565(Artwork));
    for (GameStatus status : {GameStatus::None, GameStatus::Loading, GameStatus::Ending, GameStatus::GameOver}) {
        g.Game.Status = status;
        g.Game.HeroVisible = true;
        Frame();
        EXPECT_EQ(PixelAt(drawing.Surface, guard.X + 5, guard.Y + 5), Through565(Artwork)) << int(status);
    }
}

TEST_F(DrawFixture, HolesDigFromTheCellAboveAndCloseOverTheFigures) {
    drawing.RedrawBackground();
    HoleRecord digging;
    digging.Row = 14;
    digging.Col = 3;
    digging.Digging = true;
    HoleRecord closing;
    closing.Row = 14;
    closing.Col = 6;
    closing.Closing = true;
    g.Game.Holes = {digging, closing};
    g.Game.GuardCount = 1;
    const PixelPoint inHole = CellToPixel(14, 6);
    g.Game.Guards[0].X = inHole.X;
    g.Game.Guards[0].Y = inHole.Y;
    Frame();
    const QImage& s = drawing.Surface;
    const PixelPoint above = CellToPixel(13, 3);
    EXPECT_EQ(PixelAt(s, above.X + 5, above.Y + 2), Through565(TestColour(test::ListHole, HoleFrame(g, digging))));
    EXPECT_EQ(PixelAt(s, inHole.X + 5, inHole.Y + 5), Through565(TestColour(test::ListHole, HoleFrame(g, closing))));
}

TEST_F(DrawFixture, HotButtonAndSoundIcons) {
    drawing.RedrawBackground();
    g.Game.HotButton = 3;
    g.Options.MusicOn = true;
    g.Options.SoundOn = false;
    Frame();
    const QImage& s = drawing.Surface;
    EXPECT_EQ(PixelAt(s, 15, 180), Through565(TestColour(test::ListMisc, 0)));
    EXPECT_EQ(PixelAt(s, 49, 213), Through565(TestColour(test::ListMisc, 0)));
    EXPECT_EQ(PixelAt(s, 15, 214), Through565(Artwork));
    EXPECT_EQ(PixelAt(s, 15, 120), Through565(Artwork));
    EXPECT_EQ(PixelAt(s, 13, 276), Through565(TestColour(test::ListMisc, 4)));
    EXPECT_EQ(PixelAt(s, 11, 337), Through565(Artwork));
    g.Game.HotButton = 0;
    g.Options.SoundOn = true;
    Frame();
    EXPECT_EQ(PixelAt(drawing.Surface, 15, 180), Through565(Artwork));
    EXPECT_EQ(PixelAt(drawing.Surface, 54, 349), Through565(TestColour(test::ListMisc, 5)));
}

TEST_F(DrawFixture, GameOverPictureBouncesThenRests) {
    drawing.RedrawBackground();
    g.Game.Status = GameStatus::GameOver;
    g.Game.GameOverBounces = 4;
    g.Game.GameOverFrame = 9;  // picture 4, keyed on magenta
    Frame();
    EXPECT_EQ(PixelAt(drawing.Surface, 254 + 90, 226 + 17), Through565(TestColour(test::ListGameOver, 4)));
    EXPECT_EQ(PixelAt(drawing.Surface, 254, 226), Through565(Artwork));
    g.Game.GameOverBounces = 0;
    Frame();
    EXPECT_EQ(PixelAt(drawing.Surface, 254, 226), Through565(TestColour(test::ListGameOver, 0)));
    EXPECT_EQ(PixelAt(drawing.Surface, 433, 260), Through565(TestColour(test::ListGameOver, 0)));
    g.Game.Status = GameStatus::Playing;
    Frame();
    EXPECT_EQ(PixelAt(drawing.Surface, 300, 240), Through565(Artwork));
}

TEST_F(DrawFixture, OverlaysFollowTheirSwitches) {
    drawing.RedrawBackground();
    const QRect state(475, 5, 90, 12);
    const QRect writable(410, 5, 60, 10);
    Frame();
    EXPECT_FALSE(AnyWhite(state));
    EXPECT_FALSE(AnyWhite(writable));
    g.Game.WriteOverride = true;
    Frame();
    EXPECT_FALSE(AnyWhite(state));
    EXPECT_TRUE(AnyWhite(writable));
    g.Game.ShowDiagnostics = true;
    g.Game.WriteOverride = false;
    Frame();
    EXPECT_TRUE(AnyWhite(state));
    EXPECT_TRUE(AnyWhite(writable));  // "READ ONLY"
    EXPECT_TRUE(AnyWhite(QRect(580, 5, 55, 12)));
}

TEST_F(DrawFixture, OverlayWordsAreNotBrokenUpByTheirLetterSpacing) {
    // The small white texts stand letter by letter on whole pixels: the
    // only wide gap in "READ ONLY" is the space between its two words.
    g.Game.ShowDiagnostics = false;
    g.Game.WriteOverride = false;
    drawing.Surface.fill(Qt::black);
    drawing.DrawWritableOverlay();
    std::vector<bool> ink;
    for (int x = 405; x < 500; ++x) {
        bool any = false;
        for (int y = 0; y < 25; ++y) {
            any = any || PixelAt(drawing.Surface, x, y) == qRgb(255, 255, 255);
        }
        ink.push_back(any);
    }
    const auto first = std::find(ink.begin(), ink.end(), true);
    const auto last = std::find(ink.rbegin(), ink.rend(), true).base();
    ASSERT_LT(first, last);
    int wideGaps = 0;
    int gap = 0;
    for (auto it = first; it != last; ++it) {
        if (*it) {
            wideGaps += gap >= 3 ? 1 : 0;
            gap = 0;
        } else {
            ++gap;
        }
    }
    EXPECT_EQ(wideGaps, 1);
}

TEST_F(DrawFixture, MusicOverlayOnlyWhileMusicPlays) {
    drawing.RedrawBackground();
    const QRgb amber = Through565(qRgb(247, 179, 38));
    auto anyAmber = [this, amber]() {
        for (int y = 16; y < 30; ++y) {
            for (int x = 410; x < 600; ++x) {
                if (PixelAt(drawing.Surface, x, y) == amber) {
                    return true;
                }
            }
        }
        return false;
    };
    drawing.MusicName = "theme.mid";
    Frame();
    EXPECT_FALSE(anyAmber());
    g.Options.MusicOn = true;
    Frame();
    EXPECT_TRUE(anyAmber());
    drawing.MusicName.clear();  // no music files: the overlay names nothing
    Frame();
    EXPECT_TRUE(anyAmber());
}

TEST_F(DrawFixture, PanelNamesTheSetAndTheLevelStatus) {
    g.Game.Status = GameStatus::None;
    drawing.RedrawBackground();
    auto countColour = [this](QRgb colour, int top) {
        int n = 0;
        for (int y = top; y < top + 16; ++y) {
            for (int x = 410; x < 560; ++x) {
                n += PixelAt(drawing.BackgroundBitmap, x, y) == Through565(colour);
            }
        }
        return n;
    };
    EXPECT_GT(countColour(qRgb(175, 70, 7), 32), 0);  // the text box
    EXPECT_EQ(countColour(qRgb(255, 0, 0), 48), 0);   // no level status before a game
    struct StatusCase {
        int Solved;
        QRgb Colour;
    };
    for (const StatusCase& c : {StatusCase{0, qRgb(255, 0, 0)}, StatusCase{1, qRgb(0, 255, 255)},
                                StatusCase{5, qRgb(0, 255, 0)}}) {
        g.Game.Status = GameStatus::Playing;
        g.CurrentLevel.SolveCount = c.Solved;
        drawing.RedrawBackground();
        EXPECT_GT(countColour(c.Colour, 48), 10) << c.Solved;
    }
}

TEST_F(DrawFixture, WipeShowsACircleOfThePlayField) {
    drawing.RedrawPlayField();
    drawing.CopyBackgroundToFrame();
    g.Game.WipeSize = 100;
    drawing.DrawWipe();
    const QImage& f = drawing.FrameBitmap;
    const int cx = 71 + 280;
    const int cy = 68 + 176;
    EXPECT_EQ(PixelAt(f, cx, cy), Through565(Artwork));
    EXPECT_EQ(PixelAt(f, cx + 45, cy), Through565(Artwork));
    EXPECT_EQ(PixelAt(f, cx + 55, cy), qRgb(0, 0, 0));
    EXPECT_EQ(PixelAt(f, cx + 40, cy + 40), qRgb(0, 0, 0));
    EXPECT_EQ(PixelAt(f, 71, 68), qRgb(0, 0, 0));
    EXPECT_EQ(PixelAt(f, 630, 419), qRgb(0, 0, 0));
    // Outside the play field the wipe changes nothing.
    EXPECT_EQ(PixelAt(f, 70, 68), Through565(Artwork));
    EXPECT_EQ(PixelAt(f, 300, 420), Through565(Artwork));
    g.Game.WipeSize = 650;
    drawing.CopyBackgroundToFrame();
    drawing.DrawWipe();
    EXPECT_EQ(PixelAt(f, cx + 270, cy), Through565(Artwork));
}

}  // namespace
}  // namespace vaskel

namespace vaskel {
namespace {

#ifdef VASKEL_HAS_ASSETS
// Paused during the wipe that opens or closes a level, the play field stays
// as the wipe left it: still black around the circle, and no figure where
// the last game left its hero (he has no place before the level opens).
TEST_F(DrawFixture, PauseDuringTheWipeKeepsTheWipeAndShowsNoFigure) {
    for (const GameStatus wiping : {GameStatus::Loading, GameStatus::Ending}) {
        SCOPED_TRACE(static_cast<int>(wiping));
        ScreenDrawing screen(g, pictures);
        screen.RedrawPlayField();
        g.Game.Status = wiping;
        g.Game.WipeSize = 100;
        g.Game.HeroVisible = true;
        g.Game.Hero.X = PlayFieldLeft;  // the old game's hero, where the wipe is black
        g.Game.Hero.Y = PlayFieldTop;
        screen.DrawFrame();
        screen.FinishFrame();
        const QRect field(PlayFieldLeft, PlayFieldTop, PlayFieldWidth, PlayFieldHeight);
        const QImage before = screen.Surface.copy(field);
        ASSERT_EQ(PixelAt(before, 0, 0), qRgb(0, 0, 0));

        BeginPause(g);
        ASSERT_EQ(g.Game.Status, GameStatus::Paused);
        for (int tick = 0; tick < 3; ++tick) {
            screen.DrawFrame();
            screen.FinishFrame();
            EXPECT_TRUE(screen.Surface.copy(field) == before) << "tick " << tick;
        }
        EXPECT_EQ(PixelAt(screen.Surface, PlayFieldLeft + 5, PlayFieldTop + 5), qRgb(0, 0, 0));
        EndPause(g);
    }
}

// A paused game says so on the panel, and only a paused one; the sign goes
// when the game goes on.
TEST_F(DrawFixture, PausedSignShowsOnThePanelOnlyWhilePaused) {
    const QRect sign(ScreenDrawing::PausedSignRight - 60, ScreenDrawing::PausedSignTop, 60, 14);
    auto amberPixels = [&]() {
        int n = 0;
        for (int y = sign.top(); y <= sign.bottom(); ++y) {
            for (int x = sign.left(); x <= sign.right(); ++x) {
                n += PixelAt(drawing.Surface, x, y) == Through565(qRgb(247, 179, 38));  // the amber of the panel
            }
        }
        return n;
    };
    struct Case {
        GameStatus status;
        bool shown;
    };
    const Case cases[] = {
        {GameStatus::None, false},  {GameStatus::Loading, false}, {GameStatus::Ready, false},
        {GameStatus::Playing, false}, {GameStatus::Paused, true},  {GameStatus::GameOver, false},
        {GameStatus::Playing, false},  // the pause is over: the sign is gone
    };
    drawing.RedrawBackground();
    drawing.CopyBackground = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        g.Game.StatusBeforePause = GameStatus::Playing;
        g.Game.Status = c.status;
        drawing.DrawFrame();
        drawing.FinishFrame();
        if (c.shown) {
            EXPECT_GT(amberPixels(), 40);
        } else {
            EXPECT_EQ(amberPixels(), 0);
            EXPECT_TRUE(drawing.Surface.copy(sign) == drawing.BackgroundBitmap.copy(sign));
        }
    }
}

// The music caption stands whole above the map set panel: nothing of it is
// drawn over the panel, whatever the song's name.
TEST_F(DrawFixture, MusicCaptionStaysAboveTheMapSetPanel) {
    g.Options.MusicOn = true;
    const QRect panel(399, ScreenDrawing::MusicCaptionBottom, 241, 40);
    for (const char* song : {"", "Night Shift", "A Very Long Song Name That Runs On And On"}) {
        SCOPED_TRACE(song);
        drawing.MusicName = song;
        drawing.RedrawBackground();
        drawing.CopyBackground = true;
        drawing.DrawFrame();
        drawing.FinishFrame();
        EXPECT_TRUE(drawing.Surface.copy(panel) == drawing.BackgroundBitmap.copy(panel));
        int amber = 0;
        for (int y = 0; y < ScreenDrawing::MusicCaptionBottom; ++y) {
            for (int x = 410; x < 470; ++x) {
                amber += PixelAt(drawing.Surface, x, y) == Through565(qRgb(247, 179, 38));
            }
        }
        EXPECT_GT(amber, 20);  // "Music:" is there
    }
}

TEST(GamePictures, EveryPictureOfTheGameScreenLoadsAtItsSize) {
    ScreenPictures pictures;
    pictures.Load();
    EXPECT_TRUE(pictures.Complete);
    EXPECT_EQ(pictures.Original.size(), QSize(ScreenWidth, ScreenHeight));
    // The figures have a see-through background, the tiles none.
    EXPECT_FALSE(pictures.Vaskel[0].Opaque.empty());
    EXPECT_NE(std::count(pictures.Vaskel[0].Opaque.begin(), pictures.Vaskel[0].Opaque.end(), 0), 0);
    EXPECT_TRUE(pictures.Tiles[PicFloor].Opaque.empty());
    EXPECT_NE(std::count(pictures.GameOver[5].Opaque.begin(), pictures.GameOver[5].Opaque.end(), 0), 0);
    EXPECT_TRUE(pictures.GameOver[13].Opaque.empty());
}
#endif

}  // namespace
}  // namespace vaskel

namespace vaskel {
namespace {

TEST(Blit, KeyedSpriteIsCutAtThePictureEdges) {
    const QRgb key = qRgb(0, 0, 0);
    const QRgb inside = test::Through565(qRgb(200, 100, 40));
    const Sprite sprite = MakeSprite(
        [&]() {
            QImage image(20, 22, QImage::Format_RGB32);
            image.fill(key);
            for (int y = 1; y < 21; ++y) {
                for (int x = 1; x < 19; ++x) {
                    image.setPixel(x, y, inside);
                }
            }
            image.setPixel(10, 10, key);  // a hole in the middle
            return image;
        }(),
        true, key);
    QImage target(30, 30, QImage::Format_RGB16);
    const QRgb ground = test::Through565(qRgb(16, 32, 48));
    struct Place {
        int X, Y;
    };
    for (Place at : {Place{-5, -3}, Place{25, 20}, Place{-19, 5}, Place{29, 29}, Place{40, 0}, Place{0, -30}}) {
        target.fill(QColor(ground));
        Blit(target, sprite, at.X, at.Y);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                const int sx = x - at.X;
                const int sy = y - at.Y;
                const bool shows = sx >= 1 && sx <= 18 && sy >= 1 && sy <= 20 && !(sx == 10 && sy == 10);
                ASSERT_EQ(test::PixelAt(target, x, y), shows ? inside : ground)
                    << "sprite at " << at.X << "," << at.Y << " pixel " << x << "," << y;
            }
        }
    }
}

// The wipe keeps its black from tick to tick and draws only what changed;
// every tick its frame picture must be the one a wipe drawn afresh gives, and
// the tick after the wipe must show the whole play field again.
TEST_F(DrawFixture, WipeKeptFromTickToTickIsTheWipeDrawnAfresh) {
    drawing.RedrawPlayField();
    std::vector<int> sizes;
    for (int size = 10; size <= 640; size += 10) {
        sizes.push_back(size);  // the wipe before a level
    }
    for (int size = 640; size >= 0; size -= 10) {
        sizes.push_back(size);  // the wipe after a life
    }
    sizes.insert(sizes.end(), {300, 50, 500, 700, 120, 640});
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (i == 20) {
            drawing.DrawTile(drawing.FrameBitmap, 0, 0);  // a cell changed where the wipe is black
        }
        if (i == 90) {
            drawing.RedrawPlayField();  // the whole background drawn again
        }
        g.Game.WipeSize = sizes[i];
        drawing.CopyBackgroundToFrame();
        drawing.DrawWipe();
        drawing.PresentFrame();
        drawing.FinishFrame();

        ScreenDrawing fresh(g, pictures);
        fresh.RedrawPlayField();
        fresh.CopyBackgroundToFrame();
        fresh.DrawWipe();
        ASSERT_TRUE(drawing.FrameBitmap == fresh.FrameBitmap) << "tick " << i << ", wipe " << sizes[i];
    }
    // A tick without the wipe: the corners the last circle left black are
    // the picture again, on the frame picture and on the surface.
    g.Game.Status = GameStatus::Ready;
    drawing.CopyBackgroundToFrame();
    drawing.PresentFrame();
    EXPECT_TRUE(drawing.FrameBitmap == drawing.BackgroundBitmap);
    EXPECT_EQ(PixelAt(drawing.Surface, PlayFieldLeft, PlayFieldTop),
              PixelAt(drawing.BackgroundBitmap, PlayFieldLeft, PlayFieldTop));
    EXPECT_NE(PixelAt(drawing.Surface, PlayFieldLeft, PlayFieldTop), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace vaskel

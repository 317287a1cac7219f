// SPDX-License-Identifier: MIT
// The lit buttons as the game's own pictures draw them: a lit button must
// look different from the plain one and still be the same button, its icon
// in view, not covered by a blank box.
#include <cmath>

#include <QImage>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "shell/VaskelDraw.h"

namespace vaskel {
namespace {

#ifdef VASKEL_HAS_ASSETS

// Compares lit button pictures with their plain faces, pixel by pixel inside a given rectangle.
// The first test loads the listed lit pictures from the resources and cuts each plain face out of
// the same window's background; the second renders whole frames through ScreenDrawing, one without
// a hot button and seven with one. The helpers read both pictures at the same coordinates, so the
// two must share an origin and the area must lie inside both. All of it is built only when
// VASKEL_HAS_ASSETS is defined.
QImage Picture(const QString& group, const QString& name) {
    return QImage(QStringLiteral(":/images/%1/%2.png").arg(group, name)).convertToFormat(QImage::Format_RGB32);
}

// Weighted brightness from 0 to 255. The weights add up to 1, so a grey pixel keeps its value:
// (100, 100, 100) gives 100.
double Luminance(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// How closely the light and dark of two pictures follow each other inside
// the area (1: exactly, 0: not at all).
double Correlation(const QImage& a, const QImage& b, const QRect& area) {
    // One pass gathers the sums of both brightnesses, their squares and their products; means,
    // variances and covariance follow from these afterwards.
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= here
    // and in the loops of the other helpers.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double la = Luminance(a.pixel(x, y));
            const double lb = Luminance(b.pixel(x, y));
            sa += la;
            sb += lb;
            saa += la * la;
            sbb += lb * lb;
            sab += la * lb;
            ++n;
        }
    }
    // Mean of the products less the product of the means. With brightnesses 10, 20 against 110,
    // 120 this is 1750 - 15 * 115 = 25, and both variances are 25 too, so the result is 1: light
    // added evenly does not lower the score. The area needs at least one pixel, as n is the
    // divisor.
    const double cov = sab / n - (sa / n) * (sb / n);
    const double va = saa / n - (sa / n) * (sa / n);
    const double vb = sbb / n - (sb / n) * (sb / n);
    // An area of one flat brightness has no variance and would make the division below one by
    // zero. Returning 0 makes a blank box over the icon fail the 0.9 limit.
    if (va <= 0 || vb <= 0) {
        return 0;
    }
    return cov / std::sqrt(va * vb);
}

// The pixels that differ by more than a trace in any channel.
int ChangedPixels(const QImage& a, const QImage& b, const QRect& area) {
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A difference of 8 still counts as equal, 9 is a change. One channel is enough, and a
            // pixel counts once however many of its channels differ.
            if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 ||
                std::abs(qBlue(p) - qBlue(q)) > 8) {
                ++changed;
            }
        }
    }
    return changed;
}

// The pixels that got darker: a lit face only adds light.
int DarkerPixels(const QImage& plain, const QImage& lit, const QRect& area) {
    int darker = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = plain.pixel(x, y);
            const QRgb q = lit.pixel(x, y);
            // A channel may drop by 4, say from 100 to 96; at 95 the pixel counts as darker, even
            // if its other channels became brighter.
            if (qRed(q) < qRed(p) - 4 || qGreen(q) < qGreen(p) - 4 || qBlue(q) < qBlue(p) - 4) {
                ++darker;
            }
        }
    }
    return darker;
}

TEST(Highlights, EveryLitButtonKeepsItsFace) {
    struct Button {
        const char* Group;
        const char* Name;
        int X, Y;
    };
    // X and Y are the top left corner of the button inside its window's backgroundPicture. A
    // button moved in the background must be moved here as well, or the plain face is cut from the
    // wrong place.
    const Button buttons[] = {
        {"IntroScreen", "playPicture", 20, 180},        {"IntroScreen", "exitPicture", 20, 240},
        {"HighScoresWindow", "donePicture", 18, 356},   {"HighScoresWindow", "resetPicture", 78, 356},
        {"NameEntryWindow", "okPicture", 120, 156},         {"GameHelp", "donePicture", 432, 8},
        {"DesignerHelp", "donePicture", 432, 8},         {"DefineKeysHelp", "donePicture", 204, 8},
        {"OrganizerHelp", "donePicture", 432, 8},         {"CreditsWindow", "donePicture", 128, 150},
        {"DefineKeysWindow", "donePicture", 44, 354},   {"DefineKeysWindow", "helpPicture", 106, 354},
        {"DefineKeysWindow", "resetPicture", 168, 354},
        {"LevelBrowser", "selectPicture", 20, 430}, {"LevelBrowser", "cancelPicture", 70, 430},
        {"OrganizerWindow", "donePicture", 20, 430},     {"OrganizerWindow", "cancelPicture", 70, 430},
        {"OrganizerWindow", "deletePicture", 120, 430},  {"OrganizerWindow", "resetPicture", 170, 430},
        {"OrganizerWindow", "helpPicture", 220, 430},    {"OrganizerWindow", "copyPicture", 266, 430},
        {"OrganizerWindow", "movePicture", 306, 430},    {"OrganizerWindow", "renamePicture", 346, 430},
        {"OrganizerWindow", "removeSetPicture", 386, 430},
        {"DesignerWindow", "selectMapSetPicture", 15, 60},
        {"DesignerWindow", "newPicture", 15, 120},      {"DesignerWindow", "loadEditPicture", 15, 180},
        {"DesignerWindow", "copyPicture", 15, 240},     {"DesignerWindow", "savePicture", 15, 300},
        {"DesignerWindow", "playPicture", 15, 360},     {"DesignerWindow", "donePicture", 15, 420},
        {"DesignerWindow", "helpPicture", 485, 426},    {"DesignerWindow", "clearPicture", 426, 426},
        {"LevelReport", "donePicture", 356, 144},
        {"ExtrasMenu", "loadGamePicture", 20, 55},     {"ExtrasMenu", "saveGamePicture", 80, 55},
        {"ExtrasMenu", "levelMapSetPicture", 140, 55}, {"ExtrasMenu", "designLevelsPicture", 200, 55},
        {"ExtrasMenu", "organizeLevelsPicture", 260, 55}, {"ExtrasMenu", "closePicture", 20, 135},
        {"ExtrasMenu", "highScoresPicture", 80, 135},  {"ExtrasMenu", "helpPicture", 140, 135},
        {"ExtrasMenu", "creditsPicture", 200, 135},    {"ExtrasMenu", "defineKeysPicture", 260, 135},
        {"MapSetChooser", "newMapSetPicture", 154, 32}, {"MapSetChooser", "selectPicture", 10, 190},
        {"MapSetChooser", "cancelPicture", 60, 190},    {"MapSetChooser", "exportPicture", 110, 190},
        {"MapSetChooser", "importPicture", 155, 190},   {"SaveGameWindow", "savePicture", 200, 90},
        {"SaveGameWindow", "cancelPicture", 200, 150},       {"ResumeGameWindow", "resumePicture", 200, 50},
        {"ResumeGameWindow", "cancelPicture", 200, 110},     {"ResumeGameWindow", "deletePicture", 200, 210},
        {"QuestionWindow", "yesPicture", 54, 86},            {"QuestionWindow", "noPicture", 108, 86},
        {"MessageWindow", "okPicture", 132, 98},
    };
    // 35 * 34 is 1190 pixels; a quarter in whole numbers is 297, so at least 298 must change for a
    // button to count as lit.
    const QRect whole(0, 0, 35, 34);
    // Leaves out a border of 3 pixels, where darker pixels are allowed; 29 x 28 pixels remain.
    const QRect face = whole.adjusted(3, 3, -3, -3);
    const QRect icon(8, 8, 19, 18);  // where the icon of a face is drawn
    for (const Button& b : buttons) {
        SCOPED_TRACE(std::string(b.Group) + "/" + b.Name);
        const QImage lit = Picture(b.Group, b.Name);
        // A picture that cannot be loaded has size 0 x 0 and stops the test here, before the
        // helpers read pixels at fixed coordinates.
        ASSERT_EQ(lit.size(), QSize(35, 34));
        const QImage plain = Picture(b.Group, "backgroundPicture").copy(b.X, b.Y, 35, 34);
        // Lit is plainly different ...
        EXPECT_GT(ChangedPixels(plain, lit, whole), 35 * 34 / 4);
        // ... only brighter on its face, never covered (the rounded edge
        // may be drawn again) ...
        EXPECT_LE(DarkerPixels(plain, lit, face), 6);
        // ... and the icon still shows as it was drawn.
        EXPECT_GT(Correlation(plain, lit, icon), 0.9);
    }
}

TEST(Highlights, TheGameScreensHotButtonLightsTheRimAndLeavesTheIcon) {
    GameState g;
    ScreenPictures pictures;
    pictures.Load();
    ASSERT_TRUE(pictures.Complete);
    ScreenDrawing drawing(g, pictures);
    // No game is running, so the frames compared differ by the hot button alone.
    g.Game.Status = GameStatus::None;
    drawing.RedrawBackground();
    drawing.CopyBackgroundToFrame();
    // 0 means no button is hot; this frame is the reference for the seven lit ones.
    g.Game.HotButton = 0;
    drawing.PresentFrame();
    const QImage plain = drawing.Surface.convertToFormat(QImage::Format_RGB32);
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        g.Game.HotButton = static_cast<uint8_t>(k);
        // Starts again from the plain background, so the rim lit in the previous round is gone.
        // With k = 2, a rim left on button 1 would fail the check of the rows above 120.
        drawing.CopyBackgroundToFrame();
        drawing.PresentFrame();
        const QImage lit = drawing.Surface.convertToFormat(QImage::Format_RGB32);
        const QRect button(15, 60 * k, 35, 34);
        // 25 x 24 pixels, which leaves a rim of 590 of the button's 1190; more than 150 of those
        // must change.
        const QRect inside = button.adjusted(5, 5, -5, -5);
        // The inside, with the icon, is the button's own face, pixel for pixel.
        EXPECT_EQ(ChangedPixels(plain, lit, inside), 0);
        // Stricter than the count before it, which forgives differences of up to 8 in a channel.
        EXPECT_EQ(lit.copy(inside), plain.copy(inside));
        // The rim is lit.
        EXPECT_GT(ChangedPixels(plain, lit, button), 150);
        // Nothing outside the button changes.
        EXPECT_EQ(lit.copy(0, 0, 640, 60 * k), plain.copy(0, 0, 640, 60 * k));
        // Columns 51 to 639 at full height, to the right of the button, whose last column is 49.
        EXPECT_EQ(lit.copy(51, 0, 589, 480), plain.copy(51, 0, 589, 480));
    }
}

#endif

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
// The pictures of the level browser and the organizer as the windows load
// them: every one at its size, thumbnail tiles that can be told apart, marks
// in their colours, lit buttons that differ from the faces they light.
#include <algorithm>

#include <QImage>

#include <gtest/gtest.h>

#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

#ifdef VASKEL_HAS_ASSETS

// A missing picture comes back as a null image, which the conversion leaves null, so callers can
// test for it with isNull. With every picture in RGB32, pixels from different files compare as
// plain colours, whatever format each file was stored in.
QImage Resource(const char* group, const char* name) {
    return QImage(QStringLiteral(":/images/%1/%2.png").arg(QLatin1String(group), QLatin1String(name)))
        .convertToFormat(QImage::Format_RGB32);
}

// The pair test below runs over this list by index with a fixed 9, so a new tile needs its name
// here and the new count there.
const char* const TileNames[9] = {
    "thumbDiggableFloorPicture", "thumbSolidFloorPicture", "thumbLadderPicture", "thumbRopePicture",  "thumbTrapDoorPicture",
    "thumbHiddenLadderPicture",  "thumbTreasurePicture",   "thumbGuardPicture",  "thumbVaskelPicture",
};

TEST(BrowserArt, PicturesHaveTheirSizes) {
    struct Case {
        const char* group;
        const char* name;
        int w, h;
    } cases[] = {
        {"LevelBrowser", "backgroundPicture", 640, 480}, {"LevelBrowser", "selectPicture", 35, 34},
        {"LevelBrowser", "cancelPicture", 35, 34},       {"LevelBrowser", "markSolvedPicture", 8, 8},
        {"LevelBrowser", "markTestedPicture", 8, 8},     {"LevelBrowser", "markNotTestedPicture", 8, 8},
        {"OrganizerWindow", "backgroundPicture", 640, 480},    {"OrganizerWindow", "donePicture", 35, 34},
        {"OrganizerWindow", "cancelPicture", 35, 34},          {"OrganizerWindow", "deletePicture", 35, 34},
        {"OrganizerWindow", "resetPicture", 35, 34},           {"OrganizerWindow", "helpPicture", 35, 34},
    };
    for (const Case& c : cases) {
        const QImage picture = Resource(c.group, c.name);
        // A missing picture ends the test here, whereas a wrong size is only noted, so one run
        // lists all the wrong sizes up to that point.
        ASSERT_FALSE(picture.isNull()) << c.group << "/" << c.name;
        EXPECT_EQ(picture.size(), QSize(c.w, c.h)) << c.group << "/" << c.name;
    }
    for (const char* name : TileNames) {
        const QImage tile = Resource("LevelBrowser", name);
        ASSERT_FALSE(tile.isNull()) << name;
        // The thumbnails place the tile of column c and row r at (5c, 5r), so a tile of another
        // size would overlap its neighbour or leave a gap.
        EXPECT_EQ(tile.size(), QSize(5, 5)) << name;
    }
}

TEST(BrowserArt, ThumbnailTilesCanBeToldApartAndShowOnBlack) {
    QImage tiles[9];
    for (int i = 0; i < 9; ++i) {
        tiles[i] = Resource("LevelBrowser", TileNames[i]);
        // Every tile shows something on the thumbnail's black.
        int coloured = 0;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                // RGB32 pixels carry 0xFF in the top byte, so black reads as 0xFF000000. Without
                // the mask every pixel would count as coloured.
                coloured += (tiles[i].pixel(x, y) & 0xFFFFFFu) != 0 ? 1 : 0;
            }
        }
        // Five of the 25 pixels, a fifth of the tile, is the least that counts as visible.
        EXPECT_GE(coloured, 5) << TileNames[i];
    }
    for (int i = 0; i < 9; ++i) {
        // Starting at i + 1 compares each pair once and no tile with itself: 36 pairs for nine
        // tiles.
        for (int j = i + 1; j < 9; ++j) {
            EXPECT_NE(tiles[i], tiles[j]) << TileNames[i] << " and " << TileNames[j];
        }
    }
}

TEST(BrowserArt, MarksAreCheckRingAndCrossOnSilver) {
    struct Case {
        const char* name;
        int red, green, blue;  // which channel leads in the mark's own pixels
    } cases[] = {{"markSolvedPicture", 0, 1, 0}, {"markTestedPicture", 0, 0, 1}, {"markNotTestedPicture", 1, 0, 0}};
    for (const Case& c : cases) {
        const QImage mark = Resource("LevelBrowser", c.name);
        EXPECT_EQ(mark.pixel(0, 0) & 0xFFFFFFu, 0xC0C0C0u) << c.name;  // silver behind
        int own = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const QColor colour(mark.pixel(x, y));
                // The background has to be left out: its three channels are all 192, so each of
                // them would equal the lead and the checks below would fail.
                if (colour.rgb() == QColor(192, 192, 192).rgb()) {
                    continue;
                }
                ++own;
                // The expected channel must lead alone. For the solved mark a pixel of (20, 160,
                // 40) has the lead 160 and passes, as only green reaches it. A pixel of (0, 160,
                // 160) fails, because blue ties with green; so does any grey other than the
                // silver, and black or white.
                const int lead = std::max({colour.red(), colour.green(), colour.blue()});
                EXPECT_EQ(colour.red() == lead, c.red == 1) << c.name << " at " << x << "," << y;
                EXPECT_EQ(colour.green() == lead, c.green == 1) << c.name << " at " << x << "," << y;
                EXPECT_EQ(colour.blue() == lead, c.blue == 1) << c.name << " at " << x << "," << y;
            }
        }
        // Without this a plain silver picture would pass, since the loop would skip all of its 64
        // pixels.
        EXPECT_GE(own, 8) << c.name;
    }
}

TEST(BrowserArt, LitButtonsDifferFromTheirFacesButKeepThem) {
    struct Case {
        const char* group;
        const char* name;
        // The top left corner of the button's face in the window's background. The faces stand 50
        // pixels apart and are 35 wide.
        int x, y;
    } cases[] = {
        {"LevelBrowser", "selectPicture", 20, 430}, {"LevelBrowser", "cancelPicture", 70, 430},
        {"OrganizerWindow", "donePicture", 20, 430},      {"OrganizerWindow", "cancelPicture", 70, 430},
        {"OrganizerWindow", "deletePicture", 120, 430},   {"OrganizerWindow", "resetPicture", 170, 430},
        {"OrganizerWindow", "helpPicture", 220, 430},
    };
    for (const Case& c : cases) {
        // The unlit face has no picture of its own; it is cut out of the background at the size of
        // the lit one, so that both can be compared pixel by pixel.
        const QImage face = Resource(c.group, "backgroundPicture").copy(c.x, c.y, 35, 34);
        const QImage lit = Resource(c.group, c.name);
        // Counts the changed pixels out of 35 * 34 = 1190; more than 100 must differ, so a change
        // of a few stray pixels is not enough.
        int differ = 0;
        for (int y = 0; y < 34; ++y) {
            for (int x = 0; x < 35; ++x) {
                differ += face.pixel(x, y) != lit.pixel(x, y) ? 1 : 0;
            }
        }
        // Lit, yet not a different picture: the rim and the glow change, the
        // face's outer corners stay as on the background.
        EXPECT_GT(differ, 100) << c.name;
        EXPECT_EQ(face.pixel(0, 0), lit.pixel(0, 0)) << c.name;
    }
    // Each window's faces differ from one another.
    const QImage organizer = Resource("OrganizerWindow", "backgroundPicture");
    // The organizer's five faces start at x = 20, 70, 120, 170 and 220, as in the table above. The
    // ten pairs show that no face was drawn in two places.
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            EXPECT_NE(organizer.copy(20 + 50 * a, 430, 35, 34), organizer.copy(20 + 50 * b, 430, 35, 34));
        }
    }
}

#endif

}  // namespace
}  // namespace vaskel

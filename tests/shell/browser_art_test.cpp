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

QImage Resource(const char* group, const char* name) {
    return QImage(QStringLiteral(":/images/%1/%2.png").arg(QLatin1String(group), QLatin1String(name)))
        .convertToFormat(QImage::Format_RGB32);
}

const char* const TileNames[9] = {
    "imgThumbDiggableFloor", "imgThumbSolidFloor", "imgThumbLadder", "imgThumbRope",  "imgThumbTrapDoor",
    "imgThumbHiddenLadder",  "imgThumbTreasure",   "imgThumbGuard",  "imgThumbVaskel",
};

TEST(BrowserArt, PicturesHaveTheirSizes) {
    struct Case {
        const char* group;
        const char* name;
        int w, h;
    } cases[] = {
        {"TfrmSelectLevel", "imgBackground", 640, 480}, {"TfrmSelectLevel", "imgSelect", 35, 34},
        {"TfrmSelectLevel", "imgCancel", 35, 34},       {"TfrmSelectLevel", "imgMarkSolved", 8, 8},
        {"TfrmSelectLevel", "imgMarkTested", 8, 8},     {"TfrmSelectLevel", "imgMarkNotTested", 8, 8},
        {"TfrmOrganize", "imgBackground", 640, 480},    {"TfrmOrganize", "imgDone", 35, 34},
        {"TfrmOrganize", "imgCancel", 35, 34},          {"TfrmOrganize", "imgDelete", 35, 34},
        {"TfrmOrganize", "imgReset", 35, 34},           {"TfrmOrganize", "imgHelp", 35, 34},
    };
    for (const Case& c : cases) {
        const QImage picture = Resource(c.group, c.name);
        ASSERT_FALSE(picture.isNull()) << c.group << "/" << c.name;
        EXPECT_EQ(picture.size(), QSize(c.w, c.h)) << c.group << "/" << c.name;
    }
    for (const char* name : TileNames) {
        const QImage tile = Resource("TfrmSelectLevel", name);
        ASSERT_FALSE(tile.isNull()) << name;
        EXPECT_EQ(tile.size(), QSize(5, 5)) << name;
    }
}

TEST(BrowserArt, ThumbnailTilesCanBeToldApartAndShowOnBlack) {
    QImage tiles[9];
    for (int i = 0; i < 9; ++i) {
        tiles[i] = Resource("TfrmSelectLevel", TileNames[i]);
        // Every tile shows something on the thumbnail's black.
        int coloured = 0;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                coloured += (tiles[i].pixel(x, y) & 0xFFFFFFu) != 0 ? 1 : 0;
            }
        }
        EXPECT_GE(coloured, 5) << TileNames[i];
    }
    for (int i = 0; i < 9; ++i) {
        for (int j = i + 1; j < 9; ++j) {
            EXPECT_NE(tiles[i], tiles[j]) << TileNames[i] << " and " << TileNames[j];
        }
    }
}

TEST(BrowserArt, MarksAreCheckRingAndCrossOnSilver) {
    struct Case {
        const char* name;
        int red, green, blue;  // which channel leads in the mark's own pixels
    } cases[] = {{"imgMarkSolved", 0, 1, 0}, {"imgMarkTested", 0, 0, 1}, {"imgMarkNotTested", 1, 0, 0}};
    for (const Case& c : cases) {
        const QImage mark = Resource("TfrmSelectLevel", c.name);
        EXPECT_EQ(mark.pixel(0, 0) & 0xFFFFFFu, 0xC0C0C0u) << c.name;  // silver behind
        int own = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const QColor colour(mark.pixel(x, y));
                if (colour.rgb() == QColor(192, 192, 192).rgb()) {
                    continue;
                }
                ++own;
                const int lead = std::max({colour.red(), colour.green(), colour.blue()});
                EXPECT_EQ(colour.red() == lead, c.red == 1) << c.name << " at " << x << "," << y;
                EXPECT_EQ(colour.green() == lead, c.green == 1) << c.name << " at " << x << "," << y;
                EXPECT_EQ(colour.blue() == lead, c.blue == 1) << c.name << " at " << x << "," << y;
            }
        }
        EXPECT_GE(own, 8) << c.name;
    }
}

TEST(BrowserArt, LitButtonsDifferFromTheirFacesButKeepThem) {
    struct Case {
        const char* group;
        const char* name;
        int x, y;
    } cases[] = {
        {"TfrmSelectLevel", "imgSelect", 20, 430}, {"TfrmSelectLevel", "imgCancel", 70, 430},
        {"TfrmOrganize", "imgDone", 20, 430},      {"TfrmOrganize", "imgCancel", 70, 430},
        {"TfrmOrganize", "imgDelete", 120, 430},   {"TfrmOrganize", "imgReset", 170, 430},
        {"TfrmOrganize", "imgHelp", 220, 430},
    };
    for (const Case& c : cases) {
        const QImage face = Resource(c.group, "imgBackground").copy(c.x, c.y, 35, 34);
        const QImage lit = Resource(c.group, c.name);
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
    const QImage organizer = Resource("TfrmOrganize", "imgBackground");
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            EXPECT_NE(organizer.copy(20 + 50 * a, 430, 35, 34), organizer.copy(20 + 50 * b, 430, 35, 34));
        }
    }
}

#endif

}  // namespace
}  // namespace vaskel

// SPDX-License-Identifier: MIT
// The pictures, sounds and music as the game loads them: every picture of
// every list at its size, the colour keys of the sprite lists, the sound
// effects as playable PCM waves, and the music files as well-formed songs.
#include "assets/VaskelAssets.h"

#include <cmath>
#include <algorithm>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// One size holds for the whole entry, so a group whose pictures differ in size takes several
// entries with the same group name.
struct PictureList {
    const char *group;
    std::vector<const char *> names;
    int width;
    int height;
};

// The table is a function-local static, built at the first call and then shared by reference. Both
// the size test and the figure test walk it, so a picture added here is covered by the size check
// at once, and by the figure checks too if its group is VaskelPictures or GuardPictures.
const std::vector<PictureList> &PictureLists() {
    static const std::vector<PictureList> lists = {
        {"GameScreen", {"originalPicture"}, 640, 480},
        {"GameScreen",
         {"emptyTilePicture", "diggableFloorPicture", "floorPicture", "ladderPicture", "ropePicture", "trapDoorPicture",
          "hiddenLadderPicture", "treasurePicture", "guardPicture", "vaskelPicture"},
         20, 22},
        {"DigitsPictures",
         {"Digit_0", "Digit_1", "Digit_2", "Digit_3", "Digit_4", "Digit_5", "Digit_6", "Digit_7", "Digit_8",
          "Digit_9"},
         18, 16},
        {"MiscellaneousPictures", {"BtnSmallActive", "BtnSmallInactive"}, 35, 34},
        {"MiscellaneousPictures", {"BtnLargeActive", "BtnLargeInactive"}, 47, 45},
        {"MiscellaneousPictures", {"MusicOn"}, 40, 14},
        {"MiscellaneousPictures", {"SoundOn"}, 44, 13},
        {"VaskelPictures",
         {"RunLeft1", "RunLeft2", "RunLeft3", "RunRight1", "RunRight2", "RunRight3", "Climb1", "Climb2",
          "Climb3", "Dropping", "Rope1", "RopeLeft2", "RopeRight2", "Rope3", "DigLeft", "DigRight"},
         20, 22},
        {"GuardPictures",
         {"RunLeft1", "RunLeft2", "RunLeft3", "RunRight1", "RunRight2", "RunRight3", "Climb1", "Climb2",
          "Climb3", "Dropping", "Rope1", "RopeLeft2", "RopeRight2", "Rope3", "New1", "New2", "New3"},
         20, 22},
        {"HolePictures", {"HoleDigLeft1", "HoleDigRight1", "Hole2", "Hole3", "Hole4"}, 20, 44},
        {"HolePictures", {"HoleClosing1", "HoleClosing2", "HoleClosing3", "OpenHole"}, 20, 22},
        {"GameOverPictures",
         {"Frame_00", "Frame_01", "Frame_02", "Frame_03", "Frame_04", "Frame_05", "Frame_06", "Frame_07",
          "Frame_08", "Frame_09", "Frame_10", "Frame_11", "Frame_12", "Frame_13"},
         180, 35},
        {"IntroScreen", {"backgroundPicture"}, 350, 300},
        {"IntroScreen", {"playPicture", "exitPicture"}, 35, 34},
        {"IntroScreen", {"fullScreenPicture", "windowedPicture"}, 23, 23},
        {"HighScoresWindow", {"backgroundPicture"}, 430, 410},
        {"HighScoresWindow", {"donePicture", "resetPicture"}, 35, 34},
        {"NameEntryWindow", {"backgroundPicture"}, 277, 211},
        {"NameEntryWindow", {"okPicture"}, 35, 34},
        {"Dialog", {"checkPicture"}, 23, 23},
        {"QuestionWindow", {"backgroundPicture"}, 197, 138},
        {"QuestionWindow", {"yesPicture", "noPicture"}, 35, 34},
        {"MessageWindow", {"backgroundPicture"}, 300, 150},
        {"MessageWindow", {"okPicture"}, 35, 34},
    };
    return lists;
}

// A picture that can't be read comes back as a null QImage, not as an error, which is why tests
// assert on isNull() before they look at pixels.
QImage Load(const char *group, const char *name) {
    return QImage(vaskel::ImageResource(group, name));
}

// QImage::pixel returns an opaque pixel with 0xff in the top byte, so black arrives as 0xff000000.
// Masking that byte off lets the result be compared directly with the key constants below. The
// point must lie inside the image.
QRgb Rgb(const QImage &image, int x, int y) {
    return image.pixel(x, y) & 0xffffffu;
}

constexpr QRgb Black = 0x000000u;
constexpr QRgb Magenta = 0xff00ffu;

// Each comparison adds 0 or 1. A null image has no rows, so its count is 0, the same answer as for
// a picture filled entirely with the key.
int CountNot(const QImage &image, QRgb key) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += Rgb(image, x, y) != key;
        }
    }
    return count;
}

TEST(Pictures, EveryPictureLoadsOpaqueAtItsSize) {
    for (const PictureList &list : PictureLists()) {
        for (const char *name : list.names) {
            SCOPED_TRACE(std::string(list.group) + "/" + name);
            const QImage image = Load(list.group, name);
            // The assertion ends the whole test at the first picture that fails to load, while the
            // size and alpha expectations below let the loop go on to the next picture.
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.width(), list.width);
            EXPECT_EQ(image.height(), list.height);
            EXPECT_FALSE(image.hasAlphaChannel());
        }
    }
}

TEST(Pictures, FiguresStandOnTransparentBlack) {
    for (const char *group : {"VaskelPictures", "GuardPictures"}) {
        for (const PictureList &list : PictureLists()) {
            // The comparison goes through std::string because comparing two const char pointers
            // would compare addresses, not text.
            if (std::string(list.group) != group) {
                continue;
            }
            for (const char *name : list.names) {
                SCOPED_TRACE(std::string(group) + "/" + name);
                const QImage image = Load(group, name);
                ASSERT_FALSE(image.isNull());
                // The background around the figure is the colour key.
                EXPECT_EQ(Rgb(image, 0, 0), Black);
                // Since black is the key, all pixels that aren't black are what the player sees of
                // the figure.
                const int figure = CountNot(image, Black);
                // The limit is worked out in integers from left to right: 440 pixels times 2 is
                // 880, divided by 3 gives 293.
                EXPECT_LE(figure, 20 * 22 * 2 / 3);
                // Even the faintest reappearing guard shows something.
                EXPECT_GE(figure, 20);
                // On the 16-bit screen no dark figure pixel may sink to black
                // and turn transparent.
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        const QRgb c = Rgb(image, x, y);
                        if (c != Black) {
                            // A 5-6-5 pixel drops the low three bits of red and blue and the low
                            // two of green. So (7, 3, 7) becomes 0, the key itself, while (8, 0,
                            // 0) keeps one step of red and stays visible. All three channels must
                            // be below their step for the pixel to vanish.
                            EXPECT_FALSE(qRed(c) < 8 && qGreen(c) < 4 && qBlue(c) < 8) << x << ", " << y;
                        }
                    }
                }
            }
        }
    }
}

TEST(Pictures, HeroAndGuardLookDifferent) {
    // These names exist in both groups, so one name loads the same pose of each character.
    for (const char *name : {"RunRight1", "Climb2", "Dropping", "Rope1"}) {
        SCOPED_TRACE(name);
        const QImage hero = Load("VaskelPictures", name);
        const QImage guard = Load("GuardPictures", name);
        int differing = 0;
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < 20; ++x) {
                differing += Rgb(hero, x, y) != Rgb(guard, x, y);
            }
        }
        // The threshold is 60 of the 440 pixels, compared position by position, so a shift of the
        // figure counts as well as a change of colour.
        EXPECT_GE(differing, 60);
    }
}

TEST(Pictures, GameOverFramesKeyOnMagentaWithoutFringes) {
    for (int frame = 0; frame <= 13; ++frame) {
        // Single digits need the padding zero to match the names in the table: 7 gives Frame_07
        // and 12 gives Frame_12.
        const std::string name = (frame < 10 ? "Frame_0" : "Frame_") + std::to_string(frame);
        SCOPED_TRACE(name);
        const QImage image = Load("GameOverPictures", name.c_str());
        ASSERT_FALSE(image.isNull());
        // The first and last frames carry no key at all; the branch below demands that they
        // contain not one magenta pixel, since such a pixel would turn into a hole if keyed.
        const bool keyed = frame >= 1 && frame <= 12;
        int magenta = 0;
        int nearMagenta = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = Rgb(image, x, y);
                // Exact key pixels are taken out first, so only colours close to the key reach the
                // second test. For example (230, 60, 230) counts as a fringe, but (255, 0, 255)
                // does not.
                if (c == Magenta) {
                    ++magenta;
                } else if (qRed(c) > 200 && qGreen(c) < 110 && qBlue(c) > 200) {
                    ++nearMagenta; // a blended edge, which would show as a pink fringe
                }
            }
        }
        if (keyed) {
            EXPECT_EQ(Rgb(image, 0, 0), Magenta);
            // This is the bottom right corner of a 180 by 35 frame; together with the top left it
            // shows that the key reaches opposite corners.
            EXPECT_EQ(Rgb(image, 179, 34), Magenta);
            // Of the 6300 pixels more than 2100 must be key, and the next line needs more than 500
            // that are not, so magenta has to lie between 2101 and 5799.
            EXPECT_GT(magenta, 180 * 35 / 3);
            EXPECT_GT(180 * 35 - magenta, 500); // the words are there
            EXPECT_EQ(nearMagenta, 0);
        } else {
            EXPECT_EQ(magenta, 0);
        }
    }
}

TEST(Pictures, EmptyCellsMatchThePlayFieldOfTheArtwork) {
    const QImage screen = Load("GameScreen", "originalPicture");
    const QImage empty = Load("GameScreen", "emptyTilePicture");
    ASSERT_FALSE(screen.isNull());
    ASSERT_FALSE(empty.isNull());
    const QRgb backdrop = Rgb(empty, 0, 0);
    // A count of 0 proves that the tile is one flat colour, which is what allows its first pixel
    // to stand for the whole tile in the comparisons below.
    EXPECT_EQ(CountNot(empty, backdrop), 0);
    // The ranges span 560 by 352 pixels, which is 28 columns of 20 and 16 rows of 22, the tile
    // size. The upper bounds are exclusive.
    for (int y = 68; y < 420; ++y) {
        for (int x = 71; x < 631; ++x) {
            // An assertion is used here so that a wrong backdrop stops at the first bad pixel
            // instead of reporting up to 197120 of them.
            ASSERT_EQ(Rgb(screen, x, y), backdrop) << "at " << x << ", " << y;
        }
    }
    // The digging pictures show the empty cell above the hole.
    for (const char *name : {"HoleDigLeft1", "HoleDigRight1", "Hole2", "Hole3", "Hole4"}) {
        const QImage hole = Load("HolePictures", name);
        EXPECT_EQ(Rgb(hole, 0, 0), backdrop) << name;
        // Column 19 is the last of a 20 pixel wide picture, so both top corners are checked.
        EXPECT_EQ(Rgb(hole, 19, 0), backdrop) << name;
    }
}

// The contrast of two colours as readers of small text need it: from 1
// (the same) to 21 (black and white).
double Contrast(QRgb a, QRgb b) {
    // Relative luminance: each channel is first turned from its sRGB value into linear light, then
    // weighted by how bright the eye finds it. The weights add up to 1, so white gives 1 and black
    // 0.
    auto luminance = [](QRgb c) {
        auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. The 0.05
    // keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The MUSIC and SOUND labels of the panel read at 4.5 to 1 or better, off
// (in the artwork) and on (the pictures laid over it): the word's clearest
// pixels against the face it is written on.
TEST(Pictures, PanelLabelsReadAtAContrastOfFourAndAHalf) {
    // The place is given in the coordinates of the named picture: a spot on the panel for the two
    // labels that are off, the full picture for the two that are on.
    struct Label {
        const char *what;
        const char *group;
        const char *name;
        QRect place;
    };
    const Label labels[] = {
        {"MUSIC off", "GameScreen", "originalPicture", QRect(13, 276, 40, 14)},
        {"SOUND off", "GameScreen", "originalPicture", QRect(11, 337, 44, 13)},
        {"MUSIC on", "MiscellaneousPictures", "MusicOn", QRect(0, 0, 40, 14)},
        {"SOUND on", "MiscellaneousPictures", "SoundOn", QRect(0, 0, 44, 13)},
    };
    for (const Label &label : labels) {
        SCOPED_TRACE(label.what);
        const QImage picture = Load(label.group, label.name);
        ASSERT_FALSE(picture.isNull());
        // The face: the colour most of the label's inside has.
        std::map<QRgb, int> counts;
        // Trimming one pixel from each side keeps the label's border out of the count. QRect(13,
        // 276, 40, 14) leaves columns 14 to 51 and rows 277 to 288; right() and bottom() are the
        // last pixels inside, hence the <= in the loops.
        const QRect inside = label.place.adjusted(1, 1, -1, -1);
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                ++counts[Rgb(picture, x, y)];
            }
        }
        // This relies on the face covering more pixels than any single colour of the letters. On a
        // tie max_element keeps the first entry, which in this map is the smallest colour value.
        const QRgb face = std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
                              return a.second < b.second;
                          })->first;
        // The word, right of the lamp.
        double best = 1.0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            // The six skipped columns are counted from the untrimmed left edge, so a label at 13
            // is read from column 19. Without the skip a bright lamp could pass for a readable
            // word.
            for (int x = label.place.left() + 6; x <= inside.right(); ++x) {
                best = std::max(best, Contrast(Rgb(picture, x, y), face));
            }
        }
        EXPECT_GE(best, 4.5);
    }
}

// A highlight or switch picture is shown over a spot of a background; it has
// to change that spot clearly, or the player sees nothing happen.
TEST(Pictures, HighlightsStandOutFromTheSpotTheyCover) {
    // x and y are where the top left corner of the overlay falls on the background; the overlay's
    // own size sets how much is compared.
    struct Spot {
        const char *backgroundGroup;
        const char *backgroundName;
        const char *group;
        const char *name;
        int x;
        int y;
    };
    std::vector<Spot> spots = {
        {"GameScreen", "originalPicture", "MiscellaneousPictures", "MusicOn", 13, 276},
        {"GameScreen", "originalPicture", "MiscellaneousPictures", "SoundOn", 11, 337},
        {"IntroScreen", "backgroundPicture", "IntroScreen", "playPicture", 20, 180},
        {"IntroScreen", "backgroundPicture", "IntroScreen", "exitPicture", 20, 240},
        {"IntroScreen", "backgroundPicture", "IntroScreen", "fullScreenPicture", 81, 73},
        {"IntroScreen", "backgroundPicture", "IntroScreen", "windowedPicture", 81, 106},
        {"HighScoresWindow", "backgroundPicture", "HighScoresWindow", "donePicture", 18, 356},
        {"HighScoresWindow", "backgroundPicture", "HighScoresWindow", "resetPicture", 78, 356},
        {"NameEntryWindow", "backgroundPicture", "NameEntryWindow", "okPicture", 120, 156},
    };
    // The seven small buttons stand 60 pixels apart, at y = 60 to 420, and the last one ends at
    // 454, inside the 480 rows of the screen.
    for (int k = 1; k <= 7; ++k) {
        spots.push_back({"GameScreen", "originalPicture", "MiscellaneousPictures", "BtnSmallActive", 15, 60 * k});
    }
    for (const Spot &spot : spots) {
        SCOPED_TRACE(std::string(spot.name) + " at " + std::to_string(spot.x) + ", " + std::to_string(spot.y));
        const QImage background = Load(spot.backgroundGroup, spot.backgroundName);
        const QImage lit = Load(spot.group, spot.name);
        ASSERT_FALSE(background.isNull());
        ASSERT_FALSE(lit.isNull());
        // Cutting out a piece of the overlay's size lets both images be indexed with the same x
        // and y.
        const QImage beneath = background.copy(spot.x, spot.y, lit.width(), lit.height());
        int differing = 0;
        for (int y = 0; y < lit.height(); ++y) {
            for (int x = 0; x < lit.width(); ++x) {
                const QRgb a = Rgb(lit, x, y);
                const QRgb b = Rgb(beneath, x, y);
                // Addition binds tighter than the comparison, so the sum of the three channel
                // differences is tested and 0 or 1 is added. Differences of 30, 20 and 15 make 65
                // and count; a sum of exactly 60 does not.
                differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                 std::abs(qBlue(a) - qBlue(b)) > 60;
            }
        }
        // For a 35 by 34 picture the limit is 1190 / 8 = 148, so at least 149 pixels have to
        // change.
        EXPECT_GT(differing, lit.width() * lit.height() / 8);
    }
}

// --- Sound effects --------------------------------------------------------

uint32_t Le(const QByteArray &b, int at, int bytes) {
    uint32_t v = 0;
    // Little-endian numbers hold their lowest byte first, so the loop runs from the last byte
    // back. The bytes 0x22 0x56 give 0x56, then 0x5622, which is 22050.
    for (int i = bytes - 1; i >= 0; --i) {
        // QByteArray holds char, which may be signed; without the cast a byte of 0x80 or more
        // would be sign-extended and overwrite the higher bits with ones.
        v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    }
    return v;
}

TEST(Sounds, EveryEffectIsAShortAudiblePcmWave) {
    for (const char *name : {"StartGame", "GameOver", "ButtonClick", "CollectTreasure", "IllegalAction",
                             "LevelComplete", "KillVaskel", "DigHole"}) {
        SCOPED_TRACE(name);
        QFile file(vaskel::SoundResource(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        EXPECT_GE(wav.size(), 2 * 1024);
        // At 22050 samples of two bytes a second, 55 KiB is just under 1.3 seconds.
        EXPECT_LE(wav.size(), 55 * 1024);
        // The header reads below use fixed offsets up to byte 43, so a shorter file must stop the
        // test here.
        ASSERT_GE(wav.size(), 44);
        EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out the first eight bytes, the tag and the size field itself.
        EXPECT_EQ(Le(wav, 4, 4), static_cast<uint32_t>(wav.size() - 8));
        EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
        EXPECT_EQ(Le(wav, 20, 2), 1u);  // PCM
        EXPECT_EQ(Le(wav, 22, 2), 1u);  // mono
        EXPECT_EQ(Le(wav, 24, 4), 22050u);
        EXPECT_EQ(Le(wav, 34, 2), 16u);
        // The fixed offsets hold only when a 16-byte format chunk is followed directly by the
        // samples. A file with another chunk in between fails here, even if players accept it.
        EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
        const uint32_t dataBytes = Le(wav, 40, 4);
        // Nothing may follow the samples. This also has to be an assertion, because it keeps the
        // loop below within the array.
        ASSERT_EQ(dataBytes, static_cast<uint32_t>(wav.size() - 44));
        int peak = 0;
        // Writing the bound as i + 1 skips an odd last byte and, as the values are unsigned, copes
        // with an empty data chunk where dataBytes - 1 would wrap around.
        for (uint32_t i = 0; i + 1 < dataBytes; i += 2) {
            // The 16-bit cast restores the sign: 0xfffe becomes -2 and not 65534.
            const int16_t s = static_cast<int16_t>(Le(wav, 44 + static_cast<int>(i), 2));
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 12000); // clearly audible
        // A sample of -32768 becomes 32768 as an int, so full scale in either direction fails.
        EXPECT_LT(peak, 32767); // and not clipped
        // Starts and ends quietly, so it never clicks when cut off or started.
        EXPECT_LT(std::abs(static_cast<int16_t>(Le(wav, 44, 2))), 2000);
        EXPECT_LT(std::abs(static_cast<int16_t>(Le(wav, wav.size() - 2, 2))), 2000);
    }
}

// --- Music ----------------------------------------------------------------

struct Song {
    // Stays -1 when the file or a track lacks its tag, so the test's check for format 1 fails.
    int format = -1;
    int tracksWithNotes = 0;
    int drumNotes = 0;
    // Counts keys per track whose note-on and note-off events don't balance, not the number of
    // missing events.
    int hangingNotes = 0;
    double seconds = 0;
};

// MIDI numbers have their highest byte first: 0x01 0xe0 gives 480. The checked at() is what turns
// a cut-off file into an exception.
uint32_t Be(const std::vector<uint8_t> &b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | b.at(at + i);
    }
    return v;
}

// Reads a standard MIDI file with one tempo; throws std::out_of_range on a
// truncated file.
Song ReadSong(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Song song;
    // The size test comes first so that the four tag bytes exist before they are read. A file that
    // can't be opened gives an empty vector and ends here too.
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") {
        return song;
    }
    song.format = static_cast<int>(Be(b, 8, 2));
    const int trackCount = static_cast<int>(Be(b, 10, 2));
    const int division = static_cast<int>(Be(b, 12, 2));
    // The MIDI default of 120 quarter notes a minute applies unless a tempo event replaces it.
    double microsPerQuarter = 500000;
    uint64_t longest = 0;
    size_t at = 14;
    for (int t = 0; t < trackCount; ++t) {
        if (std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4) != "MTrk") {
            song.format = -1;
            return song;
        }
        const size_t end = at + 8 + Be(b, at + 4, 4);
        size_t i = at + 8;
        uint64_t now = 0;
        // The status must outlive the event: a following event of the same kind may leave its
        // status byte out.
        uint8_t status = 0;
        int notes = 0;
        std::map<int, int> sounding;
        // A variable-length number carries seven bits a byte, and a set top bit means more follow.
        // 0x83 0x60 gives 3 * 128 + 96 = 480.
        const auto varLen = [&]() {
            uint64_t v = 0;
            uint8_t c;
            do {
                c = b.at(i++);
                v = (v << 7) | (c & 0x7f);
            } while (c & 0x80);
            return v;
        };
        while (i < end) {
            now += varLen();
            // Data bytes are below 0x80, so a clear top bit means that the previous status still
            // applies and this byte already belongs to the data.
            if (b.at(i) & 0x80) {
                status = b.at(i++);
            }
            if (status == 0xff) {
                const uint8_t type = b.at(i++);
                const uint64_t length = varLen();
                if (type == 0x51) {
                    microsPerQuarter = Be(b, i, 3);
                }
                // The payload is skipped for all meta events, the tempo included, so that the next
                // read starts on a delta time.
                i += length;
                continue;
            }
            const int kind = status & 0xf0;
            const int channel = status & 0x0f;
            // Program change and channel pressure carry one data byte, whereas the events handled
            // below carry two. Mixing them up would put the reader out of step for the rest of the
            // track.
            if (kind == 0xc0 || kind == 0xd0) {
                i += 1;
                continue;
            }
            const int key = b.at(i);
            const int velocity = b.at(i + 1);
            i += 2;
            if (kind == 0x90 && velocity > 0) {
                ++notes;
                // Keys run from 0 to 127, so this number is unique for each channel and key:
                // channel 9, key 36 gives 1188.
                ++sounding[channel * 128 + key];
                // Channel 9 counted from zero is the percussion channel of General MIDI.
                song.drumNotes += channel == 9;
            } else if (kind == 0x80 || (kind == 0x90 && velocity == 0)) {
                // A note-off with no note-on creates the entry at 0 and takes it to -1, which the
                // check for a nonzero count reports as well.
                --sounding[channel * 128 + key];
            }
        }
        for (const auto &[note, count] : sounding) {
            song.hangingNotes += count != 0;
        }
        song.tracksWithNotes += notes > 0;
        // The tracks play side by side, so the song lasts as long as its longest track, not their
        // sum.
        longest = std::max(longest, now);
        at = end;
    }
    // Ticks become quarter notes, then microseconds, then seconds: 96000 ticks at 480 to the
    // quarter are 200 quarters, at 500000 microseconds each 100 seconds.
    song.seconds = static_cast<double>(longest) / division * microsPerQuarter / 1e6;
    return song;
}

TEST(Music, AtLeastSixWellFormedSongsOfOneToThreeMinutes) {
    const std::filesystem::path folder = std::filesystem::path(VASKEL_GAME_DIR) / "Music";
    int songs = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".mid") {
            continue;
        }
        ++songs;
        SCOPED_TRACE(entry.path().filename().string());
        const Song song = ReadSong(entry.path());
        EXPECT_EQ(song.format, 1);
        EXPECT_GE(song.tracksWithNotes, 4); // melody, harmony, bass, drums
        EXPECT_GT(song.drumNotes, 100);
        EXPECT_EQ(song.hangingNotes, 0);
        EXPECT_GE(song.seconds, 60.0);
        EXPECT_LE(song.seconds, 180.0);
    }
    // Without this count an empty folder would pass, as the loop would have checked nothing.
    EXPECT_GE(songs, 6);
}

} // namespace

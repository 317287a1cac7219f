// SPDX-License-Identifier: MIT
// artgen: makes every picture of the game.
//
//   artgen <pixel folder> <output folder> [--sheet <contact sheet.png>]
//   artgen <pixel folder> --icons <icon folder>
//
// Reads the hand-drawn pixel files (*.txt) of the pixel folder, draws the
// larger pictures, and writes each as <output folder>/<Group>/<Name>.png. The
// contact sheet shows every small picture three times enlarged, for review.
// With --icons it writes the program's icon for the desktop's icon theme
// instead: a transparent PNG of each size from 16 to 512 and an SVG.
#include "PixelSheet.h"
#include "Screens.h"
#include "Painting.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

// Lays out the pictures whose width is between half of maxSize and maxSize, both included: 30
// takes widths 15 to 30, 200 takes 100 to 200, and others are skipped. Height plays no part in the
// choice. The work takes two passes, because the sheet's height is known only once every picture
// has its place.
QImage ContactSheet(const std::vector<artgen::PixelPicture> &pictures, int maxSize) {
    const int scale = 3;
    const int width = 960;
    int x = 8, y = 8, rowHeight = 0;
    // The pointers refer into the caller's vector, which must stay unchanged until the painting
    // pass is over.
    struct Placed { const artgen::PixelPicture *picture; int x, y; };
    std::vector<Placed> placed;
    for (const artgen::PixelPicture &p : pictures) {
        if (p.image.width() > maxSize || p.image.width() * 2 < maxSize) {
            continue;
        }
        // A cell is at least 64 wide to leave room for the name: a picture 16 wide gives 48, so it
        // gets 64. The extra 14 of height is the strip for the name.
        const int w = std::max(p.image.width() * scale, 64);
        const int h = p.image.height() * scale + 14;
        // A cell that would cross the right edge starts a new row, placed below the tallest cell
        // of the row just ended. With maxSize 200 a cell is at most 600 wide, so one always fits
        // at x = 8.
        if (x + w > width) {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        placed.push_back({&p, x, y});
        x += w + 8;
        rowHeight = std::max(rowHeight, h);
    }
    // With no matching picture this is still a valid image, 16 high.
    QImage sheet(width, y + rowHeight + 8, QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 70));
    QPainter painter(&sheet);
    painter.setFont(artgen::UiFont(10, false));
    painter.setPen(QColor(230, 230, 230));
    for (const Placed &p : placed) {
        painter.drawImage(QRect(p.x, p.y, p.picture->image.width() * scale, p.picture->image.height() * scale),
                          p.picture->image);
        // The y given to drawText is the baseline, so 11 below the picture keeps the name within
        // its strip of 14.
        painter.drawText(p.x, p.y + p.picture->image.height() * scale + 11, p.picture->name);
    }
    return sheet;
}

// The game screen as a player would see it mid-game, for reviewing how the
// pictures sit together: artwork, a made-up patch of level, figures, a hole,
// digits and the hot button.
QImage MockScreen(const std::vector<artgen::PixelPicture> &pictures) {
    // Returns a reference into pictures, so the spelled-out return type avoids an image copy on
    // each lookup. A missing picture throws, which main turns into an error message and exit code
    // 1.
    const auto find = [&pictures](const char *group, const char *name) -> const QImage & {
        for (const artgen::PixelPicture &p : pictures) {
            if (p.group == group && p.name == name) {
                return p.image;
            }
        }
        throw std::runtime_error(std::string("no picture ") + group + "/" + name);
    };
    QImage screen = find("GameScreen", "originalPicture").convertToFormat(QImage::Format_RGB32);
    // Each string must hold 28 characters, as the loop below reads columns 0 to 27 without
    // checking the length. A space draws nothing.
    static const char *const rows[16] = {
        "                            ",
        "       $          ~~~~~~H   ",
        "   ######H####    #######H  ",
        "         H               H  ",
        "  ~~~~~~~H    $          H  ",
        "  #      H  #####        H  ",
        "  #      H           $   H  ",
        "  ##########H###############",
        "            H               ",
        "     $      H      ~~~~~~   ",
        "  ######    H   $           ",
        "  ==  #######  ######H######",
        "                     H      ",
        "           $         H    $ ",
        "############===######H######",
        "============================",
    };
    QPainter p(&screen);
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 28; ++c) {
            const char *tile = nullptr;
            switch (rows[r][c]) {
            case '#': tile = "diggableFloorPicture"; break;
            case '=': tile = "floorPicture"; break;
            case 'H': tile = "ladderPicture"; break;
            case '~': tile = "ropePicture"; break;
            case '$': tile = "treasurePicture"; break;
            default: break;
            }
            if (tile != nullptr) {
                // A cell is 20 x 22 with the first at (71, 68), so the last row starts at 68 + 22
                // * 15 = 398 and ends where the bar at 420 begins.
                p.drawImage(71 + 20 * c, 68 + 22 * r, find("GameScreen", tile));
            }
        }
    }
    // Places a figure by column and row; dx shifts it sideways in pixels, so column 14 with dx 6
    // lands at x = 357, between two cells.
    const auto sprite = [&](const char *group, const char *name, int c, int r, int dx = 0) {
        artgen::DrawKeyed(screen, find(group, name), 71 + 20 * c + dx, 68 + 22 * r);
    };
    p.drawImage(71 + 20 * 6, 68 + 22 * 9, find("HolePictures", "Hole3"));
    sprite("VaskelPictures", "DigLeft", 7, 9);
    sprite("GuardPictures", "RunLeft2", 14, 9, 6);
    sprite("GuardPictures", "Climb2", 9, 3);
    sprite("GuardPictures", "RopeRight2", 5, 4, 8);
    sprite("VaskelPictures", "Climb1", 21, 12);
    // Painted before the guard in the same cell, which it would otherwise cover.
    p.drawImage(71 + 20 * 16, 68 + 22 * 2, find("HolePictures", "OpenHole"));
    sprite("GuardPictures", "Dropping", 16, 2);
    const char *score = "0012750";
    for (int i = 0; i < 7; ++i) {
        // The temporary byte array lives until the whole call ends, so the name stays valid while
        // find uses it.
        p.drawImage(182 + 18 * i, 444, find("DigitsPictures", QString("Digit_%1").arg(score[i]).toLatin1().constData()));
    }
    for (int i = 0; i < 3; ++i) {
        p.drawImage(380 + 18 * i, 444, find("DigitsPictures", i == 2 ? "Digit_5" : "Digit_0"));
        p.drawImage(562 + 18 * i, 444, find("DigitsPictures", i == 2 ? "Digit_7" : "Digit_0"));
    }
    // The lit button is a rim around a magenta inside that does not show.
    QImage lit = find("MiscellaneousPictures", "BtnSmallActive").convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < lit.height(); ++y) {
        for (int x = 0; x < lit.width(); ++x) {
            // The mask ignores alpha, and writing 0 makes the pixel fully transparent. That needs
            // the ARGB32 copy, since RGB32 keeps no alpha.
            if ((lit.pixel(x, y) & 0xffffffu) == 0xff00ffu) {
                lit.setPixel(x, y, 0);
            }
        }
    }
    p.drawImage(15, 120, lit);
    p.drawImage(13, 276, find("MiscellaneousPictures", "MusicOn"));
    p.setPen(QColor(36, 201, 248));
    p.setBrush(QColor(36, 201, 248));
    // The outline adds one pixel to the width, giving 560, the same as 28 columns of 20.
    p.drawRect(71, 420, 559, 10);
    QFont font("Liberation Sans");
    font.setPointSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(QColor(175, 70, 7));
    p.setPen(QColor(247, 179, 38));
    // Adding the ascent turns 32 from the top of the line into the baseline drawText expects.
    p.drawText(410, 32 + p.fontMetrics().ascent(), "Level Map Set : Classic Caves");
    p.setPen(QColor(0, 255, 255));
    p.drawText(410, 48 + p.fontMetrics().ascent(), "TESTED OK");
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(QColor(247, 179, 38));
    p.drawText(410, 16 + p.fontMetrics().ascent(), "Music: Tunnel Run.mid");
    p.drawImage(254, 226, find("GameOverPictures", "Frame_00"));
    return screen;
}

} // namespace

int main(int argc, char **argv) {
    // Must come before the application object, which picks its platform plugin when constructed.
    // Offscreen lets the tool draw text without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool icons = argc == 4 && std::string(argv[2]) == "--icons";
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--sheet") && !icons) {
        std::fprintf(stderr, "usage: artgen <pixel folder> <output folder> [--sheet <file.png>]\n"
                             "       artgen <pixel folder> --icons <icon folder>\n");
        return 2;
    }
    try {
        artgen::PixelSheet sheet;
        std::vector<std::filesystem::path> files;
        for (const auto &entry : std::filesystem::directory_iterator(argv[1])) {
            if (entry.path().extension() == ".txt") {
                files.push_back(entry.path());
            }
        }
        // Directory order is unspecified; sorting makes the load order the same on every run.
        std::sort(files.begin(), files.end());
        for (const auto &file : files) {
            sheet.Load(file.string());
        }
        if (icons) {
            artgen::WriteDesktopIcons(sheet, QString::fromLocal8Bit(argv[3]));
            return 0;
        }
        std::vector<artgen::PixelPicture> pictures = sheet.Pictures();
        artgen::AddDrawnPictures(sheet, pictures);

        const QDir out(QString::fromLocal8Bit(argv[2]));
        for (const artgen::PixelPicture &p : pictures) {
            // mkpath also succeeds when the folder exists, so repeating it for each picture of a
            // group is harmless.
            if (!out.mkpath(p.group)) {
                throw std::runtime_error("cannot make folder " + p.group.toStdString());
            }
            const QString path = out.filePath(p.group + "/" + p.name + ".png");
            // The program's icon keeps its transparent surround.
            const QImage::Format format = p.group == "Desktop" ? QImage::Format_ARGB32 : QImage::Format_RGB888;
            if (!p.image.convertToFormat(format).save(path, "PNG")) {
                throw std::runtime_error("cannot write " + path.toStdString());
            }
        }
        if (argc == 5) {
            // One sheet for the tiles and figures, one for the wider pictures.
            const QString base = QString::fromLocal8Bit(argv[4]).chopped(4);
            if (!ContactSheet(pictures, 30).save(base + "-small.png", "PNG") ||
                !ContactSheet(pictures, 200).save(base + "-wide.png", "PNG") ||
                !MockScreen(pictures).save(base + "-screen.png", "PNG")) {
                throw std::runtime_error(std::string("cannot write ") + argv[4]);
            }
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

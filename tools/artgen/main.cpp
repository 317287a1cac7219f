// artgen: makes every picture of the game.
//
//   artgen <pixel folder> <output folder> [--sheet <contact sheet.png>]
//
// Reads the hand-drawn pixel files (*.txt) of the pixel folder, draws the
// larger pictures, and writes each as <output folder>/<Group>/<Name>.png. The
// contact sheet shows every small picture three times enlarged, for review.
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

QImage ContactSheet(const std::vector<artgen::PixelPicture> &pictures, int maxSize) {
    const int scale = 3;
    const int width = 960;
    int x = 8, y = 8, rowHeight = 0;
    struct Placed { const artgen::PixelPicture *picture; int x, y; };
    std::vector<Placed> placed;
    for (const artgen::PixelPicture &p : pictures) {
        if (p.image.width() > maxSize || p.image.width() * 2 < maxSize) {
            continue;
        }
        const int w = std::max(p.image.width() * scale, 64);
        const int h = p.image.height() * scale + 14;
        if (x + w > width) {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        placed.push_back({&p, x, y});
        x += w + 8;
        rowHeight = std::max(rowHeight, h);
    }
    QImage sheet(width, y + rowHeight + 8, QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 70));
    QPainter painter(&sheet);
    painter.setFont(artgen::UiFont(10, false));
    painter.setPen(QColor(230, 230, 230));
    for (const Placed &p : placed) {
        painter.drawImage(QRect(p.x, p.y, p.picture->image.width() * scale, p.picture->image.height() * scale),
                          p.picture->image);
        painter.drawText(p.x, p.y + p.picture->image.height() * scale + 11, p.picture->name);
    }
    return sheet;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--sheet")) {
        std::fprintf(stderr, "usage: artgen <pixel folder> <output folder> [--sheet <file.png>]\n");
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
        std::sort(files.begin(), files.end());
        for (const auto &file : files) {
            sheet.Load(file.string());
        }
        std::vector<artgen::PixelPicture> pictures = sheet.Pictures();
        artgen::AddDrawnPictures(sheet, pictures);

        const QDir out(QString::fromLocal8Bit(argv[2]));
        for (const artgen::PixelPicture &p : pictures) {
            if (!out.mkpath(p.group)) {
                throw std::runtime_error("cannot make folder " + p.group.toStdString());
            }
            const QString path = out.filePath(p.group + "/" + p.name + ".png");
            if (!p.image.convertToFormat(QImage::Format_RGB888).save(path, "PNG")) {
                throw std::runtime_error("cannot write " + path.toStdString());
            }
        }
        if (argc == 5) {
            // One sheet for the tiles and figures, one for the wider pictures.
            const QString base = QString::fromLocal8Bit(argv[4]).chopped(4);
            if (!ContactSheet(pictures, 30).save(base + "-small.png", "PNG") ||
                !ContactSheet(pictures, 200).save(base + "-wide.png", "PNG")) {
                throw std::runtime_error(std::string("cannot write ") + argv[4]);
            }
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

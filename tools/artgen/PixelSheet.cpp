// SPDX-License-Identifier: MIT
#include "PixelSheet.h"

#include <QPainter>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

namespace {

// Reads a text file of drawing statements into a list of named pictures. Load goes line by line,
// and the group, size and colours it has met stay in force for the pictures that follow, so they
// must come first. A mirrored or dissolved picture is made from one already in the list, which
// Find looks up. Black counts as empty, both when dissolving and when DrawKeyed copies a figure.
// Failures are thrown as runtime_error, those in a statement with path and line number.
std::runtime_error ParseError(const std::string &path, int line, const std::string &what) {
    return std::runtime_error(path + ":" + std::to_string(line) + ": " + what);
}

// A small deterministic hash, so the dissolving pictures look the same on every build.
uint32_t PixelHash(int x, int y, int salt) {
    // The casts make the products wrap as unsigned numbers, where signed overflow would be
    // undefined. Different factors keep (1, 2) and (2, 1) apart.
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(salt) * 83492791u;
    // A multiplication carries only upwards; the shifts bring the high bits back down into the low
    // ones.
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

} // namespace

QImage Mirrored(const QImage &image) {
    // A new QImage holds undefined pixels, which is fine here because the loops write each one: in
    // a width of 16, column 0 goes to 15.
    QImage out(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            out.setPixel(image.width() - 1 - x, y, image.pixel(x, y));
        }
    }
    return out;
}

void DrawKeyed(QImage &dst, const QImage &src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            const QRgb p = src.pixel(sx, sy);
            // Pixels that would fall outside dst are skipped, so a figure may hang over any edge.
            if ((p & 0xffffffu) != 0 && dst.rect().contains(x + sx, y + sy)) {
                dst.setPixel(x + sx, y + sy, p | 0xff000000u);
            }
        }
    }
}

// The first match wins, so a later picture with the same group and name is never returned. The
// reference points into the sheet's own list.
const QImage &PixelSheet::Find(const QString &group, const QString &name) const {
    for (const PixelPicture &p : pictures) {
        if (p.group == group && p.name == name) {
            return p.image;
        }
    }
    throw std::runtime_error("no pixel picture " + group.toStdString() + "/" + name.toStdString());
}

// Adds to the pictures already held. When a statement fails, those read before it stay in the
// list.
void PixelSheet::Load(const std::string &path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::map<char, QRgb> palette;
    QString group;
    int width = 0;
    int height = 0;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Only a # in the first column marks a comment. Picture rows are read by their own loop,
        // so there # can serve as a colour.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "group") {
            std::string g;
            words >> g;
            group = QString::fromStdString(g);
        } else if (word == "size") {
            words >> width >> height;
            if (width <= 0 || height <= 0) {
                throw ParseError(path, lineNo, "bad size");
            }
        } else if (word == "color") {
            std::string c;
            // Starting at -1 makes a missing number fail the range check.
            int r = -1, g = -1, b = -1;
            words >> c >> r >> g >> b;
            if (c.size() != 1 || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
                throw ParseError(path, lineNo, "bad color");
            }
            // Giving a character a second colour affects only later pictures; finished ones hold
            // their own pixels.
            palette[c[0]] = qRgb(r, g, b);
        } else if (word == "picture") {
            std::string name;
            words >> name;
            // Width 0 means no size has been given yet, since a size statement with a zero is
            // refused.
            if (group.isEmpty() || width == 0 || name.empty()) {
                throw ParseError(path, lineNo, "picture needs a name, a group and a size first");
            }
            QImage image(width, height, QImage::Format_RGB32);
            for (int y = 0; y < height; ++y) {
                std::string row;
                // Rows are counted here as well, so that errors after the picture still name the
                // right line.
                ++lineNo;
                if (!std::getline(in, row)) {
                    throw ParseError(path, lineNo, "picture " + name + " ends early");
                }
                if (static_cast<int>(row.size()) != width) {
                    throw ParseError(path, lineNo, "row of " + std::to_string(row.size()) +
                                                       " pixels in " + name + ", expected " +
                                                       std::to_string(width));
                }
                for (int x = 0; x < width; ++x) {
                    // A lookup with find reports an unknown character; operator[] would quietly
                    // add it as a new entry.
                    const auto colour = palette.find(row[x]);
                    if (colour == palette.end()) {
                        throw ParseError(path, lineNo, std::string("no color for '") + row[x] + "'");
                    }
                    image.setPixel(x, y, colour->second);
                }
            }
            pictures.push_back({group, QString::fromStdString(name), image});
        } else if (word == "mirror" || word == "dissolve") {
            std::string name, source;
            int percent = 100;
            words >> name >> source;
            if (word == "dissolve") {
                words >> percent;
            }
            QImage image;
            try {
                // The source must stand earlier in the same group. Changing the copy leaves the
                // stored picture as it was, since QImage detaches on write.
                image = Find(group, QString::fromStdString(source));
            } catch (const std::runtime_error &e) {
                throw ParseError(path, lineNo, e.what());
            }
            if (word == "mirror") {
                image = Mirrored(image);
            } else {
                // Keep a share of the figure; the kept pixels near the edge of
                // the share glow white like sparks.
                const uint32_t keep = static_cast<uint32_t>(percent) * 1000u;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        // Empty pixels are passed over, or sparks would appear in the background.
                        if ((image.pixel(x, y) & 0xffffffu) == 0) {
                            continue;
                        }
                        // At 60 percent keep is 60000: a roll of 70000 is erased, 50000 turns
                        // white and 40000 stays. The roll depends only on the position, so a pixel
                        // kept at 30 percent is also kept at 60.
                        const uint32_t roll = PixelHash(x, y, 7) % 100000u;
                        if (roll >= keep) {
                            image.setPixel(x, y, qRgb(0, 0, 0));
                        } else if (roll + 12000u >= keep) {
                            image.setPixel(x, y, qRgb(255, 250, 210));
                        }
                    }
                }
            }
            pictures.push_back({group, QString::fromStdString(name), image});
        } else {
            throw ParseError(path, lineNo, "unknown statement '" + word + "'");
        }
    }
}

} // namespace artgen

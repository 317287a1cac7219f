// SPDX-License-Identifier: MIT
// The program's icon for the desktop's menus and the window frames: the hero
// running past a ladder towards a chest, on a night-blue tile with cut
// corners like every window of the game. One drawing serves every output:
// the pictures of the game's resources, the icon theme's sizes from 16 to
// 512 pixels with a transparent surround, and a scalable SVG made of the
// same shapes and the same pixels of the game's own tiles.
#include "Screens.h"

#include "Painting.h"

#include <QDir>
#include <QFile>
#include <QPainterPath>

#include <stdexcept>

namespace artgen {

namespace {

// Where the icon is drawn: a picture or an SVG file.
class IconCanvas {
public:
    virtual ~IconCanvas() = default;
    // The tile: its outline filled with a gradient from top to bottom and
    // edged with a line of the given width.
    virtual void Tile(const QPolygonF &outline, const QColor &top, const QColor &bottom, const QColor &edge,
                      double edgeWidth) = 0;
    // A filled rectangle on the pixel grid.
    virtual void Box(const QRect &r, const QColor &colour) = 0;
};

class PictureCanvas : public IconCanvas {
public:
    explicit PictureCanvas(QImage &image) : p(&image) {}
    void Tile(const QPolygonF &outline, const QColor &top, const QColor &bottom, const QColor &edge,
              double edgeWidth) override {
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath path;
        path.addPolygon(outline);
        path.closeSubpath();
        QLinearGradient sky(0, 0, 0, p.device()->height());
        sky.setColorAt(0.0, top);
        sky.setColorAt(1.0, bottom);
        p.fillPath(path, sky);
        p.setPen(QPen(edge, edgeWidth));
        p.drawPath(path);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    void Box(const QRect &r, const QColor &colour) override { p.fillRect(r, colour); }

private:
    QPainter p;
};

QString SvgColour(const QColor &c) { return c.name(QColor::HexRgb); }

class SvgCanvas : public IconCanvas {
public:
    explicit SvgCanvas(int size) : size(size) {}
    void Tile(const QPolygonF &outline, const QColor &top, const QColor &bottom, const QColor &edge,
              double edgeWidth) override {
        QString points;
        for (const QPointF &point : outline) {
            points += QString("%1,%2 ").arg(point.x(), 0, 'g', 6).arg(point.y(), 0, 'g', 6);
        }
        shapes += QString("  <defs>\n    <linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"%1\" "
                          "gradientUnits=\"userSpaceOnUse\">\n"
                          "      <stop offset=\"0\" stop-color=\"%2\"/>\n"
                          "      <stop offset=\"1\" stop-color=\"%3\"/>\n"
                          "    </linearGradient>\n  </defs>\n")
                      .arg(size)
                      .arg(SvgColour(top), SvgColour(bottom));
        shapes += QString("  <polygon points=\"%1\" fill=\"url(#sky)\" stroke=\"%2\" stroke-width=\"%3\"/>\n")
                      .arg(points.trimmed(), SvgColour(edge))
                      .arg(edgeWidth, 0, 'g', 6);
        shapes += "  <g shape-rendering=\"crispEdges\">\n";
    }
    void Box(const QRect &r, const QColor &colour) override {
        shapes += QString("    <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(SvgColour(colour));
    }
    QByteArray Text() const {
        return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!-- Vaskel's icon, drawn by the game's own artgen from its own tiles. -->\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                       "viewBox=\"0 0 %1 %1\">\n%2  </g>\n</svg>\n")
            .arg(size)
            .arg(shapes)
            .toUtf8();
    }

private:
    int size;
    QString shapes;
};

// An image scaled up by a whole factor, leaving out the pixels of the key
// colour; a row's run of one colour is one box.
void ScaledKeyed(IconCanvas &canvas, const QImage &src, int x, int y, int factor, const QColor &key) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width();) {
            const QRgb c = src.pixel(sx, sy);
            int run = 1;
            while (sx + run < src.width() && src.pixel(sx + run, sy) == c) {
                ++run;
            }
            if ((c & 0xffffffu) != (key.rgb() & 0xffffffu)) {
                canvas.Box(QRect(x + sx * factor, y + sy * factor, run * factor, factor), QColor(c));
            }
            sx += run;
        }
    }
}

// The icon at a size of at least 64 pixels, where one pixel of the tiles is
// a whole number of the icon's pixels.
void DrawIcon(const PixelSheet &sheet, int size, IconCanvas &canvas) {
    // The tile: the window outline's cut corners, scaled to the icon.
    const double s = size;
    const double c = s * 0.09;
    const QPolygonF outline({QPointF(c, 0), QPointF(s - c, 0), QPointF(s, c), QPointF(s, s - c), QPointF(s - c, s),
                             QPointF(c, s), QPointF(0, s - c), QPointF(0, c)});
    canvas.Tile(outline, QColor(30, 36, 86), Palette::PlayField, QColor(232, 168, 40), s / 32.0);

    // The floor the scene stands on.
    const int unit = size / 64;  // one pixel of the 20 x 22 tiles, scaled
    const int floorY = size - size / 5;
    canvas.Box(QRect(size / 10, floorY, size - size / 5, unit * 4), QColor(176, 92, 44));
    canvas.Box(QRect(size / 10, floorY, size - size / 5, unit), QColor(236, 140, 72));

    // Ladder, hero and chest from the game's own tiles.
    const int factor = std::max(1, size / 64);
    const QImage ladder = sheet.Find("GameScreen", "ladderPicture");
    const QImage hero = sheet.Find("VaskelPictures", "RunRight1");
    const QImage chest = sheet.Find("GameScreen", "treasurePicture");
    for (int i = 0; i < 2; ++i) {
        ScaledKeyed(canvas, ladder, size / 10, floorY - (i + 1) * ladder.height() * factor, factor,
                    Palette::PlayField);
    }
    const int heroFactor = std::max(1, size * 3 / 128);
    ScaledKeyed(canvas, hero, size / 2 - hero.width() * heroFactor / 2 - size / 20,
                floorY - hero.height() * heroFactor, heroFactor, QColor(0, 0, 0));
    ScaledKeyed(canvas, chest, size - size / 10 - chest.width() * factor, floorY - chest.height() * factor, factor,
                Palette::PlayField);
}

// The icon as a picture with a transparent surround. Below 64 pixels the
// tiles' pixels would be smaller than the icon's: it is drawn at 64 and
// scaled down smoothly.
QImage DesktopIcon(const PixelSheet &sheet, int size) {
    const int drawn = std::max(size, 64);
    QImage image(drawn, drawn, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        PictureCanvas canvas(image);
        DrawIcon(sheet, drawn, canvas);
    }
    if (drawn != size) {
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

void AddDesktopPictures(const PixelSheet &sheet, std::vector<PixelPicture> &out) {
    // Kept with their transparency (Add makes a picture opaque).
    out.push_back({QStringLiteral("Desktop"), QStringLiteral("vaskel"), DesktopIcon(sheet, 256)});
    out.push_back({QStringLiteral("Desktop"), QStringLiteral("vaskel-64"), DesktopIcon(sheet, 64)});
}

const ScreenPictures registered(AddDesktopPictures);

} // namespace

const std::vector<int> &DesktopIconSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

void WriteDesktopIcons(const PixelSheet &sheet, const QString &folder) {
    const QDir out(folder);
    if (!out.mkpath(".")) {
        throw std::runtime_error("cannot make folder " + folder.toStdString());
    }
    for (int size : DesktopIconSizes()) {
        const QString path = out.filePath(QString("%1x%1.png").arg(size));
        if (!DesktopIcon(sheet, size).save(path, "PNG")) {
            throw std::runtime_error("cannot write " + path.toStdString());
        }
    }
    SvgCanvas svg(256);
    DrawIcon(sheet, 256, svg);
    QFile file(out.filePath("scalable.svg"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(svg.Text()) < 0 || !file.flush()) {
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    }
}

} // namespace artgen

// The program's icon for the desktop's menus and the window frames: the hero
// running past a ladder towards a chest, on a night-blue tile with cut
// corners like every window of the game.
#include "Screens.h"

#include "Painting.h"

#include <QPainterPath>

namespace artgen {

namespace {

QImage DesktopIcon(const PixelSheet &sheet, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The tile: the window outline's cut corners, scaled to the icon.
    const double s = size;
    const double c = s * 0.09;
    QPainterPath outline;
    outline.moveTo(c, 0);
    outline.lineTo(s - c, 0);
    outline.lineTo(s, c);
    outline.lineTo(s, s - c);
    outline.lineTo(s - c, s);
    outline.lineTo(c, s);
    outline.lineTo(0, s - c);
    outline.lineTo(0, c);
    outline.closeSubpath();
    QLinearGradient sky(0, 0, 0, s);
    sky.setColorAt(0.0, QColor(30, 36, 86));
    sky.setColorAt(1.0, Palette::PlayField);
    p.fillPath(outline, sky);
    p.setPen(QPen(QColor(232, 168, 40), s / 32.0));
    p.drawPath(outline);

    // The floor the scene stands on.
    p.setRenderHint(QPainter::Antialiasing, false);
    const int unit = size / 64;  // one pixel of the 20 x 22 tiles, scaled
    const int floorY = size - size / 5;
    p.fillRect(QRect(size / 10, floorY, size - size / 5, unit * 4), QColor(176, 92, 44));
    p.fillRect(QRect(size / 10, floorY, size - size / 5, unit), QColor(236, 140, 72));

    // Ladder, hero and chest from the game's own tiles.
    const int factor = std::max(1, size / 64);
    const QImage ladder = sheet.Find("GameScreen", "ladderPicture");
    const QImage hero = sheet.Find("VaskelPictures", "RunRight1");
    const QImage chest = sheet.Find("GameScreen", "treasurePicture");
    for (int i = 0; i < 2; ++i) {
        DrawScaledKeyed(p, ladder, size / 10, floorY - (i + 1) * ladder.height() * factor, factor,
                        Palette::PlayField);
    }
    const int heroFactor = std::max(1, size * 3 / 128);
    DrawScaledKeyed(p, hero, size / 2 - hero.width() * heroFactor / 2 - size / 20,
                    floorY - hero.height() * heroFactor, heroFactor);
    DrawScaledKeyed(p, chest, size - size / 10 - chest.width() * factor, floorY - chest.height() * factor, factor,
                    Palette::PlayField);
    p.end();
    return image;
}

void AddDesktopPictures(const PixelSheet &sheet, std::vector<PixelPicture> &out) {
    Add(out, "Desktop", "vaskel", DesktopIcon(sheet, 256));
    Add(out, "Desktop", "vaskel-64", DesktopIcon(sheet, 64));
}

const ScreenPictures registered(AddDesktopPictures);

} // namespace

} // namespace artgen

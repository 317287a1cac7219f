// SPDX-License-Identifier: MIT
#include "Painting.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace artgen {

// Paints interface parts with Qt straight onto the painter it is given, mostly as stacks of simple
// shapes where later layers cover earlier ones. A button face calls DrawIcon twice, for the shadow
// and then the icon, and adds DrawButtonGlow when lit; the glow works on pixels already painted,
// so the face must come first. Helpers that change pen, brush, hints or composition mode do so
// between save and restore, and the caller's settings come back unchanged. Beyond the palette
// constants the helpers share no state.
QFont UiFont(int pixelSize, bool bold, bool italic) {
    QFont font("Liberation Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    // Full hinting fits the strokes to the pixel grid, which matters at sizes as small as the 9
    // pixels DrawIndicator asks for.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Draws one ring per pass, each a pixel further in. Sunken only swaps the two colours, which turns
// the apparent light round. A width of 0 draws nothing.
void DrawBevel(QPainter &p, const QRect &r, int width, bool sunken) {
    const QColor light = sunken ? QColor(12, 12, 22) : Palette::SteelLight;
    const QColor dark = sunken ? Palette::SteelLight : QColor(12, 12, 22);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < width; ++i) {
        // QRect corners are inclusive, so the lines stay inside r: for a 10 x 10 rect at the
        // origin, pass 1 runs from (1, 1) to (8, 8).
        const QRect b = r.adjusted(i, i, -i, -i);
        p.setPen(light);
        p.drawLine(b.topLeft(), b.topRight());
        p.drawLine(b.topLeft(), b.bottomLeft());
        // The dark sides come second and so own the two corners they share with the light ones,
        // bottom left and top right.
        p.setPen(dark);
        p.drawLine(b.bottomLeft(), b.bottomRight());
        p.drawLine(b.topRight(), b.bottomRight());
    }
    p.restore();
}

namespace {

// Places shapes as fractions of s around the centre, so an icon keeps its proportions in a box of
// any shape. It starts with a filled brush and no pen; the line icons switch that round for
// themselves.
void DrawIcon(QPainter &p, const QRectF &r, Icon icon, const QColor &colour) {
    const QPointF c = r.center();
    // The shorter side sets the scale: in a 30 x 20 box s is 20, and the icon is centred in the
    // spare width.
    const double s = std::min(r.width(), r.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPen stroke(colour, s * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Play:
    case Icon::NewGame: {
        QPolygonF tri;
        tri << QPointF(c.x() - s * 0.22, c.y() - s * 0.3) << QPointF(c.x() + s * 0.3, c.y())
            << QPointF(c.x() - s * 0.22, c.y() + s * 0.3);
        p.drawPolygon(tri);
        // Play and NewGame share the triangle; only NewGame goes on to the extra strokes.
        if (icon == Icon::NewGame) {
            // A small spark: a fresh start.
            p.setPen(QPen(colour, s * 0.07, Qt::SolidLine, Qt::RoundCap));
            const QPointF k(c.x() + s * 0.28, c.y() - s * 0.3);
            p.drawLine(k - QPointF(s * 0.1, 0), k + QPointF(s * 0.1, 0));
            p.drawLine(k - QPointF(0, s * 0.1), k + QPointF(0, s * 0.1));
        }
        break;
    }
    case Icon::Pause:
        // The bars span -0.24 to -0.08 and 0.08 to 0.24 of s, so the gap is as wide as a bar and
        // the pair sits centred.
        p.drawRect(QRectF(c.x() - s * 0.24, c.y() - s * 0.28, s * 0.16, s * 0.56));
        p.drawRect(QRectF(c.x() + s * 0.08, c.y() - s * 0.28, s * 0.16, s * 0.56));
        break;
    case Icon::EndGame:
        p.drawRoundedRect(QRectF(c.x() - s * 0.25, c.y() - s * 0.25, s * 0.5, s * 0.5), 2, 2);
        break;
    case Icon::Music: {
        // Two beamed eighth notes.
        const double h = s * 0.13;
        p.drawEllipse(QPointF(c.x() - s * 0.2, c.y() + s * 0.22), h * 1.2, h);
        p.drawEllipse(QPointF(c.x() + s * 0.18, c.y() + s * 0.16), h * 1.2, h);
        // The stem starts 0.8 h right of the head's centre, inside its 1.2 h radius, and ends
        // level with that centre (-0.24 + 0.46 = 0.22). Head and stem therefore overlap without a
        // gap.
        p.drawRect(QRectF(c.x() - s * 0.2 + h * 0.8, c.y() - s * 0.24, s * 0.06, s * 0.46));
        p.drawRect(QRectF(c.x() + s * 0.18 + h * 0.8, c.y() - s * 0.3, s * 0.06, s * 0.46));
        QPolygonF beam;
        // The beam reaches from the left edge of the first stem to the right edge of the second,
        // hence the extra 0.06 s. Its ends match the stem tops, and it is 0.12 s thick.
        beam << QPointF(c.x() - s * 0.2 + h * 0.8, c.y() - s * 0.24)
             << QPointF(c.x() + s * 0.18 + h * 0.8 + s * 0.06, c.y() - s * 0.3)
             << QPointF(c.x() + s * 0.18 + h * 0.8 + s * 0.06, c.y() - s * 0.18)
             << QPointF(c.x() - s * 0.2 + h * 0.8, c.y() - s * 0.12);
        p.drawPolygon(beam);
        break;
    }
    case Icon::Sound: {
        QPolygonF speaker;
        speaker << QPointF(c.x() - s * 0.32, c.y() - s * 0.1) << QPointF(c.x() - s * 0.18, c.y() - s * 0.1)
                << QPointF(c.x() + s * 0.02, c.y() - s * 0.3) << QPointF(c.x() + s * 0.02, c.y() + s * 0.3)
                << QPointF(c.x() - s * 0.18, c.y() + s * 0.1) << QPointF(c.x() - s * 0.32, c.y() + s * 0.1);
        p.drawPolygon(speaker);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, s * 0.07, Qt::SolidLine, Qt::RoundCap));
        for (int i = 1; i <= 2; ++i) {
            // The waves have radii of 0.22 s and 0.34 s, both centred on the wide end of the
            // speaker.
            const double rr = s * (0.1 + 0.12 * i);
            // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock, so
            // this runs from -45 to +45 degrees and opens to the right.
            p.drawArc(QRectF(c.x() + s * 0.02 - rr, c.y() - rr, 2 * rr, 2 * rr), -45 * 16, 90 * 16);
        }
        break;
    }
    case Icon::Extras: {
        // A cog wheel.
        QPainterPath cog;
        const int teeth = 8;
        // Sixteen steps of 22.5 degrees alternate between the tip radius (even) and the root
        // radius (odd). Each step draws a chord at its own radius; the line to the next step's p0
        // has the same angle but another radius, and forms the side of a tooth.
        for (int i = 0; i < teeth * 2; ++i) {
            const double a0 = M_PI * i / teeth;
            const double rr = (i % 2 == 0) ? s * 0.34 : s * 0.25;
            const double a1 = a0 + M_PI / teeth;
            const QPointF p0(c.x() + rr * std::cos(a0), c.y() + rr * std::sin(a0));
            const QPointF p1(c.x() + rr * std::cos(a1), c.y() + rr * std::sin(a1));
            if (i == 0) {
                cog.moveTo(p0);
            } else {
                cog.lineTo(p0);
            }
            cog.lineTo(p1);
        }
        cog.closeSubpath();
        // The circle lies inside the outline, so the odd-even rule counts it twice and leaves it
        // open as the axle hole.
        cog.addEllipse(c, s * 0.11, s * 0.11);
        cog.setFillRule(Qt::OddEvenFill);
        p.drawPath(cog);
        break;
    }
    case Icon::Quit: {
        // The power sign: an open ring with a bar.
        p.setBrush(Qt::NoBrush);
        p.setPen(stroke);
        const double rr = s * 0.27;
        // Starting at 120 degrees and turning 300 ends at 60, which leaves a 60 degree gap centred
        // on the top. The bar passes through that gap.
        p.drawArc(QRectF(c.x() - rr, c.y() - rr + s * 0.04, 2 * rr, 2 * rr), 120 * 16, 300 * 16);
        p.drawLine(QPointF(c.x(), c.y() - s * 0.32), QPointF(c.x(), c.y() - s * 0.02));
        break;
    }
    case Icon::Check: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, s * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF tick;
        tick << QPointF(c.x() - s * 0.28, c.y()) << QPointF(c.x() - s * 0.08, c.y() + s * 0.22)
             << QPointF(c.x() + s * 0.3, c.y() - s * 0.24);
        p.drawPolyline(tick);
        break;
    }
    case Icon::Reset: {
        p.setBrush(Qt::NoBrush);
        p.setPen(stroke);
        const double rr = s * 0.25;
        // The arc runs from 100 round to 20 degrees, leaving the upper right open. The arrow head
        // sits near the 100 degree end and points right, into the gap.
        p.drawArc(QRectF(c.x() - rr, c.y() - rr, 2 * rr, 2 * rr), 100 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const QPointF tip(c.x() - rr * 0.2, c.y() - rr);
        QPolygonF head;
        head << tip + QPointF(s * 0.16, 0) << tip + QPointF(-s * 0.06, -s * 0.14)
             << tip + QPointF(-s * 0.06, s * 0.14);
        p.drawPolygon(head);
        break;
    }
    }
    p.restore();
}

} // namespace

void DrawButtonFace(QPainter &p, const QRect &r, Icon icon, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The half pixel puts the one-pixel pen on pixel centres, so antialiasing does not smear
    // straight edges over two rows.
    const QRectF outer = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    // Dark surround so the face reads on any backdrop.
    p.setPen(QPen(Palette::Ink, 1));
    p.setBrush(Palette::Ink);
    p.drawRoundedRect(outer, 6, 6);
    // Together with the half pixel above, the face lies 2.5 inside r. DrawButtonGlow works out the
    // same rectangle from r by itself, so the two insets must change together.
    const QRectF face = outer.adjusted(2, 2, -2, -2);
    QLinearGradient body(face.topLeft(), face.bottomLeft());
    body.setColorAt(0, QColor(98, 108, 140));
    body.setColorAt(0.5, Palette::Steel);
    body.setColorAt(1, QColor(36, 40, 60));
    p.setPen(QPen(QColor(20, 22, 34), 1));
    p.setBrush(body);
    p.drawRoundedRect(face, 5, 5);
    // Top highlight.
    p.setPen(QPen(QColor(176, 186, 214), 1));
    p.drawLine(QPointF(face.left() + 4, face.top() + 1.5), QPointF(face.right() - 4, face.top() + 1.5));
    if (icon != Icon::None) {
        const QRectF iconBox = face.adjusted(1, 1, -1, -1);
        // The shadow goes first, a pixel down and right; drawn after the amber icon it would
        // darken it.
        DrawIcon(p, iconBox.translated(1, 1), icon, QColor(8, 8, 16, 200));
        DrawIcon(p, iconBox, icon, Palette::Amber);
    }
    p.restore();
    if (lit) {
        DrawButtonGlow(p, r);
    }
}

void DrawButtonGlow(QPainter &p, const QRect &r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF face = QRectF(r).adjusted(2.5, 2.5, -2.5, -2.5);
    // A soft light over the whole face, added to it: every pixel gets
    // brighter, none is covered, so the icon reads as before.
    QRadialGradient halo(face.center(), std::max(face.width(), face.height()) * 0.75);
    // The radius is 0.75 of the longer side, while a corner is at most about 0.71 of it from the
    // centre, so the whole face lies within the gradient.
    halo.setColorAt(0, QColor(70, 60, 30));
    halo.setColorAt(0.6, QColor(50, 60, 60));
    halo.setColorAt(1, QColor(40, 90, 110));
    // Plus adds the channels and stops at 255: Steel (70, 78, 108) under the centre colour (70,
    // 60, 30) becomes (140, 138, 138).
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawRoundedRect(face, 5, 5);
    // The rim needs normal painting again; added to the face, its colour would shift with what
    // lies below.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The glowing rim: a bright cyan ring on the face's edge with a pale
    // line outside it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Palette::Glow, 2));
    p.drawRoundedRect(face, 5, 5);
    p.setPen(QPen(QColor(200, 250, 255), 1));
    // The cyan ring is 2 wide and ends 1 outside the face's edge. This line, 1 wide at 1.5, covers
    // 1 to 2 and joins it without a gap, still inside r.
    p.drawRoundedRect(face.adjusted(-1.5, -1.5, 1.5, 1.5), 6, 6);
    p.restore();
}

void DrawIndicator(QPainter &p, const QRect &r, const QString &text, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, lit ? QColor(10, 40, 20) : QColor(16, 18, 28));
    p.setPen(lit ? QColor(60, 200, 100) : QColor(44, 48, 66));
    // Without antialiasing drawRect covers one pixel more than the width and height, so the rect
    // is shrunk to keep the frame inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // A small lamp at the left.
    const QRect lamp(r.left() + 2, r.center().y() - 1, 3, 3);
    p.fillRect(lamp, lit ? QColor(150, 255, 160) : QColor(50, 56, 70));
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = UiFont(9);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(font);
    // Off, the word is dimmer than lit but still reads well on the dark
    // face (a contrast of more than 4.5 to 1).
    p.setPen(lit ? QColor(140, 255, 150) : QColor(150, 156, 178));
    // The lamp takes up pixels 2 to 4 from the left; centring the word from 6 on keeps it balanced
    // in the space that remains.
    p.drawText(r.adjusted(6, 0, 0, 0), Qt::AlignCenter, text);
    p.restore();
}

// Turns the text into a path so that it can be both stroked and filled with a gradient. The flags
// steer only the horizontal place; the height is centred in r whatever they say.
void DrawOutlinedText(QPainter &p, const QRect &r, const QString &text, const QFont &font,
                      const QColor &top, const QColor &bottom, int flags, int outline) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(r, flags, text);
    double x = bounds.left();
    if (flags & Qt::AlignHCenter) {
        x = r.left() + (r.width() - metrics.horizontalAdvance(text)) / 2.0;
    } else if (flags & Qt::AlignRight) {
        x = r.right() - metrics.horizontalAdvance(text);
    }
    // This is the baseline. With a height of 30, ascent 18 and descent 5 it lies at 21.5, so the
    // text reaches from 3.5 to 26.5 with equal margins.
    const double y = r.top() + (r.height() + metrics.ascent() - metrics.descent()) / 2.0;
    path.addText(QPointF(x, y), font, text);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawPath(path.translated(outline + 1, outline + 1));
    // The pen straddles the contour, so twice the outline width leaves that width outside. The
    // inner half is covered by the fill, which must therefore come last.
    p.setPen(QPen(Palette::Ink, outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The gradient spans the glyphs' own height and not r, so both end colours show in full.
    QLinearGradient fill(0, path.boundingRect().top(), 0, path.boundingRect().bottom());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void DrawCheckBox(QPainter &p, int x, int y, bool checked) {
    p.save();
    const QRect box(x, y, 23, 23);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(box, Palette::Ink);
    p.fillRect(box.adjusted(2, 2, -2, -2), QColor(24, 26, 44));
    p.setPen(Palette::Amber);
    // The amber frame lands on pixels 1 and 21 of the 23, with one pixel of Ink left outside it.
    p.drawRect(box.adjusted(1, 1, -2, -2));
    if (checked) {
        p.setRenderHint(QPainter::Antialiasing, true);
        QPolygonF tick;
        tick << QPointF(x + 5.5, y + 11.5) << QPointF(x + 10, y + 16.5) << QPointF(x + 18, y + 6);
        p.setPen(QPen(QColor(0, 0, 0, 160), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(tick.translated(1, 1));
        p.setPen(QPen(QColor(120, 255, 120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(tick);
    }
    p.restore();
}

void DrawDialogBackdrop(QPainter &p, const QSize &size, int seed) {
    p.save();
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(34, 30, 70));
    sky.setColorAt(1, QColor(10, 10, 24));
    p.fillRect(QRect(QPoint(0, 0), size), sky);
    // A few faint stars, placed by a fixed sequence so every build is alike.
    uint32_t state = 2463534242u + static_cast<uint32_t>(seed);
    // One star per 900 pixels: 600 x 300 gives 200. An empty size gives none, so the remainders
    // below never divide by zero.
    for (int i = 0; i < size.width() * size.height() / 900; ++i) {
        // These xorshift steps map zero to zero, so the start value must not be zero; the constant
        // added to the seed keeps seed 0 usable.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int sx = static_cast<int>(state % static_cast<uint32_t>(size.width()));
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int sy = static_cast<int>(state % static_cast<uint32_t>(size.height()));
        // The brightness reuses the draw made for sy. It stays within 60 to 149, so the extra 30
        // for blue cannot pass 255.
        const int level = 60 + static_cast<int>(state % 90);
        p.fillRect(sx, sy, 1, 1, QColor(level, level, level + 30));
    }
    // The amber rim follows the window's cut corners.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 60, 10), 3));
    p.drawRoundedRect(QRectF(2.5, 2.5, size.width() - 5, size.height() - 5), 8, 8);
    p.setPen(QPen(Palette::Amber, 1));
    p.drawRoundedRect(QRectF(4.5, 4.5, size.width() - 9, size.height() - 9), 6, 6);
    p.restore();
}

void DrawScaledKeyed(QPainter &p, const QImage &src, int x, int y, int factor, const QColor &key) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            const QRgb c = src.pixel(sx, sy);
            // Alpha is masked out of the comparison, and QColor(c) drops it too, so any pixel that
            // differs from the key is painted opaque.
            if ((c & 0xffffffu) != (key.rgb() & 0xffffffu)) {
                p.fillRect(x + sx * factor, y + sy * factor, factor, factor, QColor(c));
            }
        }
    }
}

} // namespace artgen

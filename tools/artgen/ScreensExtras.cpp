// SPDX-License-Identifier: MIT
// The Extras menu and the windows it opens for the player: the map set
// choice, the save and resume windows, the Yes/No question and the game's
// message box. Their buttons carry icons of their
// own, drawn here over the game's metal button face.
#include "Screens.h"

#include "Painting.h"

#include <QPainterPath>

#include <cmath>

namespace artgen {

namespace {

// Paints six windows for the player, each as a background with plain buttons and a set of lit
// button pictures. Each window has a table of ButtonPlace rows that both DrawButtons and
// AddButtons read, so the plain and the lit face of a button share one place. The background
// functions take a faces flag: with true they give the finished window, with false the ground from
// which LitButton cuts a piece and paints the lit face on it. The display strip of the Extras menu
// works the same way with its own table and with words in place of signs. AddExtrasPictures runs
// it all, window by window.
enum class Glyph {
    Load,      // an open folder with an arrow coming out
    Save,      // a floppy disk
    MapSet,    // a stack of level pages
    Design,    // a pencil over a grid
    Organize,  // four tiles with arrows between them
    Close,     // a cross
    Scores,    // a trophy
    Help,      // a question mark
    Credits,   // a star
    Keys,      // a key cap with a letter
    New,       // a plus
    Select,    // a tick
    Resume,    // a play triangle on a bar
    Delete,    // a waste bin
};

// Every measure is a fraction of s, the shorter side of r, taken from the centre, so a sign scales
// with its box; y grows downwards. DrawGlyphButton passes a box of 27 x 26, which makes s 26.
void DrawGlyph(QPainter &p, const QRectF &r, Glyph glyph, const QColor &colour) {
    const QPointF c = r.center();
    const double s = std::min(r.width(), r.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Signs start as filled shapes without an outline. Those made of lines switch to a pen and no
    // brush, and must switch back before they fill anything.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // With s = 26 this line is about 2.9 pixels wide and the thin one about 1.6.
    const QPen stroke(colour, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen thin(colour, s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (glyph) {
    case Glyph::Load: {
        QPolygonF back;
        back << QPointF(c.x() - s * 0.34, c.y() - s * 0.2) << QPointF(c.x() - s * 0.14, c.y() - s * 0.2)
             << QPointF(c.x() - s * 0.08, c.y() - s * 0.12) << QPointF(c.x() + s * 0.26, c.y() - s * 0.12)
             << QPointF(c.x() + s * 0.26, c.y() + s * 0.26) << QPointF(c.x() - s * 0.34, c.y() + s * 0.26);
        p.drawPolygon(back);
        // The shaft starts inside the folder in the folder's own colour, so just the part above
        // its top edge is seen, from -0.12 s up to -0.36 s.
        p.setBrush(Qt::NoBrush);
        p.setPen(stroke);
        // The arrow up and out of the folder.
        p.drawLine(QPointF(c.x() + s * 0.06, c.y() + s * 0.04), QPointF(c.x() + s * 0.06, c.y() - s * 0.36));
        p.drawLine(QPointF(c.x() - s * 0.08, c.y() - s * 0.22), QPointF(c.x() + s * 0.06, c.y() - s * 0.36));
        p.drawLine(QPointF(c.x() + s * 0.2, c.y() - s * 0.22), QPointF(c.x() + s * 0.06, c.y() - s * 0.36));
        break;
    }
    case Glyph::Save: {
        QPainterPath disk;
        disk.moveTo(c.x() - s * 0.3, c.y() - s * 0.3);
        disk.lineTo(c.x() + s * 0.2, c.y() - s * 0.3);
        disk.lineTo(c.x() + s * 0.3, c.y() - s * 0.2);
        disk.lineTo(c.x() + s * 0.3, c.y() + s * 0.3);
        disk.lineTo(c.x() - s * 0.3, c.y() + s * 0.3);
        disk.closeSubpath();
        // The shutter and the label are holes in the disk.
        disk.addRect(QRectF(c.x() - s * 0.16, c.y() - s * 0.3, s * 0.3, s * 0.18));
        disk.addRect(QRectF(c.x() - s * 0.2, c.y() + s * 0.04, s * 0.4, s * 0.22));
        // Under this rule a point inside both the disk and one of the rectangles counts as
        // outside, which leaves the two holes open to the face behind.
        disk.setFillRule(Qt::OddEvenFill);
        p.drawPath(disk);
        // The slide of the shutter, painted back into the upper hole. It has to be drawn
        // separately from the path.
        p.drawRect(QRectF(c.x() + s * 0.04, c.y() - s * 0.27, s * 0.06, s * 0.12));
        break;
    }
    case Glyph::MapSet: {
        p.setBrush(Qt::NoBrush);
        p.setPen(thin);
        // The rear pages are outlines, each shifted up and to the right by 0.09 s per step; i = 2
        // is the farthest and is drawn first.
        for (int i = 2; i >= 1; --i) {
            const double d = s * 0.09 * i;
            p.drawRect(QRectF(c.x() - s * 0.3 + d, c.y() - s * 0.3 - d + s * 0.12, s * 0.44, s * 0.44));
        }
        p.setPen(Qt::NoPen);
        // Back to filling, so that the front page is solid and hides the rear outlines it
        // overlaps.
        p.setBrush(colour);
        const QRectF page(c.x() - s * 0.32, c.y() - s * 0.14, s * 0.44, s * 0.44);
        p.drawRect(page);
        // Bricks and a ladder on the front page, cut out of it.
        p.setBrush(QColor(40, 48, 80));
        // These marks are painted in a fixed dark blue and are not real holes, so the sign's
        // shadow does not show through them.
        p.drawRect(QRectF(page.left() + s * 0.04, page.bottom() - s * 0.1, page.width() - s * 0.08, s * 0.06));
        p.drawRect(QRectF(page.left() + s * 0.26, page.top() + s * 0.05, s * 0.04, s * 0.26));
        p.drawRect(QRectF(page.left() + s * 0.34, page.top() + s * 0.05, s * 0.04, s * 0.26));
        break;
    }
    case Glyph::Design: {
        // A pencil drawn diagonally from the top right.
        p.save();
        // With the origin at the centre and the axes turned 45 degrees clockwise, the pencil can
        // be drawn upright: its top end at -0.4 s lands at the upper right, its point at the lower
        // left.
        p.translate(c);
        p.rotate(45);
        p.drawRect(QRectF(-s * 0.1, -s * 0.4, s * 0.2, s * 0.52));
        QPolygonF tip;
        // The body ends at 0.12 s and the tip starts at 0.15 s; the gap of 0.03 s sets the point
        // apart.
        tip << QPointF(-s * 0.1, s * 0.15) << QPointF(s * 0.1, s * 0.15) << QPointF(0, s * 0.36);
        p.drawPolygon(tip);
        p.setBrush(QColor(40, 48, 80));
        p.drawRect(QRectF(-s * 0.1, -s * 0.3, s * 0.2, s * 0.04));
        // Ends the turned axes; the restore at the end of the function belongs to the outer save.
        p.restore();
        break;
    }
    case Glyph::Organize: {
        // Tiles of 0.2 s placed from 0.14 s to 0.34 s on either side leave a gap of 0.28 s in the
        // middle, exactly the diameter of the arc.
        const double t = s * 0.2;
        p.drawRect(QRectF(c.x() - s * 0.34, c.y() - s * 0.34, t, t));
        p.drawRect(QRectF(c.x() + s * 0.14, c.y() - s * 0.34, t, t));
        p.drawRect(QRectF(c.x() - s * 0.34, c.y() + s * 0.14, t, t));
        p.drawRect(QRectF(c.x() + s * 0.14, c.y() + s * 0.14, t, t));
        p.setBrush(Qt::NoBrush);
        p.setPen(thin);
        // A turning arrow between the tiles: the order changes.
        const double rr = s * 0.14;
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc runs from 30 to 310 degrees and leaves 80 open.
        p.drawArc(QRectF(c.x() - rr, c.y() - rr, 2 * rr, 2 * rr), 30 * 16, 280 * 16);
        // The arrow head sits on the arc's start at 30 degrees (M_PI / 6). The sine is subtracted
        // because y grows downwards while the arc's angles turn upwards.
        const QPointF end(c.x() + rr * std::cos(M_PI / 6), c.y() - rr * std::sin(M_PI / 6));
        p.drawLine(end, end + QPointF(-s * 0.1, -s * 0.02));
        p.drawLine(end, end + QPointF(s * 0.02, -s * 0.1));
        break;
    }
    case Glyph::Close: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, s * 0.14, Qt::SolidLine, Qt::RoundCap));
        const double d = s * 0.24;
        p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
        p.drawLine(c + QPointF(d, -d), c + QPointF(-d, d));
        break;
    }
    case Glyph::Scores: {
        QPainterPath cup;
        cup.moveTo(c.x() - s * 0.22, c.y() - s * 0.32);
        cup.lineTo(c.x() + s * 0.22, c.y() - s * 0.32);
        // The right side of the cup curves down to the middle of its base, and the next curve
        // mirrors it back to the starting point, which closes the shape.
        cup.cubicTo(c.x() + s * 0.22, c.y() + s * 0.02, c.x() + s * 0.1, c.y() + s * 0.08, c.x(), c.y() + s * 0.08);
        cup.cubicTo(c.x() - s * 0.1, c.y() + s * 0.08, c.x() - s * 0.22, c.y() + s * 0.02, c.x() - s * 0.22,
                    c.y() - s * 0.32);
        p.drawPath(cup);
        // The stem starts at 0.06 s, a little above the cup's base at 0.08 s, so that no seam
        // shows; it ends at 0.2 s, where the foot begins.
        p.drawRect(QRectF(c.x() - s * 0.04, c.y() + s * 0.06, s * 0.08, s * 0.14));
        p.drawRect(QRectF(c.x() - s * 0.17, c.y() + s * 0.2, s * 0.34, s * 0.1));
        p.setBrush(Qt::NoBrush);
        p.setPen(thin);
        // Both handles start at the top, at 90 degrees. A span of +180 goes round by the left and
        // the -180 of the next line round by the right, so each bulges away from the cup.
        p.drawArc(QRectF(c.x() - s * 0.36, c.y() - s * 0.28, s * 0.2, s * 0.2), 90 * 16, 180 * 16);
        p.drawArc(QRectF(c.x() + s * 0.16, c.y() - s * 0.28, s * 0.2, s * 0.2), 90 * 16, -180 * 16);
        break;
    }
    case Glyph::Help: {
        p.setBrush(Qt::NoBrush);
        p.setPen(stroke);
        QPainterPath hook;
        hook.moveTo(c.x() - s * 0.16, c.y() - s * 0.14);
        hook.cubicTo(c.x() - s * 0.16, c.y() - s * 0.38, c.x() + s * 0.2, c.y() - s * 0.38, c.x() + s * 0.18,
                     c.y() - s * 0.14);
        hook.cubicTo(c.x() + s * 0.16, c.y() - s * 0.02, c.x(), c.y() - s * 0.02, c.x(), c.y() + s * 0.12);
        p.drawPath(hook);
        // The dot is a filled circle, so pen and brush change roles again after the stroked hook.
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(c.x(), c.y() + s * 0.28), s * 0.07, s * 0.07);
        break;
    }
    case Glyph::Credits: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, the first straight up; even ones lie on the outer
            // radius and odd ones on the inner.
            const double a = -M_PI / 2 + M_PI * i / 5;
            const double rr = (i % 2 == 0) ? s * 0.36 : s * 0.15;
            // A five-pointed star reaches 0.36 s up but only about 0.29 s down, so it is lowered
            // by 0.03 s to look centred.
            star << QPointF(c.x() + rr * std::cos(a), c.y() + s * 0.03 + rr * std::sin(a));
        }
        p.drawPolygon(star);
        break;
    }
    case Glyph::Keys: {
        p.setBrush(Qt::NoBrush);
        p.setPen(thin);
        const QRectF cap(c.x() - s * 0.3, c.y() - s * 0.3, s * 0.6, s * 0.6);
        p.drawRoundedRect(cap, s * 0.08, s * 0.08);
        // The margin is 0.12 s at the bottom against 0.06 s at the top, which gives the cap a
        // visible front side.
        p.drawRoundedRect(cap.adjusted(s * 0.08, s * 0.06, -s * 0.08, -s * 0.12), s * 0.05, s * 0.05);
        // UiFont is given a whole size here: 0.3 * 26 = 7.8 becomes 8.
        QFont font = UiFont(static_cast<int>(std::lround(s * 0.3)));
        p.setFont(font);
        p.setPen(colour);
        // These margins raise the letter's centre by 0.03 s, the same as the inner rectangle's, so
        // the K stands in the middle of the key's top.
        p.drawText(cap.adjusted(0, s * 0.02, 0, -s * 0.08), Qt::AlignCenter, "K");
        break;
    }
    case Glyph::New: {
        p.drawRect(QRectF(c.x() - s * 0.07, c.y() - s * 0.3, s * 0.14, s * 0.6));
        p.drawRect(QRectF(c.x() - s * 0.3, c.y() - s * 0.07, s * 0.6, s * 0.14));
        break;
    }
    case Glyph::Select: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, s * 0.15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF tick;
        tick << QPointF(c.x() - s * 0.28, c.y()) << QPointF(c.x() - s * 0.08, c.y() + s * 0.22)
             << QPointF(c.x() + s * 0.3, c.y() - s * 0.24);
        // A polyline stays open; a polygon would join the tick's two ends.
        p.drawPolyline(tick);
        break;
    }
    case Glyph::Resume: {
        // The bar ends at -0.2 s and the triangle begins at -0.12 s, so the two stay apart.
        p.drawRect(QRectF(c.x() - s * 0.3, c.y() - s * 0.28, s * 0.1, s * 0.56));
        QPolygonF tri;
        tri << QPointF(c.x() - s * 0.12, c.y() - s * 0.28) << QPointF(c.x() + s * 0.32, c.y())
            << QPointF(c.x() - s * 0.12, c.y() + s * 0.28);
        p.drawPolygon(tri);
        break;
    }
    case Glyph::Delete: {
        p.drawRect(QRectF(c.x() - s * 0.28, c.y() - s * 0.26, s * 0.56, s * 0.08));
        p.drawRect(QRectF(c.x() - s * 0.08, c.y() - s * 0.34, s * 0.16, s * 0.08));
        QPolygonF bin;
        // The body starts at -0.14 s, just under the lid that ends at -0.18 s, and narrows from
        // 0.22 s to 0.17 s on each side.
        bin << QPointF(c.x() - s * 0.22, c.y() - s * 0.14) << QPointF(c.x() + s * 0.22, c.y() - s * 0.14)
            << QPointF(c.x() + s * 0.17, c.y() + s * 0.32) << QPointF(c.x() - s * 0.17, c.y() + s * 0.32);
        p.drawPolygon(bin);
        p.setBrush(QColor(40, 48, 80));
        for (int i = -1; i <= 1; ++i) {
            // Three dark slits 0.11 s apart; subtracting 0.025 s, half a slit's width, centres
            // each on its place.
            p.drawRect(QRectF(c.x() + i * s * 0.11 - s * 0.025, c.y() - s * 0.06, s * 0.05, s * 0.3));
        }
        break;
    }
    }
    // Gives the caller back its pen, brush, font and render hint, whichever sign was drawn.
    p.restore();
}

// One button face at (x, y) of the window picture: the game's metal face
// with its glyph; lit faces glow at the rim and keep the glyph in view.
void DrawGlyphButton(QPainter &p, int x, int y, Glyph glyph, bool lit) {
    // The same 35 x 34 that LitButton cuts out; the two sizes have to agree.
    const QRect r(x, y, 35, 34);
    DrawButtonFace(p, r, Icon::None, lit);
    const QRectF box = QRectF(r).adjusted(4, 4, -4, -4);
    // Shadow first, then the sign over it; in the other order the dark copy would cover the sign.
    DrawGlyph(p, box.translated(1, 1), glyph, QColor(8, 8, 16, 200));
    DrawGlyph(p, box, glyph, lit ? QColor(255, 240, 170) : Palette::Amber);
}

// Expects the ground without faces, at the same coordinates the plain button has in the window.
// The cut brings the backdrop along for the edges of the face, and the button is then painted at
// (0, 0) of the copy.
QImage LitButton(const QImage &under, int x, int y, Glyph glyph) {
    QImage image = under.copy(x, y, 35, 34);
    QPainter p(&image);
    DrawGlyphButton(p, 0, 0, glyph, true);
    return image;
}

// The text box reaches 12 pixels past the face on both sides (35 + 24 = 59). Buttons 60 apart, as
// in the Extras menu, therefore have boxes that do not meet.
void Caption(QPainter &p, int buttonX, int buttonY, const QString &text) {
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(UiFont(10));
    p.setPen(QColor(200, 200, 220));
    p.drawText(QRect(buttonX - 12, buttonY + 35, 59, 13), Qt::AlignCenter, text);
    p.restore();
}

// The box spans the whole window, so the title is centred on it; size is the font's and height the
// box's.
void Title(QPainter &p, int width, int top, int height, const QString &text, int size) {
    DrawOutlinedText(p, QRect(0, top, width, height), text, UiFont(size, true, true), QColor(255, 236, 150),
                     QColor(232, 110, 20), Qt::AlignCenter, 2);
}

// A sunken amber-rimmed field around a control of the window at r.
void Field(QPainter &p, const QRect &r) {
    // For a control of 133 x 24 at (12, 36) the bevel becomes 138 x 29 at (9, 33). Its 2 pixel rim
    // leaves 134 x 25 at (11, 35), just what the fill covers, one pixel more than the control at
    // the left and top.
    DrawBevel(p, r.adjusted(-3, -3, 2, 2), 2, true);
    p.fillRect(r.adjusted(-1, -1, 0, 0), QColor(20, 14, 8));
}

// x and y are the top left corner of the face in the window's picture. A null caption means that
// no text is drawn.
struct ButtonPlace {
    const char *name;
    int x;
    int y;
    Glyph glyph;
    const char *caption;
};

// Two rows of five, 60 pixels apart. The captions of the first row end at y 103, above the rule at
// 120, and those of the second at 183, above the display strip.
const ButtonPlace ExtrasButtons[10] = {
    {"loadGamePicture", 20, 55, Glyph::Load, "Load"},
    {"saveGamePicture", 80, 55, Glyph::Save, "Save"},
    {"levelMapSetPicture", 140, 55, Glyph::MapSet, "Map Set"},
    {"designLevelsPicture", 200, 55, Glyph::Design, "Design"},
    {"organizeLevelsPicture", 260, 55, Glyph::Organize, "Organize"},
    {"closePicture", 20, 135, Glyph::Close, "Close"},
    {"highScoresPicture", 80, 135, Glyph::Scores, "Scores"},
    {"helpPicture", 140, 135, Glyph::Help, "Help"},
    {"creditsPicture", 200, 135, Glyph::Credits, "Credits"},
    {"defineKeysPicture", 260, 135, Glyph::Keys, "Keys"},
};

// The first button stands beside the name field and has no caption. The others are 45 to 50 pixels
// apart, less than a caption box, so a longer word could run into its neighbour.
const ButtonPlace SelectButtons[5] = {
    {"newMapSetPicture", 154, 32, Glyph::New, nullptr},
    {"selectPicture", 10, 190, Glyph::Select, "Select"},
    {"cancelPicture", 60, 190, Glyph::Close, "Cancel"},
    {"exportPicture", 110, 190, Glyph::Save, "Export"},
    {"importPicture", 155, 190, Glyph::Load, "Import"},
};

const ButtonPlace SaveButtons[2] = {
    {"savePicture", 200, 90, Glyph::Save, "Save"},
    {"cancelPicture", 200, 150, Glyph::Close, "Cancel"},
};

// Delete is set well away from the other two; the running hero is painted in the space between.
const ButtonPlace ResumeButtons[3] = {
    {"resumePicture", 200, 50, Glyph::Resume, "Resume"},
    {"cancelPicture", 200, 110, Glyph::Close, "Cancel"},
    {"deletePicture", 200, 210, Glyph::Delete, "Delete"},
};

// The pair is centred: it spans 54 to 143 in a window 197 wide, which leaves 54 on either side.
const ButtonPlace QuestionButtons[2] = {
    {"yesPicture", 54, 86, Glyph::Select, "Yes"},
    {"noPicture", 108, 86, Glyph::Close, "No"},
};

const ButtonPlace MessageButtons[1] = {
    {"okPicture", 132, 98, Glyph::Select, "OK"},
};

// The plain faces and their captions; without faces only the captions, for
// the ground the lit faces are drawn on (a face drawn twice would darken its
// soft edge).
template <size_t N>
void DrawButtons(QPainter &p, const ButtonPlace (&places)[N], bool faces) {
    // The array is taken by reference with its length as N, so a row added to a table is painted
    // without a count to update here.
    for (const ButtonPlace &place : places) {
        if (faces) {
            DrawGlyphButton(p, place.x, place.y, place.glyph, false);
        }
        // The captions are drawn with or without faces, so the ground differs from the finished
        // window in its faces alone.
        if (place.caption) {
            Caption(p, place.x, place.y, place.caption);
        }
    }
}

// Pass the same table the background was painted with, and a background made with faces set to
// false: each picture is cut at the place its row names.
template <size_t N>
void AddButtons(std::vector<PixelPicture> &out, const char *group, const QImage &background,
                const ButtonPlace (&places)[N]) {
    for (const ButtonPlace &place : places) {
        Add(out, group, place.name, LitButton(background, place.x, place.y, place.glyph));
    }
}

// The display strip under the buttons: the window's size (the largest that
// fits, or 1x, 2x, 3x) and full screen in whole steps or filled. Each
// choice is a small metal face with its words on it.
struct DisplayChoice {
    const char *name;
    // Carries its own size, unlike ButtonPlace, because these faces are 50 x 22.
    QRect place;
    const char *words;
};

// Columns are 54 apart, a 50 pixel face and a gap of 4; the rows at y 206 and 234 match the labels
// Window and Full screen in DrawDisplayStrip.
const DisplayChoice DisplayChoices[6] = {
    {"displayFitPicture", QRect(92, 206, 50, 22), "Fit"},
    {"display1xPicture", QRect(146, 206, 50, 22), "1x"},
    {"display2xPicture", QRect(200, 206, 50, 22), "2x"},
    {"display3xPicture", QRect(254, 206, 50, 22), "3x"},
    {"displayWholePicture", QRect(92, 234, 50, 22), "Whole"},
    {"displayFillPicture", QRect(146, 234, 50, 22), "Fill"},
};

// Paints wherever choice.place says, which lets AddDisplayChoices reuse it for a small picture by
// passing a copy moved to the origin.
void DrawDisplayChoice(QPainter &p, const DisplayChoice &choice, bool lit) {
    DrawButtonFace(p, choice.place, Icon::None, lit);
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(UiFont(11));
    p.setPen(QColor(8, 8, 16, 200));
    // The words get the same shadow as the signs: dark and one pixel off, drawn before the
    // coloured text.
    p.drawText(QRectF(choice.place).translated(1, 1), Qt::AlignCenter, choice.words);
    p.setPen(lit ? QColor(255, 240, 170) : Palette::Amber);
    p.drawText(choice.place, Qt::AlignCenter, choice.words);
    p.restore();
}

void DrawDisplayStrip(QPainter &p, bool faces) {
    // A dark line with a half-transparent amber one right below it looks like a groove in the
    // metal.
    p.fillRect(QRect(16, 198, 288, 1), QColor(120, 60, 10));
    p.fillRect(QRect(16, 199, 288, 1), QColor(247, 179, 38, 90));
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(UiFont(10));
    p.setPen(QColor(200, 200, 220));
    // The label box has the height of its row of faces and ends at x 88, 4 pixels before the first
    // face at 92.
    p.drawText(QRect(12, 206, 76, 22), Qt::AlignRight | Qt::AlignVCenter, "Window");
    p.drawText(QRect(12, 234, 76, 22), Qt::AlignRight | Qt::AlignVCenter, "Full screen");
    p.restore();
    if (faces) {
        for (const DisplayChoice &choice : DisplayChoices) {
            DrawDisplayChoice(p, choice, false);
        }
    }
}

void AddDisplayChoices(std::vector<PixelPicture> &out, const QImage &under) {
    for (const DisplayChoice &choice : DisplayChoices) {
        // The area comes from the ground without faces and has the size of the choice itself.
        QImage image = under.copy(choice.place);
        QPainter p(&image);
        // The same choice moved to (0, 0), since the picture now has its own origin; name and
        // words are passed on unchanged.
        DrawDisplayChoice(p, {choice.name, QRect(QPoint(0, 0), choice.place.size()), choice.words}, true);
        // Ends the painting before the image is handed on, so that no painter is active on it
        // while Add uses it.
        p.end();
        Add(out, "ExtrasMenu", choice.name, image);
    }
}

// With faces false, the title, rules, labels, captions and chests are still painted, so a lit
// picture cut from this ground fits the finished window.
QImage ExtrasBackground(const PixelSheet &sheet, bool faces) {
    QImage image = NewImage(320, 264);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 4);
    Title(p, 320, 8, 36, "VASKEL EXTRAS", 24);
    // A thin rule between the game row and the other row.
    p.fillRect(QRect(16, 120, 288, 1), QColor(120, 60, 10));
    p.fillRect(QRect(16, 121, 288, 1), QColor(247, 179, 38, 90));
    DrawButtons(p, ExtrasButtons, faces);
    DrawDisplayStrip(p, faces);
    DrawScaledKeyed(p, sheet.Find("GameScreen", "treasurePicture"), 14, 12, 1, Palette::PlayField);
    // Mirrors the left chest: a tile 20 wide at 286 ends at 306, 14 pixels from the right edge of
    // 320.
    DrawScaledKeyed(p, sheet.Find("GameScreen", "treasurePicture"), 286, 12, 1, Palette::PlayField);
    return image;
}

// Needs no sheet, because none of the game's tiles appear in this window.
QImage SelectMapSetBackground(bool faces) {
    QImage image = NewImage(200, 240);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 5);
    Title(p, 200, 7, 24, "MAP SETS", 18);
    Field(p, QRect(12, 36, 133, 24));
    Field(p, QRect(10, 84, 175, 96));
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(UiFont(10));
    p.setPen(QColor(200, 200, 220));
    p.drawText(QRect(12, 64, 176, 16), Qt::AlignLeft | Qt::AlignVCenter, "Choose a set, or name a new one");
    DrawButtons(p, SelectButtons, faces);
    return image;
}

QImage SaveBackground(const PixelSheet &sheet, bool faces) {
    QImage image = NewImage(277, 300);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 6);
    Title(p, 277, 8, 34, "SAVE GAME", 24);
    DrawBevel(p, QRect(13, 48, 147, 29), 2, true);
    // Fills exactly what the 2 pixel bevel leaves: 13 + 2 = 15 and 147 - 4 = 143.
    p.fillRect(QRect(15, 50, 143, 25), QColor(0, 0, 0));
    Field(p, QRect(12, 84, 149, 205));
    DrawButtons(p, SaveButtons, faces);
    DrawScaledKeyed(p, sheet.Find("GameScreen", "treasurePicture"), 198, 220, 2, Palette::PlayField);
    return image;
}

QImage ResumeBackground(const PixelSheet &sheet, bool faces) {
    QImage image = NewImage(277, 300);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 7);
    Title(p, 277, 6, 30, "RESUME GAME", 22);
    Field(p, QRect(10, 40, 149, 249));
    DrawButtons(p, ResumeButtons, faces);
    // At y 160 the hero starts just below Cancel's caption, which ends at 110 + 35 + 13 = 158, and
    // Delete follows at 210.
    DrawScaledKeyed(p, sheet.Find("VaskelPictures", "RunRight1"), 198, 160, 2);
    return image;
}

// The Yes/No question: a title, room for two or three lines of question
// inside the rim, and the two icon buttons.
QImage QuestionBackground(bool faces) {
    QImage image = NewImage(197, 138);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 8);
    // The title's box ends at y 34 and the buttons start at 86, which leaves 52 pixels for the
    // question.
    Title(p, 197, 6, 28, "CONFIRM", 18);
    DrawButtons(p, QuestionButtons, faces);
    return image;
}

// The game's message box: its name at the top, room for a few lines, OK.
QImage MessageBackground(bool faces) {
    QImage image = NewImage(300, 150);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 9);
    // From the end of the title's box at y 36 to the OK button at 98 there are 62 pixels for the
    // message.
    Title(p, 300, 6, 30, "VASKEL", 20);
    DrawButtons(p, MessageButtons, faces);
    return image;
}

// Each window is painted with faces for its backgroundPicture and again without them for cutting
// out the lit buttons; the faceless version is not added to the output.
void AddExtrasPictures(const PixelSheet &sheet, std::vector<PixelPicture> &out) {
    Add(out, "ExtrasMenu", "backgroundPicture", ExtrasBackground(sheet, true));
    AddButtons(out, "ExtrasMenu", ExtrasBackground(sheet, false), ExtrasButtons);
    // The display faces are missing from this ground too, because the flag reaches
    // DrawDisplayStrip as well as DrawButtons.
    AddDisplayChoices(out, ExtrasBackground(sheet, false));

    Add(out, "MapSetChooser", "backgroundPicture", SelectMapSetBackground(true));
    AddButtons(out, "MapSetChooser", SelectMapSetBackground(false), SelectButtons);

    Add(out, "SaveGameWindow", "backgroundPicture", SaveBackground(sheet, true));
    AddButtons(out, "SaveGameWindow", SaveBackground(sheet, false), SaveButtons);

    Add(out, "ResumeGameWindow", "backgroundPicture", ResumeBackground(sheet, true));
    AddButtons(out, "ResumeGameWindow", ResumeBackground(sheet, false), ResumeButtons);

    Add(out, "QuestionWindow", "backgroundPicture", QuestionBackground(true));
    AddButtons(out, "QuestionWindow", QuestionBackground(false), QuestionButtons);

    Add(out, "MessageWindow", "backgroundPicture", MessageBackground(true));
    AddButtons(out, "MessageWindow", MessageBackground(false), MessageButtons);
}

// Constructed while the program starts; this hands AddExtrasPictures over, and nothing else here
// calls it.
const ScreenPictures ExtrasPictures(AddExtrasPictures);

} // namespace

} // namespace artgen

// SPDX-License-Identifier: MIT
// The level browser and the level organizer: their backgrounds with the
// button faces, the lit buttons, the nine 5 x 5 thumbnail tiles and the three
// 8 x 8 status marks.
#include "Screens.h"

#include "Painting.h"

#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <map>

namespace artgen {

namespace {

// Glyphs of the buttons the shared icons do not have.
enum class Glyph { Cancel, Delete, Help, Copy, Move, Rename, RemoveSet };

// All shapes are placed relative to the centre and scaled by the shorter side s, so they fit any
// box. In a button of 35 x 34, DrawGlyphFace passes a box of 28 x 27, which makes s = 27. The
// painter's pen, brush, font and hints are restored at the end, so callers need not set them
// again.
void DrawGlyphShape(QPainter &p, const QRectF &r, Glyph glyph, const QColor &colour) {
    const QPointF c = r.center();
    const double s = std::min(r.width(), r.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (glyph) {
    case Glyph::Cancel: {
        // A cross: go back without taking anything.
        p.setPen(QPen(colour, s * 0.15, Qt::SolidLine, Qt::RoundCap));
        // For s = 27 each arm reaches 6.48 pixels from the centre both ways. The round caps add
        // half the pen's width to each end.
        const double d = s * 0.24;
        p.drawLine(QPointF(c.x() - d, c.y() - d), QPointF(c.x() + d, c.y() + d));
        p.drawLine(QPointF(c.x() + d, c.y() - d), QPointF(c.x() - d, c.y() + d));
        break;
    }
    case Glyph::Delete: {
        // A waste bin with its lid.
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // Lid, handle and body are separate filled shapes. The gap of 0.04 s between the lid and
        // the body is what makes the lid readable.
        p.drawRect(QRectF(c.x() - s * 0.28, c.y() - s * 0.27, s * 0.56, s * 0.08));
        p.drawRect(QRectF(c.x() - s * 0.08, c.y() - s * 0.34, s * 0.16, s * 0.08));
        QPolygonF bin;
        // The body narrows from a half width of 0.22 s at the top to 0.17 s at the bottom. The
        // grooves drawn next stay within 0.09 s of the centre and so lie inside it all the way
        // down.
        bin << QPointF(c.x() - s * 0.22, c.y() - s * 0.15) << QPointF(c.x() + s * 0.22, c.y() - s * 0.15)
            << QPointF(c.x() + s * 0.17, c.y() + s * 0.32) << QPointF(c.x() - s * 0.17, c.y() + s * 0.32);
        p.drawPolygon(bin);
        // The grooves have a fixed dark colour, independent of the colour passed in, so that they
        // stand out from the filled body.
        p.setPen(QPen(QColor(40, 44, 66), s * 0.05));
        for (const double dx : {-0.09, 0.0, 0.09}) {
            p.drawLine(QPointF(c.x() + s * dx, c.y() - s * 0.08), QPointF(c.x() + s * dx, c.y() + s * 0.25));
        }
        break;
    }
    case Glyph::Help: {
        // The size is cut to a whole number: 27 * 0.7 = 18.9 becomes 18.
        QFont font = UiFont(static_cast<int>(s * 0.7), true, false);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(r, Qt::AlignCenter, "?");
        break;
    }
    case Glyph::Copy: {
        // Two pages, one over the other: the levels stay and go too.
        p.setPen(QPen(colour, s * 0.08));
        p.setBrush(Qt::NoBrush);
        // The rear page is only an outline and the front one is filled. The front page must come
        // second, because it hides the corner of the rear one where they overlap. Together they
        // span 0.30 s on each side of the centre, so the pair is centred.
        p.drawRect(QRectF(c.x() - s * 0.30, c.y() - s * 0.30, s * 0.36, s * 0.42));
        p.setBrush(colour);
        p.drawRect(QRectF(c.x() - s * 0.06, c.y() - s * 0.12, s * 0.36, s * 0.42));
        break;
    }
    case Glyph::Move: {
        // A page with an arrow leaving it: the levels go elsewhere.
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(c.x() - s * 0.32, c.y() - s * 0.22, s * 0.26, s * 0.44));
        QPolygonF arrow;
        // Seven points, clockwise from the upper left of the shaft: the shaft is 0.12 s thick, the
        // head 0.40 s high with its tip at 0.34 s. The shaft starts 0.04 s to the right of the
        // page, about one pixel in a normal button, so the two do not merge.
        arrow << QPointF(c.x() - s * 0.02, c.y() - s * 0.06) << QPointF(c.x() + s * 0.14, c.y() - s * 0.06)
              << QPointF(c.x() + s * 0.14, c.y() - s * 0.20) << QPointF(c.x() + s * 0.34, c.y())
              << QPointF(c.x() + s * 0.14, c.y() + s * 0.20) << QPointF(c.x() + s * 0.14, c.y() + s * 0.06)
              << QPointF(c.x() - s * 0.02, c.y() + s * 0.06);
        p.drawPolygon(arrow);
        break;
    }
    case Glyph::Rename: {
        // A text cursor after a letter: the set's name written anew.
        QFont font = UiFont(static_cast<int>(s * 0.55), true, false);
        p.setFont(font);
        p.setPen(colour);
        // The letter is pushed against the right end of the left 62 percent of the box, so it
        // stands close to the cursor. In a box 28 wide that end is at 17.4, and the cursor line is
        // at 14 + 5.4 = 19.4.
        p.drawText(QRectF(r.left(), r.top(), r.width() * 0.62, r.height()), Qt::AlignRight | Qt::AlignVCenter, "A");
        p.setPen(QPen(colour, s * 0.07));
        p.drawLine(QPointF(c.x() + s * 0.20, c.y() - s * 0.28), QPointF(c.x() + s * 0.20, c.y() + s * 0.28));
        break;
    }
    case Glyph::RemoveSet: {
        // A stack of pages struck through: the whole set goes.
        p.setPen(QPen(colour, s * 0.07));
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 3; ++k) {
            // Each page is shifted by 0.08 s to the right and down. Without a brush all three
            // outlines stay visible through one another, and the stack reaches from -0.26 s to
            // 0.26 s around the centre.
            p.drawRect(QRectF(c.x() - s * 0.26 + k * s * 0.08, c.y() - s * 0.26 + k * s * 0.08, s * 0.36, s * 0.36));
        }
        p.setPen(QPen(colour, s * 0.11, Qt::SolidLine, Qt::RoundCap));
        // The stroke is drawn last and with a thicker pen than the pages, so it lies over the
        // stack and stays distinct from the page edges.
        p.drawLine(QPointF(c.x() - s * 0.32, c.y() + s * 0.32), QPointF(c.x() + s * 0.32, c.y() - s * 0.32));
        break;
    }
    }
    p.restore();
}

// Draws the shared button face without an icon and puts the glyph on top in two passes: a dark,
// partly transparent shadow one pixel to the right and down, then the glyph itself. The shadow has
// to come first, or it would darken the glyph. A lit face gets a paler yellow glyph in place of
// the amber one.
void DrawGlyphFace(QPainter &p, const QRect &r, Glyph glyph, bool lit) {
    DrawButtonFace(p, r, Icon::None, lit);
    const QRectF box = QRectF(r).adjusted(3.5, 3.5, -3.5, -3.5);
    DrawGlyphShape(p, box.translated(1, 1), glyph, QColor(8, 8, 16, 200));
    DrawGlyphShape(p, box, glyph, lit ? QColor(255, 240, 170) : Palette::Amber);
}

// Unlike ButtonImage, which lays a glow over the existing face, this draws a complete lit face
// again, so the glyph passed here must be the same as on the background. The size is fixed at 35 x
// 34, and x and y must be the corner used when the unlit button was drawn.
QImage GlyphButtonImage(const QImage &under, int x, int y, Glyph glyph) {
    QImage image = under.copy(x, y, 35, 34);
    QPainter p(&image);
    DrawGlyphFace(p, image.rect(), glyph, true);
    return image;
}

// A picture drawn as text, one character a pixel, with its palette.
QImage FromRows(const std::vector<const char *> &rows, const std::map<char, QColor> &palette) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(std::strlen(rows[0]));
    QImage image = NewImage(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto colour = palette.find(rows[static_cast<size_t>(y)][x]);
            image.setPixelColor(x, y, colour == palette.end() ? QColor(0, 0, 0) : colour->second);
        }
    }
    return image;
}

// The thumbnail tiles: the game's tiles shrunk to 5 x 5 by hand, in their
// colours. Black stays black: it is the thumbnail's background.
void AddThumbTiles(std::vector<PixelPicture> &out) {
    // Upper and lower case are different entries, mostly two shades of one material, such as G and
    // g for the grey of the solid floor.
    const std::map<char, QColor> palette = {
        {'.', QColor(0, 0, 0)},       {'r', QColor(178, 78, 44)},   {'l', QColor(222, 128, 76)},
        {'m', QColor(66, 32, 26)},    {'G', QColor(182, 192, 212)}, {'g', QColor(116, 124, 150)},
        {'v', QColor(226, 232, 244)}, {'n', QColor(58, 62, 86)},    {'Y', QColor(252, 218, 124)},
        {'y', QColor(210, 164, 76)},  {'t', QColor(226, 196, 134)}, {'T', QColor(146, 108, 60)},
        {'q', QColor(74, 104, 160)},  {'c', QColor(96, 232, 244)},  {'$', QColor(255, 212, 64)},
        {'W', QColor(200, 128, 58)},  {'x', QColor(92, 50, 22)},    {'M', QColor(168, 120, 200)},
        {'e', QColor(146, 200, 120)}, {'R', QColor(224, 48, 48)},   {'h', QColor(252, 214, 72)},
        {'s', QColor(246, 190, 142)}, {'b', QColor(64, 152, 255)},  {'p', QColor(234, 236, 246)},
    };
    const std::pair<const char *, std::vector<const char *>> tiles[] = {
        {"thumbDiggableFloorPicture", {"lllml", "rrrmr", "mmmmm", "lmlll", "rmrrr"}},
        {"thumbSolidFloorPicture", {"vGGGg", "GGGGg", "GGGGg", "GGGGg", "ggggn"}},
        {"thumbLadderPicture", {"Y...Y", "YyyyY", "Y...Y", "YyyyY", "Y...Y"}},
        {"thumbRopePicture", {".....", "ttttt", "T.T.T", ".....", "....."}},
        {"thumbTrapDoorPicture", {"lllml", "rcrmr", "mmmmm", "lmlcl", "rmrrr"}},
        {"thumbHiddenLadderPicture", {"q...q", "qq.qq", "q...q", "qq.qq", "q...q"}},
        {"thumbTreasurePicture", {".....", ".WWW.", "x$$$x", "xWWWx", "....."}},
        {"thumbGuardPicture", {".MMM.", "..e..", "RRRRR", ".RRR.", ".R.R."}},
        {"thumbVaskelPicture", {"..h..", "..s..", "bbbbb", ".bbb.", ".p.p."}},
    };
    for (const auto &tile : tiles) {
        Add(out, "LevelBrowser", tile.first, FromRows(tile.second, palette));
    }
}

// The status marks on silver: a green check (solved), a blue ring (tested
// OK) and a red cross (not tested).
void AddMarks(std::vector<PixelPicture> &out) {
    const std::map<char, QColor> palette = {
        {'.', QColor(192, 192, 192)}, {'g', QColor(0, 150, 0)}, {'G', QColor(0, 90, 0)},
        {'b', QColor(0, 60, 230)},    {'B', QColor(0, 30, 140)}, {'r', QColor(230, 0, 0)},
        {'R', QColor(140, 0, 0)},
    };
    Add(out, "LevelBrowser", "markSolvedPicture",
        FromRows({"........", ".......g", "......gG", ".g...gG.", ".Gg.gG..", "..GgG...", "...G....", "........"},
                 palette));
    Add(out, "LevelBrowser", "markTestedPicture",
        FromRows({"..bbbb..", ".bB..Bb.", "bB....Bb", "b......b", "b......b", "bB....Bb", ".bB..Bb.", "..bbbb.."},
                 palette));
    Add(out, "LevelBrowser", "markNotTestedPicture",
        FromRows({"........", ".r....r.", "..r..r..", "...rr...", "...rr...", "..r..r..", ".r....r.", "........"},
                 palette));
}

// What both windows share: backdrop, title, the framed page index and the
// twelve framed places of a page, and the panel of the two captions.
QImage PageViewBackground(const char *title, int seed) {
    QImage image = NewImage(640, 480);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), seed);
    DrawOutlinedText(p, QRect(176, 6, 432, 38), title, UiFont(28, true, true), QColor(255, 236, 150),
                     QColor(232, 110, 20), Qt::AlignCenter, 2);
    DrawOutlinedText(p, QRect(20, 14, 133, 26), "PAGES", UiFont(15, true, true), QColor(255, 214, 110),
                     Palette::PanelOrange, Qt::AlignCenter, 1);

    // The page index: a sunken well the entries scroll in.
    DrawBevel(p, QRect(17, 41, 139, 387), 3, true);
    // Exactly the inside of the 3 pixel bevel: 139 - 6 = 133 wide and 387 - 6 = 381 high.
    p.fillRect(QRect(20, 44, 133, 381), QColor(26, 28, 44));

    // The twelve places: a sunken frame around each picture, a strip for
    // its caption and mark below it.
    for (int slot = 1; slot <= 12; ++slot) {
        // Slots count from 1, row by row with three in each, so 1 is subtracted before dividing.
        // Slot 1 lies at (176, 50); slot 12 has column 2 and row 3, which gives (468, 326). Its
        // right edge, 608, is also that of the title's box.
        const int x = 176 + 146 * ((slot - 1) % 3);
        const int y = 50 + 92 * ((slot - 1) / 3);
        DrawBevel(p, QRect(x - 2, y - 2, 144, 84), 2, true);
        p.fillRect(QRect(x, y, 140, 80), QColor(18, 20, 34));
        p.setPen(QColor(40, 44, 66));
        // Two crossing lines mark a place that has no picture. They keep 12 pixels from the sides
        // and 20 from the top and bottom.
        p.drawLine(x + 12, y + 20, x + 128, y + 60);
        p.drawLine(x + 12, y + 60, x + 128, y + 20);
        // The strip must follow the bevel, because it covers the bevel's lower border at y + 80
        // and y + 81. It ends at y + 90, just where the bevel of the slot below begins, so the row
        // distance of 92 leaves no spare pixel.
        p.fillRect(QRect(x, y + 80, 140, 10), QColor(236, 220, 176));
        p.fillRect(QRect(x, y + 89, 140, 1), QColor(190, 166, 120));
    }

    // The caption panel for the map set and the level number.
    DrawBevel(p, QRect(424, 428, 208, 44), 2, true);
    p.fillRect(QRect(426, 430, 204, 40), QColor(60, 24, 6));
    return image;
}

// Here x is the left edge of the button, not of the text: the box of 55 starts 10 pixels before it
// and so is centred under a button 35 wide. For buttons only 40 apart neighbouring boxes overlap
// by 15 pixels, so captions there have to be short. The painter's font and pen are put back
// afterwards.
void DrawButtonCaption(QPainter &p, int x, const char *text) {
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(UiFont(10));
    p.setPen(QColor(200, 200, 220));
    p.drawText(QRect(x - 10, 465, 55, 12), Qt::AlignCenter, text);
    p.restore();
}

// The sheet is not needed here; the parameter exists because a PictureMaker must have this
// signature. Background and lit buttons use the same coordinates twice, once for drawing and once
// for cutting, and both must be changed together.
void AddBrowser(const PixelSheet &, std::vector<PixelPicture> &out) {
    QImage background = PageViewBackground("SELECT LEVEL MAP", 11);
    {
        // The inner block ends the painter's life before the background is stored and cut up, so
        // all drawing on it is finished by then.
        QPainter p(&background);
        DrawButtonFace(p, QRect(20, 430, 35, 34), Icon::Check, false);
        DrawGlyphFace(p, QRect(70, 430, 35, 34), Glyph::Cancel, false);
        DrawButtonCaption(p, 20, "Select");
        DrawButtonCaption(p, 70, "Cancel");
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(UiFont(11, false, true));
        p.setPen(QColor(170, 170, 200));
        p.drawText(QRect(120, 432, 296, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   "Click a level to select it, click again to let it go.");
        p.drawText(QRect(120, 448, 296, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   "Double click a level to take it at once.");
    }
    Add(out, "LevelBrowser", "backgroundPicture", background);
    // Buttons with a shared icon go through ButtonImage, those with a Glyph through
    // GlyphButtonImage. Both take the background with its unlit faces already painted.
    Add(out, "LevelBrowser", "selectPicture", ButtonImage(background, 20, 430, 35, 34, Icon::Check, true));
    Add(out, "LevelBrowser", "cancelPicture", GlyphButtonImage(background, 70, 430, Glyph::Cancel));
    AddThumbTiles(out);
    AddMarks(out);
}

// Follows the same steps as AddBrowser with nine buttons. Five stand 50 pixels apart from x = 20,
// four more stand 40 apart from x = 266, and the wider gap between 255 and 266 separates the two
// sets.
void AddOrganizer(const PixelSheet &, std::vector<PixelPicture> &out) {
    QImage background = PageViewBackground("ORGANIZE LEVELS", 12);
    {
        QPainter p(&background);
        DrawButtonFace(p, QRect(20, 430, 35, 34), Icon::Check, false);
        DrawGlyphFace(p, QRect(70, 430, 35, 34), Glyph::Cancel, false);
        DrawGlyphFace(p, QRect(120, 430, 35, 34), Glyph::Delete, false);
        DrawButtonFace(p, QRect(170, 430, 35, 34), Icon::Reset, false);
        DrawGlyphFace(p, QRect(220, 430, 35, 34), Glyph::Help, false);
        DrawButtonCaption(p, 20, "Done");
        DrawButtonCaption(p, 70, "Cancel");
        DrawButtonCaption(p, 120, "Delete");
        DrawButtonCaption(p, 170, "Reset");
        DrawButtonCaption(p, 220, "Help");
        DrawGlyphFace(p, QRect(266, 430, 35, 34), Glyph::Copy, false);
        DrawGlyphFace(p, QRect(306, 430, 35, 34), Glyph::Move, false);
        DrawGlyphFace(p, QRect(346, 430, 35, 34), Glyph::Rename, false);
        // The last button ends at 386 + 35 = 421, only 3 pixels before the caption panel, so the
        // row has no room for another one.
        DrawGlyphFace(p, QRect(386, 430, 35, 34), Glyph::RemoveSet, false);
        DrawButtonCaption(p, 266, "Copy");
        DrawButtonCaption(p, 306, "Move");
        DrawButtonCaption(p, 346, "Rename");
        // The text shown is Erase, while the lit picture of this button is stored as
        // removeSetPicture.
        DrawButtonCaption(p, 386, "Erase");
    }
    Add(out, "OrganizerWindow", "backgroundPicture", background);
    Add(out, "OrganizerWindow", "donePicture", ButtonImage(background, 20, 430, 35, 34, Icon::Check, true));
    Add(out, "OrganizerWindow", "cancelPicture", GlyphButtonImage(background, 70, 430, Glyph::Cancel));
    Add(out, "OrganizerWindow", "deletePicture", GlyphButtonImage(background, 120, 430, Glyph::Delete));
    Add(out, "OrganizerWindow", "resetPicture", ButtonImage(background, 170, 430, 35, 34, Icon::Reset, true));
    Add(out, "OrganizerWindow", "helpPicture", GlyphButtonImage(background, 220, 430, Glyph::Help));
    Add(out, "OrganizerWindow", "copyPicture", GlyphButtonImage(background, 266, 430, Glyph::Copy));
    Add(out, "OrganizerWindow", "movePicture", GlyphButtonImage(background, 306, 430, Glyph::Move));
    Add(out, "OrganizerWindow", "renamePicture", GlyphButtonImage(background, 346, 430, Glyph::Rename));
    Add(out, "OrganizerWindow", "removeSetPicture", GlyphButtonImage(background, 386, 430, Glyph::RemoveSet));
}

// Nothing refers to these two objects later; their construction during static initialisation puts
// the makers on the list that AddDrawnPictures walks. The browser's pictures are appended before
// the organizer's because its object is defined first.
const ScreenPictures browserPictures(AddBrowser);
const ScreenPictures organizerPictures(AddOrganizer);

} // namespace

} // namespace artgen

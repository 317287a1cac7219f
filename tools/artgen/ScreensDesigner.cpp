// SPDX-License-Identifier: MIT
// The level designer's pictures: its screen with the button faces, the lit
// buttons, the eleven palette pictures, and the report window of a level that
// cannot be saved as it is.
#include "Screens.h"

#include <QPainterPath>

namespace artgen {
namespace {

// Paints the level designer's screen and the window of the level report, and hands them on as
// named pictures. The Buttons table feeds both the plain faces on the screen and the lit pictures,
// so a button's place, sign and name are kept in one row. AddDesignerPictures paints the screen
// first, then LitButton copies each button's area out of it and paints the lit face over the copy.
// PalettePictures likewise serves twice, for the tray on the screen and for the separate palette
// pictures. The object at the end passes AddDesignerPictures to ScreenPictures while the program
// starts.
enum class Glyph { MapSet, New, LoadEdit, Copy, Save, Play, Done, Help, Clear };

// Name is the picture's name in the output, X and Y the top left corner of the 35 x 34 face on the
// 640 x 480 screen. Caption is painted under the face and is not part of the lit picture.
struct DesignerButton {
    const char *Name;
    int X;
    int Y;
    Glyph Kind;
    const char *Caption;
};

// Seven buttons go down the left edge in steps of 60, from y 60 to 420; Help and Clear stand at y
// 426, to the right of the palette tray.
const DesignerButton Buttons[] = {
    {"selectMapSetPicture", 15, 60, Glyph::MapSet, "Map Set"},
    {"newPicture", 15, 120, Glyph::New, "New"},
    {"loadEditPicture", 15, 180, Glyph::LoadEdit, "Load"},
    {"copyPicture", 15, 240, Glyph::Copy, "Copy"},
    {"savePicture", 15, 300, Glyph::Save, "Save"},
    {"playPicture", 15, 360, Glyph::Play, "Play"},
    {"donePicture", 15, 420, Glyph::Done, "Done"},
    {"helpPicture", 485, 426, Glyph::Help, "Help"},
    {"clearPicture", 426, 426, Glyph::Clear, "Clear"},
};

// A sheet of paper with a folded corner, in the box (x, y, w, h).
QPainterPath Sheet(qreal x, qreal y, qreal w, qreal h) {
    // The corner is cut by 4 units whatever the size of the sheet. Closing the path gives the left
    // edge its line when the sheet is only outlined.
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 4, y);
    path.lineTo(x + w, y + 4);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    return path;
}

// The sign of one designer button, drawn in the middle of a 35 x 34 face.
void DrawGlyph(QPainter &p, const QRectF &face, Glyph glyph, const QColor &ink) {
    // Pen, brush, font and render hint all change below; the matching restore keeps them from
    // reaching the captions and the next face.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal cx = face.center().x();
    const qreal cy = face.center().y();
    QPen pen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::MapSet:
        // A stack of three level maps.
        for (int i = 2; i >= 0; --i) {
            // Counting down paints the front map last: i = 2 lies 6 to the right and 6 below i =
            // 0, which covers part of the others.
            const QRectF r(cx - 8 + 3 * i, cy - 8 + 3 * i - 2, 12, 10);
            // The maps behind get a fully transparent brush and show as outlines; the front one is
            // solid.
            p.setBrush(i == 0 ? ink : QColor(0, 0, 0, 0));
            p.drawRect(r);
        }
        break;
    case Glyph::New: {
        p.drawPath(Sheet(cx - 7, cy - 9, 13, 18));
        // A plus sign centred on (cx + 5, cy + 6), over the lower right corner of the sheet.
        p.drawLine(QPointF(cx + 5, cy + 2), QPointF(cx + 5, cy + 10));
        p.drawLine(QPointF(cx + 1, cy + 6), QPointF(cx + 9, cy + 6));
        break;
    }
    case Glyph::LoadEdit: {
        // An open folder with a pencil.
        QPainterPath folder;
        // This path stays open at the bottom, because the front flap below starts at the same
        // corner and closes the shape.
        folder.moveTo(cx - 10, cy + 7);
        folder.lineTo(cx - 10, cy - 6);
        folder.lineTo(cx - 5, cy - 6);
        folder.lineTo(cx - 3, cy - 4);
        folder.lineTo(cx + 5, cy - 4);
        folder.lineTo(cx + 5, cy - 1);
        p.drawPath(folder);
        QPainterPath front;
        front.moveTo(cx - 10, cy + 7);
        front.lineTo(cx - 6, cy - 1);
        front.lineTo(cx + 9, cy - 1);
        front.lineTo(cx + 5, cy + 7);
        front.closeSubpath();
        p.drawPath(front);
        break;
    }
    case Glyph::Copy:
        p.drawPath(Sheet(cx - 9, cy - 9, 11, 14));
        // The front sheet is filled so that it hides the lines of the rear one where the two
        // overlap.
        p.setBrush(ink);
        p.drawPath(Sheet(cx - 3, cy - 4, 11, 14));
        break;
    case Glyph::Save: {
        // A little disk.
        p.drawRoundedRect(QRectF(cx - 9, cy - 9, 18, 18), 2, 2);
        p.setBrush(ink);
        p.drawRect(QRectF(cx - 5, cy - 9, 10, 6));
        // The shutter above is solid; without this reset the label would be filled too and vanish
        // into the same ink.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(cx - 6, cy + 2, 12, 7));
        break;
    }
    case Glyph::Play: {
        QPainterPath triangle;
        triangle.moveTo(cx - 6, cy - 9);
        triangle.lineTo(cx + 9, cy);
        triangle.lineTo(cx - 6, cy + 9);
        triangle.closeSubpath();
        p.setBrush(ink);
        p.drawPath(triangle);
        break;
    }
    case Glyph::Done: {
        QPen thick(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(thick);
        QPainterPath check;
        check.moveTo(cx - 8, cy);
        check.lineTo(cx - 3, cy + 6);
        check.lineTo(cx + 8, cy - 7);
        p.drawPath(check);
        break;
    }
    case Glyph::Help: {
        QFont font = UiFont(22, true);
        p.setFont(font);
        // Text takes its colour from the pen, so the ink set at the top applies here as well.
        p.drawText(face, Qt::AlignCenter, "?");
        break;
    }
    case Glyph::Clear: {
        // A sheet crossed out.
        p.drawPath(Sheet(cx - 8, cy - 9, 14, 18));
        QPen thick(ink, 3, Qt::SolidLine, Qt::RoundCap);
        p.setPen(thick);
        p.drawLine(QPointF(cx - 5, cy - 4), QPointF(cx + 4, cy + 5));
        p.drawLine(QPointF(cx + 4, cy - 4), QPointF(cx - 5, cy + 5));
        break;
    }
    }
    p.restore();
}

// A designer button face with its sign; the lit face keeps the same sign in
// a brighter ink, so the button stays recognisable under the pointer.
void DrawDesignerButton(QPainter &p, const QRect &r, Glyph glyph, bool lit) {
    DrawButtonFace(p, r, Icon::None, lit);
    // The inset is equal on all sides, so the face shrinks to 29 x 28 but keeps its centre, from
    // which the signs are measured.
    const QRectF face = QRectF(r).adjusted(3, 3, -3, -3);
    // The shadow, one pixel right and down, has to come first so that the coloured sign lies on
    // top of it.
    DrawGlyph(p, face.translated(1, 1), glyph, QColor(8, 8, 16, 200));
    DrawGlyph(p, face, glyph, lit ? QColor(255, 240, 170) : Palette::Amber);
}

// Both groups used with this must hold a picture named RunRight1. The drawing goes into the
// function's own QImage, which detaches on writing, so the sheet's empty tile stays as it was.
QImage FigureTile(const PixelSheet &sheet, const char *group) {
    QImage tile = sheet.Find("GameScreen", "emptyTilePicture");
    DrawKeyed(tile, sheet.Find(group, "RunRight1"), 0, 0);
    return tile;
}

// The arrow tool: a pointer on the empty cell.
QImage ArrowTile(const PixelSheet &sheet) {
    // QPainter cannot paint on an indexed image, and smooth edges need blended colours, hence the
    // conversion to RGB32.
    QImage tile = sheet.Find("GameScreen", "emptyTilePicture").convertToFormat(QImage::Format_RGB32);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath arrow;
    arrow.moveTo(6, 3);
    arrow.lineTo(6, 17);
    arrow.lineTo(9.5, 13.5);
    arrow.lineTo(12, 19);
    arrow.lineTo(14, 18);
    arrow.lineTo(11.5, 12.5);
    arrow.lineTo(16, 12.5);
    arrow.closeSubpath();
    // The black rim keeps the white pointer visible whatever the colour of the cell.
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(arrow);
    return tile;
}

// The eleven palette pictures in palette order; the tiles are the game's own.
std::vector<std::pair<const char *, QImage>> PalettePictures(const PixelSheet &sheet) {
    // The left names are the designer's and the right ones the game's, and they differ in places:
    // nonDiggableFloorPicture is the game's floorPicture. The order decides the place in the tray.
    return {
        {"arrowPicture", ArrowTile(sheet)},
        {"emptyTilePicture", sheet.Find("GameScreen", "emptyTilePicture")},
        {"diggableFloorPicture", sheet.Find("GameScreen", "diggableFloorPicture")},
        {"nonDiggableFloorPicture", sheet.Find("GameScreen", "floorPicture")},
        {"ladderPicture", sheet.Find("GameScreen", "ladderPicture")},
        {"ropePicture", sheet.Find("GameScreen", "ropePicture")},
        {"trapDoorPicture", sheet.Find("GameScreen", "trapDoorPicture")},
        {"hiddenLadderPicture", sheet.Find("GameScreen", "hiddenLadderPicture")},
        {"treasureChestPicture", sheet.Find("GameScreen", "treasurePicture")},
        {"guardPicture", FigureTile(sheet, "GuardPictures")},
        {"vaskelPicture", FigureTile(sheet, "VaskelPictures")},
    };
}

QImage DesignerBackground(const PixelSheet &sheet) {
    QImage image = NewImage(640, 480);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 4);
    DrawOutlinedText(p, QRect(360, 6, 270, 30), "LEVEL DESIGNER", UiFont(24, true, true), QColor(255, 236, 150),
                     QColor(232, 110, 20), Qt::AlignRight | Qt::AlignVCenter, 2);
    // The map: a sunken frame around the 560 x 352 field.
    DrawBevel(p, QRect(66, 64, 568, 360), 4, true);
    // The frame's 4 pixel rim leaves exactly this field: 66 + 4 = 70 and 568 - 2 * 4 = 560. With
    // tiles of 20 x 22 that is 28 columns by 16 rows.
    p.fillRect(QRect(70, 68, 560, 352), Palette::PlayField);
    // The palette: a tray under the map.
    DrawBevel(p, QRect(74, 435, 332, 32), 3, true);
    p.fillRect(QRect(77, 438, 326, 26), QColor(24, 26, 44));
    const std::vector<std::pair<const char *, QImage>> palette = PalettePictures(sheet);
    for (size_t i = 0; i < palette.size(); ++i) {
        // Entry i stands at x = 80 + 30 * i, so the eleventh is at 380 and ends at 400, 3 pixels
        // before the tray's inner edge. A twelfth would need a wider tray.
        p.drawImage(80 + 30 * static_cast<int>(i), 440, palette[i].second);
    }
    // The buttons with their names underneath.
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DesignerButton &button : Buttons) {
        DrawDesignerButton(p, QRect(button.X, button.Y, 35, 34), button.Kind, false);
        // Font and pen are set for every caption, so the text does not depend on what painting the
        // face left in the painter.
        p.setFont(UiFont(9));
        p.setPen(QColor(200, 200, 220));
        p.drawText(QRect(button.X - 10, button.Y + 34, 55, 12), Qt::AlignCenter, button.Caption);
    }
    // A hero on his way up a ladder beside the title.
    DrawScaledKeyed(p, sheet.Find("VaskelPictures", "Climb1"), 540, 438, 1);
    DrawScaledKeyed(p, sheet.Find("GameScreen", "treasurePicture"), 570, 438, 1, Palette::PlayField);
    return image;
}

// The copy is a separate image, so the screen stays unchanged while the lit face is painted at the
// copy's own origin.
QImage LitButton(const QImage &under, const DesignerButton &button) {
    QImage image = under.copy(button.X, button.Y, 35, 34);
    QPainter p(&image);
    DrawDesignerButton(p, image.rect(), button.Kind, true);
    return image;
}

QImage SaveChangesBackground(const PixelSheet &sheet) {
    QImage image = NewImage(400, 196);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 5);
    DrawOutlinedText(p, QRect(0, 4, 400, 28), "LEVEL CHECK", UiFont(20, true, true), QColor(255, 236, 150),
                     QColor(232, 110, 20), Qt::AlignCenter, 2);
    // The report field; the report itself lies on it.
    DrawBevel(p, QRect(5, 34, 389, 104), 2, true);
    p.fillRect(QRect(7, 36, 385, 100), Palette::Amber);
    // AddDesignerPictures repeats this place, 356 and 144, when it cuts out the lit button; change
    // both together.
    DrawDesignerButton(p, QRect(356, 144, 35, 34), Glyph::Done, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(UiFont(11));
    p.setPen(QColor(220, 220, 240));
    p.drawText(QRect(12, 146, 330, 30), Qt::AlignLeft | Qt::AlignVCenter,
               "Errors stop the save; warnings are reminders only.");
    DrawScaledKeyed(p, sheet.Find("GuardPictures", "RunLeft1"), 300, 6, 1);
    return image;
}

void AddDesignerPictures(const PixelSheet &sheet, std::vector<PixelPicture> &out) {
    const QImage designer = DesignerBackground(sheet);
    Add(out, "DesignerWindow", "backgroundPicture", designer);
    for (const DesignerButton &button : Buttons) {
        Add(out, "DesignerWindow", button.Name, LitButton(designer, button));
    }
    for (const auto &entry : PalettePictures(sheet)) {
        Add(out, "DesignerWindow", entry.first, entry.second);
    }
    const QImage report = SaveChangesBackground(sheet);
    Add(out, "LevelReport", "backgroundPicture", report);
    // LitButton reads just the place and the sign of this temporary entry.
    Add(out, "LevelReport", "donePicture", LitButton(report, {"donePicture", 356, 144, Glyph::Done, ""}));
}

// Nothing here calls AddDesignerPictures directly; constructing this object is what makes it
// known.
const ScreenPictures Registered(AddDesignerPictures);

} // namespace
} // namespace artgen

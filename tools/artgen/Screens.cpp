// SPDX-License-Identifier: MIT
#include "Screens.h"

#include "Painting.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace artgen {

// RGB32 carries no alpha, so pictures made here are opaque, and transparency has to be expressed
// with key colours instead. The fill matters because a fresh QImage of a given size holds
// uninitialised pixels.
QImage NewImage(int w, int h, const QColor &fill) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Brings each picture to RGB32 whatever format it was drawn in, so entries added here share one
// pixel layout. The entry is appended without looking for an existing one of the same group and
// name.
void Add(std::vector<PixelPicture> &out, const char *group, const char *name, const QImage &image) {
    out.push_back({QString::fromLatin1(group), QString::fromLatin1(name),
                   image.convertToFormat(QImage::Format_RGB32)});
}

// Paints on a copy of the area, so `under` stays unchanged and can be cut again for the next
// button. The copy has its own origin, which is why the drawing uses image.rect() and not x and y.
// With lit set, the icon argument has no effect.
QImage ButtonImage(const QImage &under, int x, int y, int w, int h, Icon icon, bool lit) {
    QImage image = under.copy(x, y, w, h);
    QPainter p(&image);
    if (lit) {
        // The face is already drawn in the picture beneath: light it as it
        // is, so the lit button keeps its own icon.
        DrawButtonGlow(p, image.rect());
    } else {
        DrawButtonFace(p, image.rect(), icon, false);
    }
    return image;
}

// Builds the whole lit button first and then blanks its middle. For 35 x 34 and a rim of 5 the key
// rectangle is 25 x 24 at (5, 5), which leaves 5 lit pixels on each side. The rim must be less
// than half the smaller side, or nothing is keyed out.
QImage LitRim(const QImage &under, int x, int y, int w, int h, int rim) {
    QImage image = ButtonImage(under, x, y, w, h, Icon::None, true);
    QPainter p(&image);
    // The key has to be hit exactly: a pixel blended at the border would no longer equal RimKey
    // and would show.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(rim, rim, w - 2 * rim, h - 2 * rim), RimKey);
    return image;
}

namespace {

// A framed LED field for `digits` digits whose first digit is at (x, y).
void DrawDigitField(QPainter &p, int x, int y, int digits, const QString &caption, int captionRight) {
    // Each digit takes a cell 18 pixels wide and 16 high, so the 7 digits of the score make a
    // field of 126 x 16.
    const QRect field(x, y, 18 * digits, 16);
    // Three nested rectangles, painted from the outside in, so each one leaves only its border
    // visible. Ink shows 2 pixels wide at the left and top, and 1 pixel at the right and bottom.
    DrawBevel(p, field.adjusted(-4, -4, 3, 3), 2, false);
    p.fillRect(field.adjusted(-2, -2, 1, 1), Palette::Ink);
    p.fillRect(field, Palette::LedBack);
    // The caption ends at captionRight and grows to the left. Its box starts 2 pixels above the
    // field and is 20 high, so both share the centre line y + 8.
    DrawOutlinedText(p, QRect(captionRight - 70, y - 2, 70, 20), caption, UiFont(15, true, true),
                     QColor(255, 214, 110), Palette::PanelOrange, Qt::AlignRight | Qt::AlignVCenter, 1);
}

// Paints the 640 x 480 game screen from back to front, so later parts cover earlier ones.
// AddDrawnPictures cuts button pictures out of the result at fixed coordinates, so moving the
// button column here means changing those numbers too.
QImage ScreenArtwork(const PixelSheet &sheet) {
    QImage image = NewImage(640, 480);
    QPainter p(&image);
    // Backdrop: deep violet to near black, with a faint diagonal weave.
    QLinearGradient back(0, 0, 0, 480);
    back.setColorAt(0, QColor(40, 30, 68));
    back.setColorAt(1, QColor(12, 10, 26));
    p.fillRect(image.rect(), back);
    // A dim brick wall behind everything: the mine the hero digs through.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Forty courses of 12 pixels fill the height of 480. The lines are nearly transparent, so the
    // gradient beneath still shows through.
    for (int row = 0; row * 12 < 480; ++row) {
        const int y = row * 12;
        p.fillRect(0, y, 640, 1, QColor(0, 0, 0, 70));
        p.fillRect(0, y + 1, 640, 1, QColor(255, 255, 255, 14));
        // Odd rows start 14 pixels in, half of the 28 pixel brick length, which gives the
        // staggered joints of a wall: 0, 28, 56 in row 0 and 14, 42, 70 in row 1.
        for (int x = (row % 2) * 14; x < 640; x += 28) {
            p.fillRect(x, y, 1, 12, QColor(0, 0, 0, 70));
        }
    }

    // Title.
    DrawOutlinedText(p, QRect(72, 4, 300, 56), "VASKEL", UiFont(50, true, true), QColor(255, 236, 150),
                     QColor(232, 110, 20), Qt::AlignLeft | Qt::AlignVCenter, 3);
    // A little chest beside the title.
    DrawScaledKeyed(p, sheet.Find("GameScreen", "treasurePicture"), 318, 6, 2, Palette::PlayField);

    // The play field frame: metal bevel, amber inner line, then the field.
    const QRect field(71, 68, 560, 352);
    DrawBevel(p, QRect(62, 59, 578, 381), 5, false);
    p.fillRect(QRect(67, 64, 568, 371), QColor(26, 28, 44));
    p.setPen(Palette::Amber);
    // With a one pixel pen drawRect covers one pixel more than the given width and height, here
    // columns 70 to 631 and rows 67 to 431. That encloses exactly the field of 560 x 352 at (71,
    // 68) and the 11 pixel floor strip under it.
    p.drawRect(QRect(70, 67, 561, 364));
    p.fillRect(field, Palette::PlayField);
    // Under the field, where the game lays its floor line.
    p.fillRect(QRect(71, 420, 560, 11), QColor(30, 34, 54));

    // The panel for the map set name and the level status, a tab on the frame.
    const QRect panel(402, 30, 234, 35);
    // The tab has no border at its bottom because it runs into the frame: it reaches down to row
    // 64, while the frame's bevel starts at row 59. It must therefore be drawn after the frame.
    DrawBevel(p, panel.adjusted(-3, -3, 3, 0), 3, false);
    p.fillRect(panel, Palette::PanelOrange);
    p.fillRect(QRect(panel.left(), panel.top(), panel.width(), 2), QColor(214, 104, 28));

    // The button column down the left edge.
    DrawBevel(p, QRect(6, 50, 54, 418), 3, false);
    // The gradient runs across the column, from its left edge at 6 to its right edge at 60. The
    // fill below covers only the 48 x 412 pixels inside the 3 pixel bevel.
    QLinearGradient column(6, 0, 60, 0);
    column.setColorAt(0, QColor(46, 50, 76));
    column.setColorAt(1, QColor(26, 28, 44));
    p.fillRect(QRect(9, 53, 48, 412), column);
    // The order here is the order from top to bottom on the screen.
    const Icon icons[7] = {Icon::NewGame, Icon::Pause, Icon::EndGame, Icon::Music,
                           Icon::Sound,   Icon::Extras, Icon::Quit};
    for (int k = 1; k <= 7; ++k) {
        // Buttons stand 60 pixels apart, from y = 60 for the first to y = 420 for the last. Each
        // is 34 high, which leaves 26 pixels between them; the two switches below use that room
        // under the Music and Sound buttons.
        DrawButtonFace(p, QRect(15, 60 * k, 35, 34), icons[k - 1], false);
    }
    // Music and sound switches in their "off" look.
    DrawIndicator(p, QRect(13, 276, 40, 14), "MUSIC", false);
    // Position and size belong together with the lit pictures: IndicatorImage is called with the
    // same 40 x 14 and 44 x 13, so that a lit one covers its dark counterpart exactly.
    DrawIndicator(p, QRect(11, 337, 44, 13), "SOUND", false);

    // Score, lives and level.
    DrawDigitField(p, 182, 444, 7, "SCORE", 172);
    // Three digits end at 380 + 54 = 434, which leaves the place from 440 on for the two small
    // figures.
    DrawDigitField(p, 380, 444, 3, "LIVES", 370);
    DrawDigitField(p, 562, 444, 3, "LEVEL", 552);
    // A tiny hero and guard beside the lives and the level number.
    DrawScaledKeyed(p, sheet.Find("VaskelPictures", "RunRight1"), 440, 440, 1);
    DrawScaledKeyed(p, sheet.Find("GuardPictures", "RunLeft1"), 460, 440, 1);
    return image;
}

// Works on its own copy of the empty tile, so the sheet's picture is not altered. DrawKeyed leaves
// out pure black, so the tile stays visible around the figure. The group must contain RunRight1,
// otherwise Find throws.
QImage FigureTile(const PixelSheet &sheet, const char *group) {
    QImage tile = sheet.Find("GameScreen", "emptyTilePicture");
    DrawKeyed(tile, sheet.Find(group, "RunRight1"), 0, 0);
    return tile;
}

QImage IndicatorImage(int w, int h, const char *text) {
    QImage image = NewImage(w, h);
    QPainter p(&image);
    DrawIndicator(p, image.rect(), text, true);
    return image;
}

// GAME OVER, 180 x 35. Frame 0 is the plate at rest; 1 to 12 let the words
// jump off the plate, letter after letter, over a magenta (transparent)
// background; 13 is the plate flashing.
QImage GameOverFrame(int frame) {
    // Takes frames 0 to 13 and has two separate paths: the plate frames return early with smooth
    // drawing, while the jumping frames are drawn without any smoothing because their background
    // is a key colour.
    const QString text = "GAME OVER";
    const bool plate = frame == 0 || frame == 13;
    QImage image = NewImage(180, 35, plate ? QColor(0, 0, 0) : QColor(255, 0, 255));
    QPainter p(&image);
    QFont font = UiFont(26, true, false);
    if (plate) {
        p.setRenderHint(QPainter::Antialiasing, true);
        QLinearGradient g(0, 0, 0, 35);
        if (frame == 0) {
            g.setColorAt(0, QColor(150, 30, 24));
            g.setColorAt(1, QColor(60, 8, 12));
        } else {
            g.setColorAt(0, QColor(255, 230, 140));
            g.setColorAt(1, QColor(240, 140, 30));
        }
        // Ink remains visible in the four corners outside the rounded plate.
        p.fillRect(image.rect(), Palette::Ink);
        p.setPen(QPen(frame == 0 ? Palette::Amber : QColor(255, 255, 255), 2));
        p.setBrush(g);
        // The pen is 2 wide and centred on the outline, so insetting the rectangle by 1 makes the
        // border end exactly at the picture's edges.
        p.drawRoundedRect(QRectF(1, 1, 178, 33), 6, 6);
        if (frame == 0) {
            DrawOutlinedText(p, image.rect().adjusted(0, 1, 0, 0), text, font, QColor(255, 236, 150),
                             QColor(240, 120, 20), Qt::AlignCenter, 2);
        } else {
            DrawOutlinedText(p, image.rect().adjusted(0, 1, 0, 0), text, font, QColor(150, 20, 20),
                             QColor(90, 0, 0), Qt::AlignCenter, 1);
        }
        return image;
    }
    // Hard-edged letters only: any blended pixel would show as a pink fringe.
    font.setStyleStrategy(QFont::NoAntialias);
    // The letters are filled as paths further down, so it is this hint, more than the text one,
    // that keeps their edges hard.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    const QFontMetrics metrics(font);
    const int total = metrics.horizontalAdvance(text);
    // Kept as a double so that an odd remaining width still centres the words. The loop then moves
    // x on by each letter's own advance, including that of the space, which draws nothing.
    double x = (180 - total) / 2.0;
    for (int i = 0; i < text.size(); ++i) {
        const QString letter = text.mid(i, 1);
        // Each letter hops a little later than the one before it.
        const double t = frame / 13.0 - i * 0.045;
        // Half a sine wave gives one hop up and down. In frame 4 the first letter has t = 0.31, so
        // the sine is almost 1 and the letter is 7 pixels up; in frame 1 the third letter still
        // has a negative t and rests. The limit of 1.0 holds a landed letter on the baseline,
        // since a larger angle would push it below.
        const double hop = t > 0 ? std::sin(std::min(1.0, t * 1.6) * M_PI) : 0;
        // Negative because y grows downwards in the picture.
        const int dy = -static_cast<int>(std::lround(hop * 7));
        const QPointF at(x, 27 + dy);
        QPainterPath path;
        path.addText(at, font, letter);
        // Twenty-five copies shifted by up to 2 pixels form a dark outline. They have to come
        // before the coloured letter, which would otherwise be covered.
        for (int ox = -2; ox <= 2; ++ox) {
            for (int oy = -2; oy <= 2; ++oy) {
                p.fillPath(path.translated(ox, oy), QColor(16, 8, 8));
            }
        }
        // The letters brighten as the frames advance, from (255, 190, 70) in frame 1 to (255, 255,
        // 180) in frame 12. The limits keep green and blue in range; green reaches 255 from frame
        // 8 on.
        const int shade = 120 + frame * 10;
        p.fillPath(path, QColor(255, std::min(255, shade + 60), std::min(200, shade - 60)));
        x += metrics.horizontalAdvance(letter);
    }
    return image;
}

QImage IntroBackground(const PixelSheet &sheet) {
    QImage image = NewImage(350, 300);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 1);
    DrawOutlinedText(p, QRect(0, 8, 350, 52), "VASKEL", UiFont(46, true, true), QColor(255, 236, 150),
                     QColor(232, 110, 20), Qt::AlignCenter, 3);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(UiFont(15));
    p.setPen(QColor(220, 220, 240));
    // Both boxes are drawn empty. The ticked state is the separate 23 x 23 picture from
    // CheckImage, which has to be laid at these same positions.
    DrawCheckBox(p, 81, 73, false);
    DrawCheckBox(p, 81, 106, false);
    p.drawText(QRect(112, 73, 150, 23), Qt::AlignLeft | Qt::AlignVCenter, "Full screen");
    p.drawText(QRect(112, 106, 150, 23), Qt::AlignLeft | Qt::AlignVCenter, "Windowed");
    p.setFont(UiFont(12, false, true));
    p.setPen(QColor(150, 150, 190));
    p.drawText(QRect(20, 140, 310, 20), Qt::AlignCenter, "Dig, climb and grab every chest!");

    // AddDrawnPictures cuts the lit Play and Exit buttons at these coordinates, and its glow
    // relies on the face already being here.
    DrawButtonFace(p, QRect(20, 180, 35, 34), Icon::Play, false);
    DrawButtonFace(p, QRect(20, 240, 35, 34), Icon::Quit, false);
    p.setFont(UiFont(18));
    p.setPen(Palette::Amber);
    p.drawText(QRect(64, 180, 80, 34), Qt::AlignLeft | Qt::AlignVCenter, "Play");
    p.drawText(QRect(64, 240, 80, 34), Qt::AlignLeft | Qt::AlignVCenter, "Exit");

    // A little scene: the hero by a chest, a guard on the ladder, on bricks.
    for (int i = 0; i < 5; ++i) {
        DrawScaledKeyed(p, sheet.Find("GameScreen", i == 2 ? "floorPicture" : "diggableFloorPicture"), 148 + 40 * i,
                        256, 2, Palette::PlayField);
    }
    for (int r = 0; r < 2; ++r) {
        // The two ladder pieces start at 168 and 212, so the second one ends at 256, the top of
        // the brick row. The guard is painted later and so appears in front of the ladder.
        DrawScaledKeyed(p, sheet.Find("GameScreen", "ladderPicture"), 292, 168 + 44 * r, 2, Palette::PlayField);
    }
    DrawScaledKeyed(p, sheet.Find("VaskelPictures", "RunRight2"), 152, 212, 2);
    DrawScaledKeyed(p, sheet.Find("GameScreen", "treasurePicture"), 212, 212, 2, Palette::PlayField);
    DrawScaledKeyed(p, sheet.Find("GuardPictures", "Climb1"), 292, 176, 2);
    return image;
}

QImage CheckImage() {
    QImage image = NewImage(23, 23);
    QPainter p(&image);
    DrawCheckBox(p, 0, 0, true);
    return image;
}

QImage HighScoresBackground(const PixelSheet &sheet) {
    QImage image = NewImage(430, 410);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 2);
    DrawOutlinedText(p, QRect(0, 6, 430, 34), "HIGH SCORES", UiFont(28, true, true), QColor(255, 236, 150),
                     QColor(232, 110, 20), Qt::AlignCenter, 2);
    // Column titles.
    const QFont head = UiFont(13);
    const QColor hi(255, 214, 110), lo(230, 130, 30);
    DrawOutlinedText(p, QRect(8, 68, 22, 20), "#", head, hi, lo, Qt::AlignHCenter | Qt::AlignVCenter, 1);
    DrawOutlinedText(p, QRect(33, 68, 188, 20), "NAME", head, hi, lo, Qt::AlignLeft | Qt::AlignVCenter, 1);
    DrawOutlinedText(p, QRect(224, 68, 69, 20), "SCORE", head, hi, lo, Qt::AlignRight | Qt::AlignVCenter, 1);
    DrawOutlinedText(p, QRect(295, 68, 44, 20), "LEVEL", head, hi, lo, Qt::AlignHCenter | Qt::AlignVCenter, 1);
    DrawOutlinedText(p, QRect(341, 68, 82, 20), "DATE", head, hi, lo, Qt::AlignLeft | Qt::AlignVCenter, 1);
    // The table: light parchment stripes, so the black row texts read well.
    const int tops[10] = {96, 121, 145, 170, 195, 219, 244, 269, 293, 318};
    const QRect table(6, 92, 418, 250);
    DrawBevel(p, table.adjusted(-2, -2, 2, 2), 2, true);
    p.fillRect(table, QColor(236, 220, 176));
    for (int i = 0; i < 10; ++i) {
        // Stripes meet halfway between the centres of neighbouring text boxes, which are 20 high,
        // hence the + 10. Row 1 runs from (96 + 121) / 2 + 10 = 118 to (121 + 145) / 2 + 10 = 143.
        // The first and last rows take the table's own edges, which also keeps the index inside
        // the array.
        const int top = i == 0 ? 92 : (tops[i - 1] + tops[i]) / 2 + 10;
        const int bottom = i == 9 ? 342 : (tops[i] + tops[i + 1]) / 2 + 10;
        if (i % 2 == 1) {
            p.fillRect(QRect(6, top, 418, bottom - top), QColor(220, 200, 150));
        }
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(UiFont(14));
        p.setPen(QColor(150, 40, 20));
        p.drawText(QRect(8, tops[i], 22, 20), Qt::AlignRight | Qt::AlignVCenter, QString::number(i + 1));
    }
    // Faint column rules.
    p.setPen(QColor(190, 166, 120));
    // The rules stand at the borders between the title boxes above, so a change to a column's box
    // means moving its rule as well.
    for (const int x : {31, 222, 295, 339}) {
        p.drawLine(x, 94, x, 340);
    }
    DrawButtonFace(p, QRect(18, 356, 35, 34), Icon::Check, false);
    DrawButtonFace(p, QRect(78, 356, 35, 34), Icon::Reset, false);
    p.setFont(UiFont(10));
    p.setPen(QColor(200, 200, 220));
    // A box of 55 starting 10 pixels left of a 35 wide button has the same centre as the button.
    p.drawText(QRect(8, 391, 55, 12), Qt::AlignCenter, "Done");
    p.drawText(QRect(68, 391, 55, 12), Qt::AlignCenter, "Reset");
    DrawScaledKeyed(p, sheet.Find("GameScreen", "treasurePicture"), 372, 350, 2, Palette::PlayField);
    return image;
}

QImage NewHighScoreBackground(const PixelSheet &sheet) {
    QImage image = NewImage(277, 211);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 3);
    DrawOutlinedText(p, QRect(0, 10, 277, 34), "NEW HIGH SCORE!", UiFont(22, true, true),
                     QColor(255, 236, 150), QColor(232, 110, 20), Qt::AlignCenter, 2);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(UiFont(13, false));
    p.setPen(QColor(220, 220, 240));
    p.drawText(QRect(10, 48, 257, 18), Qt::AlignCenter, "Congratulations!");
    p.drawText(QRect(10, 66, 257, 18), Qt::AlignCenter, "Your game earned a place in the table.");
    p.setFont(UiFont(13));
    p.setPen(Palette::Amber);
    p.drawText(QRect(10, 104, 257, 20), Qt::AlignCenter, "Enter your name:");
    // The name field; the edit box itself is black.
    DrawBevel(p, QRect(14, 124, 249, 29), 2, true);
    p.fillRect(QRect(16, 126, 245, 25), Palette::Amber);
    p.fillRect(QRect(18, 128, 241, 21), QColor(0, 0, 0));
    DrawButtonFace(p, QRect(120, 156, 35, 34), Icon::Check, false);
    DrawScaledKeyed(p, sheet.Find("GameScreen", "treasurePicture"), 24, 155, 2, Palette::PlayField);
    DrawScaledKeyed(p, sheet.Find("VaskelPictures", "RunLeft1"), 214, 155, 2);
    return image;
}

} // namespace

// The list is a static inside a function, so it is constructed at the first call. Registrations
// run during static initialisation in other source files, whose order relative to this one is not
// fixed; a plain global could still be unconstructed then.
static std::vector<PictureMaker> &Makers() {
    static std::vector<PictureMaker> makers;
    return makers;
}

// The object keeps nothing itself: constructing it is the registration. Makers from one source
// file run in the order their objects are defined there.
ScreenPictures::ScreenPictures(PictureMaker maker) {
    Makers().push_back(maker);
}

// Each window's background is finished first, then its buttons are cut from it, so the coordinates
// below must match those in the drawing functions. If Find throws for a missing picture, the
// entries appended so far remain in out.
void AddDrawnPictures(const PixelSheet &sheet, std::vector<PixelPicture> &out) {
    const QImage screen = ScreenArtwork(sheet);
    Add(out, "GameScreen", "originalPicture", screen);
    Add(out, "GameScreen", "guardPicture", FigureTile(sheet, "GuardPictures"));
    Add(out, "GameScreen", "vaskelPicture", FigureTile(sheet, "VaskelPictures"));

    // The game screen lays one lit picture over whichever button is under
    // the mouse: only its rim shows, the button's own face and icon stay.
    Add(out, "MiscellaneousPictures", "BtnSmallActive", LitRim(screen, 15, 60, 35, 34, 5));
    Add(out, "MiscellaneousPictures", "BtnSmallInactive", ButtonImage(screen, 15, 60, 35, 34, Icon::None, false));
    // The large version surrounds the same first button: it starts 6 pixels further left and 4
    // higher, and is 12 wider and 11 higher.
    Add(out, "MiscellaneousPictures", "BtnLargeActive", LitRim(screen, 9, 56, 47, 45, 6));
    Add(out, "MiscellaneousPictures", "BtnLargeInactive", ButtonImage(screen, 9, 56, 47, 45, Icon::None, false));
    Add(out, "MiscellaneousPictures", "MusicOn", IndicatorImage(40, 14, "MUSIC"));
    Add(out, "MiscellaneousPictures", "SoundOn", IndicatorImage(44, 13, "SOUND"));

    for (int f = 0; f <= 13; ++f) {
        // Two digits padded with zeros give Frame_00 to Frame_13, so sorting by name keeps the
        // order of the animation.
        const QString name = QString("Frame_%1").arg(f, 2, 10, QChar('0'));
        out.push_back({"GameOverPictures", name, GameOverFrame(f)});
    }

    const QImage intro = IntroBackground(sheet);
    Add(out, "IntroScreen", "backgroundPicture", intro);
    Add(out, "IntroScreen", "playPicture", ButtonImage(intro, 20, 180, 35, 34, Icon::Play, true));
    Add(out, "IntroScreen", "exitPicture", ButtonImage(intro, 20, 240, 35, 34, Icon::Quit, true));
    Add(out, "IntroScreen", "fullScreenPicture", CheckImage());
    Add(out, "IntroScreen", "windowedPicture", CheckImage());
    const QImage scores = HighScoresBackground(sheet);
    Add(out, "HighScoresWindow", "backgroundPicture", scores);
    Add(out, "HighScoresWindow", "donePicture", ButtonImage(scores, 18, 356, 35, 34, Icon::Check, true));
    Add(out, "HighScoresWindow", "resetPicture", ButtonImage(scores, 78, 356, 35, 34, Icon::Reset, true));
    const QImage newScore = NewHighScoreBackground(sheet);
    Add(out, "NameEntryWindow", "backgroundPicture", newScore);
    Add(out, "NameEntryWindow", "okPicture", ButtonImage(newScore, 120, 156, 35, 34, Icon::Check, true));
    Add(out, "Dialog", "checkPicture", CheckImage());
    for (PictureMaker maker : Makers()) {
        maker(sheet, out);
    }
}

} // namespace artgen

// SPDX-License-Identifier: MIT
// The pictures of the help windows, the credits and the define-keys screen.
#include "Screens.h"

#include "Painting.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>

namespace artgen {

namespace {

const QColor Caption(200, 200, 220);
const QColor CommandText(236, 226, 200);

// A button face whose icon is a letter or sign in the amber of the icons.
void DrawSignButton(QPainter &p, const QRect &r, const QString &sign) {
    DrawButtonFace(p, r, Icon::None, false);
    QFont font = UiFont(22, true, false);
    DrawOutlinedText(p, r.adjusted(0, 0, 0, -1), sign, font, QColor(255, 214, 110), Palette::Amber,
                     Qt::AlignCenter, 1);
}

// A small caption centred under a button.
void DrawButtonCaption(QPainter &p, int left, int top, const QString &text) {
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(UiFont(10));
    p.setPen(Caption);
    p.drawText(QRect(left - 12, top, 59, 12), Qt::AlignCenter, text);
    p.restore();
}

// The title across the top of a help window: a night-blue banner with its
// title, a figure of the game and the Done button at (doneLeft, 8).
QImage HelpTitle(const PixelSheet &sheet, int w, int h, const QString &title, int titleSize, int doneLeft,
                 int seed) {
    QImage image = NewImage(w, h);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), seed);
    const int textRight = doneLeft - 8;
    DrawOutlinedText(p, QRect(40, 0, textRight - 40, h - 2), title, UiFont(titleSize, true, true),
                     QColor(255, 236, 150), QColor(232, 110, 20), Qt::AlignCenter, 2);
    DrawScaledKeyed(p, sheet.Find("VaskelPictures", "RunRight2"), 12, (h - 22) / 2, 1);
    DrawButtonFace(p, QRect(doneLeft, 8, 35, 34), Icon::Check, false);
    if (h >= 54) {
        DrawButtonCaption(p, doneLeft, 42, "Done");
    }
    return image;
}

// The credits: the game's name, who made it, and a little scene.
QImage CreditsBackground(const PixelSheet &sheet) {
    QImage image = NewImage(300, 200);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 7);
    DrawOutlinedText(p, QRect(0, 6, 300, 46), "VASKEL", UiFont(40, true, true), QColor(255, 236, 150),
                     QColor(232, 110, 20), Qt::AlignCenter, 3);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(UiFont(13));
    p.setPen(Palette::Amber);
    p.drawText(QRect(10, 54, 280, 18), Qt::AlignCenter, "made by the Vaskel team");
    p.setFont(UiFont(11, false));
    p.setPen(QColor(220, 220, 240));
    p.drawText(QRect(10, 72, 280, 15), Qt::AlignCenter, "Design, code, levels, pictures, sounds, music:");
    p.drawText(QRect(10, 86, 280, 15), Qt::AlignCenter, "the Vaskel team, with its own tools.");
    // The licences: the code's, and the one of everything else.
    p.setFont(UiFont(10, false));
    p.setPen(Palette::Amber);
    p.drawText(QRect(10, 104, 280, 14), Qt::AlignCenter, "Free software: the code under the MIT licence,");
    p.drawText(QRect(10, 117, 280, 14), Qt::AlignCenter, "levels, pictures, sounds and music under CC BY 4.0.");
    p.setFont(UiFont(10, false, true));
    p.setPen(QColor(150, 150, 190));
    p.drawText(QRect(10, 133, 280, 14), Qt::AlignCenter, "Thank you for playing!");

    // The hero with a chest on the left of Done, a guard on the right.
    for (int i = 0; i < 3; ++i) {
        DrawScaledKeyed(p, sheet.Find("GameScreen", "diggableFloorPicture"), 30 + 20 * i, 172, 1, Palette::PlayField);
        DrawScaledKeyed(p, sheet.Find("GameScreen", "diggableFloorPicture"), 210 + 20 * i, 172, 1, Palette::PlayField);
    }
    DrawScaledKeyed(p, sheet.Find("VaskelPictures", "RunRight1"), 40, 150, 1);
    DrawScaledKeyed(p, sheet.Find("GameScreen", "treasurePicture"), 64, 150, 1, Palette::PlayField);
    DrawScaledKeyed(p, sheet.Find("GuardPictures", "RunLeft2"), 236, 150, 1);
    DrawButtonFace(p, QRect(128, 150, 35, 34), Icon::Check, false);
    return image;
}

// The names of the sixteen commands on the define-keys screen, then the
// new-game key's row below them, with the click area each must fit (its
// width on the screen).
struct CommandName {
    const char *Text;
    int Top;
    int Width;
};
constexpr int DefineKeysRows = 17;
const CommandName CommandNames[DefineKeysRows] = {
    {"Move left", 36, 57},     {"Move right", 54, 65},   {"Move up", 72, 49},
    {"Move down", 90, 69},     {"Dig left", 109, 53},    {"Dig right", 127, 57},
    {"Kill Vaskel", 145, 89},  {"Speed up", 163, 93},    {"Slow down", 181, 97},
    {"Pause", 199, 69},        {"End game", 217, 57},    {"Sound on/off", 235, 85},
    {"Music on/off", 254, 81}, {"High scores", 272, 117}, {"Skip level", 290, 93},
    {"Extra life", 308, 49},   {"New game", 326, 65},
};

// The define-keys screen's size, and the top of its three buttons below the
// rows.
constexpr int DefineKeysWidth = 250;
constexpr int DefineKeysHeight = 408;
constexpr int DefineKeysButtonTop = 354;

// The largest bold font up to 11 pixels in which text fits width.
QFont FittingFont(const QString &text, int width) {
    for (int size = 11; size > 7; --size) {
        const QFont font = UiFont(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width) {
            return font;
        }
    }
    return UiFont(8);
}

QImage DefineKeysBackground() {
    QImage image = NewImage(DefineKeysWidth, DefineKeysHeight);
    QPainter p(&image);
    DrawDialogBackdrop(p, image.size(), 8);
    DrawOutlinedText(p, QRect(0, 5, 250, 26), "DEFINE KEYS", UiFont(20, true, true), QColor(255, 236, 150),
                     QColor(232, 110, 20), Qt::AlignCenter, 2);
    // The table of keys and commands: one flat panel, so the indicator
    // arrow looks the same on every row.
    const QRect panel(10, 32, 230, 296 + 18);
    DrawBevel(p, panel.adjusted(-2, -2, 2, 2), 2, true);
    p.fillRect(panel, QColor(22, 20, 44));
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // A thin rule sets the new-game row apart from the game's commands.
    p.fillRect(QRect(14, 37 + 18 * 16 - 3, 222, 1), QColor(120, 96, 40));
    for (int n = 1; n <= DefineKeysRows; ++n) {
        const int top = 37 + 18 * (n - 1);
        // The slot where the key's name is written, right-aligned at 106.
        p.fillRect(QRect(14, top - 1, 94, 15), QColor(10, 8, 22));
        p.fillRect(QRect(14, top + 14, 94, 1), QColor(48, 44, 80));
        const CommandName &name = CommandNames[n - 1];
        p.setFont(FittingFont(name.Text, name.Width));
        p.setPen(CommandText);
        p.drawText(QRect(124, name.Top, name.Width + 40, 13), Qt::AlignLeft | Qt::AlignVCenter, name.Text);
    }
    const int top = DefineKeysButtonTop;
    DrawButtonFace(p, QRect(44, top, 35, 34), Icon::Check, false);
    DrawSignButton(p, QRect(106, top, 35, 34), "?");
    DrawButtonFace(p, QRect(168, top, 35, 34), Icon::Reset, false);
    DrawButtonCaption(p, 44, top + 35, "Done");
    DrawButtonCaption(p, 106, top + 35, "Help");
    DrawButtonCaption(p, 168, top + 35, "Reset");
    return image;
}

// The indicator arrow, 7 x 11, pointing at the command name, on the panel.
QImage DefineKeysArrow(const QImage &background) {
    QImage image = background.copy(110, 39, 7, 11);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 232, 60));
    QPolygon arrow;
    arrow << QPoint(0, 0) << QPoint(6, 5) << QPoint(0, 10);
    p.drawPolygon(arrow);
    return image;
}

void AddHelpPictures(const PixelSheet &sheet, std::vector<PixelPicture> &out) {
    struct HelpWindowArt {
        const char *Group;
        int W, H;
        const char *Title;
        int TitleSize;
        int DoneLeft;
    };
    static const HelpWindowArt Windows[] = {
        {"GameHelp", 480, 56, "VASKEL HELP", 30, 432},
        {"DesignerHelp", 480, 56, "LEVEL DESIGNER HELP", 26, 432},
        {"DefineKeysHelp", 250, 58, "DEFINE KEYS HELP", 15, 204},
        {"OrganizerHelp", 480, 62, "LEVEL ORGANIZER HELP", 26, 432},
    };
    int seed = 11;
    for (const HelpWindowArt &w : Windows) {
        const QImage title = HelpTitle(sheet, w.W, w.H, w.Title, w.TitleSize, w.DoneLeft, seed++);
        Add(out, w.Group, "backgroundPicture", title);
        Add(out, w.Group, "donePicture", ButtonImage(title, w.DoneLeft, 8, 35, 34, Icon::Check, true));
    }

    const QImage credits = CreditsBackground(sheet);
    Add(out, "CreditsWindow", "backgroundPicture", credits);
    Add(out, "CreditsWindow", "donePicture", ButtonImage(credits, 128, 150, 35, 34, Icon::Check, true));

    const QImage keys = DefineKeysBackground();
    Add(out, "DefineKeysWindow", "backgroundPicture", keys);
    Add(out, "DefineKeysWindow", "donePicture", ButtonImage(keys, 44, DefineKeysButtonTop, 35, 34, Icon::Check, true));
    Add(out, "DefineKeysWindow", "helpPicture", ButtonImage(keys, 106, DefineKeysButtonTop, 35, 34, Icon::None, true));
    Add(out, "DefineKeysWindow", "resetPicture", ButtonImage(keys, 168, DefineKeysButtonTop, 35, 34, Icon::Reset, true));
    Add(out, "DefineKeysWindow", "arrowPicture", DefineKeysArrow(keys));
}

const ScreenPictures HelpPictures(AddHelpPictures);

} // namespace

} // namespace artgen

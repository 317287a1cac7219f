// SPDX-License-Identifier: MIT
// Drawing helpers shared by the game's larger pictures: the metal button faces
// with their icons, the lit indicators, bevels and outlined captions.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace artgen {

// The game's colours.
namespace Palette {
inline const QColor PlayField(14, 16, 36);
inline const QColor Amber(247, 179, 38);
inline const QColor PanelOrange(175, 70, 7);
inline const QColor Ink(10, 10, 18);
inline const QColor SteelLight(150, 162, 196);
inline const QColor Steel(70, 78, 108);
inline const QColor SteelDark(30, 34, 52);
inline const QColor Glow(110, 236, 255);
inline const QColor LedBack(22, 10, 6);
} // namespace Palette

enum class Icon {
    None,
    NewGame,
    Pause,
    EndGame,
    Music,
    Sound,
    Extras,
    Quit,
    Check,
    Reset,
    Play
};

// "Liberation Sans" in the given pixel size.
QFont UiFont(int pixelSize, bool bold = true, bool italic = false);

// A raised metal button face filling r; a lit face is the same face with
// the glow of DrawButtonGlow over it.
void DrawButtonFace(QPainter &p, const QRect &r, Icon icon, bool lit);

// Lights a button face already drawn in r: a glowing rim on its edge and a
// soft light added over it. The face and its icon stay as they are, only
// brighter, so a lit button is still the same button.
void DrawButtonGlow(QPainter &p, const QRect &r);

// A dark inset with a caption; lit shows the caption in bright green.
void DrawIndicator(QPainter &p, const QRect &r, const QString &text, bool lit);

// A raised (or sunken) bevel of the given width around r, drawn inside r.
void DrawBevel(QPainter &p, const QRect &r, int width, bool sunken);

// Text with a dark outline and a drop shadow, centred in r (or aligned by flags).
void DrawOutlinedText(QPainter &p, const QRect &r, const QString &text, const QFont &font,
                      const QColor &top, const QColor &bottom, int flags = Qt::AlignCenter,
                      int outline = 2);

// A check box of 23 x 23 at (x, y), with or without its check mark.
void DrawCheckBox(QPainter &p, int x, int y, bool checked);

// A dialog backdrop: night-blue gradient, a few faint stars and an amber rim
// that keeps clear of the window's cut corners.
void DrawDialogBackdrop(QPainter &p, const QSize &size, int seed);

// Copies an image scaled up by a whole factor, leaving out the pixels of the
// key colour (black for the figures, the play field colour for the tiles).
void DrawScaledKeyed(QPainter &p, const QImage &src, int x, int y, int factor,
                     const QColor &key = QColor(0, 0, 0));

} // namespace artgen

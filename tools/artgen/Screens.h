// SPDX-License-Identifier: MIT
// The pictures drawn by code: the game screen's artwork, the intro and high
// score screens, the button faces and indicators, the game-over animation and
// the designer's figure tiles.
#pragma once

#include "PixelSheet.h"

#include "Painting.h"

#include <vector>

namespace artgen {

// A picture of w x h filled with one colour.
QImage NewImage(int w, int h, const QColor &fill = QColor(0, 0, 0));

// Appends a picture as <group>/<name>.
void Add(std::vector<PixelPicture> &out, const char *group, const char *name, const QImage &image);

// A button picture of the area of `under` where it will be shown, so its
// rounded corners blend with the picture beneath. Not lit: a plain face with
// the icon is drawn there. Lit: `under` must already show the button's face
// there (the window's background does); the highlight is that face with the
// glow of DrawButtonGlow over it, so it keeps the face's own icon.
QImage ButtonImage(const QImage &under, int x, int y, int w, int h, Icon icon, bool lit);

// The colour of the pixels that do not show in a keyed highlight.
inline const QColor RimKey(255, 0, 255);

// The lit rim alone: the lit button of `under` at (x, y) with everything
// more than `rim` pixels inside its edge in RimKey, so that the picture laid
// over any button lights its edge and leaves its face and icon in view.
QImage LitRim(const QImage &under, int x, int y, int w, int h, int rim);

// Appends every drawn picture; the hand-drawn ones in sheet are used for the
// figure tiles and the little scenes on the screens.
void AddDrawnPictures(const PixelSheet &sheet, std::vector<PixelPicture> &out);

// The sizes of the program's icon for the desktop's icon theme, in pixels.
const std::vector<int> &DesktopIconSizes();
// Writes the program's icon for the icon theme into folder: <n>x<n>.png for
// each of those sizes, with a transparent surround, and scalable.svg.
// Throws std::runtime_error naming a file that cannot be written.
void WriteDesktopIcons(const PixelSheet &sheet, const QString &folder);

// The pictures of a group of windows, drawn in a Screens*.cpp file of its own.
// Each such file registers its maker with a static ScreenPictures object;
// AddDrawnPictures runs every registered maker after its own pictures.
using PictureMaker = void (*)(const PixelSheet &sheet, std::vector<PixelPicture> &out);
struct ScreenPictures {
    explicit ScreenPictures(PictureMaker maker);
};

} // namespace artgen

// SPDX-License-Identifier: MIT
// The sizes the game is shown at. The game draws a 640 x 480 picture; a
// window shows it at whole-number steps of the screen's pixels (1x, 2x, 3x…)
// so that every picture pixel stays a sharp square, and full screen shows it
// either at the largest whole step or, when the player asks to fill the
// screen, at the largest size that keeps its 4:3 shape. The dialogs and the
// intro are drawn for the 640 x 480 picture; they grow with the game screen,
// their pictures, their text and their buttons alike, so that each click
// lands on the control it lands on at 1x.
#pragma once

#include <QRect>
#include <QSize>

class QLabel;
class QPixmap;
class QWidget;

namespace vaskel {

// The picture the game draws.
constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;

// The largest whole number of screen (device) pixels per picture pixel with
// which the whole picture fits an area of the given size in window
// coordinates; at least 1, so that a window never shrinks below 1x.
int WholeScaleThatFits(QSize area, qreal devicePixelRatio);

// The size in window coordinates of a window showing the picture at a whole
// scale of device pixels.
QSize WindowSizeAtScale(int scale, qreal devicePixelRatio);

// Where the picture is shown on a full screen of the given size in window
// coordinates: centred, at the largest whole step of device pixels that fits
// (shrunk to fit, keeping 4:3, on a screen smaller than the picture), or with
// fill at the largest size that keeps 4:3.
QRect FullScreenPictureRect(QSize screen, qreal devicePixelRatio, bool fill);

// The number of window coordinates per picture pixel at which the dialogs
// and the intro are shown: that of the game screen's picture. 1 until the
// game screen or the program sets it.
void SetWindowScale(qreal scale);
qreal WindowScale();

// Shows a window built for the 640 x 480 picture at the given scale: its
// size, the places of its controls, their text and their pictures
// (enlarged pixel by pixel) and the pixel sizes of their style sheets are
// their first ones times the scale. The window's
// first layout is remembered the first time, so that it may be scaled again
// to another scale later. Controls placed by a layout or inside a scrolled
// area keep the places those give them; only their text grows.
void ScaleWindowContents(QWidget* form, qreal scale);

// The scale a window was last shown at (1 before it was scaled).
qreal ShownScale(const QWidget* form);

// Places a control of a scaled window at a rectangle given at 1x, as the
// window's own code does while it is shown (a text that grows, a mark that
// moves): it lands at the window's scale, and keeps its place if the window
// is scaled again.
void PlaceScaled(QWidget* control, const QRect& rectAt1x);

// Gives a picture of a scaled window a new picture drawn at 1x (the tile in
// hand that follows the pointer): it shows enlarged pixel by pixel at the
// window's scale, and keeps doing so if the window is scaled again.
void SetScaledPicture(QLabel* label, const QPixmap& pictureAt1x);

// A rectangle of a window built at 1x, at the given scale: its edges are
// scaled and rounded, so that controls side by side stay side by side.
QRect ScaledRect(const QRect& rect, qreal scale);

}  // namespace vaskel

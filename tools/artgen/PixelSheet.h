// SPDX-License-Identifier: MIT
// Hand-drawn pixel pictures: text files with a palette and one character per
// pixel, read into named images.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace artgen {

struct PixelPicture {
    QString group;
    QString name;
    QImage image;
};

// All pictures of one or more pixel files, in the order they were defined.
//
// File format, one statement a line ('#' starts a comment line):
//   group <Group>                   pictures that follow belong to this group
//   size <w> <h>                    size of the pictures that follow
//   color <c> <r> <g> <b>           palette entry for the character c
//   picture <Name>                  followed by h rows of w characters
//   mirror <Name> <Source>          left-right mirror of an earlier picture
//   dissolve <Name> <Source> <pct>  an earlier picture with only pct percent of
//                                   its figure pixels kept (a figure appearing)
class PixelSheet {
public:
    // Reads one file; throws std::runtime_error with file and line on errors.
    void Load(const std::string &path);

    const std::vector<PixelPicture> &Pictures() const { return pictures; }
    // The picture of that group and name; throws when there is none.
    const QImage &Find(const QString &group, const QString &name) const;

private:
    std::vector<PixelPicture> pictures;
};

// Left-right mirror image.
QImage Mirrored(const QImage &image);

// Copies the figure pixels of src (all but pure black) onto dst at (x, y).
void DrawKeyed(QImage &dst, const QImage &src, int x, int y);

} // namespace artgen

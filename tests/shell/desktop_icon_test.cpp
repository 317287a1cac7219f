// SPDX-License-Identifier: MIT
// The program's icon as the window frames and the desktop's menus show it:
// the tile with cut corners on a transparent surround, at both sizes the
// game carries.
#include <QImage>

#include <gtest/gtest.h>

#include "ui/VaskelWindow.h"

namespace vaskel {
namespace {

#ifdef VASKEL_HAS_ASSETS

TEST(DesktopIcon, TheTileStandsOnATransparentSurround) {
    struct Case {
        const char* Name;
        int Size;
    };
    const Case cases[] = {{"vaskel", 256}, {"vaskel-64", 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage icon = ReadPicture(QStringLiteral("Desktop"), QString::fromLatin1(c.Name));
        ASSERT_EQ(icon.size(), QSize(c.Size, c.Size));
        ASSERT_TRUE(icon.hasAlphaChannel());
        const int last = c.Size - 1;
        // The cut corners show what lies beneath ...
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
        }
        // ... the tile itself, its edge and the scene on it do not.
        for (const QPoint inside : {QPoint(c.Size / 2, 1), QPoint(c.Size / 2, c.Size / 2),
                                    QPoint(c.Size / 4, c.Size * 3 / 4), QPoint(1, c.Size / 2)}) {
            EXPECT_EQ(qAlpha(icon.pixel(inside)), 255) << inside.x() << "," << inside.y();
        }
    }
}

#endif

}  // namespace
}  // namespace vaskel

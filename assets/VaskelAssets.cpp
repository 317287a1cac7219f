// SPDX-License-Identifier: MIT
#include "assets/VaskelAssets.h"

namespace vaskel {

// Both functions only join text and look nothing up, so a wrong name shows when the path is
// opened.
QString ImageResource(const QString &group, const QString &name) {
    return QStringLiteral(":/images/") + group + QLatin1Char('/') + name + QStringLiteral(".png");
}

QString SoundResource(const QString &name) {
    return QStringLiteral(":/sounds/") + name + QStringLiteral(".wav");
}

} // namespace vaskel

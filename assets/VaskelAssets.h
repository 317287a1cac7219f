// SPDX-License-Identifier: MIT
// Where the game finds its pictures and sound effects: Qt resources compiled
// into the program by the vaskel_assets library.
#pragma once

#include <QString>

namespace vaskel {

// ":/images/<group>/<name>.png", for example ImageResource("GuardPictures", "New1").
QString ImageResource(const QString &group, const QString &name);

// ":/sounds/<name>.wav", for example SoundResource("DigHole").
QString SoundResource(const QString &name);

} // namespace vaskel

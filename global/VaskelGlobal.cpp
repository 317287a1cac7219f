// SPDX-License-Identifier: MIT
#include "global/VaskelGlobal.h"

namespace vaskel {

std::string ShortString(const std::string& text) {
    if (text.size() <= ShortStringCapacity) {
        return text;
    }
    return text.substr(0, ShortStringCapacity);
}

const char* const BuiltInMapSetNames[BuiltInMapSetCount] = {
    "Vaskel", "Orvane", "Tillbeck", "Quessar", "Marrowby", "Pellin", "Dunmere",
};

bool SameMapSetName(const std::string& a, const std::string& b) {
    // Folding works byte for byte, so names of different length can't match. The test also keeps
    // b[i] in range in the loop below.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        // Folds by range, without the locale: 'q' (113) becomes 113 - 97 + 65 = 81, 'Q'. Bytes
        // outside a to z must match exactly.
        if (ca >= 'a' && ca <= 'z') {
            ca = static_cast<unsigned char>(ca - 'a' + 'A');
        }
        if (cb >= 'a' && cb <= 'z') {
            cb = static_cast<unsigned char>(cb - 'a' + 'A');
        }
        if (ca != cb) {
            return false;
        }
    }
    return true;
}

bool IsMapSetWritable(const GameRecord& game, const std::string& name) {
    for (const char* builtIn : BuiltInMapSetNames) {
        // The comparison ignores case, so "ORVANE" is held to be the built-in "Orvane" too.
        if (SameMapSetName(name, builtIn)) {
            return game.WriteOverride;
        }
    }
    return true;
}

}  // namespace vaskel

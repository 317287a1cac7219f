#include "global/VaskelGlobal.h"

namespace vaskel {

std::string ShortString(const std::string& text) {
    if (text.size() <= ShortStringCapacity) {
        return text;
    }
    return text.substr(0, ShortStringCapacity);
}

}  // namespace vaskel

// SPDX-License-Identifier: MIT
#include "authoring/core/VaskelMapSetList.h"

#include <algorithm>
#include <system_error>

#include "data/VaskelMapSet.h"
#include "data/VaskelSavedGames.h"
#include "global/VaskelGlobal.h"

namespace vaskel {

std::vector<std::string> ListMapSetNames(const std::filesystem::path& folder) {
    static const std::string extension = ".lms";
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator entry(folder / "Level Maps", ec);
    if (ec) {
        return names;
    }
    for (; entry != std::filesystem::directory_iterator(); entry.increment(ec)) {
        if (ec) {
            break;
        }
        std::error_code typeError;
        if (!entry->is_regular_file(typeError)) {
            continue;  // folders, pipes and the like are no map sets
        }
        const std::string file = entry->path().filename().string();
        if (file.size() <= extension.size() ||
            file.compare(file.size() - extension.size(), extension.size(), extension) != 0) {
            continue;
        }
        const std::string name = file.substr(0, file.size() - extension.size());
        // A name longer than the game stores (ShortString) would be played,
        // scored and saved as the set of its first 20 characters.
        if (IsPlainMapSetName(name) && name.size() <= ShortStringCapacity) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = CompareNamesNoCase(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

int FindMapSetName(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (SameMapSetName(names[i], name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace vaskel

#pragma once

#include <algorithm>
#include <string>

namespace engine {

// True when `name`, read from content or code, can be a file name inside its content folder
// ("Runner", "road_edge"): not empty, no path separator and no "..", so it can never reach
// outside the folder, and no control character: a NUL would cut the name short where the
// system reads it, so the name would open another file than the one it names.
inline bool IsPlainContentName(const std::string& name) {
    const bool control =
        std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return !name.empty() && !control && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace engine

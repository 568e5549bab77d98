#pragma once

#include <string>

namespace engine {

// True when `name`, read from content or code, can be a file name inside its content folder
// ("Runner", "road_edge"): not empty, no path separator and no "..", so it can never reach
// outside the folder.
inline bool IsPlainContentName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace engine

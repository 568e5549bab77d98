#pragma once

#include <string>

namespace engine {

// A loaded scene as code sees it: a handle and the name it was loaded under. Objects carry
// the handle of their scene; a copy of this value stays comparable after the scene is gone.
struct Scene {
    int handle = 0;
    std::string name;

    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& other) const { return handle == other.handle; }
};

enum class LoadSceneMode { Single, Additive };

}  // namespace engine

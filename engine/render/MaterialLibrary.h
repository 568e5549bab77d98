#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {

class Material;
class Skybox;

// The shared materials by name: made by code, or read on first use from
// content/materials/NAME.json:
//   { "color": "#3C8CFF99" }                                  a plain material
//   { "sky": { "top": "#4FA8FF", "bottom": "#E6F6FF" } }       a Skybox
// Materials live for the process; code-made ones win over files of the same name.
class MaterialLibrary {
public:
    // The material NAME, loading its file on first use; nullptr when there is none. Throws
    // ContentError (naming the file and field) for a malformed file.
    static Material* Find(const std::string& name);
    // Makes (or recolours) the code-made material NAME and returns it.
    static Material& Create(const std::string& name, Color color);
    // Makes (or recolours) the code-made sky NAME and returns it.
    static Skybox& CreateSky(const std::string& name, Color top, Color bottom);
};

}  // namespace engine

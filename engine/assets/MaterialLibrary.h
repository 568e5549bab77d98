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
// Materials live for the process; code-made ones win over files of the same name. A name
// keeps the kind it was first made as (plain or sky), so no one holding it sees it vanish.
class MaterialLibrary {
public:
    // The material NAME, loading its file on first use; nullptr when there is none. Throws
    // ContentError (naming the file and field) for a malformed file.
    static Material* Find(const std::string& name);
    // Makes (or recolours) the code-made material NAME and returns it. When NAME is already
    // a sky, logs an error and returns that sky unchanged.
    static Material& Create(const std::string& name, Color color);
    // Makes (or recolours) the code-made sky NAME and returns it. When NAME is already a
    // plain material, logs an error and returns nullptr.
    static Skybox* CreateSky(const std::string& name, Color top, Color bottom);
};

}  // namespace engine

#pragma once

#include "engine/assets/Material.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace engine {

// Scene-wide look: the sky drawn behind the world. With no sky set, the main camera's
// background colour fills the screen. Main thread only.
class RenderSettings {
public:
    // A vertical gradient sky, `top` at the top of the screen, `bottom` at the bottom.
    static void SetSky(Color top, Color bottom);
    // The sky of a material: a Skybox gives its gradient, any other material a flat sky of
    // its colour. The material is read every frame, so later changes to it show; nullptr
    // removes the sky. It is held weakly: once the material is destroyed there is no sky.
    static void SetSkybox(Ref<Material> material);
    // The current sky material, or nullptr when a gradient set by SetSky (or nothing) is in
    // use or the material is gone.
    static const Material* GetSkybox();
    // True when a sky is set; `top` and `bottom` receive its colours.
    static bool GetSkyColors(Color& top, Color& bottom);
    // No sky (tests, shutdown).
    static void Reset();
};

}  // namespace engine

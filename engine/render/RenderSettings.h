#pragma once

#include "engine/math/Color.h"

namespace engine {

class Material;

// Scene-wide look: the sky drawn behind the world. With no sky set, the main camera's
// background colour fills the screen. Main thread only.
class RenderSettings {
public:
    // A vertical gradient sky, `top` at the top of the screen, `bottom` at the bottom.
    static void SetSky(Color top, Color bottom);
    // The sky of a material: a Skybox gives its gradient, any other material a flat sky of
    // its colour. The material is read every frame, so later changes to it show; nullptr
    // removes the sky. The material must outlive its use as the sky (shared assets do).
    static void SetSkybox(const Material* material);
    // The current sky, or nullptr when a gradient set by SetSky (or nothing) is in use.
    static const Material* GetSkybox();
    // True when a sky is set; `top` and `bottom` receive its colours.
    static bool GetSkyColors(Color& top, Color& bottom);
    // No sky (tests, shutdown).
    static void Reset();
};

}  // namespace engine

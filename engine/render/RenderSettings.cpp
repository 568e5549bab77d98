/*
 * Keeps one process-wide sky state that each setter replaces whole, so a gradient and a material
 * are never both in force.
 */
#include "engine/render/RenderSettings.h"

#include "engine/assets/Skybox.h"

namespace engine {
namespace {

struct SkyState {
    bool hasGradient = false;
    Color top;
    Color bottom;
    Ref<Material> material;
};

SkyState& Sky() {
    static SkyState state;
    return state;
}

}  // namespace

void RenderSettings::SetSky(Color top, Color bottom) { Sky() = SkyState{true, top, bottom, nullptr}; }

void RenderSettings::SetSkybox(Ref<Material> material) { Sky() = SkyState{false, {}, {}, material}; }

const Material* RenderSettings::GetSkybox() { return Sky().material.Get(); }

bool RenderSettings::GetSkyColors(Color& top, Color& bottom) {
    const SkyState& s = Sky();
    // The reference is resolved on each call. Since hasGradient is false beside a material, a
    // destroyed one falls through to the false return below, leaving `top` and `bottom` untouched.
    if (const Material* material = s.material.Get()) {
        if (const auto* sky = dynamic_cast<const Skybox*>(material)) {
            top = sky->topColor;
            bottom = sky->bottomColor;
        } else {
            top = bottom = material->color;
        }
        return true;
    }
    if (!s.hasGradient) return false;
    top = s.top;
    bottom = s.bottom;
    return true;
}

void RenderSettings::Reset() { Sky() = SkyState{}; }

}  // namespace engine

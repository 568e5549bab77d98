#include "engine/render/RenderSettings.h"

#include "engine/render/Skybox.h"

namespace engine {
namespace {

struct SkyState {
    bool hasGradient = false;
    Color top;
    Color bottom;
    const Material* material = nullptr;
};

SkyState& Sky() {
    static SkyState state;
    return state;
}

}  // namespace

void RenderSettings::SetSky(Color top, Color bottom) {
    Sky() = SkyState{true, top, bottom, nullptr};
}

void RenderSettings::SetSkybox(const Material* material) { Sky() = SkyState{false, {}, {}, material}; }

const Material* RenderSettings::GetSkybox() { return Sky().material; }

bool RenderSettings::GetSkyColors(Color& top, Color& bottom) {
    const SkyState& s = Sky();
    if (s.material) {
        if (const auto* sky = dynamic_cast<const Skybox*>(s.material)) {
            top = sky->topColor;
            bottom = sky->bottomColor;
        } else {
            top = bottom = s.material->color;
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

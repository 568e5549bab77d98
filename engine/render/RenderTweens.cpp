/*
 * Fades a material by giving Tweens a getter and a setter that touch only the alpha of its colour.
 */
#include "engine/render/RenderTweens.h"

#include "engine/assets/Material.h"

namespace engine {

Tween RenderTweens::Fade(Material& material, float alpha, float seconds) {
    return Tweens::FloatProperty(
        material, [](Object& target) { return static_cast<Material&>(target).color.a; },
        [](Object& target, float value) { static_cast<Material&>(target).color.a = value; }, alpha, seconds);
}

}  // namespace engine

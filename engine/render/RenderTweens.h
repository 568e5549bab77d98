#pragma once

#include "engine/tween/Tweens.h"

namespace engine {

class Material;

// Tween shortcuts for render assets, in the style of Tweens: the start value is read when
// the tween starts, the target is the asset, and Tweens::Kill(asset) stops them.
class RenderTweens {
public:
    // The alpha of `material`'s colour to `alpha` over `seconds`; red, green and blue stay.
    static Tween Fade(Material& material, float alpha, float seconds);
};

}  // namespace engine

#pragma once

#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Settings over a whole panel: the alpha multiplies every graphic below it, and a group that
// is not interactable disables the buttons below it. A group that does not block raycasts,
// or whose alpha is 0, lets the pointer through to whatever lies underneath. Nested groups
// multiply (alpha) and combine (both flags must hold at every level).
class CanvasGroup final : public Component {
public:
    // 0..1; values outside are clamped when read.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // `alpha` clamped to 0..1.
    float EffectiveAlpha() const;

    static void Reflect(TypeBuilder<CanvasGroup>& type);
};

}  // namespace engine

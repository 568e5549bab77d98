/*
 * Registers the panel settings for reflection and limits alpha on reading, so the field keeps what
 * was written: 1.5 stays stored but counts as 1.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float CanvasGroup::EffectiveAlpha() const { return std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace engine

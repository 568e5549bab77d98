/*
 * Registers the image settings for reflection and keeps the fill amount within 0..1. Reflection
 * binds the private field itself, bypassing the clamp in SetFillAmount, so Awake passes the stored
 * value through the setter.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"

namespace engine {

void Image::Reflect(TypeBuilder<Image>& type) {
    type.Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("preserveAspect", &Image::preserveAspect)
        .Operation("SetFillAmount", &Image::SetFillAmount);
}

void Image::Awake() {
    // This override replaces the base version, which must still run to add the RectTransform.
    Graphic::Awake();
    SetFillAmount(fillAmount_);  // content writes the field directly
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace engine

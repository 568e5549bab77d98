#pragma once

#include "engine/assets/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A picture on a canvas: the sprite stretched over the rectangle (a plain rectangle of
// `color` when there is no sprite), tinted by `color`. A filled image shows only the part of
// it given by the fill amount, growing from the fill origin.
class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    Ref<Sprite> sprite;
    // Written "imageType" in content ("type" names the component there).
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left, sweeping clockwise when fillClockwise.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keeps the sprite's width to height ratio inside the rectangle (centred).
    bool preserveAspect = false;

    // Portion shown by a filled image, 0..1; every write is clamped to 0..1.
    float GetFillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    Kind GetKind() const override { return Kind::Image; }
    static void Reflect(TypeBuilder<Image>& type);
    void Awake() override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine

/*
 * Keeps a slider's value inside its range and mirrors it in the fill image. Awake and the setters
 * all end in ApplyValue, which clamps, rounds if asked, stores the result and then calls
 * UpdateFill, so number and picture change together. The range setters feed the stored value back
 * in, so a value cut by a narrower range does not return when the range widens again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Reflect(TypeBuilder<Slider>& type) {
    type.Field("fillImage", &Slider::fillImage)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Property("normalizedValue", &Slider::NormalizedValue)
        .Operation("SetValue", &Slider::SetValue)
        .Operation("SetMinValue", &Slider::SetMinValue)
        .Operation("SetMaxValue", &Slider::SetMaxValue);
}

void Slider::Awake() { ApplyValue(value_); }  // content writes the fields directly

void Slider::SetMinValue(float minValue) {
    minValue_ = minValue;
    ApplyValue(value_);
}

void Slider::SetMaxValue(float maxValue) {
    maxValue_ = maxValue;
    ApplyValue(value_);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    ApplyValue(value_);
}

void Slider::SetValue(float value) { ApplyValue(value); }

float Slider::NormalizedValue() const {
    const float range = maxValue_ - minValue_;
    // Keeps the division below away from zero; an inverted range counts as empty too.
    if (range <= 0.0f) return 0.0f;
    return std::clamp((value_ - minValue_) / range, 0.0f, 1.0f);
}

void Slider::ApplyValue(float value) {
    // An inverted range clamps to the maximum, which then is also the lower bound.
    const float low = std::min(minValue_, maxValue_);
    const float high = maxValue_;
    // With a minimum of 5 and a maximum of 2 both bounds are 2, so a value of 4 becomes 2.
    float clamped = std::clamp(value, low, std::max(low, high));
    if (wholeNumbers_) clamped = std::round(clamped);
    value_ = clamped;
    UpdateFill();
}

void Slider::UpdateFill() const {
    Image* image = fillImage.Get();
    if (!image) return;
    const float fraction = NormalizedValue();
    if (image->type == Image::Type::Filled) {
        image->SetFillAmount(fraction);
        return;
    }
    RectTransform& rect = image->GetRectTransform();
    rect.anchorMin.x = 0.0f;
    // At a fraction of 0.25 the image spans the left quarter of its parent.
    rect.anchorMax.x = fraction;
}

}  // namespace engine

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Image;
template <typename T>
class TypeBuilder;

// A bar that shows a value between a minimum and a maximum, left to right. The value is
// clamped to the range (and rounded when wholeNumbers) on every write, including when the
// range changes. The fill image shows the normalised value: a filled image through its fill
// amount, any other image by stretching its rectangle's right anchor.
class Slider final : public Component {
public:
    Ref<Image> fillImage;

    float GetMinValue() const { return minValue_; }
    float GetMaxValue() const { return maxValue_; }
    float GetValue() const { return value_; }
    bool GetWholeNumbers() const { return wholeNumbers_; }
    // Changing the range clamps the current value into it.
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    void SetWholeNumbers(bool wholeNumbers);
    // Clamped to minValue..maxValue (rounded to the nearest whole number when wholeNumbers).
    void SetValue(float value);
    // (value - min) / (max - min), 0 when the range is empty.
    float NormalizedValue() const;

    static void Reflect(TypeBuilder<Slider>& type);
    void Awake() override;

private:
    void ApplyValue(float value);
    void UpdateFill() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine

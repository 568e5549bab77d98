/*
 * Builds float tweens whose lambdas cast the generic target back to the widget, which holds
 * because that same widget is passed as the target. Writes use the widget's setter, so a slider
 * also clamps and updates its fill.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace engine {

Tween UiTweens::FillAmount(Image& image, float value, float seconds) {
    return Tweens::FloatProperty(
        image, [](Object& target) { return static_cast<Image&>(target).GetFillAmount(); },
        [](Object& target, float amount) { static_cast<Image&>(target).SetFillAmount(amount); }, value, seconds);
}

Tween UiTweens::SliderValue(Slider& slider, float value, float seconds) {
    return Tweens::FloatProperty(
        slider, [](Object& target) { return static_cast<Slider&>(target).GetValue(); },
        [](Object& target, float amount) { static_cast<Slider&>(target).SetValue(amount); }, value, seconds);
}

}  // namespace engine

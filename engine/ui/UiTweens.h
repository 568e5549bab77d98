#pragma once

#include "engine/tween/Tweens.h"

namespace engine {

class Image;
class Slider;

// Tween shortcuts for the widgets, in the style of Tweens: the start value is read when the
// tween starts, the target is the widget component, and Tweens::Kill(widget) stops them.
class UiTweens {
public:
    // Fill amount of `image` to `value` (clamped to 0..1 by the image) over `seconds`.
    static Tween FillAmount(Image& image, float value, float seconds);
    // Value of `slider` to `value` (clamped to its range) over `seconds`.
    static Tween SliderValue(Slider& slider, float value, float seconds);
};

}  // namespace engine

/*
 * Starts tweens on a fill image and a slider, then moves time by hand with Tweens::Advance instead
 * of running frames. The first part checks the values on the way, at the end and after the tweens
 * are gone. The second part starts a new tween on the same image and kills it halfway.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Tweens;
using engine::UiTweens;

namespace {

class UiTweensTest : public ui_testing::UiTest {};

TEST_F(UiTweensTest, FillAndSliderTweensReachTheirClampedEnds) {
    engine::Image& image = engine::GameObject::Create("Bar").AddComponent<engine::Image>();
    image.SetFillAmount(0.0f);
    engine::Slider& slider = engine::GameObject::Create("Slider").AddComponent<engine::Slider>();
    slider.SetMaxValue(10.0f);
    UiTweens::FillAmount(image, 0.8f, 1.0f);
    // The target 25 lies past the slider's maximum of 10, so the value has to stop at 10, during
    // the tween and at its end.
    UiTweens::SliderValue(slider, 25.0f, 1.0f);

    float fillSeen = 0.0f;
    // Three steps of 0.2 cover 0.6 of the one second, so the fill must lie strictly between 0 and
    // 0.8 afterwards.
    for (int step = 0; step < 3; ++step) {
        Tweens::Advance(0.2f);
        EXPECT_GE(image.GetFillAmount(), fillSeen);
        fillSeen = image.GetFillAmount();
        EXPECT_LE(slider.GetValue(), 10.0f);
    }
    EXPECT_GT(fillSeen, 0.0f);
    EXPECT_LT(fillSeen, 0.8f);
    // Two more seconds run well past the end, which also shows that a finished tween leaves the
    // active list by itself.
    for (int step = 0; step < 10; ++step) Tweens::Advance(0.2f);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 10.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // Killing by the widget stops its tween where it is.
    UiTweens::FillAmount(image, 0.0f, 1.0f);
    Tweens::Advance(0.2f);
    const float killedAt = image.GetFillAmount();
    EXPECT_LT(killedAt, 0.8f);
    // Kill returns how many tweens it stopped. That is one here, as the image's first tween has
    // already ended.
    EXPECT_EQ(Tweens::Kill(image), 1);
    Tweens::Advance(1.0f);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), killedAt);
}

}  // namespace

/*
 * Checks the rules that widgets apply to their own values. Fill amounts and slider values are
 * clamped on writing, and a slider passes its normalized value on to its fill image. SafeArea
 * turns the screen's safe rectangle into anchors once, on creation. The last test loads the same
 * widgets from a JSON scene, where out-of-range values are clamped as well, and taps a button to
 * run a listener that was set up in the content.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/Probe.h"

using engine::Image;
using engine::Slider;
using engine::Vector2;

namespace {

class WidgetValueTest : public ui_testing::UiTest {};

TEST_F(WidgetValueTest, FillAmountIsClampedOnEveryWrite) {
    Image& image = engine::GameObject::Create("Bar").AddComponent<Image>();
    const struct {
        float written;
        float read;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    // The cases cover a value inside the range, one beyond each end, and both ends themselves,
    // which must pass unchanged.
    for (const auto& c : cases) {
        image.SetFillAmount(c.written);
        EXPECT_FLOAT_EQ(image.GetFillAmount(), c.read) << "wrote " << c.written;
    }
}

TEST_F(WidgetValueTest, SliderValueStaysInItsRangeAndDrivesTheFill) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    Slider& slider = MakeRect("Slider", canvas, {}).GetGameObject().AddComponent<Slider>();
    Image& fill = MakeRect("Fill", slider, {}).GetGameObject().AddComponent<Image>();
    fill.type = Image::Type::Filled;
    // With a fill image assigned, later slider writes reach it without another call: 4 of 10 gives
    // a fill of 0.4.
    slider.fillImage = &fill;
    slider.SetMaxValue(10);

    slider.SetValue(15);
    EXPECT_FLOAT_EQ(slider.GetValue(), 10);
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 1);
    slider.SetValue(-3);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0);
    slider.SetValue(4);
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 0.4f);
    // A price that drops below the balance: the value follows the new maximum.
    slider.SetValue(10);
    // Lowering the maximum to 3 pulls the value down from 10, and a value at the maximum is
    // normalized to 1.
    slider.SetMaxValue(3);
    EXPECT_FLOAT_EQ(slider.GetValue(), 3);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1);
    // The minimum counts in the normalized value: (2.5 - 2) / (3 - 2) is 0.5.
    slider.SetMinValue(2);
    slider.SetValue(2.5f);
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 0.5f);
    // Switching to whole numbers rounds the current value at once, here from 2.5 up to 3.
    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.GetValue(), 3);

    // A plain fill image is stretched by its right anchor instead.
    fill.type = Image::Type::Simple;
    slider.SetWholeNumbers(false);
    slider.SetMinValue(0);
    slider.SetMaxValue(4);
    // One of four puts the right anchor at 0.25, while the left anchor stays at 0.
    slider.SetValue(1);
    EXPECT_FLOAT_EQ(fill.GetRectTransform().anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(fill.GetRectTransform().anchorMin.x, 0.0f);
}

TEST_F(WidgetValueTest, SafeAreaFitsTheAnchorsOnceWhenCreated) {
    // The screen and its safe area must be set before the component is added, because the anchors
    // are computed at that moment.
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea(engine::Rect(0, 96, 1080, 2208));
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::RectTransform& panel = MakeRect("Panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    panel.GetGameObject().AddComponent<engine::SafeArea>();
    // The anchors are fractions of the screen's height: 96 / 2400 is 0.04 at the bottom, and (96 +
    // 2208) / 2400 is 0.96 at the top.
    EXPECT_EQ(panel.anchorMin, Vector2(0, 0.04f));
    EXPECT_EQ(panel.anchorMax, Vector2(1, 0.96f));
    const engine::Rect onScreen = panel.GetScreenRect();
    // Going through fractions and back to pixels can lose a little precision, hence the tolerance.
    EXPECT_NEAR(onScreen.y, 96.0f, 0.01f);
    EXPECT_NEAR(onScreen.height, 2208.0f, 0.01f);

    engine::Screen::SetSafeArea(engine::Rect());  // not followed later
    EXPECT_EQ(panel.anchorMin, Vector2(0, 0.04f));
}

TEST_F(WidgetValueTest, WidgetsLoadFromContent) {
    // The scene must be written before it is loaded by name. It holds a listener that finds its
    // target by object path and component type, and a bar whose fill 3.0 and slider value 9 both
    // exceed their limits.
    WriteContent("scenes/Menu.json", R"({"objects": [
      {"name": "Target", "components": [{"type": "Probe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2}],
       "children": [
         {"name": "Play", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [200, 80],
             "anchoredPosition": [0, 120]},
            {"type": "Image", "color": "#FFCC00"},
            {"type": "Button", "onClick": [{"target": "/Target#Probe", "method": "Add", "arg": 4}]}],
          "children": [{"name": "Label", "components": [
            {"type": "Text", "text": "PLAY", "fontSize": 40, "bold": true, "alignment": 4}]}]},
         {"name": "Bar", "components": [
            {"type": "Image", "imageType": 1, "fillMethod": 2, "fillAmount": 3.0},
            {"type": "Slider", "minValue": 0, "maxValue": 5, "value": 9}]}
       ]}
    ]})");
    engine::SceneManager::LoadSceneNow("Menu");

    engine::GameObject* play = engine::SceneManager::FindByPath("/Canvas/Play");
    ASSERT_NE(play, nullptr);
    const engine::Rect rect = play->GetComponent<engine::RectTransform>()->GetScreenRect();
    // Play is anchored to the bottom centre of the 540 x 960 screen, so its centre is at (270,
    // 120). Half of 200 x 80 to the left and down gives the corner (170, 80).
    EXPECT_EQ(rect, engine::Rect(170, 80, 200, 80));
    EXPECT_EQ(play->GetTransform().Find("Label")->GetGameObject().GetComponent<engine::Text>()->text, "PLAY");

    // The point lies inside Play, which spans 170 to 370 across and 80 to 160 up. The click calls
    // Add with 4 on the probe.
    Tap(Vector2(270, 100));
    EXPECT_EQ(engine::SceneManager::FindByPath("/Target")->GetComponent<testing_support::Probe>()->number, 4);

    engine::GameObject* bar = engine::SceneManager::FindByPath("/Canvas/Bar");
    ASSERT_NE(bar, nullptr);
    // Loading clamps like the setters do: the fill 3.0 becomes 1, and the slider value 9 becomes
    // its maximum 5.
    EXPECT_FLOAT_EQ(bar->GetComponent<Image>()->GetFillAmount(), 1.0f);
    EXPECT_EQ(bar->GetComponent<Image>()->fillMethod, Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(bar->GetComponent<Slider>()->GetValue(), 5.0f);
}

}  // namespace

/*
 * Checks the flat list of things to draw that UiDrawList builds from the live canvases. Build
 * gathers the visible graphics canvas by canvas, and each canvas entry marks its run of items by
 * first index and count. Each test sets up a small hierarchy, builds, changes some state and
 * builds again, because the list shows the state at the time of the last Build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

using engine::UiDrawList;
using engine::Vector2;

namespace {

class UiDrawListTest : public ui_testing::UiTest {
protected:
    // Walks the items through each canvas's range instead of straight down the list, so a wrong
    // first or count shows up as missing or repeated names.
    static std::vector<std::string> Names(const UiDrawList& list) {
        std::vector<std::string> names;
        for (const auto& canvas : list.Canvases()) {
            for (int i = canvas.first; i < canvas.first + canvas.count; ++i) {
                names.push_back(list.Items()[static_cast<size_t>(i)].graphic->GetGameObject().GetName());
            }
        }
        return names;
    }
};

TEST_F(UiDrawListTest, CanvasesBySortingOrderThenHierarchyOrder) {
    // Made first but sorted last: with order 3 its Popup must come after everything in Hud.
    engine::Canvas& top = MakeCanvas("Top", 3);
    engine::Canvas& hud = MakeCanvas("Hud", 0);
    auto& panel = MakeRect("Panel", hud, {});
    panel.GetGameObject().AddComponent<engine::Image>();
    MakeRect("Icon", panel, {}).GetGameObject().AddComponent<engine::Image>();
    MakeRect("Hidden", panel, {}).GetGameObject().AddComponent<engine::Image>();
    MakeRect("Coins", hud, {}).GetGameObject().AddComponent<engine::Text>().text = "12";
    MakeRect("Popup", top, {}).GetGameObject().AddComponent<engine::Image>();
    panel.GetTransform().Find("Hidden")->GetGameObject().SetActive(false);
    engine::Image& disabled = MakeRect("Disabled", hud, {}).GetGameObject().AddComponent<engine::Image>();
    // Here only the component is switched off and its object stays active; Hidden above is the
    // opposite case. Both must stay out of the list.
    disabled.SetEnabled(false);

    UiDrawList list;
    list.Build();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Panel", "Icon", "Coins", "Popup"}));
    ASSERT_EQ(list.Canvases().size(), 2u);
    EXPECT_EQ(list.Canvases()[0].canvas, &hud);
    EXPECT_EQ(list.Items()[2].kind, engine::Graphic::Kind::Text);
    EXPECT_EQ(list.Items()[2].AsText()->text, "12");
    // The typed accessors give null for the other kind, so a caller can tell the kinds apart by
    // the pointer as well.
    EXPECT_EQ(list.Items()[2].AsImage(), nullptr);

    top.GetGameObject().SetActive(false);
    // Building into the same list must replace the old items, or Popup would still be there.
    list.Build();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Panel", "Icon", "Coins"}));
}

TEST_F(UiDrawListTest, ItemsCarryScreenRectGroupAlphaAndButtonTint) {
    engine::Screen::SetSize(1080, 1920);
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& panel = MakeRect("Panel", canvas, {});
    panel.GetGameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& inner = MakeRect("Inner", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {10, 0}});
    inner.GetGameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    inner.GetGameObject().AddComponent<engine::Image>();
    int clicks = 0;
    engine::Button& button = MakeButton("Buy", canvas, {0, -200}, {100, 50}, clicks);
    button.interactable = false;

    UiDrawList list;
    list.Build();
    // Panel has a group but no graphic, so it adds no item; only Inner and the button's own
    // picture count.
    ASSERT_EQ(list.Items().size(), 2u);
    const engine::UiDrawItem& item = list.Items()[0];
    // At scale 2 the centre is (540, 960) and the offset adds 20, so an 80 x 40 rectangle around
    // (560, 960) starts at (520, 940).
    EXPECT_EQ(item.screenRect, engine::Rect(520, 940, 80, 40));
    // Nested groups multiply: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(item.groupAlpha, 0.25f);
    EXPECT_TRUE(item.hittable);
    EXPECT_FLOAT_EQ(list.Canvases()[0].scaleFactor, 2.0f);
    EXPECT_EQ(list.Items()[1].tint, button.disabledColor);
    button.interactable = true;
    list.Build();
    // Indexed anew, since a reference taken before the second Build may no longer be good.
    EXPECT_EQ(list.Items()[1].tint, button.normalColor);
}

// A held button looks pressed as a whole: its own picture and everything under it (its
// label, a face drawn by a child) take the pressed tint; a button that cannot be pressed
// keeps its children as they are.
TEST_F(UiDrawListTest, AHeldButtonTintsItsLabelAndChildrenToo) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    engine::Button& button = MakeButton("Start", canvas, {0, 0}, {200, 80}, clicks);
    MakeRect("Label", button, {}).GetGameObject().AddComponent<engine::Text>().text = "GO";
    // Uses a fresh list on every call, so no tint can carry over; the button's picture comes
    // first, then its label.
    const auto tints = [] {
        UiDrawList list;
        list.Build();
        std::vector<engine::Color> found;
        for (const engine::UiDrawItem& item : list.Items()) found.push_back(item.tint);
        return found;
    };
    const engine::Color white = engine::Color::White();
    EXPECT_EQ(tints(), (std::vector<engine::Color>{white, white}));

    const engine::Vector2 centre{270.0f, 480.0f};  // the middle of the 540 x 960 screen
    // Pressed and not released, so the button stays held for the checks that follow.
    Pointer(true, centre);
    ASSERT_TRUE(button.IsPressed());
    EXPECT_EQ(tints(), (std::vector<engine::Color>{button.pressedColor, button.pressedColor}));

    // The pointer is still down here, so being non-interactable must win over being held: the
    // picture turns to the disabled colour and the label goes back to white.
    button.interactable = false;
    EXPECT_EQ(tints(), (std::vector<engine::Color>{button.disabledColor, white}));
}

}  // namespace

/*
 * Checks that the component frames one button with a touch-proof mask. The fixture builds a
 * canvas, a panel with the target button, a rival button and a mask with four blockers. Each test
 * then calls setRaycastBlockerToTarget, usually with the target's rectangle, and reads back
 * blocker positions, click counters or logged messages. The mask has to be activated last, because
 * the component fills RaycastBlockers itself and the tests rely on finding four there.
 */
#include "game/ui/attentionToTarget.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;
using ui_testing::RectLayout;

class attentionToTargetTest : public ui_testing::UiTest {
protected:
    // A mask (hole and four screen-sized blockers) directly on the canvas, over a target
    // button of 200 x 100 inside a panel, and a second button the tutorial must not let
    // through.
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas", 5);
        RectLayout panelLayout;
        panelLayout.sizeDelta = Vector2(400, 400);
        panelLayout.anchoredPosition = Vector2(60, -200);
        engine::RectTransform& panel = MakeRect("Panel", *canvas, panelLayout);
        target = &MakeButton("Start", panel, Vector2(20, 50), Vector2(200, 100), targetClicks);
        other = &MakeButton("Other", *canvas, Vector2(0, 300), Vector2(200, 100), otherClicks);

        engine::GameObject& mask = engine::GameObject::Create("Tutorial", &canvas->GetTransform());
        mask.SetActive(false);  // blockers first, so creation finds them
        mask.AddComponent<engine::RectTransform>();
        RectLayout blockerLayout;
        blockerLayout.sizeDelta = Vector2(3000, 3000);
        for (int i = 0; i < 4; ++i) {
            auto& blocker = MakeRect("Blocker" + std::to_string(i), mask.GetTransform(), blockerLayout);
            blocker.GetGameObject().AddComponent<engine::Image>();
        }
        tutorial = &mask.AddComponent<game::attentionToTarget>();
        // Nothing here hands the blockers to the component; it collects them from the mask's
        // children, and the first test asserts that it found four.
        mask.SetActive(true);
    }

    engine::Canvas* canvas = nullptr;
    engine::Button* target = nullptr;
    engine::Button* other = nullptr;
    game::attentionToTarget* tutorial = nullptr;
    int targetClicks = 0;
    int otherClicks = 0;
};

TEST_F(attentionToTargetTest, BlockersFormAPinwheelAroundTheHole) {
    ASSERT_EQ(tutorial->RaycastBlockers.size(), 4u);
    tutorial->setRaycastBlockerToTarget(target->GetGameObject().GetComponent<engine::RectTransform>());

    const engine::RectTransform& hole = *tutorial->GetGameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(hole.sizeDelta, Vector2(200, 100));
    // The mask's parent is the canvas, so the local position must add up the target's whole chain
    // of offsets: 60 + 20 = 80 and -200 + 50 = -150.
    EXPECT_NEAR(hole.GetTransform().GetLocalPosition().x, 80.0f, 1e-3f);  // panel (60, -200) + button (20, 50)
    EXPECT_NEAR(hole.GetTransform().GetLocalPosition().y, -150.0f, 1e-3f);
    // Offsets from the hole's centre, half a blocker (1500) away from an edge of the 200 x 100
    // hole. Blocker 0 has its right edge at -1400 + 1500 = 100 and its bottom at 1550 - 1500 = 50,
    // so it lies above the hole and ends flush with its right side. Each next one turns a quarter
    // further, leaving neither gap nor overlap.
    const Vector2 expected[4] = {{-1400, 1550}, {-1600, -1450}, {1400, -1550}, {1600, 1450}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tutorial->RaycastBlockers[static_cast<size_t>(i)]->GetAnchoredPosition(), expected[i])
            << "blocker " << i;
    }
}

TEST_F(attentionToTargetTest, OnlyTheFramedTargetTakesTouches) {
    auto* targetRect = target->GetGameObject().GetComponent<engine::RectTransform>();
    tutorial->setRaycastBlockerToTarget(targetRect);
    const engine::Rect onScreen = targetRect->GetScreenRect();
    const engine::Rect otherOnScreen = other->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();

    Tap(onScreen.Center());
    Tap(otherOnScreen.Center());
    // Two units past the edge is enough to hit a blocker, so the hole may not be looser than the
    // target.
    Tap(Vector2(onScreen.XMax() + 2, onScreen.Center().y));  // just beside the hole
    Tap(Vector2(onScreen.Center().x, onScreen.y - 2));
    EXPECT_EQ(targetClicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(attentionToTargetTest, ANullTargetOrMissingBlockersAreReported) {
    tutorial->setRaycastBlockerToTarget(nullptr);
    EXPECT_TRUE(LogContains("no target rectangle"));

    tutorial->RaycastBlockers.pop_back();
    tutorial->setRaycastBlockerToTarget(target->GetGameObject().GetComponent<engine::RectTransform>());
    EXPECT_TRUE(LogContains("needs exactly 4 blockers, it has 3"));
    // A wrong count is reported but does not stop the placing: the remaining blockers still go to
    // their usual places.
    EXPECT_EQ(tutorial->RaycastBlockers[0]->GetAnchoredPosition(), Vector2(-1400, 1550));
}

TEST_F(attentionToTargetTest, ABlockerPastTheFourthIsMovedBackToTheHoleFirst) {
    RectLayout layout;
    layout.sizeDelta = Vector2(3000, 3000);
    layout.anchoredPosition = Vector2(700, -300);
    // Made after the mask was activated, so it has to be added to the list by hand. Its offset
    // (700, -300) is not zero, which makes the move to (0, 0) visible.
    engine::RectTransform& extra = MakeRect("Blocker4", tutorial->GetTransform(), layout);
    tutorial->RaycastBlockers.emplace_back(extra);
    tutorial->setRaycastBlockerToTarget(target->GetGameObject().GetComponent<engine::RectTransform>());
    EXPECT_TRUE(LogContains("needs exactly 4 blockers, it has 5"));
    EXPECT_EQ(extra.GetAnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(tutorial->RaycastBlockers[3]->GetAnchoredPosition(), Vector2(1600, 1450));
}

}  // namespace

/*
 * Checks what a player can touch during the first-run tutorial by tapping screen positions, so the
 * blockers decide which taps arrive. Build() lays out the buttons, the mask and the tutorial, and
 * runs one frame; the tests then read the click counters, the mask and the flag saved under
 * kDoneKey. A test that depends on saved state has to write it before Build().
 */
#include "game/ui/FirstRunTutorial.h"

#include <gtest/gtest.h>

#include "engine/save/SaveStore.h"
#include "game/ui/attentionToTarget.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;

class FirstRunTutorialTest : public ui_testing::UiTest {
protected:
    // A start button low on the game canvas, a second button beside it, and above them a
    // tutorial canvas whose mask has four screen-sized blockers.
    void Build() {
        engine::Canvas& game = MakeCanvas("Canvas");
        start = &MakeButton("Start", game, Vector2(0, -300), Vector2(240, 90), startClicks);
        other = &MakeButton("Upgrade", game, Vector2(0, -100), Vector2(240, 90), otherClicks);
        engine::Canvas& top = MakeCanvas("TutorialCanvas", 10);
        engine::GameObject& maskObject = engine::GameObject::Create("Mask", &top.GetTransform());
        // Starts hidden, so that a mask seen later was switched on by the tutorial, and one still
        // hidden on a later run was left alone.
        maskObject.SetActive(false);
        maskObject.AddComponent<engine::RectTransform>();
        ui_testing::RectLayout blocker;
        blocker.sizeDelta = Vector2(3000, 3000);
        for (int i = 0; i < 4; ++i) {
            MakeRect("Blocker" + std::to_string(i), maskObject.GetTransform(), blocker)
                .GetGameObject()
                .AddComponent<engine::Image>();
        }
        auto& mask = maskObject.AddComponent<game::attentionToTarget>();
        tutorial = &engine::GameObject::Create("Tutorial").AddComponent<game::FirstRunTutorial>();
        tutorial->mask = engine::Ref<game::attentionToTarget>(mask);
        tutorial->target = engine::Ref<engine::Button>(*start);
        // The mask and the target have to be set before this frame, the tutorial's first.
        Frames(1);
    }
    Vector2 Centre(engine::Button& button) {
        return button.GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect().Center();
    }

    engine::Button* start = nullptr;
    engine::Button* other = nullptr;
    game::FirstRunTutorial* tutorial = nullptr;
    int startClicks = 0;
    int otherClicks = 0;
};

TEST_F(FirstRunTutorialTest, FirstRunLetsOnlyTheStartControlBeTouchedUntilItIsPressed) {
    Build();
    ASSERT_TRUE(tutorial->IsShowing());
    // The same tap comes again after the start control is pressed: 0 clicks now, 1 then, so the
    // mask alone makes the difference.
    Tap(Centre(*other));
    EXPECT_EQ(otherClicks, 0);

    Tap(Centre(*start));
    EXPECT_EQ(startClicks, 1);
    EXPECT_FALSE(tutorial->IsShowing());
    EXPECT_EQ(engine::SaveStore::LoadBool(game::FirstRunTutorial::kDoneKey), true);
    Tap(Centre(*other));
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(FirstRunTutorialTest, AMenuThatGoesAwayEndsTheTutorialEvenWithItsListenersRewired) {
    Build();
    // Drops every click listener, so the tutorial has to notice the end from the button going
    // inactive, not from a press.
    start->RemoveAllListeners();
    start->GetGameObject().SetActive(false);  // the start control opened the next screen
    Frames(1);
    EXPECT_FALSE(tutorial->IsShowing());
    EXPECT_EQ(engine::SaveStore::LoadBool(game::FirstRunTutorial::kDoneKey), true);
}

TEST_F(FirstRunTutorialTest, TheHoleFollowsThePulsingControl) {
    Build();
    // At 1.4 the 240 wide button becomes 336 wide, and its right edge moves from 120 to 168 canvas
    // units off its centre. The tap just inside that edge would hit a blocker if the hole kept its
    // old size.
    start->GetTransform().SetLocalScale(engine::Vector3(1.4f, 1.4f, 1));
    Frames(1);
    const auto& hole = *tutorial->mask->GetGameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(hole.GetTransform().GetLocalScale(), engine::Vector3(1.4f, 1.4f, 1));
    const engine::Rect rect = start->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
    Tap(Vector2(rect.XMax() - 3, rect.Center().y));  // the grown edge is touchable too
    EXPECT_EQ(startClicks, 1);
}

TEST_F(FirstRunTutorialTest, LaterRunsStartWithoutTheMask) {
    engine::SaveStore::SaveBool(game::FirstRunTutorial::kDoneKey, true);
    Build();
    EXPECT_FALSE(tutorial->IsShowing());
    EXPECT_FALSE(tutorial->mask->GetGameObject().ActiveSelf());
    Tap(Centre(*other));
    EXPECT_EQ(otherClicks, 1);
}

}  // namespace

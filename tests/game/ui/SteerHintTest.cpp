#include "game/ui/SteerHint.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/save/SaveStore.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;

// The steering lesson: a finger and its label under a canvas, a crowd that the test moves
// sideways as steering would, and the run switched on and off through the game's state.
class SteerHintTest : public ui_testing::UiTest {
protected:
    void Build() {
        engine::Canvas& canvas = MakeCanvas("SteerCanvas");
        engine::GameObject& group = engine::GameObject::Create("Hint", &canvas.GetTransform());
        group.SetActive(false);
        group.AddComponent<engine::RectTransform>();
        ui_testing::RectLayout layout;
        layout.anchoredPosition = Vector2(0, -300);
        finger = &MakeRect("Finger", group.GetTransform(), layout);
        engine::GameObject& object = engine::GameObject::Create("Steer");
        object.SetActive(false);
        hint = &object.AddComponent<game::SteerHint>();
        hint->hint = engine::Ref<engine::GameObject>(group);
        hint->finger = engine::Ref<engine::RectTransform>(*finger);
        object.SetActive(true);
        game::GameManager::Instance().State = false;
        game::GameManager::Instance().Finish = false;
        crowd = &game::ChibiManager::Instance().GetTransform();
        Frames(1);
    }
    void MoveCrowdBy(float dx) {
        engine::Vector3 p = crowd->GetLocalPosition();
        p.x += dx;
        crowd->SetLocalPosition(p);
    }
    game::SteerHint* hint = nullptr;
    engine::RectTransform* finger = nullptr;
    engine::Transform* crowd = nullptr;
};

TEST_F(SteerHintTest, SweepsFromSideToSide) {
    game::SteerHint h;
    const struct {
        float seconds;
        float offset;
    } cases[] = {{0.0f, 0.0f}, {0.35f, 110.0f}, {0.7f, 0.0f}, {1.05f, -110.0f}, {1.4f, 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(h.SweepOffset(c.seconds), c.offset, 1e-2f) << c.seconds;
    h.sweepSeconds = 0.0f;
    EXPECT_EQ(h.SweepOffset(0.35f), 0.0f);
}

// Shown only while a run is on; the finger moves; moving the crowd without the pointer held
// (a fight pulling it back) does not count; steering ends the hint for good, saved.
TEST_F(SteerHintTest, ShowsDuringARunUntilThePlayerSteers) {
    Build();
    EXPECT_FALSE(hint->IsShowing()) << "not on the menu";
    game::GameManager::Instance().State = true;
    Frames(1);
    EXPECT_TRUE(hint->IsShowing());
    const float before = finger->GetAnchoredPosition().x;
    Frames(10);
    EXPECT_NE(finger->GetAnchoredPosition().x, before) << "the finger sweeps";

    MoveCrowdBy(1.0f);
    Frames(1);
    EXPECT_TRUE(hint->IsShowing()) << "moved without a finger on the screen";
    MoveCrowdBy(-1.0f);
    engine::Input::SetPointerState(true, Vector2(270, 700));
    Frames(1);
    MoveCrowdBy(0.2f);
    Frames(1);
    EXPECT_TRUE(hint->IsShowing()) << "held but hardly moved";
    MoveCrowdBy(0.3f);
    Frames(1);
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_EQ(engine::SaveStore::LoadBool(game::SteerHint::kTaughtKey), true);
    engine::Input::SetPointerState(false, Vector2(270, 700));
    MoveCrowdBy(-0.5f);
    Frames(5);
    EXPECT_FALSE(hint->IsShowing()) << "gone for the rest of the run";
}

// A run ended without steering shows the hint again in the next; a saved lesson shows none;
// the finish line ends it for the run.
TEST_F(SteerHintTest, ComesBackUntilLearnedAndStaysAwayAfter) {
    Build();
    game::GameManager& game = game::GameManager::Instance();
    game.State = true;
    Frames(1);
    EXPECT_TRUE(hint->IsShowing());
    game.Finish = true;
    Frames(1);
    EXPECT_FALSE(hint->IsShowing()) << "past the finish line";
    game.State = false;
    game.Finish = false;
    Frames(1);
    game.State = true;
    Frames(1);
    EXPECT_TRUE(hint->IsShowing()) << "the next run, still not steered";
    EXPECT_FALSE(engine::SaveStore::LoadBool(game::SteerHint::kTaughtKey).has_value());

    engine::SaveStore::SaveBool(game::SteerHint::kTaughtKey, true);
    game.State = false;
    Build();
    game::GameManager::Instance().State = true;
    Frames(3);
    EXPECT_FALSE(hint->IsShowing()) << "learned in an earlier session";
}

}  // namespace

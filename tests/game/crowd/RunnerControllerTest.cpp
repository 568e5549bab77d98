/*
 * Drags a simulated finger from the left screen edge to the right and checks how far the runner
 * moves sideways for several sensitivities.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/crowd/RunnerController.h"
#include "tests/support/EngineTest.h"

namespace {

class RunnerControllerTest : public testing_support::EngineTest {};

TEST_F(RunnerControllerTest, DragAcrossTheScreenMovesBySensitivityTimesHalfWidthUpToTheEdge) {
    struct Case {
        float sensitivity;
        float expectedX;
    };
    // A full-width drag moves the runner by sensitivity times 4, held at 4: 0.5 gives 2, 1 gives
    // 4, and 2 would give 8 but stops at 4.
    for (const Case c : {Case{0.5f, 2.0f}, Case{1.0f, 4.0f}, Case{2.0f, 4.0f}}) {
        engine::Engine::Reset();
        auto& runner = engine::GameObject::Create("Runner").AddComponent<game::RunnerController>();
        runner.swipeSensitivity = c.sensitivity;
        const float width = static_cast<float>(engine::Screen::Width());
        engine::Input::SetPointerState(true, {0.0f, 10.0f});
        // The press has to register at the left edge before the finger moves.
        Frames(2);
        engine::Input::SetPointerState(true, {width, 10.0f});
        Frames(1);
        engine::Input::SetPointerState(false, {width, 10.0f});
        Frames(2);
        EXPECT_FLOAT_EQ(runner.GetTransform().GetLocalPosition().x, c.expectedX) << c.sensitivity;
        EXPECT_FALSE(runner.isTouching);
    }
}

}  // namespace

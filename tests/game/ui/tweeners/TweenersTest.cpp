/*
 * Runs the pulsing and rotation tweeners for counted frames of 1/60 s and compares the object's
 * scale or angle with the value worked out for that moment. Fields are set right after
 * AddComponent, before the first frame starts the tween, so they take effect.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/ui/tweeners/PulsingTweener.h"
#include "game/ui/tweeners/RotationTweener.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;
using TweenersTest = testing_support::EngineTest;

TEST_F(TweenersTest, PulseGrowsToPowerTimesTheScaleAndComesBackForever) {
    engine::GameObject& button = engine::GameObject::Create("Start");
    button.GetTransform().SetLocalScale(Vector3(2, 2, 1));
    auto& pulse = button.AddComponent<game::PulsingTweener>();
    pulse.pulsingPower = 1.2f;
    pulse.Duration = 0.5f;

    Frames(30);  // started on the first frame: half a second in, it is at the top
    EXPECT_NEAR(button.GetTransform().GetLocalScale().x, 2.4f, 1e-3f);
    // The power multiplies each axis of the starting scale: x goes from 2 to 2.4 and z from 1 to
    // 1.2.
    EXPECT_NEAR(button.GetTransform().GetLocalScale().z, 1.2f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(button.GetTransform().GetLocalScale().x, 2.0f, 1e-3f);
    // Ten more seconds are ten full cycles of half a second up and half a second down. Only the
    // range is checked, which shows that the pulse neither stops nor drifts away from its starting
    // scale.
    Frames(600);
    EXPECT_TRUE(pulse.Pulse().IsPlaying());
    const float x = button.GetTransform().GetLocalScale().x;
    EXPECT_GE(x, 2.0f - 1e-3f);
    EXPECT_LE(x, 2.4f + 1e-3f);
}

TEST_F(TweenersTest, SpinTurnsAboutZAtConstantSpeedForever) {
    engine::GameObject& wheel = engine::GameObject::Create("Wheel");
    auto& spin = wheel.AddComponent<game::RotationTweener>();
    spin.speed = 180.0f;

    Frames(30);  // half a second at 180 degrees a second
    EXPECT_NEAR(wheel.GetTransform().GetEulerAngles().z, 90.0f, 0.5f);
    // Two seconds at 180 degrees a second add exactly 360, so the angle reads 90 again.
    Frames(120);  // past the first full turn the spin goes on at the same pace
    EXPECT_NEAR(wheel.GetTransform().GetEulerAngles().z, 90.0f, 0.5f);
    // 45 frames are 0.75 s, which adds 135 degrees to 90 and gives 225.
    Frames(45);
    EXPECT_NEAR(wheel.GetTransform().GetEulerAngles().z, 225.0f, 0.5f);
    EXPECT_NEAR(wheel.GetTransform().GetEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_TRUE(spin.Spin().IsPlaying());
}

TEST_F(TweenersTest, SpinSpeedSignSetsTheDirectionAndZeroStandsStill) {
    engine::GameObject& back = engine::GameObject::Create("Back");
    back.AddComponent<game::RotationTweener>().speed = -90.0f;
    engine::GameObject& still = engine::GameObject::Create("Still");
    auto& none = still.AddComponent<game::RotationTweener>();
    none.speed = 0.0f;

    Frames(60);
    // One second at -90 degrees a second ends at -90, which is read back as 270. A zero speed
    // leaves no active tween at all.
    EXPECT_NEAR(back.GetTransform().GetEulerAngles().z, 270.0f, 0.5f);
    EXPECT_FALSE(none.Spin().IsActive());
    EXPECT_NEAR(still.GetTransform().GetEulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace

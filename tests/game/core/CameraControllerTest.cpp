/*
 * Drives a camera between its resting place and a close-up by running frames, and checks where it
 * ends up and which callbacks run. The tests concentrate on calls that arrive during a zoom. A
 * zoom in the opposite direction takes over from the current position and drops the old callback,
 * while a repeated zoom in is ignored.
 */
#include <gtest/gtest.h>

#include "game/core/CameraController.h"
#include "tests/support/EngineTest.h"

namespace {

class CameraControllerTest : public testing_support::EngineTest {
protected:
    // The camera rests at (0, 10, -10) and its close-up is (0, 4, -4), so the height alone,
    // between 10 and 4, tells how far a zoom has come.
    game::CameraController& MakeCamera() {
        engine::GameObject& camera = engine::GameObject::Create("Camera");
        camera.GetTransform().SetLocalPosition({0, 10, -10});
        auto& controller = camera.AddComponent<game::CameraController>();
        controller.MaxZoomIn = {0, 4, -4};
        controller.ZoomSpeed = 2.0f;  // a zoom takes half a second
        return controller;
    }
};

TEST_F(CameraControllerTest, ZoomInReachesTheCloseUpThenCallsBack) {
    game::CameraController& camera = MakeCamera();
    int shown = 0;
    camera.ZoomIn([&] { ++shown; });
    // Forty frames at 60 per second last about 0.67 seconds, longer than the half second a zoom
    // takes.
    Frames(40);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(camera.GetTransform().GetLocalPosition(), (engine::Vector3{0, 4, -4}));
    EXPECT_FALSE(camera.IsZoomingIn());
}

TEST_F(CameraControllerTest, ZoomInInterruptsAZoomOutHalfwayAndStartsFromThere) {
    game::CameraController& camera = MakeCamera();
    camera.ZoomIn({});
    Frames(40);
    int zoomOutDone = 0;
    camera.ZoomOut([&] { ++zoomOutDone; });
    Frames(15);  // about half way back
    const engine::Vector3 halfway = camera.GetTransform().GetLocalPosition();
    // Halfway between 4 and 10 is 7. The wide bounds only make sure that the camera is neither at
    // the close-up nor back at rest.
    ASSERT_GT(halfway.y, 5.0f);
    ASSERT_LT(halfway.y, 9.0f);
    int shown = 0;
    camera.ZoomIn([&] { ++shown; });
    // The new zoom in ends the zoom out at once, before another frame has run.
    EXPECT_FALSE(camera.IsZoomingOut());
    Frames(1);
    EXPECT_LT(camera.GetTransform().GetLocalPosition().y, halfway.y);  // heading in from there
    Frames(40);
    EXPECT_EQ(shown, 1);
    // The interrupted zoom out never finished, so its callback must not run, not even when the
    // zoom in completes.
    EXPECT_EQ(zoomOutDone, 0);
}

TEST_F(CameraControllerTest, ClosingDuringTheZoomInDropsItsCallback) {
    game::CameraController& camera = MakeCamera();
    int shown = 0;
    camera.ZoomIn([&] { ++shown; });
    // Ten frames are a third of the way in, so the zoom in is still running when the zoom out
    // replaces it.
    Frames(10);
    camera.ZoomOut({});
    Frames(60);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(camera.GetTransform().GetLocalPosition(), (engine::Vector3{0, 10, -10}));
}

TEST_F(CameraControllerTest, SecondZoomInKeepsTheFirstCallbackOnly) {
    game::CameraController& camera = MakeCamera();
    int first = 0;
    int second = 0;
    camera.ZoomIn([&] { ++first; });
    Frames(5);
    // A zoom in is already under way, so this call neither restarts it nor replaces or queues a
    // callback.
    camera.ZoomIn([&] { ++second; });
    Frames(60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

}  // namespace

/*
 * Checks the motion of the track's obstacles through their transforms alone, with no runner
 * present. Make builds a piece with one child and sets its speed; running frames then starts and
 * moves it, sixty to a second. Static pieces and ramps are checked for a random sideways offset,
 * the saws for timed positions on their paths, and the slamming pieces for landing height, tilt
 * and separate waits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/track/obstacles/AroundSawBlade.h"
#include "game/track/obstacles/Cactus.h"
#include "game/track/obstacles/CactusWithJumpPad.h"
#include "game/track/obstacles/Hammer.h"
#include "game/track/obstacles/HorizontalSawBlade.h"
#include "game/track/obstacles/Knife.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class ObstacleTest : public testing_support::EngineTest {
protected:
    // The child is created before the component, so a piece that turns its blade finds it as child
    // 0. Speed is set before the first frame, in which the piece starts moving.
    template <typename Kind>
    Kind& Make(Vector3 position, float speed = 1.0f) {
        GameObject& object = GameObject::Create("Obstacle");
        object.GetTransform().SetPosition(position);
        GameObject::Create("Blade", &object.GetTransform());
        Kind& kind = object.AddComponent<Kind>();
        kind.Speed = speed;
        return kind;
    }
    static float X(const engine::Component& c) { return c.GetTransform().GetPosition().x; }
};

TEST_F(ObstacleTest, StaticPiecesLandAtIndependentOffsetsWithinReach) {
    game::Cactus& a = Make<game::Cactus>({0, 0, 10});
    game::Cactus& b = Make<game::Cactus>({0, 0, 20});
    Frames(1);
    EXPECT_LE(std::fabs(X(a)), 2.4f);
    EXPECT_LE(std::fabs(X(b)), 2.4f);
    // Both pieces were placed at x 0, so different positions show that each drew an offset of its
    // own.
    EXPECT_NE(X(a), X(b));
    const float settled = X(a);
    Frames(60);
    EXPECT_FLOAT_EQ(X(a), settled);  // nothing moves afterwards
}

TEST_F(ObstacleTest, HorizontalSawSweepsFromTheLeftEdgeToTheRightAndBack) {
    game::HorizontalSawBlade& saw = Make<game::HorizontalSawBlade>({-4, 0, 10});  // 1.2 s a pass
    game::HorizontalSawBlade& parked = Make<game::HorizontalSawBlade>({4, 0, 10});
    Frames(1);
    // With the frame before, this makes 72 frames, or 1.2 seconds: one pass from -4 to 4. The next
    // 72 bring the saw back.
    Frames(71);  // 1.2 s after the start
    EXPECT_NEAR(X(saw), 4.0f, 0.01f);
    Frames(72);
    EXPECT_NEAR(X(saw), -4.0f, 0.01f);
    // A saw placed at the right edge does not sweep at all.
    EXPECT_FLOAT_EQ(X(parked), 4.0f);
    // The blade keeps turning about its own z axis.
    const float angle = saw.GetTransform().GetChild(0).GetLocalEulerAngles().z;
    Frames(10);
    EXPECT_NE(saw.GetTransform().GetChild(0).GetLocalEulerAngles().z, angle);
}

TEST_F(ObstacleTest, CirclingSawStartsAtPointZeroAndGoesRoundTheCentre) {
    game::AroundSawBlade& saw = Make<game::AroundSawBlade>({0, 0, 20}, 2.0f);  // 4 s a turn
    Frames(1);
    EXPECT_NEAR(X(saw), 4.0f, 0.01f);  // point 0, one frame along
    // A turn of 4 seconds takes 240 frames, so 60 are a quarter. The frame already run adds 1.5
    // degrees, about 0.1 units at radius 4, which the tolerance of 0.3 covers.
    Frames(60);                        // a quarter turn: from +x towards +z
    const Vector3 p = saw.GetTransform().GetPosition();
    EXPECT_NEAR(p.x, 0.0f, 0.3f);
    EXPECT_NEAR(p.z, 24.0f, 0.3f);
    EXPECT_NEAR((p - Vector3{0, 0, 20}).Magnitude(), 4.0f, 0.2f);
}

TEST_F(ObstacleTest, HammerAndKnifeSlamDownUprightWithIndependentFirstWaits) {
    game::Hammer& hammer = Make<game::Hammer>({-2, 3, 10});
    game::Knife& knife = Make<game::Knife>({2, 3, 10});
    // Opposite starting tilts make an upright landing the result of the slam and not of the
    // starting pose.
    hammer.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 30));
    knife.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, -30));
    float lowestHammer = 3.0f;
    float tiltAtLowest = 0.0f;
    int firstLowHammer = -1;
    int firstLowKnife = -1;
    // Degrees from upright about z, either way.
    const auto tilt = [](const engine::Transform& t) {
        const float z = t.GetRotation().EulerAngles().z;
        // Euler angles may come back as 330 for a tilt of -30; taking the smaller of z and 360 - z
        // gives 30 for both directions.
        return std::min(z, 360.0f - z);
    };
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Frames(1);
        const float hy = hammer.GetTransform().GetPosition().y;
        if (hy < lowestHammer) {
            lowestHammer = hy;
            // The tilt is taken at the lowest point only, since the piece may lean during the rest
            // of its swing.
            tiltAtLowest = tilt(hammer.GetTransform());
        }
        // A height of 1.05 counts as landed, just above the resting height of 1. The check for a
        // negative value keeps the first such frame, and -1 remains if the piece never lands.
        if (firstLowHammer < 0 && hy < 1.05f) firstLowHammer = frame;
        if (firstLowKnife < 0 && knife.GetTransform().GetPosition().y < 1.05f) firstLowKnife = frame;
    }
    EXPECT_NEAR(lowestHammer, 1.0f, 0.05f);
    EXPECT_LT(tiltAtLowest, 3.0f);  // it lands upright
    ASSERT_GE(firstLowHammer, 0);
    ASSERT_GE(firstLowKnife, 0);
    EXPECT_NE(firstLowHammer, firstLowKnife);  // drawn waits differ for this seed
}

TEST_F(ObstacleTest, CactusWithJumpPadMovesOnlyItsRamp) {
    GameObject& object = GameObject::Create("Piece");
    object.GetTransform().SetPosition({1, 0, 30});
    GameObject& ramp = GameObject::Create("Ramp", &object.GetTransform());
    auto& piece = object.AddComponent<game::CactusWithJumpPad>();
    piece.ramp = &ramp.GetTransform();
    Frames(1);
    EXPECT_FLOAT_EQ(X(piece), 1.0f);
    // The ramp is a child with no offset of its own, so it starts at the piece's x of 1.
    // Subtracting that leaves the drawn shift, at most 2.8 either way.
    const float offset = ramp.GetTransform().GetPosition().x - 1.0f;
    EXPECT_LE(std::fabs(offset), 2.8f);
    EXPECT_NE(offset, 0.0f);
}

}  // namespace

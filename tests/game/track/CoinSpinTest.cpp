#include <gtest/gtest.h>

#include "game/track/CoinSpin.h"

namespace {

// The width of a turning coin's picture: full face, mirrored back, and never thinner than
// its rim when seen edge on.
TEST(CoinSpinTest, TurnedWidthFollowsTheAngleAndKeepsTheRim) {
    struct Case {
        float angle;
        float width;
    };
    const Case cases[] = {
        {0.0f, 1.0f},     // face on
        {0.5f, -1.0f},    // back on: mirrored
        {0.24f, 0.14f},   // nearly edge on, face still showing: the rim
        {0.26f, -0.14f},  // just past the edge: the back's rim
        {0.76f, 0.14f},   // past the second edge: the face's rim again
        {0.125f, 0.7071f}, {0.625f, -0.7071f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(game::CoinSpin::TurnedWidth(c.angle, 0.14f), c.width, 1e-3f) << "angle " << c.angle;
    }
}

}  // namespace

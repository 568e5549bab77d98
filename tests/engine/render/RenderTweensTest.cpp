/*
 * Fades a material's alpha through the tween system, stepping time by hand with Tweens::Advance,
 * and checks that the colour channels stay put.
 */
#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Tweens;

class RenderTweensTest : public testing_support::EngineTest {};

TEST_F(RenderTweensTest, FadeMovesOnlyTheAlphaAndStopsWithItsMaterial) {
    engine::Material glass("glass", {0.2f, 0.4f, 0.6f, 1.0f});
    engine::RenderTweens::Fade(glass, 0.0f, 1.0f).SetEase(engine::Ease::Linear);

    Tweens::Advance(0.5f);
    EXPECT_NEAR(glass.color.a, 0.5f, 1e-5f);
    // 0.5 + 0.6 runs past the one-second length, so alpha must stop at exactly 0, not overshoot.
    Tweens::Advance(0.6f);
    EXPECT_FLOAT_EQ(glass.color.a, 0.0f);
    EXPECT_FLOAT_EQ(glass.color.r, 0.2f);
    EXPECT_FLOAT_EQ(glass.color.g, 0.4f);
    EXPECT_FLOAT_EQ(glass.color.b, 0.6f);

    engine::RenderTweens::Fade(glass, 1.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill(glass), 1);
    Tweens::Advance(0.5f);
    EXPECT_FLOAT_EQ(glass.color.a, 0.0f);
}

}  // namespace

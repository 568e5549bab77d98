/*
 * Renders a striped road from straight above and samples points along z to find which band each
 * falls in, then moves the road and samples again. Bands are measured from the object's origin, so
 * they travel with it.
 */
#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

using engine::Color;
using engine::MeshRenderer;
using engine::Vector3;
using render_testing::RenderTest;

namespace {

TEST_F(RenderTest, AStripedMaterialAlternatesBandsThatMoveWithTheObject) {
    MakeCamera({0, 12, 0}, {90, 0, 0});
    engine::Material road("road", Color{0.9f, 0.9f, 0.9f});
    road.stripeColor = Color{0.9f, 0.1f, 0.1f};
    road.stripeLength = 2.0f;
    engine::GameObject& object = engine::GameObject::Create("Road");
    object.GetTransform().SetLocalScale({4, 1, 8});
    auto& quad = object.AddComponent<MeshRenderer>();
    quad.shape = engine::MeshShape::Quad;
    quad.SetSharedMaterial(&road);

    RenderFrame();
    const float lit = MeshRenderer::FaceBrightness({0, 1, 0});
    const Color plain{0.9f * lit, 0.9f * lit, 0.9f * lit};
    const Color stripe{0.9f * lit, 0.1f * lit, 0.1f * lit};
    // Bands two units long from the object's origin: [-4,-2] plain, [-2,0] stripe, [0,2] plain.
    EXPECT_TRUE(Near(PixelAtWorld({0, 0, -3}), plain));
    EXPECT_TRUE(Near(PixelAtWorld({0, 0, -1}), stripe));
    EXPECT_TRUE(Near(PixelAtWorld({0, 0, 1}), plain));
    // z = 3 falls in the next stripe, [2, 4]; the sideways offset shows that a band runs across
    // the road.
    EXPECT_TRUE(Near(PixelAtWorld({1.5f, 0, 3}), stripe));

    object.GetTransform().SetPosition({0, 0, 1});
    RenderFrame();
    // Taking off the shift of 1 gives -1.5, inside the stripe, and 0.5 for the point below, inside
    // the plain band [0, 2].
    EXPECT_TRUE(Near(PixelAtWorld({0, 0, -0.5f}), stripe)) << "[-1,1] is now the stripe of [-2,0]";
    EXPECT_TRUE(Near(PixelAtWorld({0, 0, 1.5f}), plain));
}

}  // namespace

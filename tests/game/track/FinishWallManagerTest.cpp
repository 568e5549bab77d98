/*
 * Checks how the finish walls are laid out, numbered and coloured. Four walls are built under an
 * inactive group, each with a mesh using one shared material and a text child. Activating the
 * group makes the manager collect and dress them, so the results are checked without running a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/track/FinishWallManager.h"
#include "tests/support/EngineTest.h"

namespace {

class FinishWallManagerTest : public testing_support::EngineTest {};

TEST_F(FinishWallManagerTest, WallsAreSpacedNumberedDownFromTwentyAndColouredAroundTheWheel) {
    engine::Material shared("wall", engine::Color{1, 1, 1, 0.9f});
    engine::GameObject& group = engine::GameObject::Create("Walls");
    group.SetActive(false);  // build the walls first; the manager collects them when created
    group.GetTransform().SetPosition({0, 0, 50});
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& wall = engine::GameObject::Create("Wall", &group.GetTransform());
        wall.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&shared);
        engine::GameObject::Create("Number", &wall.GetTransform()).AddComponent<engine::WorldText>();
    }
    auto& manager = group.AddComponent<game::FinishWallManager>();
    group.SetActive(true);

    ASSERT_EQ(manager.walls.size(), 4u);
    const char* numbers[] = {"#20", "#19", "#18", "#17"};
    // The hue advances by a quarter of the wheel per wall, one full turn divided by four walls: 0,
    // 90, 180 and 270 degrees.
    const engine::Color hues[] = {{1, 0, 0}, {0.5f, 1, 0}, {0, 1, 1}, {0.5f, 0, 1}};
    for (size_t i = 0; i < 4; ++i) {
        // The first wall stands at the group's own z and the others follow 2.5 apart: 50, 52.5, 55
        // and 57.5.
        EXPECT_FLOAT_EQ(manager.walls[i]->GetPosition().z, 50.0f + 2.5f * static_cast<float>(i));
        EXPECT_EQ(manager.texts[i]->text, numbers[i]);
        const engine::Color c = manager.materials[i]->color;
        EXPECT_NEAR(c.r, hues[i].r, 1e-4f);
        EXPECT_NEAR(c.g, hues[i].g, 1e-4f);
        EXPECT_NEAR(c.b, hues[i].b, 1e-4f);
        EXPECT_FLOAT_EQ(c.a, 1.0f);  // opaque, whatever the authored material's alpha
    }
    // Each wall has its own material: the shared one is untouched.
    EXPECT_EQ(shared.color, (engine::Color{1, 1, 1, 0.9f}));
}

}  // namespace

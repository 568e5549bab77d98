/*
 * Checks how the sky in RenderSettings follows the life of its material, and what happens when a
 * library name is made again as the other kind. The settings refer to a sky without owning it,
 * while the library hands back the same object for a name it already holds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/MaterialLibrary.h"
#include "engine/assets/Skybox.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/EngineTest.h"

using engine::Color;
using engine::MaterialLibrary;
using engine::RenderSettings;
using engine::Skybox;

namespace {

// Library materials live for the whole test program, so each test uses names of its own.
class SkyMaterialTest : public testing_support::EngineTest {
protected:
    static constexpr Color kTop{0.2f, 0.4f, 1.0f, 1.0f};
    static constexpr Color kBottom{0.9f, 0.9f, 1.0f, 1.0f};
    static constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(SkyMaterialTest, DestroyedSkyMaterialLeavesNoSky) {
    auto sky = std::make_unique<Skybox>("passing_sky", kTop, kBottom);
    RenderSettings::SetSkybox(sky.get());
    Color top, bottom;
    ASSERT_TRUE(RenderSettings::GetSkyColors(top, bottom));
    EXPECT_EQ(top, kTop);

    // The settings must notice the destruction and report no sky, not keep a dangling pointer.
    sky.reset();
    EXPECT_EQ(RenderSettings::GetSkybox(), nullptr);
    EXPECT_FALSE(RenderSettings::GetSkyColors(top, bottom));
}

TEST_F(SkyMaterialTest, MakingASkyNameAPlainMaterialKeepsTheSkyInUse) {
    Skybox* sky = MaterialLibrary::CreateSky("evening_sky", kTop, kBottom);
    ASSERT_NE(sky, nullptr);
    RenderSettings::SetSkybox(sky);

    // The call returns the existing sky and logs its name; the red is not applied to either sky
    // colour.
    EXPECT_EQ(&MaterialLibrary::Create("evening_sky", kRed), sky);
    EXPECT_TRUE(LogContains("evening_sky"));
    Color top, bottom;
    ASSERT_TRUE(RenderSettings::GetSkyColors(top, bottom));
    EXPECT_EQ(top, kTop);
    EXPECT_EQ(bottom, kBottom);
    // Remaking it as a sky still recolours it in place.
    EXPECT_EQ(MaterialLibrary::CreateSky("evening_sky", kRed, kRed), sky);
    EXPECT_EQ(sky->topColor, kRed);
}

TEST_F(SkyMaterialTest, MakingAPlainMaterialNameASkyIsRefused) {
    engine::Material& wall = MaterialLibrary::Create("wall_paint", kRed);

    // The other direction yields null, so callers of CreateSky must allow for it. The plain
    // material stays registered with its colour.
    EXPECT_EQ(MaterialLibrary::CreateSky("wall_paint", kTop, kBottom), nullptr);
    EXPECT_TRUE(LogContains("wall_paint"));
    EXPECT_EQ(MaterialLibrary::Find("wall_paint"), &wall);
    EXPECT_EQ(wall.color, kRed);
}

}  // namespace

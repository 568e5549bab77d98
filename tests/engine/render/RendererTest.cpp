/*
 * Draws small scenes headless and checks chosen pixels, then covers camera projection and choice,
 * material ownership, content loading and PNG output. The pixel tests keep one order: make the
 * camera and objects, call RenderFrame, then read with PixelAt or PixelAtWorld. PixelAtWorld
 * projects through the main camera as it stands at the time of the read, so moving the camera
 * after the frame would sample the wrong place. Renderers are given the addresses of sprites and
 * materials local to a test, so those must outlive the frame drawn from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/assets/Material.h"
#include "engine/assets/MaterialLibrary.h"
#include "engine/assets/Sprite.h"
#include "engine/core/ContentError.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/render/RenderFixture.h"

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Vector3;
using render_testing::RenderTest;

namespace {

constexpr Color kSkyTop{0.2f, 0.4f, 0.9f};
constexpr Color kSkyBottom{0.7f, 0.85f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f};

// The shape is left at its default, which the tests rely on being a box: they sample its front and
// top faces.
MeshRenderer& MakeBox(Vector3 position, Vector3 scale, engine::Material* material) {
    GameObject& object = GameObject::Create("Box");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.SetSharedMaterial(material);
    return mesh;
}

// A 32 x 32 sprite of one colour, one world unit across.
std::unique_ptr<engine::Sprite> SolidSprite(uint8_t r, uint8_t g, uint8_t b) {
    auto sprite = std::make_unique<engine::Sprite>("solid", 32, 32);
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 32 * 32; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
    sprite->SetPixels(32, 32, std::move(pixels));
    // 32 pixels at 1/32 unit each give the width of one world unit.
    sprite->unitsPerPixel = 1.0f / 32.0f;
    return sprite;
}

engine::SpriteRenderer& MakeSprite(engine::Sprite& sprite, Vector3 position) {
    GameObject& object = GameObject::Create("Sprite");
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = &sprite;
    return renderer;
}

TEST_F(RenderTest, SmallSceneShowsSkyShadedBoxSpriteAndText) {
    engine::RenderSettings::SetSky(kSkyTop, kSkyBottom);
    MakeCamera({0, 3, -6}, {20, 0, 0});
    engine::Material crate("crate", kRed);
    MakeBox({-1.2f, 0.5f, 0}, Vector3::One(), &crate);
    auto green = SolidSprite(0, 255, 0);
    MakeSprite(*green, {1.2f, 0.5f, 0});
    GameObject& label = GameObject::Create("Label");
    label.GetTransform().SetPosition({0, 2.0f, 0});
    auto& text = label.AddComponent<engine::WorldText>();
    text.text = "88";
    text.outline = false;
    text.fontSize = 96;

    RenderFrame();

    // The top row lies at the very start of the gradient, so it may differ slightly from the pure
    // top colour; hence the tolerance of 4.
    EXPECT_TRUE(Near(PixelAt(kWidth / 2, 0), kSkyTop, 4));
    // The unit box is centred on (-1.2, 0.5, 0), so its near face is at z = -0.5 and its top at y
    // = 1. The samples sit in the middle of those two faces.
    const auto front = PixelAtWorld({-1.2f, 0.5f, -0.5f});
    const auto top = PixelAtWorld({-1.2f, 1.0f, 0.0f});
    // The material's red is 1, so the shaded red channel equals the face's brightness itself.
    EXPECT_TRUE(Near(front, Color{MeshRenderer::FaceBrightness({0, 0, -1}), 0, 0}));
    EXPECT_TRUE(Near(top, Color{MeshRenderer::FaceBrightness({0, 1, 0}), 0, 0}));
    EXPECT_GT(top.r, front.r) << "faces are shaded by their turn from the light";
    EXPECT_TRUE(Near(PixelAtWorld({1.2f, 0.5f, 0}), Color{0, 1, 0}));

    // Somewhere around the label's centre the white glyphs cover the sky.
    const Vector3 at = engine::Camera::Main()->WorldToScreenPoint({0, 2.0f, 0});
    // The sky cannot be counted as glyph: its red is at most 0.7, about 179 of 255, well under the
    // 240 asked for below.
    int white = 0;
    for (int dy = -25; dy <= 25; ++dy) {
        for (int dx = -40; dx <= 40; ++dx) {
            // Screen points count y from the bottom and PixelAt from the top, so y is flipped; the
            // offset dy is added after the flip.
            const auto p = PixelAt(static_cast<int>(at.x) + dx, kHeight - 1 - static_cast<int>(at.y) + dy);
            if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
        }
    }
    EXPECT_GT(white, 50);
}

TEST_F(RenderTest, NearerShapesArePaintedOverFartherOnes) {
    MakeCamera({0, 1, -8});
    engine::Material crate("crate", kRed);
    MakeBox({0, 1, 0}, {2, 2, 0.5f}, &crate);
    auto green = SolidSprite(0, 255, 0);
    auto blue = SolidSprite(0, 0, 255);
    // Hidden behind the box, off to the side of it, and in front of it.
    MakeSprite(*green, {0, 1, 3});
    MakeSprite(*blue, {-0.2f, 1.2f, -2});

    RenderFrame();

    EXPECT_TRUE(Near(PixelAtWorld({-0.2f, 1.2f, -2}), Color{0, 0, 1}));
    // The box is 0.5 deep around z = 0, so this point lies on its front face, to the right of the
    // blue sprite.
    const auto besideBlue = PixelAtWorld({0.6f, 0.6f, -0.25f});
    EXPECT_GT(besideBlue.r, 150) << "the box shows where neither sprite covers it";
    EXPECT_LT(besideBlue.g, 10);
    // The box's front face covers the green sprite entirely.
    int greenPixels = 0;
    // The scan takes in the whole frame, so the background must also keep its green at 200 or
    // below for the count to be zero.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) greenPixels += PixelAt(x, y).g > 200 ? 1 : 0;
    }
    EXPECT_EQ(greenPixels, 0);
}

TEST_F(RenderTest, GroundReachingFarBehindTheCameraStillFillsTheBottomRow) {
    // A chase camera over a long road box that has scrolled far back past it.
    MakeCamera({0, 9, -10}, {32, 0, 0});
    engine::Material road("road", Color{0.9f, 0.9f, 0.8f});
    GameObject& object = GameObject::Create("Road");
    // A length of 150 centred on z = -40 runs from -115 to 35, far behind the camera at z = -10.
    // The height of 0.2 centred on -0.1 puts the top face at y = 0.
    object.GetTransform().SetPosition({0, -0.1f, -40});
    object.GetTransform().SetLocalScale({30, 0.2f, 150});
    auto& quad = object.AddComponent<MeshRenderer>();
    quad.SetSharedMaterial(&road);

    RenderFrame();

    // The whole bottom row, corners included: corners just past the near plane project far
    // off screen, which the software rasteriser cannot take unclipped.
    const float lit = MeshRenderer::FaceBrightness({0, 1, 0});
    const Color ground{0.9f * lit, 0.9f * lit, 0.8f * lit};
    // The bottom edge looks 32 + 30 = 62 degrees down with a 60 degree view, meeting the ground
    // about 9 / tan 62 = 4.8 units ahead of the camera. That is well inside the road, so its top
    // face must show here.
    for (int x : {0, kWidth / 4, kWidth / 2, kWidth - 1}) EXPECT_TRUE(Near(PixelAt(x, kHeight - 1), ground)) << x;
}

struct ProjectionCase {
    const char* what;
    Vector3 cameraPosition;
    Vector3 cameraDegrees;
    Vector3 point;
    Vector3 expected;  // pixels from the bottom left, depth
};

TEST_F(RenderTest, WorldToScreenPointProjectsThroughTheCamera) {
    // 270 x 480, 60 degrees vertical: a point at depth z and height z * tan 30 is on the top edge.
    const float t = std::tan(30.0f * 3.14159265f / 180.0f);
    // The half height of 240 pixels spans 10 * t at depth 10, so an offset of half that is 120
    // pixels, sideways as well as up: 135 + 120 = 255. In the turned case a yaw of 90 degrees
    // swings forward from +z to +x, which puts (10, 0, 0) straight ahead.
    const ProjectionCase cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {135, 240, 10}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10 * t, 10}, {135, 480, 10}},
        {"right, square pixels", {0, 0, 0}, {0, 0, 0}, {10 * t * 0.5f, 0, 10}, {135 + 120, 240, 10}},
        {"camera moved", {3, 1, -10}, {0, 0, 0}, {3, 1, 0}, {135, 240, 10}},
        {"camera turned right", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {135, 240, 10}},
        {"behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {0, 0, -5}},
    };
    for (const ProjectionCase& c : cases) {
        engine::Camera& camera = MakeCamera(c.cameraPosition, c.cameraDegrees);
        const Vector3 got = camera.WorldToScreenPoint(c.point);
        EXPECT_NEAR(got.z, c.expected.z, 1e-3f) << c.what;
        // A point behind the camera has no meaningful screen position, so only its negative depth
        // is compared and the zeros in that case are not.
        if (c.expected.z > 0) {
            EXPECT_NEAR(got.x, c.expected.x, 0.05f) << c.what;
            EXPECT_NEAR(got.y, c.expected.y, 0.05f) << c.what;
        }
        // Each case makes its own tagged camera, so the old one is destroyed and a frame is run
        // before the next.
        engine::SceneManager::Destroy(camera.GetGameObject());
        Frames(1);
    }
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedEnabledCamera) {
    // This camera has no tag and serves as the fallback, both before a tagged one exists and after
    // the tagged one is disabled.
    auto& plain = GameObject::Create("Plain").AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), &plain);
    engine::Camera& tagged = MakeCamera({0, 0, 0});
    EXPECT_EQ(engine::Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), &plain);
}

TEST_F(RenderTest, PerRendererMaterialLeavesTheSharedOneUnchanged) {
    engine::Material& shared = engine::MaterialLibrary::Create("test_wall", kRed);
    MeshRenderer& first = MakeBox({0, 0, 0}, Vector3::One(), &shared);
    MeshRenderer& second = MakeBox({2, 0, 0}, Vector3::One(), &shared);

    // Asking for the material gives this renderer an instance of its own, which is drawn from then
    // on. The shared pointer stays as it was, so the second box and the library entry keep the
    // red.
    engine::Material& own = first.GetMaterial();
    own.color = Color{0, 0, 1, 0.5f};

    EXPECT_EQ(&first.GetMaterial(), &own) << "one instance per renderer";
    EXPECT_NE(&own, &shared);
    EXPECT_EQ(shared.color, kRed);
    EXPECT_EQ(first.DrawnMaterial(), &own);
    EXPECT_EQ(second.DrawnMaterial(), &shared);
    EXPECT_EQ(first.sharedMaterial.Get(), &shared);
}

TEST_F(RenderTest, MaterialsLoadFromContentAndBadOnesNameTheField) {
    // Eight hex digits carry alpha last, here 0x80; the six-digit sky colours below leave it out.
    WriteContent("materials/gate_screen.json", R"({"color": "#3C8CFF80"})");
    WriteContent("materials/sky_day.json", R"({"sky": {"top": "#4FA8FF", "bottom": "#FFFFFF"}})");
    WriteContent("materials/broken.json", R"({"color": "blue-ish"})");

    const engine::Material* gate = engine::MaterialLibrary::Find("gate_screen");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->color, Color::FromBytes(0x3C, 0x8C, 0xFF, 0x80));
    engine::RenderSettings::SetSkybox(engine::MaterialLibrary::Find("sky_day"));
    Color top, bottom;
    ASSERT_TRUE(engine::RenderSettings::GetSkyColors(top, bottom));
    EXPECT_EQ(top, Color::FromBytes(0x4F, 0xA8, 0xFF));
    EXPECT_EQ(engine::MaterialLibrary::Find("absent"), nullptr);
    // A missing material gives null, but one that exists and cannot be parsed throws. The message
    // must name both the file and the field in quotes.
    try {
        engine::MaterialLibrary::Find("broken");
        FAIL() << "a malformed material is a content error";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("broken.json"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("\"color\""), std::string::npos);
    }
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheFrame) {
    engine::RenderSettings::SetSky(kSkyTop, kSkyBottom);
    RenderFrame();
    // The process id keeps test programs running at the same time from writing the same file.
    const auto path = std::filesystem::temp_directory_path() / ("chibi-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(engine::Renderer::SaveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // Removed before the checks, so a failed assertion does not leave the file behind.
    std::filesystem::remove(path);
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes in all. This also
    // keeps the fixed offsets read below within the vector.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    // PNG stores integers high byte first; width and height are the first two fields of the IHDR
    // data, at bytes 16 and 20.
    const auto big32 = [&bytes](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
               bytes[at + 3];
    };
    EXPECT_EQ(big32(16), static_cast<uint32_t>(kWidth));
    EXPECT_EQ(big32(20), static_cast<uint32_t>(kHeight));
    // A flat sky compresses well below the raw size.
    EXPECT_LT(bytes.size(), static_cast<size_t>(kWidth * kHeight));
}

}  // namespace

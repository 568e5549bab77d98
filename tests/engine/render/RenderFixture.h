#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace render_testing {

// A clean engine drawing headless into a small portrait picture.
class RenderTest : public testing_support::EngineTest {
public:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterRenderTypes();
        engine::RenderSettings::Reset();
        ASSERT_TRUE(engine::Renderer::InitHeadless(kWidth, kHeight));
    }
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::RenderSettings::Reset();
        engine::Screen::Reset();
        EngineTest::TearDown();
    }

    // A camera tagged MainCamera at `position`, turned by Euler angles `degrees`.
    static engine::Camera& MakeCamera(engine::Vector3 position, engine::Vector3 degrees = {}) {
        engine::GameObject& object = engine::GameObject::Create("Camera");
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(degrees);
        return object.AddComponent<engine::Camera>();
    }

    // Renders one frame and keeps its pixels.
    void RenderFrame() {
        engine::Renderer::Render();
        pixels_ = engine::Renderer::ReadPixels();
    }

    struct Rgba {
        int r, g, b, a;
    };
    // Pixel of the last frame, (x, y) from the top-left corner.
    Rgba PixelAt(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
    }
    // Pixel under a world point, as the main camera projects it.
    Rgba PixelAtWorld(engine::Vector3 world) const {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        return PixelAt(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }
    static bool Near(Rgba p, engine::Color c, int tolerance = 3) {
        const auto near = [tolerance](int got, float want) {
            return std::abs(got - std::lround(want * 255.0f)) <= tolerance;
        };
        return near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b);
    }

private:
    std::vector<uint8_t> pixels_;
};

}  // namespace render_testing

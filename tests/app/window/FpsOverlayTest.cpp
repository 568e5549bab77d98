// The window's frame-rate read-out, drawn off screen: what F3 and --show-fps show.
#include <gtest/gtest.h>

#include "app/startup/AppStartup.h"
#include "app/window/FpsOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/ui/FPSText.h"
#include "tests/support/EngineTest.h"

namespace {

// Adds the shipped art and a headless renderer to the engine fixture; the game itself is not
// started, only the overlay and later one scene.
class FpsOverlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterAllTypes();
        LoadShippedArt();
        ASSERT_TRUE(engine::Renderer::InitHeadless(540, 960));
    }
    void TearDown() override {
        engine::Renderer::Shutdown();
        EngineTest::TearDown();
    }
    // The text of one line of the read-out's panel.
    static std::string TextOf(const std::string& line) {
        // Looks the line up by its path on each call, so renaming an object of the panel breaks
        // these tests. A missing line is reported and read as an empty text instead of being
        // dereferenced.
        const engine::GameObject* object = engine::SceneManager::FindByPath("/FpsOverlay/Panel/" + line);
        EXPECT_NE(object, nullptr) << line;
        return object ? object->GetComponent<engine::Text>()->text : "";
    }
};

TEST_F(FpsOverlayTest, ShowsRateAverageAndFrameTimeAcrossSceneLoadsAndHidesOnToggle) {
    app::FpsOverlay overlay;
    overlay.SetShown(false);
    EXPECT_EQ(overlay.Root(), nullptr) << "nothing is made until it is first shown";

    overlay.SetShown(true);
    ASSERT_NE(overlay.Root(), nullptr);
    Frames(30);
    // Kept as a reference so that its address can be compared later: the same address means the
    // same object, not one made anew.
    engine::GameObject& root = *overlay.Root();
    // One frame at 60 a second lasts 1000 / 60 = 16.67 ms, shown with one decimal.
    EXPECT_EQ(TextOf("FrameTime"), "Frame: 16.7 ms");
    const auto* rate = engine::SceneManager::FindByPath("/FpsOverlay/Panel")->GetComponent<game::FPSText>();
    ASSERT_NE(rate, nullptr);
    // The expected text is built from the component's own figure, so the test checks that label
    // and figure agree and not a fixed rate.
    EXPECT_EQ(TextOf("Fps"), "FPS: " + std::to_string(rate->ShownFps()));
    EXPECT_EQ(TextOf("AvgFps"), "Avg FPS: " + std::to_string(rate->ShownAverageFps()));

    engine::SceneManager::LoadSceneNow("Demo");
    Frames(2);
    EXPECT_EQ(overlay.Root(), &root) << "the read-out is kept across scene loads";
    EXPECT_TRUE(overlay.IsShown());

    overlay.Toggle();
    EXPECT_FALSE(overlay.IsShown());
    // Hiding only switches the root object off; it still exists, which is why the next toggle can
    // bring it back.
    EXPECT_FALSE(root.ActiveSelf());
    overlay.Toggle();
    EXPECT_TRUE(overlay.IsShown());
    EXPECT_EQ(overlay.Root(), &root) << "showing it again reuses the same read-out";
}

}  // namespace

/*
 * Decides whether a flat label was drawn by rendering it at several rotations and counting nearly
 * white pixels around the middle of the picture. A label with its front to the camera must leave
 * some, one showing its back none at all.
 */
#include <gtest/gtest.h>

#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

using engine::GameObject;
using engine::Vector3;
using render_testing::RenderTest;

namespace {

class WorldTextTest : public RenderTest {
protected:
    // A flat white "88" at the origin, seen by a camera in front of it.
    GameObject& MakeFlatLabel() {
        MakeCamera({0, 0, -6});
        GameObject& object = GameObject::Create("Wall number");
        auto& label = object.AddComponent<engine::WorldText>();
        label.text = "88";
        label.outline = false;
        label.fontSize = 96;
        // The label must keep its own rotation, since the test turns it to choose which side the
        // camera sees.
        label.billboard = false;
        return object;
    }
    // Looks at a window 160 pixels wide and 120 high. Every channel must exceed 240, so text edges
    // blended with a darker background are not counted.
    int WhitePixelsNearTheCentre() {
        int white = 0;
        for (int y = kHeight / 2 - 60; y < kHeight / 2 + 60; ++y) {
            for (int x = kWidth / 2 - 80; x < kWidth / 2 + 80; ++x) {
                const Rgba p = PixelAt(x, y);
                if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
            }
        }
        return white;
    }
};

TEST_F(WorldTextTest, AFlatLabelSeenFromBehindIsNotDrawn) {
    struct Case {
        const char* what;
        Vector3 degrees;
        bool drawn;
    };
    // The side changes at 90 degrees of tilt: at -60 the front is still visible, at 100 the back
    // is.
    const Case cases[] = {
        {"facing the camera", {0, 0, 0}, true},
        {"tipped back but still facing it", {-60, 0, 0}, true},
        {"turned round", {0, 180, 0}, false},
        {"toppled past flat, its back up", {100, 0, 0}, false},
    };
    GameObject& label = MakeFlatLabel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The angles are set outright, not added, so one label can serve every case without
        // earlier rotations building up.
        label.GetTransform().SetEulerAngles(c.degrees);
        RenderFrame();
        if (c.drawn) {
            EXPECT_GT(WhitePixelsNearTheCentre(), 50);
        } else {
            EXPECT_EQ(WhitePixelsNearTheCentre(), 0);
        }
    }
}

}  // namespace

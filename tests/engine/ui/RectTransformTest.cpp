/*
 * Checks where widgets land on the screen, by building small canvases and comparing screen
 * rectangles in pixels with values worked out by hand. Layout values are in canvas units, and the
 * canvas scale turns them into pixels: 1 on a 540 x 960 screen, 2 on 1080 x 1920. The tests change
 * the screen, the Transform or the offsets and read the result straight away, with no frame run in
 * between. So a rectangle or position that is only brought up to date by the next frame would fail
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;
using ui_testing::RectLayout;

namespace {

// Tests that set no screen size themselves count on starting at 540 x 960, where canvas units and
// pixels are the same.
class RectTransformTest : public ui_testing::UiTest {};

// The label tells apart the many calls that share this helper, and all four numbers are checked
// even if the first is off.
void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& label) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << label;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << label;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << label;
}

struct LayoutCase {
    const char* name;
    bool underPanel;  // child of a bottom strip panel instead of the canvas
    RectLayout rect;
    float localScale;  // the Transform's uniform scale
    Rect at540x960;    // screen rectangle, canvas scale 1
    Rect at1080x1920;  // after resizing the screen, canvas scale 2
};

TEST_F(RectTransformTest, LayoutsFollowAnchorsPivotParentsAndScreenSize) {
    // The panel: stretched along the bottom, 200 high, raised by 50.
    const RectLayout bottomStrip{{0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 50}};
    // Off-centre pivot, traced: the anchors span x 135 to 405, so the width is 270 + 20 = 290, and
    // with the pivot on the right edge all the extra goes left, giving x 115. Scaled case: the
    // panel covers y 50 to 250, the pivot sits at (530, 150), and the halved 40 x 40 square lies
    // left of it, from x 490 and y 130.
    const LayoutCase cases[] = {
        {"centred point anchor",
         false,
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}},
         1.0f,
         {230, 475, 100, 50},
         {460, 950, 200, 100}},
        {"stretched with margins",
         false,
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}},
         1.0f,
         {20, 20, 500, 920},
         {40, 40, 1000, 1840}},
        {"top-left corner, pivot on the corner",
         false,
         {{0, 1}, {0, 1}, {0, 1}, {100, 40}, {10, -10}},
         1.0f,
         {10, 910, 100, 40},
         {20, 1820, 200, 80}},
        {"stretch with an off-centre pivot",
         false,
         {{0.25f, 0}, {0.75f, 0.5f}, {1, 0}, {20, 0}, {0, 0}},
         1.0f,
         {115, 0, 290, 480},
         {230, 0, 580, 960}},
        {"right-middle of a parent panel",
         true,
         {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {80, 80}, {-10, 0}},
         1.0f,
         {450, 110, 80, 80},
         {900, 220, 160, 160}},
        {"scaled about its pivot inside a panel",
         true,
         {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {80, 80}, {-10, 0}},
         0.5f,
         {490, 130, 40, 40},
         {980, 260, 80, 80}},
    };
    for (const LayoutCase& c : cases) {
        // The case before left the screen at 1080 x 1920, so the size is set back before the first
        // rectangle is read.
        Screen::SetSize(540, 960);
        engine::Canvas& canvas = MakeCanvas(std::string("Canvas ") + c.name);
        engine::Component* parent = &canvas;
        if (c.underPanel) parent = &MakeRect("Panel", canvas, bottomStrip);
        RectTransform& rect = MakeRect("Widget", *parent, c.rect);
        rect.GetTransform().SetLocalScale(Vector3(c.localScale, c.localScale, 1));

        ExpectRectNear(rect.GetScreenRect(), c.at540x960, c.name);
        Screen::SetSize(1080, 1920);
        // The same widget is read again, not rebuilt, so its rectangle must follow the new size by
        // itself.
        ExpectRectNear(rect.GetScreenRect(), c.at1080x1920, std::string(c.name) + " after resize");
        EXPECT_EQ(rect.GetAnchoredPosition(), c.rect.anchoredPosition) << c.name << ": kept across the resize";
        // Each case clears its canvas away before the next one builds its own.
        engine::SceneManager::Destroy(canvas.GetGameObject());
        Frames(1);
    }
}

TEST_F(RectTransformTest, CanvasScaleBlendsWidthAndHeightRatios) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    Screen::SetSize(1080, 2400);  // width ratio 2, height ratio 2.5
    // The blend is the geometric mean of the ratios, sqrt(2 * 2.5) = 2.236, not their average of
    // 2.25.
    EXPECT_NEAR(canvas.ScaleFactor(), std::sqrt(5.0f), 1e-4f);
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.5f);
    // Size is in canvas units, the screen divided by the scale: 1080 / 2.5 = 432 and 2400 / 2.5 =
    // 960.
    EXPECT_NEAR(canvas.Size().x, 432.0f, 1e-3f);
    EXPECT_NEAR(canvas.Size().y, 960.0f, 1e-3f);
    // The canvas rectangle covers the screen.
    const Rect screenRect = canvas.GetRectTransform().GetScreenRect();
    EXPECT_NEAR(screenRect.width, 1080.0f, 1e-2f);
    EXPECT_NEAR(screenRect.height, 2400.0f, 1e-2f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheWidgetAndItsAnchoredPosition) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectLayout corner{{1, 1}, {1, 1}, {0.5f, 0.5f}, {60, 60}, {-50, -50}};
    RectTransform& coin = MakeRect("Coin", canvas, corner);
    // World position is the pivot in screen pixels: what tweens move things towards.
    EXPECT_EQ(coin.GetTransform().GetPosition(), Vector3(490, 910, 0));

    coin.GetTransform().SetPosition(Vector3(100, 200, 0));  // e.g. a move tween
    // The anchor is the canvas corner (540, 960), so the new offset is (100 - 540, 200 - 960).
    EXPECT_EQ(coin.GetAnchoredPosition(), Vector2(-440, -760));
    // A taller screen: the canvas is no longer 540 x 960, the corner offset still holds.
    Screen::SetSize(1080, 2400);
    const float s = std::sqrt(5.0f);
    const Vector2 pivot = Vector2(1080, 2400) + Vector2(-440, -760) * s;
    // The offset scales with the canvas while the anchor goes to the new corner, which puts the
    // pivot near (96, 701). Had the world position been kept instead, it would still be (100,
    // 200).
    ExpectRectNear(coin.GetScreenRect(), Rect(pivot.x - 30 * s, pivot.y - 30 * s, 60 * s, 60 * s),
                   "anchored to the corner after resize");
}

TEST_F(RectTransformTest, CopiesOfAWidgetKeepOrTakeTheirPlace) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& wide = MakeRect("Wide", canvas, {{0, 0}, {0, 0}, {0, 0}, {400, 400}, {0, 0}});
    RectTransform& card = MakeRect("Card", canvas, {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {-20, -20}});

    // Under a parent of another size, the copy keeps its anchored position.
    auto& kept = *engine::Instantiate(card.GetGameObject(), &wide.GetTransform()).GetComponent<RectTransform>();
    // Wide ends at (400, 400), so the offset of -20 puts the copy's top-right corner at (380,
    // 380).
    ExpectRectNear(kept.GetScreenRect(), Rect(280, 280, 100, 100), "anchored to the new parent's corner");
    // Placed at a world position, the copy stays there.
    auto& placed =
        *engine::Instantiate(card.GetGameObject(), Vector3(150, 250, 0), engine::Quaternion(), &canvas.GetTransform())
             .GetComponent<RectTransform>();
    // The position given is that of the pivot, here the top-right corner, so the 100 x 100 copy
    // starts at (50, 150). Its anchored position is worked back from there: 150 - 540 and 250 -
    // 960.
    ExpectRectNear(placed.GetScreenRect(), Rect(50, 150, 100, 100), "where Instantiate put it");
    EXPECT_EQ(placed.GetAnchoredPosition(), Vector2(-390, -710));
}

TEST_F(RectTransformTest, ScreenAndLocalPointsConvertBothWays) {
    Screen::SetSize(1080, 1920);
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 10}});
    panel.GetTransform().SetLocalEulerAngles(Vector3(0, 0, 90));
    // The scale is 2, so the pivot is at pixel (20, 20). The point lies (-20, 40) from it, which
    // is (-10, 20) in canvas units, and undoing the quarter turn gives (20, 10).
    const Vector2 local = panel.ScreenPointToLocalPoint(Vector2(0, 60));
    EXPECT_NEAR(local.x, 20.0f, 1e-3f);
    EXPECT_NEAR(local.y, 10.0f, 1e-3f);
    const Vector2 back = panel.LocalPointToScreenPoint(local);
    EXPECT_NEAR(back.x, 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 60.0f, 1e-3f);
    EXPECT_TRUE(panel.ContainsScreenPoint(Vector2(0, 60)));
    EXPECT_FALSE(panel.ContainsScreenPoint(Vector2(60, 40)));  // where it would be unrotated
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& bar = MakeRect("Bar", canvas, {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 100}, {0, 50}});
    // Offsets run from the anchors to the edges. The left edge goes to 30 while the right one
    // stays at 540, so the width becomes 510, and size and anchored position have to change
    // together.
    bar.SetOffsetMin(Vector2(30, 0));
    ExpectRectNear(bar.GetScreenRect(), Rect(30, 0, 510, 100), "left edge moved in");
    bar.SetOffsetMax(Vector2(-40, 120));
    ExpectRectNear(bar.GetScreenRect(), Rect(30, 0, 470, 120), "right and top edges moved");
    EXPECT_EQ(bar.GetOffsetMin(), Vector2(30, 0));
    EXPECT_EQ(bar.GetOffsetMax(), Vector2(-40, 120));
}

}  // namespace

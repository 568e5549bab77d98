/*
 * Checks interface elements and particle systems mostly by drawing a frame and reading single
 * pixels back. The interface tests hang objects under a canvas made afresh for them and measure
 * offsets from the screen centre, where one reference pixel is half a screen pixel. The particle
 * tests step frames and count living particles, or look at the pixel where a world position lands.
 * Changes to a component show up in the pixels after the next rendered frame, so the tests render
 * again after changing one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/render/RenderFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using render_testing::RenderTest;

namespace {

// Gives the interface tests a screen with one canvas on it; they add their own objects below that
// canvas.
class InterfaceTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::RegisterUiTypes();
        canvas_ = &GameObject::Create("Canvas").AddComponent<engine::Canvas>();
    }

    // A 200 x 200 reference-pixel image at the centre: 100 x 100 screen pixels at 270 x 480.
    Image& CentredImage(Color color) {
        GameObject& object = GameObject::Create("Image", &canvas_->GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {200, 200};
        auto& image = object.AddComponent<Image>();
        image.color = color;
        return image;
    }

    // Pixel at an offset from the screen centre, x right and y up.
    Rgba FromCentre(int dx, int dy) const { return PixelAt(kWidth / 2 + dx, kHeight / 2 - dy); }

    // Points at a component created through the scene and set again in SetUp; the fixture does not
    // delete it.
    engine::Canvas* canvas_ = nullptr;
};

TEST_F(InterfaceTest, ImagesFillFromTheirOrigin) {
    // One probe point must be filled and the other empty, both as offsets from the screen centre.
    // The image reaches 50 pixels each way, so offsets of 20 and 25 lie well inside it and away
    // from the fill's edge.
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        float amount;
        int filledDx, filledDy, emptyDx, emptyDy;
    };
    const Case cases[] = {
        {"left half", Image::FillMethod::Horizontal, 0, 0.5f, -25, 0, 25, 0},
        {"right half", Image::FillMethod::Horizontal, 1, 0.5f, 25, 0, -25, 0},
        {"bottom half", Image::FillMethod::Vertical, 0, 0.5f, 0, -25, 0, 25},
        {"top quarter clockwise", Image::FillMethod::Radial360, 2, 0.25f, 20, 20, -20, 20},
        {"three quarters from the bottom", Image::FillMethod::Radial360, 0, 0.75f, -20, 20, 20, -20},
    };
    Image& image = CentredImage(Color{1, 0, 0});
    image.type = Image::Type::Filled;
    // One image is reused, so a case also shows that nothing of the previous fill is left behind.
    // For the radial cases, a quarter from the top covers the upper right, and three quarters from
    // the bottom leave the lower right empty.
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        RenderFrame();
        EXPECT_EQ(FromCentre(c.filledDx, c.filledDy).r, 255) << c.what;
        EXPECT_EQ(FromCentre(c.emptyDx, c.emptyDy).r, 0) << c.what;
    }
}

TEST_F(InterfaceTest, CanvasGroupAlphaFadesWhatIsUnderIt) {
    auto& group = canvas_->GetGameObject().AddComponent<engine::CanvasGroup>();
    group.alpha = 0.5f;
    CentredImage(Color{1, 1, 1});
    RenderFrame();
    // White at half alpha over black gives 127.5, with 2 to spare for rounding.
    EXPECT_NEAR(FromCentre(0, 0).g, 128, 2);
    // The image ends 50 pixels from the centre, so 70 is clear of it.
    EXPECT_EQ(FromCentre(70, 0).g, 0) << "outside the image";
}

// Two see-through panels meeting edge to edge off the pixel grid (as a dim around a hole
// does) blend every pixel once: no darker or lighter seam where they meet.
TEST_F(InterfaceTest, PanelsMeetingOffThePixelGridLeaveNoSeam) {
    const auto panel = [this](float centreX) {
        GameObject& object = GameObject::Create("Panel", &canvas_->GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // 101 reference pixels are 50.5 on screen, so the panels' edges cannot all fall on whole
        // pixels.
        rect.sizeDelta = {101, 200};
        rect.SetAnchoredPosition({centreX, 0});
        object.AddComponent<Image>().color = Color{1, 1, 1, 0.5f};
    };
    // The centres lie half a width either side of 0.7, so both panels have an edge at 0.7
    // reference pixels, which is 0.35 of a screen pixel.
    panel(0.7f - 50.5f);
    panel(0.7f + 50.5f);
    RenderFrame();
    // One half-white blend over black gives 128. A pixel blended by both panels would be about 191
    // and one missed by both 0, so either kind of seam fails.
    for (int dx = -40; dx <= 40; ++dx) EXPECT_NEAR(FromCentre(dx, 0).g, 128, 2) << "at " << dx;
}

TEST_F(InterfaceTest, TextIsDrawnInItsRectangle) {
    GameObject& object = GameObject::Create("Label", &canvas_->GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {400, 200};
    auto& label = object.AddComponent<engine::Text>();
    label.text = "888";
    label.fontSize = 120;
    label.color = Color{0, 1, 0};
    RenderFrame();
    int green = 0;
    // 400 x 200 reference pixels are 200 x 100 on screen, so these loops cover the label's
    // rectangle.
    for (int dy = -50; dy <= 50; ++dy) {
        for (int dx = -100; dx <= 100; ++dx) green += FromCentre(dx, dy).g > 200 ? 1 : 0;
    }
    EXPECT_GT(green, 200);
    EXPECT_EQ(FromCentre(0, 120).g, 0) << "nothing above the rectangle";
}

// A label drawn at its transform's scale about its pivot: a notice shrunk to 0 is gone, and
// half way its text covers half the width and height it has at rest.
TEST_F(InterfaceTest, TextFollowsItsScale) {
    GameObject& object = GameObject::Create("Notice", &canvas_->GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {400, 200};
    auto& label = object.AddComponent<engine::Text>();
    label.text = "888";
    label.fontSize = 120;
    label.color = Color{0, 1, 0};
    struct Extent {
        // The bounds start inside out, so the first green pixel sets all four. With no green pixel
        // they mean nothing, and pixels must be looked at first.
        int pixels = 0, left = kWidth, right = -1, top = kHeight, bottom = -1;
    };
    const auto greenExtent = [this] {
        Extent e;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (PixelAt(x, y).g <= 200) continue;
                ++e.pixels;
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
        }
        return e;
    };
    RenderFrame();
    const Extent rest = greenExtent();
    // Stops here if the label is missing, since the comparisons below would then work on bounds
    // that were never set.
    ASSERT_GT(rest.pixels, 200);

    object.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    RenderFrame();
    const Extent half = greenExtent();
    EXPECT_NEAR(half.right - half.left, (rest.right - rest.left) / 2.0, 3);
    EXPECT_NEAR(half.bottom - half.top, (rest.bottom - rest.top) / 2.0, 3);
    // Left plus right is twice the centre, so a tolerance of 3 lets the centre move by 1.5 pixels.
    EXPECT_NEAR(half.left + half.right, rest.left + rest.right, 3) << "about the same centre";
    // Half the width and half the height should leave about a quarter of the pixels; the looser
    // bound of a half allows for soft glyph edges.
    EXPECT_LT(half.pixels, rest.pixels / 2);

    // At 0.0004 the 200-pixel rectangle is 0.08 of a pixel wide: not zero, but too small to show,
    // so it must vanish just as scale 0 does.
    for (const float hidden : {0.0f, 0.0004f}) {
        object.GetTransform().SetLocalScale({hidden, hidden, hidden});
        RenderFrame();
        EXPECT_EQ(greenExtent().pixels, 0) << "at scale " << hidden;
    }
}

TEST_F(InterfaceTest, AWrappingTextBreaksIntoLinesInsideItsRectangle) {
    // 100 x 150 screen pixels; each "888" is about half as wide, so two do not fit a line.
    GameObject& object = GameObject::Create("Message", &canvas_->GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {200, 300};
    auto& label = object.AddComponent<engine::Text>();
    label.text = "888 888 888";
    label.fontSize = 60;
    label.color = Color{0, 1, 0};
    const auto greenIn = [this](int left, int right, int bottom, int top) {
        int green = 0;
        for (int dy = bottom; dy <= top; ++dy) {
            for (int dx = left; dx <= right; ++dx) green += FromCentre(dx, dy).g > 200 ? 1 : 0;
        }
        return green;
    };
    RenderFrame();
    // The rectangle ends 50 pixels from the centre. Green beyond it proves the text is too long
    // for one line, without which the wrapped checks would show nothing.
    EXPECT_GT(greenIn(52, 130, -10, 10), 0) << "unwrapped, the line runs past the right side";

    label.wrap = true;
    RenderFrame();
    // These strips run the full height of the rectangle on both sides, so no line may stick out.
    EXPECT_EQ(greenIn(52, 130, -75, 75) + greenIn(-130, -52, -75, 75), 0) << "nothing past the sides";
    EXPECT_GT(greenIn(-50, 50, 25, 45), 20) << "the first line, above the middle one";
    EXPECT_GT(greenIn(-10, 10, -10, 10), 10) << "the middle line";
    EXPECT_GT(greenIn(-50, 50, -45, -25), 20) << "the last line, below it";
}

// A label that shrinks to fit is drawn smaller rather than past its sides, down to its
// smallest size; the rectangle the layout reports is where its glyphs are drawn.
TEST_F(InterfaceTest, AShrinkingTextStaysInsideItsRectangleDownToItsSmallestSize) {
    // 100 x 30 screen pixels (the canvas is at half scale); "Stage : 102" at 60 is far wider.
    GameObject& object = GameObject::Create("Stage", &canvas_->GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {200, 60};
    auto& label = object.AddComponent<engine::Text>();
    label.text = "Stage : 102";
    label.fontSize = 60;
    label.bold = true;
    label.color = Color{0, 1, 0};
    // The rectangle in screen pixels, y down: at 270 x 480 it runs from 85 to 185 across and from
    // 225 to 255 down. The 0.5 passed with it below is the canvas scale.
    const engine::Rect box(kWidth / 2.0f - 50.0f, kHeight / 2.0f - 15.0f, 100.0f, 30.0f);
    const auto greenOutside = [this](int halfWidth) {
        int green = 0;
        for (int dy = -14; dy <= 14; ++dy) {
            // Starts one pixel past the side and stops at 130, since the screen itself ends 135
            // pixels from its centre.
            for (int dx = halfWidth + 1; dx <= 130; ++dx) {
                green += FromCentre(dx, dy).g > 200 ? 1 : 0;
                green += FromCentre(-dx, dy).g > 200 ? 1 : 0;
            }
        }
        return green;
    };
    RenderFrame();
    EXPECT_GT(greenOutside(50), 0) << "at its own size the text runs past both sides";
    EXPECT_GT(engine::UiPainter::LabelInkRect(label, box, 0.5f).width, box.width);

    label.bestFit = true;
    label.minFontSize = 10;
    RenderFrame();
    EXPECT_EQ(greenOutside(50), 0) << "shrunk, nothing is drawn past the sides";
    // Three points are added up because one alone could fall in a gap between glyphs.
    EXPECT_GT(FromCentre(0, 0).g + FromCentre(-20, 0).g + FromCentre(20, 0).g, 0) << "and the text is drawn";
    const engine::Rect ink = engine::UiPainter::LabelInkRect(label, box, 0.5f);
    EXPECT_LE(ink.width, box.width);
    EXPECT_GT(ink.width, box.width * 0.7f) << "it shrinks no more than it must";

    // 50 is only a sixth less than 60, and the text at that size is still wider than the
    // rectangle. The smallest size must win over fitting.
    label.minFontSize = 50;
    RenderFrame();
    EXPECT_GT(greenOutside(50), 0) << "never below its smallest size";
}

TEST_F(RenderTest, ParticlesBurstFallAndDie) {
    GameObject& object = GameObject::Create("Sparks");
    // The system is set up while its object is inactive, so the fields are in place before it
    // wakes.
    object.SetActive(false);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    particles.burstCount = 10;
    particles.startLifetime = 0.5f;
    particles.duration = 0.5f;
    object.SetActive(true);
    EXPECT_EQ(particles.ParticleCount(), 0);

    particles.Play();
    EXPECT_EQ(particles.ParticleCount(), 10);
    // Long enough for both the 0.5 s duration and the 0.5 s lifetime to run out, so the system has
    // stopped and is empty.
    Frames(40);
    EXPECT_EQ(particles.ParticleCount(), 0);
    EXPECT_FALSE(particles.IsPlaying());

    particles.loop = true;
    particles.duration = 0.25f;
    particles.burstCount = 5;
    // A lifetime of 2 s outlasts the next 50 frames, so the counts there change through emission
    // alone.
    particles.startLifetime = 2.0f;
    particles.Play();
    Frames(20);  // one more burst at 0.25 s
    // Five from Play and five from the burst when the 0.25 s loop comes round.
    EXPECT_EQ(particles.ParticleCount(), 10);
    particles.Stop();
    Frames(30);
    EXPECT_EQ(particles.ParticleCount(), 10) << "stopping ends emission, not the living particles";
    Frames(120);
    EXPECT_EQ(particles.ParticleCount(), 0);
}

// Content can ask for any count; a system never holds more than its ceiling.
TEST_F(RenderTest, ParticleCountsFromContentStopAtTheCeiling) {
    GameObject& object = GameObject::Create("Storm");
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    // Two such counts added together pass the top of a 32-bit int. The system's own limit is set
    // just as high, so only the built-in ceiling can hold the number down.
    particles.burstCount = 2000000000;
    particles.maxParticles = 2000000000;
    particles.emissionRate = 1e38f;
    particles.startLifetime = 10.0f;
    particles.duration = 5.0f;
    particles.Play();
    EXPECT_EQ(particles.ParticleCount(), engine::ParticleSystem::kMostParticles);
    // More emission is asked for on these frames while the 10 s lifetime lets no particle die, so
    // the count must stay exactly at the ceiling.
    Frames(3);
    EXPECT_EQ(particles.ParticleCount(), engine::ParticleSystem::kMostParticles);
}

TEST_F(RenderTest, ParticlesAreDrawnWhereTheyAre) {
    MakeCamera({0, 0, -5});
    GameObject& object = GameObject::Create("Glow");
    object.GetTransform().SetPosition({0.5f, 0.5f, 0});
    object.SetActive(false);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    // Without speed or gravity the particles stay at the object's position, so the pixel to look
    // at is known.
    particles.startSpeed = 0;
    particles.gravity = 0;
    particles.startSize = particles.endSize = 0.5f;
    particles.startLifetime = 10;
    object.SetActive(true);
    particles.startColor = particles.endColor = Color{0, 1, 0};  // set after creation: still used
    Frames(1);
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtWorld({0.5f, 0.5f, 0}), Color{0, 1, 0}));
    // The opposite point stays clear: a dot 0.5 wide at (0.5, 0.5) covers 0.25 to 0.75 on both
    // axes.
    EXPECT_FALSE(Near(PixelAtWorld({-0.5f, -0.5f, 0}), Color{0, 1, 0}));
}

// A system with a generator of its own leaves the shared one where it was; one without draws
// from it.
TEST_F(RenderTest, ParticlesWithTheirOwnGeneratorLeaveTheSharedOneAlone) {
    for (const bool own : {true, false}) {
        GameObject& object = GameObject::Create("Sparkles");
        auto& particles = object.AddComponent<engine::ParticleSystem>();
        particles.playOnAwake = false;
        particles.ownRandom = own;
        engine::Random::Seed(9);
        // The first value after seeding is noted and the seed set again. If emitting draws from
        // the shared generator, the next value is a later one and no longer matches.
        const float expected = engine::Random::Value();
        engine::Random::Seed(9);
        particles.EmitAt({0, 0, 0}, 5);
        EXPECT_EQ(particles.ParticleCount(), 5);
        EXPECT_EQ(engine::Random::Value() == expected, own) << (own ? "own generator" : "shared generator");
    }
}

// A particle is a round dot with a soft rim: solid at its middle, blended part way near its
// edge, and the corners of the square around it untouched.
TEST_F(RenderTest, ParticlesAreRoundAndSoft) {
    MakeCamera({0, 0, -5});
    GameObject& object = GameObject::Create("Dot");
    object.SetActive(false);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.startSpeed = 0;
    particles.gravity = 0;
    particles.burstCount = 1;
    particles.startSize = particles.endSize = 1.0f;
    particles.startLifetime = 10;
    object.SetActive(true);
    particles.startColor = particles.endColor = Color{0, 1, 0};
    Frames(1);
    RenderFrame();
    // Taken well away from the dot, as the colour an untouched pixel has.
    const Rgba background = PixelAtWorld({2.0f, 2.0f, 0});
    EXPECT_TRUE(Near(PixelAtWorld({0, 0, 0}), Color{0, 1, 0}));
    // The dot is 1 wide, so its radius is 0.5 and this point is half way out, still in the solid
    // part.
    EXPECT_TRUE(Near(PixelAtWorld({0.25f, 0, 0}), Color{0, 1, 0}));
    // The corner of the square is about 0.71 from the middle, outside the radius of 0.5, so it
    // must equal the background exactly.
    const Rgba corner = PixelAtWorld({0.5f, 0.5f, 0});
    EXPECT_EQ(corner.r, background.r);
    EXPECT_EQ(corner.g, background.g);
    EXPECT_EQ(corner.b, background.b);
    const Rgba rim = PixelAtWorld({0.5f, 0, 0});
    EXPECT_GT(rim.g, background.g) << "the rim is partly green";
    EXPECT_FALSE(Near(rim, Color{0, 1, 0})) << "and not solid";
}

}  // namespace

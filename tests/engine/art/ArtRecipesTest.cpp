/*
 * Loads sprite recipes from JSON text and checks the sprites they leave in the shared library.
 * Most tests call ArtRecipes::LoadText, fetch the result by name through SpriteLibrary::Find and
 * compare single pixels with colours worked out from the recipe's geometry. Malformed recipes must
 * throw a ContentError whose text names the source file and the faulty part. Two tests go on
 * through a scene file to see how a component's sprite reference resolves, and the last one loads
 * the recipes from the content folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/art/ArtRecipes.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/core/ContentError.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

namespace {

// The base set-up runs first, then the render types are registered; the scene tests below name
// SpriteRenderer as a component type in their JSON.
class ArtRecipesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterRenderTypes();
    }
};

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// Reads one pixel of a library sprite. The missing-sprite check is an EXPECT because gtest's
// ASSERT macros cannot be used in a function that returns a value, hence the separate early
// return. Callers must keep x and y inside the canvas.
Rgba PixelOf(const std::string& sprite, int x, int y) {
    const engine::Sprite* s = engine::SpriteLibrary::Find(sprite);
    EXPECT_NE(s, nullptr) << sprite;
    if (!s) return {};
    const auto& p = s->Pixels();
    // Pixels lie row by row, four channels each: (10, 28) on a 40 wide sprite starts at (28 * 40 +
    // 10) * 4 = 4520.
    const size_t at = static_cast<size_t>(y * s->Width() + x) * 4;
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

// Catches ContentError alone, so a load that throws some other type of exception fails the test
// instead of passing as a reported content error.
std::string ContentErrorOf(const std::string& json) {
    try {
        engine::ArtRecipes::LoadText(json, "bad.json");
    } catch (const engine::ContentError& error) {
        return error.what();
    }
    return "";
}

// The shapes overlap on purpose, so the tests can tell their order: the erasing circle only clears
// something because the rect was painted before it. The line starting with // is part of the JSON
// text, so the loader has to accept such comments.
constexpr const char* kBadge = R"({
    "palette": {"ink": "#101010"},
    "sprites": [
      {"name": "t_badge", "size": [40, 40], "pivot": [0.5, 0], "unitsPerPixel": 0.02,
       "palette": {"body": "#FF0000"},
       "shapes": [
         {"rect": [4, 4, 32, 32], "radius": 6, "fill": "body", "outline": "ink", "outlineWidth": 3},
         {"circle": [20, 20, 6], "fill": "body*0.5"},
         {"circle": [30, 10, 3], "erase": true},
         {"circle": [12, 12, 4], "outline": "ink", "outlineWidth": 2}
       ]},
      // Variants over a base: the palette changes, extra shapes go on top.
      {"name": "t_card", "extends": "t_badge", "variants": {
         "Low": {"palette": {"body": "#00FF00"}},
         "High": {"palette": {"body": "#0000FF"}, "shapes": [{"star": [20, 20, 5, 2, 5], "fill": "#FFFFFF"}]}}}
    ]})";

TEST_F(ArtRecipesTest, RecipeDrawsItsShapesInOrder) {
    // Three sprites are made: t_badge, t_card_Low and t_card_High.
    ASSERT_EQ(engine::ArtRecipes::LoadText(kBadge, "badge.json"), 3);
    const engine::Sprite* badge = engine::SpriteLibrary::Find("t_badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Width(), 40);
    EXPECT_EQ(badge->pivot, (engine::Vector2{0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(badge->unitsPerPixel, 0.02f);
    // This point is within the rect (4 to 36 both ways) and clear of every circle, so it shows the
    // plain body colour.
    EXPECT_EQ(PixelOf("t_badge", 10, 28), (Rgba{255, 0, 0, 255})) << "rect fill";
    // Half of 255 is 127.5, expected here as 128.
    EXPECT_EQ(PixelOf("t_badge", 20, 20), (Rgba{128, 0, 0, 255})) << "palette colour darkened by *0.5";
    // The rect's top edge is at y = 4 and its outline is 3 wide, so the ink covers y from 1 to 4.
    EXPECT_EQ(PixelOf("t_badge", 20, 2), (Rgba{16, 16, 16, 255})) << "outline outside the edge";
    EXPECT_EQ(PixelOf("t_badge", 0, 0).a, 0) << "untouched pixels stay clear";
    EXPECT_EQ(PixelOf("t_badge", 30, 10).a, 0) << "erased";
    // The ring's circle has its top at y = 8 and a 2 wide outline outside it, so row 7 is ink.
    EXPECT_EQ(PixelOf("t_badge", 12, 7), (Rgba{16, 16, 16, 255})) << "an outline without a fill is a ring";
    EXPECT_EQ(PixelOf("t_badge", 12, 12), (Rgba{255, 0, 0, 255})) << "inside the ring";
}

// A shape reaching further past the canvas than an int can count still draws what falls on
// it, and shapes wholly off the canvas draw nothing.
TEST_F(ArtRecipesTest, ShapesFarPastTheCanvasDrawOnlyWhatFallsOnIt) {
    ASSERT_EQ(engine::ArtRecipes::LoadText(R"({"sprites": [
        {"name": "t_far", "size": [16, 16], "shapes": [
          {"circle": [8, 8, 3e9], "fill": "#FF0000"},
          {"circle": [-3e30, 8, 4], "fill": "#00FF00"},
          {"circle": [3e30, 8, 4], "fill": "#00FF00"}]}]})",
                                           "far.json"),
              1);
    EXPECT_EQ(PixelOf("t_far", 0, 0), (Rgba{255, 0, 0, 255})) << "the huge circle covers the canvas";
    // The green circles come after the red one in the recipe, so anything they painted at this
    // pixel would replace the red.
    EXPECT_EQ(PixelOf("t_far", 15, 8), (Rgba{255, 0, 0, 255})) << "nothing of the far circles";
}

TEST_F(ArtRecipesTest, VariantsExtendTheBaseWithTheirOwnPalette) {
    engine::ArtRecipes::LoadText(kBadge, "badge.json");
    EXPECT_EQ(engine::SpriteLibrary::Find("t_card"), nullptr) << "a recipe with variants only makes its variants";
    EXPECT_EQ(PixelOf("t_card_Low", 10, 28), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelOf("t_card_High", 10, 28), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(PixelOf("t_card_High", 20, 20), (Rgba{255, 255, 255, 255})) << "the variant's own star";
    // The inherited fill "body*0.5" is worked out with the variant's palette, giving half of green
    // and not half of the base's red.
    EXPECT_EQ(PixelOf("t_card_Low", 20, 20), (Rgba{0, 128, 0, 255}));
    EXPECT_EQ(engine::SpriteLibrary::Find("t_card_Low")->pivot, (engine::Vector2{0.5f, 0.0f})) << "inherited";
}

TEST_F(ArtRecipesTest, TextShapesDrawGlyphsWithTheirOutline) {
    engine::ArtRecipes::LoadText(R"({"sprites": [{"name": "t_label", "size": [64, 48], "shapes": [
        {"text": "HI", "at": [32, 24], "size": 36, "fill": "#FFFFFF", "outline": "#0000FF", "outlineWidth": 2}]}]})",
                                 "label.json");
    // Only exact matches are counted. Blended edge pixels fall in neither count, and the loose
    // minimums avoid tying the test to exact glyph shapes.
    int white = 0, blue = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Rgba p = PixelOf("t_label", x, y);
            white += p == Rgba{255, 255, 255, 255} ? 1 : 0;
            blue += p == Rgba{0, 0, 255, 255} ? 1 : 0;
        }
    }
    EXPECT_GT(white, 100) << "glyph bodies";
    EXPECT_GT(blue, 50) << "outline around them";
    EXPECT_EQ(PixelOf("t_label", 0, 0).a, 0);
}

TEST_F(ArtRecipesTest, ReloadingARecipeRepaintsTheSameSprite) {
    engine::ArtRecipes::LoadText(
        R"({"sprites": [{"name": "t_dot", "size": [4, 4], "shapes": [{"rect": [0, 0, 4, 4], "fill": "#FF0000"}]}]})",
        "a.json");
    const engine::Sprite* before = engine::SpriteLibrary::Find("t_dot");
    // Copied before the second load, because that load changes the same sprite object that
    // `before` points to.
    const uint32_t revision = before->Revision();
    engine::ArtRecipes::LoadText(
        R"({"sprites": [{"name": "t_dot", "size": [4, 4], "shapes": [{"rect": [0, 0, 4, 4], "fill": "#0000FF"}]}]})",
        "a.json");
    EXPECT_EQ(engine::SpriteLibrary::Find("t_dot"), before) << "references taken earlier stay valid";
    EXPECT_GT(before->Revision(), revision);
    EXPECT_EQ(PixelOf("t_dot", 1, 1), (Rgba{0, 0, 255, 255}));
}

TEST_F(ArtRecipesTest, MalformedRecipesNameTheSpriteAndField) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each entry pairs a faulty recipe with text its error must contain. Shape paths count from
    // zero, so "shapes[0].circle" is the first shape's circle, here given two numbers.
    const Case cases[] = {
        {R"({"sprites": [{"name": "t_e1", "size": [8, 8], "shapes": [{"circle": [1, 2]}]}]})", "shapes[0].circle"},
        {R"({"sprites": [{"name": "t_e2", "size": [8, 8], "shapes": [{"circle": [4, 4, 2], "fill": "nocolour"}]}]})",
         "nocolour"},
        {R"({"sprites": [{"name": "t_e3", "size": [8, 8], "shapes": [{"blob": 1}]}]})", "shapes[0]"},
        {R"({"sprites": [{"name": "t_e4", "extends": "t_missing_base"}]})", "t_missing_base"},
        {R"({"sprites": [{"name": "t_e5", "shapes": []}]})", "size"},
        {R"({"sprites": [{"name": "t_e6", "size": [8, 8], "variants": "no_such_set"}]})", "no_such_set"},
        // Wrong types and numbers out of range name their field, never escape as a crash.
        {R"({"sprites": [{"name": "t_e7", "abstract": "yes", "size": [8, 8]}]})", "sprite t_e7: field \"abstract\""},
        {R"({"sprites": [{"name": "t_e8", "size": [8, 8], "shapes": [{"text": "A", "at": [4, 4], "bold": 1}]}]})",
         "field \"shapes[0].bold\""},
        {R"({"sprites": [{"name": "t_e9", "size": [8, 8], "shapes": [{"circle": [4, 4, 2], "erase": "no"}]}]})",
         "field \"shapes[0].erase\""},
        {R"({"sprites": [{"name": "t_e10", "size": [1e30, 8]}]})", "field \"size\""},
        {R"({"sprites": [{"name": "t_e11", "size": [8, 8], "shapes": [{"star": [4, 4, 3, 1, 3e9]}]}]})",
         "field \"shapes[0].star\""},
        {R"({"sprites": [{"name": "t_e12", "size": [8, 8], "shapes": [{"text": "A", "at": [4, 4], "size": 1e12}]}]})",
         "field \"shapes[0].size\""},
    };
    for (const Case& c : cases) {
        const std::string message = ContentErrorOf(c.json);
        EXPECT_NE(message.find("bad.json"), std::string::npos) << c.json;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    }
    // The brackets balance, so depth is the only complaint: 5000 arrays inside the outer object
    // and list make 5002 levels against a limit of 64.
    const std::string deep = R"({"sprites": [)" + std::string(5000, '[') + std::string(5000, ']') + "]}";
    EXPECT_NE(ContentErrorOf(deep).find("bad.json: nested more than 64 levels deep"), std::string::npos);
}

TEST_F(ArtRecipesTest, MissingSpriteInContentIsAContentErrorNamingIt) {
    WriteContent("scenes/Shop.json", R"({"objects": [
        {"name": "Runner", "components": [{"type": "SpriteRenderer", "sprite": "sprite:no_such_sprite"}]}]})");
    try {
        engine::SceneManager::LoadSceneNow("Shop");
        // FAIL records the failure and returns, so the handler below runs only for an error thrown
        // by the load.
        FAIL() << "the scene should not load";
    } catch (const engine::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("sprite:no_such_sprite"), std::string::npos) << message;
        EXPECT_NE(message.find("Runner"), std::string::npos) << message;
    }
}

TEST_F(ArtRecipesTest, ContentSpriteReferencesResolveToLibrarySprites) {
    // The recipes must be loaded before the scene, since a sprite name the library lacks makes the
    // scene load throw.
    engine::ArtRecipes::LoadText(kBadge, "badge.json");
    WriteContent("scenes/Shop.json", R"({"objects": [
        {"name": "Runner", "components": [{"type": "SpriteRenderer", "sprite": "sprite:t_card_Low", "shadow": true}]}]})");
    engine::SceneManager::LoadSceneNow("Shop");
    const auto renderers = engine::SceneManager::FindObjectsOfType<engine::SpriteRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    // Compares addresses: the component must refer to the library's own sprite, not an equal copy.
    EXPECT_EQ(renderers[0]->sprite.Get(), engine::SpriteLibrary::Find("t_card_Low"));
    EXPECT_TRUE(renderers[0]->shadow);
}

TEST_F(ArtRecipesTest, ShippedRecipesAllDraw) {
    // CHIBI_CONTENT_DIR overrides the folder; otherwise "content" is taken relative to the working
    // directory.
    const auto folder =
        std::filesystem::path(std::getenv("CHIBI_CONTENT_DIR") ? std::getenv("CHIBI_CONTENT_DIR") : "content") / "art";
    const int made = engine::ArtRecipes::LoadAll(folder);
    EXPECT_GT(made, 20);
    for (const char* name : {"chibi01", "enemy_red", "coin", "card01_Low", "card01_Premium", "shadow_soft",
                             "ui_button_green", "ui_badge_new"}) {
        const engine::Sprite* sprite = engine::SpriteLibrary::Find(name);
        // Stops at the first missing name, because the sprite is dereferenced next.
        ASSERT_NE(sprite, nullptr) << name;
        // The centre of every shipped picture is painted.
        EXPECT_GT(
            sprite
                ->Pixels()[static_cast<size_t>((sprite->Height() / 2 * sprite->Width() + sprite->Width() / 2) * 4 + 3)],
            0)
            << name;
    }
}

}  // namespace

/*
 * Exercises a byte-bounded cache of scaled sprite copies, then the scaler that produces their
 * pixels. Each cache test passes in a callback that appends every released texture id to a vector,
 * so both what was evicted and in which order can be compared. Insert is given a key, a revision,
 * an image, a size in bytes and a frame number; Find is given the key, revision and frame. The
 * scaler tests work on one small row of RGBA pixels whose results can be checked by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ScaledSpriteCache.h"
#include "engine/render/SpriteScaler.h"

using engine::ScaledSpriteCache;
using engine::ScaledSpriteKey;
using engine::SpriteImage;
using engine::TextureId;

namespace {

// Only the texture id is set, because that is what the tests use to tell one copy from another.
SpriteImage Image(TextureId texture) {
    SpriteImage image;
    image.texture = texture;
    return image;
}

// One size serves as both width and height, and the second part of the id stays 1, so sprites here
// differ by index alone.
ScaledSpriteKey Key(uint32_t sprite, int size, bool mirrored = false) {
    return {engine::ObjectId{sprite, 1}, size, size, mirrored};
}

TEST(ScaledSpriteCache, KeepsCopiesApartBySpriteSizeAndMirroring) {
    std::vector<TextureId> released;
    ScaledSpriteCache cache(1000, [&](TextureId id) { released.push_back(id); });
    cache.Insert(Key(1, 10), 1, Image(11), 100, 0);
    cache.Insert(Key(1, 10, true), 1, Image(12), 100, 0);
    cache.Insert(Key(1, 11), 1, Image(13), 100, 0);
    cache.Insert(Key(2, 10), 1, Image(14), 100, 0);

    // Asserted rather than expected, since the next line dereferences the same lookup.
    ASSERT_NE(cache.Find(Key(1, 10), 1, 1), nullptr);
    EXPECT_EQ(cache.Find(Key(1, 10), 1, 1)->texture, 11u);
    EXPECT_EQ(cache.Find(Key(1, 10, true), 1, 1)->texture, 12u);
    EXPECT_EQ(cache.Find(Key(1, 11), 1, 1)->texture, 13u);
    EXPECT_EQ(cache.Find(Key(2, 10), 1, 1)->texture, 14u);
    EXPECT_EQ(cache.Find(Key(3, 10), 1, 1), nullptr);
    EXPECT_EQ(cache.Bytes(), 400u);
    EXPECT_TRUE(released.empty());
}

TEST(ScaledSpriteCache, PassingTheBoundEvictsTheLeastRecentlyUsedFirst) {
    std::vector<TextureId> released;
    // Three copies of 100 bytes fill the 300 exactly, and reaching the bound evicts nothing.
    ScaledSpriteCache cache(300, [&](TextureId id) { released.push_back(id); });
    cache.Insert(Key(1, 10), 1, Image(1), 100, 0);
    cache.Insert(Key(2, 10), 1, Image(2), 100, 0);
    cache.Insert(Key(3, 10), 1, Image(3), 100, 0);
    ASSERT_NE(cache.Find(Key(1, 10), 1, 1), nullptr);  // 1 is now the most recent

    // The total would be 400, so one copy must go. The Find above moved 1 to the front, which
    // leaves 2 as the oldest although 1 was inserted before it.
    cache.Insert(Key(4, 10), 1, Image(4), 100, 1);
    EXPECT_EQ(released, std::vector<TextureId>{2});
    EXPECT_EQ(cache.Find(Key(2, 10), 1, 1), nullptr);
    EXPECT_LE(cache.Bytes(), cache.ByteBound());

    // 300 + 200 is 500, so two copies of 100 must go: 3 first, then 1, which was last used in
    // frame 1. Copies 4 and 5 stay, at 100 + 200 bytes.
    cache.Insert(Key(5, 10), 1, Image(5), 200, 2);
    EXPECT_EQ(released, (std::vector<TextureId>{2, 3, 1}));
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.Bytes(), 300u);
}

TEST(ScaledSpriteCache, CopiesUsedThisFrameOutliveTheBoundUntilALaterFrame) {
    std::vector<TextureId> released;
    ScaledSpriteCache cache(150, [&](TextureId id) { released.push_back(id); });
    cache.Insert(Key(1, 10), 1, Image(1), 100, 7);
    cache.Insert(Key(2, 10), 1, Image(2), 100, 7);  // over the bound, but both drawn in frame 7
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(cache.Bytes(), 200u);

    // In frame 8 the two copies from frame 7 lose their protection. Dropping 1 leaves 200 bytes,
    // still over 150, so 2 goes as well.
    cache.Insert(Key(3, 10), 1, Image(3), 100, 8);
    EXPECT_EQ(released, (std::vector<TextureId>{1, 2}));
    EXPECT_EQ(cache.Bytes(), 100u);
}

TEST(ScaledSpriteCache, ACopyOfAnOlderRevisionIsReleasedAndMissed) {
    std::vector<TextureId> released;
    ScaledSpriteCache cache(1000, [&](TextureId id) { released.push_back(id); });
    cache.Insert(Key(1, 10), 1, Image(1), 100, 0);
    // The key matches but revision 2 is asked for, so the lookup itself releases the outdated copy
    // and gives back its bytes.
    EXPECT_EQ(cache.Find(Key(1, 10), 2, 1), nullptr);
    EXPECT_EQ(released, std::vector<TextureId>{1});
    EXPECT_EQ(cache.Bytes(), 0u);

    cache.Insert(Key(1, 20), 2, Image(2), 100, 1);
    cache.Insert(Key(1, 30), 2, Image(3), 100, 1);
    cache.Insert(Key(4, 30), 2, Image(4), 100, 1);
    cache.ForgetSprites([](engine::ObjectId id) { return id.index == 1; });  // every size of a sprite that is gone
    // The order is part of the check: of the two copies of sprite 1, texture 3 was inserted later
    // and is released before 2.
    EXPECT_EQ(released, (std::vector<TextureId>{1, 3, 2}));
    EXPECT_EQ(cache.Count(), 1u);
    // Clear also hands the remaining textures to the callback, here the copy of sprite 4.
    cache.Clear();
    EXPECT_EQ(released.back(), 4u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

struct Pixel {
    int r, g, b, a;
};

// Pixels are stored row by row, four bytes each: with width 8, pixel (1, 1) starts at byte (8 + 1)
// * 4 = 36. The position must lie inside the picture.
Pixel At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

TEST(SpriteScaler, EachPixelTakesTheSourcePixelUnderItsCentreAndMirrors) {
    // One row of four: red, green, blue, half-transparent white.
    const std::vector<uint8_t> source = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // Going from 4 to 2 pixels, the centres 0.5 and 1.5 map to 1.0 and 3.0 in the source, which
    // picks green and white without blending.
    const std::vector<uint8_t> half = engine::SpriteScaler::Scale(source.data(), 4, 1, 2, 1, false);
    EXPECT_EQ(half, (std::vector<uint8_t>{0, 255, 0, 255, 255, 255, 255, 128}));

    const std::vector<uint8_t> mirrored = engine::SpriteScaler::Scale(source.data(), 4, 1, 2, 1, true);
    EXPECT_EQ(mirrored, (std::vector<uint8_t>{255, 255, 255, 128, 0, 255, 0, 255}));

    // At double width, centres 0.5 and 1.5 map to 0.25 and 0.75, both red, while 2.5 maps to 1.25,
    // green. Both output rows come from the single source row.
    const std::vector<uint8_t> doubled = engine::SpriteScaler::Scale(source.data(), 4, 1, 8, 2, false);
    EXPECT_EQ(At(doubled, 8, 0, 1).r, 255);
    EXPECT_EQ(At(doubled, 8, 1, 1).r, 255);
    EXPECT_EQ(At(doubled, 8, 2, 1).g, 255);
    EXPECT_EQ(At(doubled, 8, 7, 0).a, 128);

    EXPECT_EQ(engine::SpriteScaler::Scale(source.data(), 4, 1, 4, 1, false), source)
        << "at its own size the picture is unchanged";
}

}  // namespace

/*
 * Pins down the small value types and free functions: normalising, interpolating, stepping towards
 * a target, colour conversion and the rectangle test. Nearly every test walks a table of inputs
 * with results worked out by hand, and puts the edge cases (zero vectors, t outside 0..1, NaN and
 * infinity, malformed text) in the same table as the plain ones. Two Near overloads give a
 * tolerance and a readable failure for vectors and colours. Plain equality is kept for results
 * that must be exact.
 */
#include "engine/math/Color.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    const float off = (actual - expected).Magnitude();
    if (off <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << off
                                         << " away from (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ")";
}

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 1e-5f) {
    // Each channel has to be within the tolerance by itself, alpha included. A NaN channel makes
    // its comparison false and so fails.
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rgba(" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << "), expected rgba(" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

TEST(Vector, NormalizedHasLengthOneAndLeavesZeroAlone) {
    struct Case {
        Vector3 v;
        Vector3 expected;
    };
    // The first vector has length 5, which gives 3 / 5 and -4 / 5. The second guards the cut-off
    // for "too short": a length of 0.001 must still be scaled up to 1.
    const Case cases[] = {
        {{3, 0, -4}, {0.6f, 0, -0.8f}},
        {{0, 1e-3f, 0}, {0, 1, 0}},  // short, but still has a direction
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.v.Normalized(), c.expected));
        EXPECT_TRUE(Near(Normalize(c.v), c.expected));
    }
    EXPECT_EQ(Vector2(0, 0).Normalized(), Vector2::Zero());
    const Vector2 n = Vector2(-5, 12).Normalized();
    EXPECT_NEAR(n.x, -5.0f / 13.0f, 1e-6f);
    EXPECT_NEAR(n.y, 12.0f / 13.0f, 1e-6f);
}

TEST(MathUtil, LerpClampsTAndLerpUnclampedDoesNot) {
    struct Case {
        float t;
        float clamped;
        float unclamped;
    };
    // Going from 2 to 6, t = 2 gives 2 + 4 * 2 = 10 unclamped, while the clamped form stops at 6.
    const Case cases[] = {{-1, 2, -2}, {0, 2, 2}, {0.25f, 3, 3}, {1, 6, 6}, {2, 6, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t);
        EXPECT_FLOAT_EQ(Lerp(2.0f, 6.0f, c.t), c.clamped);
        EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 6.0f, c.t), c.unclamped);
        // The end points are picked so that y is x - 2 and z is -x all along the line, which lets
        // the scalar result predict the whole vector.
        EXPECT_TRUE(Near(Lerp(Vector3{2, 0, -2}, Vector3{6, 4, -6}, c.t), {c.clamped, c.clamped - 2, -c.clamped}));
        EXPECT_TRUE(Near(LerpUnclamped(Vector3{2, 0, -2}, Vector3{6, 4, -6}, c.t),
                         {c.unclamped, c.unclamped - 2, -c.unclamped}));
        // Recovered from the clamped result: 3 gives (3 - 2) / 4 = 0.25. Black starts with alpha 1
        // and the target has alpha 0, hence the 1 - k.
        const float k = (c.clamped - 2.0f) / 4.0f;  // the clamped t
        EXPECT_TRUE(Near(Lerp(Color::Black(), Color(1, 0.5f, 0, 0), c.t), Color(k, 0.5f * k, 0, 1 - k)));
    }
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Clamp(7, 0, 5), 5);
}

TEST(MathUtil, MoveTowardsStepsAtMostMaxStepAndLandsExactly) {
    const Vector3 from{1, 1, 1};
    const Vector3 to{4, 5, 1};  // 5 away
    struct Case {
        float step;
        Vector3 expected;
    };
    // The direction is 3, 4, 0 over 5, or 0.6, 0.8, 0. A step of 4.5 adds 2.7 and 3.6, and a step
    // of 5 or more must stop at the target instead of passing it.
    const Case cases[] = {{0, from}, {1, {1.6f, 1.8f, 1}}, {4.5f, {3.7f, 4.6f, 1}}, {5, to}, {100, to}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step);
        EXPECT_TRUE(Near(MoveTowards(from, to, c.step), c.expected));
    }
    EXPECT_EQ(MoveTowards(from, to, 5.0f), to);  // exactly, not a rounding away
    // The distance is zero here, so there is no direction to divide out, and the point must simply
    // stay.
    EXPECT_EQ(MoveTowards(to, to, 0.0f), to);
    EXPECT_FLOAT_EQ(Distance(from, to), 5.0f);
}

TEST(MathUtil, HsvToRgb) {
    struct Case {
        float h, s, v;
        Color expected;
    };
    // Hue counts whole turns, so 1 is red again, -1/3 equals 2/3 (blue) and 2.25 equals 0.25,
    // halfway from yellow to green. The weakest channel is v * (1 - s), for example 0.5 for 0,
    // 0.5, 1.
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0}},
        {1.0f / 6, 1, 1, {1, 1, 0}},
        {1.0f / 3, 1, 1, {0, 1, 0}},
        {0.5f, 1, 1, {0, 1, 1}},
        {2.0f / 3, 1, 1, {0, 0, 1}},
        {5.0f / 6, 1, 1, {1, 0, 1}},
        {1, 1, 1, {1, 0, 0}},
        {-1.0f / 3, 1, 1, {0, 0, 1}},
        {2.25f, 1, 1, {0.5f, 1, 0}},  // hue wraps
        {0.3f, 0, 0.4f, {0.4f, 0.4f, 0.4f}},
        {0.9f, 0, 1, {1, 1, 1}},  // no saturation: grey
        {0, 0.5f, 1, {1, 0.5f, 0.5f}},
        {0.5f, 1, 0.5f, {0, 0.5f, 0.5f}},
        {0.7f, 1, 0, {0, 0, 0}},
        {0, 2, -1, {0, 0, 0}},
        {1.0f / 3, 2, 3, {0, 1, 0}},  // s and v clamped to 0..1
        {kNaN, 1, 1, {1, 0, 0}},
        {kInf, 1, 1, {1, 0, 0}},  // a hue that is not a number counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hsv " << c.h << ", " << c.s << ", " << c.v);
        EXPECT_TRUE(Near(HsvToRgb(c.h, c.s, c.v), c.expected));  // the expected alpha is 1
    }
}

TEST(Color, FromHexReadsBothLengthsInEitherCase) {
    struct Case {
        std::string_view text;
        int r, g, b, a;
    };
    // Six digits leave alpha at 255; with eight, the last pair is alpha.
    const Case cases[] = {
        {"#FF8000", 255, 128, 0, 255}, {"#ff8000", 255, 128, 0, 255},   {"#12aBcD80", 0x12, 0xab, 0xcd, 0x80},
        {"#00000000", 0, 0, 0, 0},     {"#FFFFFF", 255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto color = Color::FromHex(c.text);
        // Ends the test here if parsing failed, since the lines below dereference the optional.
        ASSERT_TRUE(color.has_value());
        EXPECT_EQ(Color::ChannelToByte(color->r), c.r);
        EXPECT_EQ(Color::ChannelToByte(color->g), c.g);
        EXPECT_EQ(Color::ChannelToByte(color->b), c.b);
        EXPECT_EQ(Color::ChannelToByte(color->a), c.a);
    }
}

TEST(Color, FromHexRejectsAnythingElse) {
    // Length alone is not enough: "1234567" is as long as "#" with six digits. The rows with a
    // sign or a space have the right length too, but hold characters that common number parsers
    // accept.
    for (const std::string_view text : {"#12345", "#1234567", "#123456789", "#GGGGGG", "#-1FFFF", "#+1FFFF", "#12 456",
                                        "123456", "1234567", " #123456", "#", ""}) {
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
    }
}

TEST(Color, ChannelToByteRoundsAndClamps) {
    struct Case {
        float channel;
        int expected;
    };
    // 0x1.0101p-9 times 255 is just below one half, where adding 0.5 in float would round up to one.
    const Case cases[] = {{0, 0},     {1, 255},    {0.5f, 128}, {0.2f, 51},  {0.998f, 254}, {0.999f, 255},
                          {-0.5f, 0}, {1.5f, 255}, {kNaN, 0},   {kInf, 255}, {-kInf, 0},    {0x1.0101p-9f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Color::ChannelToByte(c.channel), c.expected) << c.channel;
    }
    // Every byte survives the trip through a float channel.
    for (int b = 0; b <= 255; ++b) {
        // A colour that is loaded and saved again must not drift, so dividing to a float and
        // rounding back has to give the same byte for all 256 values.
        ASSERT_EQ(Color::ChannelToByte(Color::FromBytes(b, 0, 0).r), b);
    }
}

TEST(Rect, ContainsIncludesTheBorder) {
    // Position 1, 2 and size 3, 4, so the far corner is 4, 6. Both corners count as inside, and
    // the points just 0.01 beyond an edge do not.
    const Rect r{1, 2, 3, 4};
    EXPECT_EQ(r.Center(), Vector2(2.5f, 4));
    for (const Vector2 p : {Vector2{1, 2}, Vector2{4, 6}, Vector2{1, 6}, Vector2{2.5f, 4}}) {
        EXPECT_TRUE(r.Contains(p)) << p.x << ", " << p.y;
    }
    for (const Vector2 p : {Vector2{0.99f, 3}, Vector2{4.01f, 3}, Vector2{2, 1.99f}, Vector2{2, 6.01f}}) {
        EXPECT_FALSE(r.Contains(p)) << p.x << ", " << p.y;
    }
}

}  // namespace
}  // namespace engine

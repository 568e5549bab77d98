#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace engine {
namespace {

// Without a format argument, to_chars writes the shortest text that reads back as the same value.
// That takes at most 24 characters for a double, so the 64-byte buffer cannot run out and the
// error code is not examined.
template <typename T>
std::string StandardText(T v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// Copying the bytes avoids the undefined behaviour of reading through a pointer of another type.
// Both types must have the same size, as the callers arrange: 64 bits for double and 32 for float.
template <typename T, typename Bits>
T FromBits(Bits bits) {
    T v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The printf stand-in must write what std::to_chars writes, for every kind of value: the
// web build's logs and expectations read the same as the native ones.
TEST(FloatText, StandInWritesWhatToCharsWrites) {
    const double edges[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.1,
                            0.5,
                            100.0,
                            1e20,
                            1e21,
                            123456789.0,
                            1e-5,
                            1e-7,
                            0.3,
                            2.5e-3,
                            1.0 / 3.0,
                            65504.0,
                            1e16,
                            12345678901234567.0,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double v : edges) {
        // Comparing texts rather than numbers lets NaN be checked too, and tells -0 from 0.
        EXPECT_EQ(detail::PrintfShortestFloatText(v), StandardText(v)) << v;
        // A float has to be shortened at its own precision: 0.1f is "0.1", while the same value
        // widened to double needs 0.10000000149011612.
        const float f = static_cast<float>(v);
        EXPECT_EQ(detail::PrintfShortestFloatText(f), StandardText(f)) << f;
    }
    // The fixed seed makes a failure repeatable. Raw bit patterns spread over all exponents, so
    // very large, very small and NaN values turn up.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const double d = FromBits<double>(random());
        const float f = FromBits<float>(static_cast<uint32_t>(random()));
        ASSERT_EQ(detail::PrintfShortestFloatText(d), StandardText(d));
        ASSERT_EQ(detail::PrintfShortestFloatText(f), StandardText(f));
        // Values of the size a game shows: positions, seconds, scales.
        const float shown = static_cast<float>(static_cast<int64_t>(random() % 2000000) - 1000000) / 1000.0f;
        // The remainder runs from 0 to 1999999, so the tested values run from -1000 to 999.999 in
        // steps of a thousandth.
        ASSERT_EQ(detail::PrintfShortestFloatText(shown), StandardText(shown));
    }
}

TEST(FloatText, StandInReadsWhatFromCharsReads) {
    const char* texts[] = {"0",
                           "-0",
                           "1.5",
                           "-2.25e3",
                           "1e-3",
                           ".5",
                           "5.",
                           "1e400",
                           "+1",
                           " 1",
                           "1 ",
                           "0x10",
                           "1e",
                           "e5",
                           "",
                           "-",
                           "inf",
                           "nan",
                           "1.2.3",
                           "7e+2",
                           "1e-400",
                           "12abc",
                           "3.14159265358979323846"};
    for (const char* text : texts) {
        const char* end = text + std::strlen(text);
        double standard = -1.0;
        const auto [ptr, ec] = std::from_chars(text, end, standard);
        // A text counts as read only if all of it was used: "12abc" stops after 12 and is
        // therefore a refusal.
        const bool standardReads = ec == std::errc() && ptr == end && text != end;
        double standIn = -1.0;
        EXPECT_EQ(detail::StrtodReadFloatText(text, end, standIn), standardReads) << '"' << text << '"';
        // NaN is unequal even to itself, so for "nan" only the acceptance is compared.
        if (standardReads && !std::isnan(standard)) {
            EXPECT_EQ(standIn, standard) << text;
        }
    }
}

}  // namespace
}  // namespace engine

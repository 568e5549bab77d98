/*
 * Checks the search for the font size at which a text fits its box, using made-up measures in
 * place of a real font so that each expected size can be worked out by hand. The functions for
 * line width and line height are handed to TextFit, which needs no canvas or loaded font here.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/ui/TextFit.h"

using engine::TextFit;

namespace {

// A character is as wide as half the font size; a line is as tall as the size.
float HalfSizePerCharacter(std::string_view line, int size) {
    return static_cast<float>(line.size()) * static_cast<float>(size) * 0.5f;
}
float SizeHigh(int size) { return static_cast<float>(size); }

TEST(TextFit, ShrinksATextTooLargeForItsBoxToTheLargestSizeThatFits) {
    struct Case {
        const char* what;
        const char* text;
        float width, height;
        int size, minSize;
        bool wrap;
        int expected;
    };
    // "Stage : 102" has 11 characters, so at size 20 it is 11 * 10 = 110 wide, just its box. In
    // the last case size 17 makes "aa bb" 42.5 wide, which forces four lines, 68 high; at 16 it is
    // exactly 40, so two lines of 16 are enough.
    const Case cases[] = {
        {"a text that fits keeps its size", "Stage : 01", 200, 60, 30, 12, false, 30},
        {"a text exactly as wide as its box keeps its size", "abcd", 60, 60, 30, 12, false, 30},
        {"a wider text shrinks until its width fits", "Stage : 102", 110, 60, 30, 12, false, 20},
        {"a text too tall for its box shrinks to its height", "ab", 200, 24, 30, 12, false, 24},
        {"every line counts: the widest one sets the size", "ab\nabcdefgh", 80, 200, 40, 8, false, 20},
        {"lines together must fit the height", "a\nb\nc", 100, 60, 30, 8, false, 20},
        {"it never goes below the smallest size, even when that does not fit", "a long, long text", 20, 20, 30, 14,
         false, 14},
        {"a smallest size above the size keeps the size", "abcdefgh", 10, 10, 20, 30, false, 20},
        {"a wrapping text breaks into lines before it shrinks", "aa bb", 30, 100, 16, 8, true, 16},
        {"a wrapping text shrinks until its lines fit the height", "aa bb cc dd", 40, 40, 20, 8, true, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int size =
            TextFit::FittingSize(c.text, c.width, c.height, c.size, c.minSize, c.wrap, HalfSizePerCharacter, SizeHigh);
        EXPECT_EQ(size, c.expected);
        // Only sizes strictly between the limits prove anything: at the smallest size the text may
        // still not fit, and at the full size one pixel more might fit as well.
        if (c.expected > c.minSize && c.expected < c.size) {
            // The size found is the largest: one pixel more no longer fits.
            EXPECT_TRUE(TextFit::Fits(c.text, c.width, c.height, size, c.wrap, HalfSizePerCharacter, SizeHigh));
            EXPECT_FALSE(TextFit::Fits(c.text, c.width, c.height, size + 1, c.wrap, HalfSizePerCharacter, SizeHigh));
        }
    }
}

}  // namespace

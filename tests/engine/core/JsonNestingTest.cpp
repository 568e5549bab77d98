/*
 * Pins how nesting depth is counted in JSON text, which brackets are ignored, and how a depth
 * limit is applied.
 */
#include <gtest/gtest.h>

#include "engine/core/JsonNesting.h"

namespace {

TEST(JsonNestingTest, CountsOnlyBracketsThatNest) {
    struct Case {
        const char* text;
        int depth;
    };
    const Case cases[] = {
        {"3", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": []}]})", 4},
        {"[[]] [[[]]]", 3},
        {R"(["[[[[", "\"[[[", {"k]]": "{{"}])", 2},  // brackets in strings, escaped quotes
        {"[ // [[[[\n ]", 1},                        // line comment
        {"[ /* {{{{ */ ]", 1},                       // block comment
        {"]]]][", 1},                                // stray closers do not go below zero
        {"[[[", 3},                                  // unclosed still counts
        {R"(["unterminated [[[)", 1},
    };
    // The limit of 100 is far above every depth listed, so it never cuts a count short.
    for (const Case& c : cases) EXPECT_EQ(engine::JsonNestingDepth(c.text, 100), c.depth) << c.text;
}

TEST(JsonNestingTest, CheckNamesTheLimitAndStopsEarly) {
    const std::string deep(1000000, '[');
    // Together the two bounds allow only 9, one past the limit, although the text nests a million
    // deep; counting must stop there.
    EXPECT_GT(engine::JsonNestingDepth(deep, 8), 8);
    EXPECT_LE(engine::JsonNestingDepth(deep, 8), 9);
    EXPECT_EQ(engine::CheckJsonNesting(deep, 8), "nested more than 8 levels deep");
    // Depth equal to the limit is accepted.
    EXPECT_EQ(engine::CheckJsonNesting("[[1]]", 2), std::nullopt);
}

}  // namespace

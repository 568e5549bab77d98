/*
 * Runs IsPlainContentName over a table of accepted and refused names: spaces and underscores pass,
 * while empty names, separators, double dots and control characters do not.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentName.h"

namespace {

TEST(ContentNameTest, OnlyNamesThatStayInsideTheirFolderArePlain) {
    using namespace std::string_literals;
    // Names are std::string so that the s suffix can keep the zero byte inside "Runner\0.png"; a
    // plain C string would end there and look valid.
    const struct {
        std::string name;
        bool plain;
    } cases[] = {
        {"Runner", true},         {"road_edge", true}, {"Tribe Elves", true}, {"", false},
        {"a/b", false},           {"a\\b", false},     {"..", false},         {"x..y", false},
        {"Runner\0.png"s, false}, {"Run\nner", false}, {"Tab\t", false},      {"del\x7F", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::IsPlainContentName(c.name), c.plain) << c.name;
}

}  // namespace

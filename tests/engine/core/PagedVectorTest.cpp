#include "engine/core/PagedVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Elements keep their index and their address while the array grows across pages, and a
// cleared array starts again from nothing.
TEST(PagedVector, ElementsStayPutAcrossPages) {
    PagedVector<int, 4> values;
    std::vector<const int*> addresses;
    for (int i = 0; i < 11; ++i) {
        int& added = values.emplace_back();
        EXPECT_EQ(added, 0);
        added = i * 10;
        addresses.push_back(&added);
    }
    ASSERT_EQ(values.size(), 11u);
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i], static_cast<int>(i) * 10);
        EXPECT_EQ(&values[i], addresses[i]);
    }
    values.clear();
    EXPECT_EQ(values.size(), 0u);
    EXPECT_EQ(values.emplace_back(), 0);
    EXPECT_EQ(values.size(), 1u);
}

}  // namespace
}  // namespace engine

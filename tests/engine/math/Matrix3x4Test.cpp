#include "engine/math/Matrix3x4.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// The affine product must match the full 4x4 product exactly (the same sums in the same
// order), so a transform's cached world matrix is what the 4x4 chain would give.
TEST(Matrix3x4, ProductAndPointsMatchTheFullMatrix) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Case parents[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                            {{3, -2, 7.5f}, {10, 45, -30}, {2, 2, 2}},
                            {{-1, 4, 0.25f}, {90, 0, 180}, {0.5f, 3, -1}}};
    const Case children[] = {{{1, 0, 0}, {0, 90, 0}, {1, 1, 1}}, {{0.3f, 1.7f, -4}, {33, -12, 71}, {1.5f, 0.2f, 4}}};
    const Vector3 point{0.7f, -1.3f, 2.9f};
    for (const Case& p : parents) {
        for (const Case& c : children) {
            const Matrix4x4 parent = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
            const Matrix4x4 child = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
            const Matrix3x4 product = Matrix3x4::FromAffine(parent) * Matrix3x4::FromAffine(child);
            const Matrix4x4 full = parent * child;
            EXPECT_EQ(product.ToMatrix4x4(), full);
            const Vector3 moved = product.MultiplyPoint(point);
            const Vector3 expected = full.MultiplyPoint3x4(point);
            EXPECT_EQ(moved.x, expected.x);
            EXPECT_EQ(moved.y, expected.y);
            EXPECT_EQ(moved.z, expected.z);
            EXPECT_EQ(product.GetPosition().x, full.GetPosition().x);
        }
    }
}

}  // namespace
}  // namespace engine

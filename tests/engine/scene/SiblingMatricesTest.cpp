#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SiblingMatrices.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

class SiblingMatricesTest : public testing_support::EngineTest {};

// Bits, not values: the matrices must be the very numbers the full product gives.
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

// Objects read one after the other, as a pass over a crowd meets them: siblings turned and
// scaled alike, one turned or scaled otherwise in between, a zero of the other sign in a
// rotation, one with children of its own, a root and one under another parent. Each matrix
// must be the one the transform gives, bit for bit, with the parent turned, scaled and moved
// off the origin (so the shared part is not the identity).
TEST_F(SiblingMatricesTest, EveryMatrixIsTheTransformsOwnBitForBit) {
    Transform& crowd = GameObject::Create("crowd").GetTransform();
    crowd.SetLocalPosition({0.37f, 1.1f, -12.9f});
    crowd.SetLocalRotation(Quaternion::Euler(0, 33, 0));
    crowd.SetLocalScale({1.3f, 0.86f, 1.3f});
    Transform& other = GameObject::Create("other").GetTransform();
    other.SetLocalRotation(Quaternion::Euler(0, 180, 0));

    struct Case {
        Transform* parent;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Quaternion none = Quaternion::Identity();
    const Quaternion turned = Quaternion::Euler(0, 71, 0);
    const std::vector<Case> cases = {
        {&crowd, {0.3f, 0, 0.1f}, none, {1, 1, 1}},
        {&crowd, {-1.7f, 0.2f, 2.9f}, none, {1, 1, 1}},
        {&crowd, {1e-3f, -0.5f, 7.25f}, none, {1, 1, 1}},
        {&crowd, {0.6f, 0, -0.4f}, turned, {1, 1, 1}},
        {&crowd, {0.6f, 0, -0.41f}, turned, {1, 1, 1}},
        {&crowd, {2.1f, 0, 0.8f}, none, {0.5f, 1, 0.5f}},
        {&crowd, {2.2f, 0, 0.9f}, {-0.0f, 0, 0, 1}, {1, 1, 1}},
        {&crowd, {2.3f, 0, 1.0f}, none, {1, 1, 1}},
        {&other, {2.3f, 0, 1.0f}, none, {1, 1, 1}},
        {&other, {-4.0f, 3, 1.5f}, none, {1, 1, 1}},
        {nullptr, {5, 6, 7}, turned, {2, 2, 2}},
        {nullptr, {5, 6, 8}, turned, {2, 2, 2}},
        {&crowd, {0.9f, 0.1f, 0.2f}, none, {1, 1, 1}},
    };
    std::vector<Transform*> objects;
    for (size_t i = 0; i < cases.size(); ++i) {
        Transform& t = GameObject::Create("object" + std::to_string(i), cases[i].parent).GetTransform();
        t.SetLocalPosition(cases[i].position);
        t.SetLocalRotation(cases[i].rotation);
        t.SetLocalScale(cases[i].scale);
        objects.push_back(&t);
    }
    GameObject::Create("child", objects[7]);  // object 7 keeps a matrix of its own

    engine::SiblingMatrices matrices;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < objects.size(); ++i) {
            EXPECT_TRUE(SameBits(matrices.WorldOf(*objects[i]), objects[i]->LocalToWorldMatrix()))
                << "object " << i << ", pass " << pass;
        }
        // The next pass reads a parent that has turned since: forgotten, nothing stale stays.
        crowd.SetLocalRotation(Quaternion::Euler(0, -20, 0));
        matrices.Forget();
    }
}

}  // namespace

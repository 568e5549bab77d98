/*
 * Checks how transforms derive world values from local ones, and how they react to moves,
 * reparenting and the loss of children. The tests build small hierarchies, change one transform
 * and read the others, with expected positions worked out by hand. The change stamp tests use
 * StampTree, whose fixed order of transforms links each expectation to its object. The rest cover
 * the order of Euler rotations, refused parent cycles and lookup by name path.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

class TransformTest : public testing_support::EngineTest {};

// Compares each axis separately with a tolerance of 1e-4, since rotated values are rarely exact in
// floats. A failure is reported at the line in here, not at the caller's.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, ChildWorldPositionFollowsParentRotationScaleAndMoves) {
    engine::Transform& parent = GameObject::Create("parent").GetTransform();
    engine::Transform& child = GameObject::Create("child", &parent).GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    // Traced through the parent: (0, 0, 1) scaled by 2 is (0, 0, 2), the yaw makes it (2, 0, 0),
    // and the parent's position brings it to (12, 0, 0).
    child.SetLocalPosition({0, 0, 1});
    // Yaw of 90 degrees turns +z into +x.
    ExpectNear(child.GetPosition(), {12, 0, 0});
    // World space ignores the parent's yaw, so the child's z drops by 5. Along the parent's own
    // axes the same step would have changed x.
    parent.Translate({0, 0, -5}, engine::Space::World);
    ExpectNear(child.GetPosition(), {12, 0, -5});
    // The direction must have length 1 although the parent is scaled by 2.
    ExpectNear(child.Forward(), {1, 0, 0});
}

// A leaf works its world values out when read; a transform that gains children caches its
// matrix from then on, and keeps following its own parent after its children have gone.
TEST_F(TransformTest, WorldValuesStayRightAsLeavesBecomeParentsAndBack) {
    engine::Transform& root = GameObject::Create("root").GetTransform();
    engine::Transform& middle = GameObject::Create("middle", &root).GetTransform();
    root.SetLocalPosition({0, 0, 10});
    middle.SetLocalPosition({1, 0, 0});
    ExpectNear(middle.GetPosition(), {1, 0, 10});

    // Gives middle its first child after its world position has already been read as a leaf, so it
    // crosses from one way of working to the other.
    GameObject& leaf = GameObject::Create("leaf", &middle);
    leaf.GetTransform().SetLocalPosition({0, 2, 0});
    ExpectNear(leaf.GetTransform().GetPosition(), {1, 2, 10});
    root.SetLocalRotation(Quaternion::Euler(0, 0, 90));  // roll: +x turns into +y
    ExpectNear(middle.GetPosition(), {0, 1, 10});
    // The leaf sits at (1, 2, 0) in root's space. The roll maps (x, y) to (-y, x), giving (-2, 1,
    // 0), and root's position adds 10 to z.
    ExpectNear(leaf.GetTransform().GetPosition(), {-2, 1, 10});
    // The point is (1, 3, 0) in root's space, which the roll turns into (-3, 1, 0) before z gains
    // 10.
    ExpectNear(leaf.GetTransform().TransformPoint({0, 1, 0}), {-3, 1, 10});

    engine::Destroy(leaf);
    // Destroy takes effect during the frame, so the child count is read only after one has run.
    Frames(1);
    EXPECT_EQ(middle.GetChildCount(), 0);
    // Root keeps its roll, so middle's offset is still (0, 1, 0) and only z changes. A matrix left
    // over from the time middle had a child would still give z as 10.
    root.SetLocalPosition({0, 0, -4});
    ExpectNear(middle.GetPosition(), {0, 1, -4});
    ExpectNear(middle.LocalToWorldMatrix().GetPosition(), {0, 1, -4});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementUnlessAskedNot) {
    engine::Transform& a = GameObject::Create("a").GetTransform();
    engine::Transform& b = GameObject::Create("b").GetTransform();
    engine::Transform& item = GameObject::Create("item").GetTransform();
    a.SetLocalPosition({5, 0, 0});
    item.SetLocalPosition({1, 2, 3});

    // By default the world position is kept, so the local one is recomputed: (1, 2, 3) less a's
    // (5, 0, 0) is (-4, 2, 3).
    item.SetParent(&a);
    ExpectNear(item.GetPosition(), {1, 2, 3});
    ExpectNear(item.GetLocalPosition(), {-4, 2, 3});

    // With false the local values are kept instead. As b sits at the origin unturned, the world
    // position becomes the local (-4, 2, 3), and the item jumps.
    item.SetParent(&b, false);
    ExpectNear(item.GetLocalPosition(), {-4, 2, 3});
    ExpectNear(item.GetPosition(), {-4, 2, 3});
    EXPECT_EQ(a.GetChildCount(), 0);
    EXPECT_EQ(&b.GetChild(0), &item);
}

// root > middle > (leaf, sibling), and another root made the same way as the first, so
// that the two roots' stamps are equal: a move between them must still show.
struct StampTree {
    engine::Transform* root;
    engine::Transform* middle;
    engine::Transform* leaf;
    engine::Transform* sibling;
    engine::Transform* other;

    static StampTree Make() {
        StampTree t{};
        t.root = &GameObject::Create("root").GetTransform();
        t.other = &GameObject::Create("other").GetTransform();
        t.middle = &GameObject::Create("middle", t.root).GetTransform();
        t.leaf = &GameObject::Create("leaf", t.middle).GetTransform();
        t.sibling = &GameObject::Create("sibling", t.middle).GetTransform();
        // Both roots get the same steps and the same position. Moving middle from one to the other
        // with its local values kept therefore leaves its world position as it was, and the stamp
        // alone can show the move.
        for (engine::Transform* r : {t.root, t.other}) r->SetLocalPosition({1, 0, 0});
        return t;
    }
    // The order is a contract: the moved array and the changed index of each case refer to these
    // positions.
    std::array<engine::Transform*, 5> All() const { return {root, middle, leaf, sibling, other}; }
};

// Each case is checked in both directions: stamps at or below the change must differ, and the
// others must stay equal. Moving root, for example, changes the ChangeStamp of four transforms but
// the LocalChangeStamp of root alone.
TEST_F(TransformTest, ChangeStampMovesWithEveryChangeAtOrAboveTheObjectOnly) {
    struct Case {
        const char* change;
        // A plain function pointer suffices because the lambdas capture nothing and get the tree
        // as their argument.
        void (*apply)(StampTree&);
        std::array<bool, 5> moved;  // root, middle, leaf, sibling, other
        int changed;                // the one whose local stamp moves, -1 for none
    };
    const Case cases[] = {
        {"root moved",
         [](StampTree& t) {
             t.root->SetLocalPosition({0, 0, 5});
         },
         {true, true, true, true, false},
         0},
        {"middle turned",
         [](StampTree& t) {
             t.middle->SetLocalEulerAngles({0, 30, 0});
         },
         {false, true, true, true, false},
         1},
        {"leaf scaled",
         [](StampTree& t) {
             t.leaf->SetLocalScale({2, 2, 2});
         },
         {false, false, true, false, false},
         2},
        {"leaf placed in the world",
         [](StampTree& t) {
             t.leaf->SetPosition({3, 3, 3});
         },
         {false, false, true, false, false},
         2},
        {"leaf put under the other root",
         [](StampTree& t) { t.leaf->SetParent(t.other); },
         {false, false, true, false, false},
         2},
        {"middle put under the other root, local values kept",
         [](StampTree& t) { t.middle->SetParent(t.other, false); },
         {false, true, true, true, false},
         1},
        {"middle made a root",
         [](StampTree& t) { t.middle->SetParent(nullptr, false); },
         {false, true, true, true, false},
         1},
        {"sibling order changed",
         [](StampTree& t) { t.sibling->SetSiblingIndex(0); },
         {false, false, false, false, false},
         -1},
        {"world values read",
         [](StampTree& t) { (void)(t.leaf->GetPosition() + t.middle->GetLossyScale()); },
         {false, false, false, false, false},
         -1},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case keeps earlier changes out of the comparison. Older trees with
        // the same names stay in the scene, but the test works through pointers, not names.
        StampTree tree = StampTree::Make();
        // Without equal stamps at the start, a move between the roots could show up merely because
        // the two roots' numbers differed.
        ASSERT_EQ(tree.root->ChangeStamp(), tree.other->ChangeStamp());
        std::array<uint32_t, 5> before{};
        std::array<uint32_t, 5> localBefore{};
        for (size_t i = 0; i < 5; ++i) {
            before[i] = tree.All()[i]->ChangeStamp();
            localBefore[i] = tree.All()[i]->LocalChangeStamp();
        }
        c.apply(tree);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(tree.All()[i]->ChangeStamp() != before[i], c.moved[i]) << c.change << ", transform " << i;
            EXPECT_EQ(tree.All()[i]->LocalChangeStamp() != localBefore[i], static_cast<int>(i) == c.changed)
                << c.change << ", local stamp of transform " << i;
        }
    }
}

// World matrices are marked stale only once until read; the stamp must show every move
// of an ancestor even when no world value is read in between.
TEST_F(TransformTest, ChangeStampShowsEachMoveOfAnAncestorWithoutReads) {
    StampTree tree = StampTree::Make();
    uint32_t last = tree.leaf->ChangeStamp();
    for (int frame = 1; frame <= 3; ++frame) {
        // Gives z as -1, -2 and -3 in turn, so each call is a real change of position.
        tree.root->SetLocalPosition({0, 0, static_cast<float>(-frame)});
        EXPECT_NE(tree.leaf->ChangeStamp(), last) << frame;
        // Taken anew in each round, so every move is compared with the stamp just before it, not
        // with the first one.
        last = tree.leaf->ChangeStamp();
    }
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    engine::Transform& root = GameObject::Create("root").GetTransform();
    engine::Transform& child = GameObject::Create("child", &root).GetTransform();
    // Accepting this would make a loop in which a walk up the parents never reaches a root. The
    // call leaves both links as they were.
    root.SetParent(&child);
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(child.GetParent(), &root);
}

// Compares rotations, not angles, because different angles can describe the same turn: 350 degrees
// and -10 degrees are one rotation. The result is turned back into a quaternion and measured
// against the original.
TEST_F(TransformTest, EulerAnglesRoundTripInZxyOrder) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {20, 40, 60}, {6, 0, 0}, {350, 10, 5}};
    for (const Vector3 angles : cases) {
        const Vector3 back = Quaternion::Euler(angles).EulerAngles();
        const Quaternion again = Quaternion::Euler(back);
        EXPECT_LT(engine::Angle(again, Quaternion::Euler(angles)), 0.01f)
            << angles.x << "," << angles.y << "," << angles.z;
    }
    // z is applied first, then x, then y: rolling +x by 90 about z gives +y; pitching then
    // yawing leaves it on y.
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3{1, 0, 0}, {0, 1, 0});
}

TEST_F(TransformTest, FindWalksNamePaths) {
    engine::Transform& road = GameObject::Create("Road").GetTransform();
    engine::Transform& section = GameObject::Create("Section", &road).GetTransform();
    engine::Transform& gate = GameObject::Create("Gate", &section).GetTransform();
    // Find starts below the transform it is called on, so the path leaves out "Road". FindByPath
    // starts at the scene's roots, and its path names the root too.
    EXPECT_EQ(road.Find("Section/Gate"), &gate);
    EXPECT_EQ(road.Find("Section/Missing"), nullptr);
    EXPECT_EQ(engine::SceneManager::FindByPath("/Road/Section/Gate"), &gate.GetGameObject());
}

}  // namespace

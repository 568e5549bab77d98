/*
 * Checks that equal tags share one stored text across game objects, and that layers outside 0 to
 * 31 read back as -1.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace {

class GameObjectTest : public testing_support::EngineTest {};

TEST_F(GameObjectTest, TagsAreSharedTextsAndCopiesKeepThem) {
    GameObject& first = GameObject::Create("first");
    GameObject& second = GameObject::Create("second");
    EXPECT_EQ(first.GetTag(), "Untagged");
    first.SetTag("Enemy");
    // Joined at run time, so its text cannot be the same literal as the one above.
    second.SetTag(std::string("Ene") + "my");
    EXPECT_TRUE(second.CompareTag("Enemy"));
    // Compares addresses: both objects must refer to one text. Retagging the second one below must
    // therefore not change the first.
    EXPECT_EQ(&first.GetTag(), &second.GetTag());
    second.SetTag("Obstacle");
    EXPECT_EQ(second.GetTag(), "Obstacle");
    EXPECT_EQ(first.GetTag(), "Enemy");
    EXPECT_FALSE(first.CompareTag("Obstacle"));
    first.SetTag("Untagged");
    EXPECT_TRUE(first.CompareTag("Untagged"));
}

TEST_F(GameObjectTest, LayersOutsideTheThirtyTwoReadAsNoLayer) {
    // 31 and 32 sit on either side of the limit. Cut to eight bits, 300 would become 44 and -5
    // would become 251, so both must be caught as given.
    const struct {
        int set;
        int read;
    } cases[] = {{0, 0}, {7, 7}, {31, 31}, {32, -1}, {-5, -1}, {300, -1}};
    GameObject& object = GameObject::Create("object");
    for (const auto& c : cases) {
        object.SetLayer(c.set);
        EXPECT_EQ(object.GetLayer(), c.read) << c.set;
    }
}

}  // namespace

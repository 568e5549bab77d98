#include "engine/scene/ObjectTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {
namespace {

// Ids of objects made and deleted here must read as dead for good, however their slots are
// reused, and every live object must be found across the table's pages.
TEST(ObjectTable, StaleIdsStayDeadWhileSlotsAreReused) {
    const size_t liveBefore = ObjectTable::LiveCount();
    std::vector<std::unique_ptr<Object>> objects;
    objects.reserve(10000);
    for (int i = 0; i < 10000; ++i) objects.push_back(std::make_unique<Object>());
    for (const auto& o : objects) ASSERT_EQ(ObjectTable::Find(o->GetId()), o.get());

    std::vector<ObjectId> dead;
    for (size_t i = 0; i < objects.size(); i += 2) {
        dead.push_back(objects[i]->GetId());
        objects[i].reset();
    }
    for (ObjectId id : dead) EXPECT_EQ(ObjectTable::Find(id), nullptr);
    // The freed slots go to new objects, each with a newer generation.
    std::vector<std::unique_ptr<Object>> newer;
    for (size_t i = 0; i < dead.size(); ++i) newer.push_back(std::make_unique<Object>());
    for (ObjectId id : dead) EXPECT_EQ(ObjectTable::Find(id), nullptr);
    for (const auto& o : newer) EXPECT_EQ(ObjectTable::Find(o->GetId()), o.get());
    for (const auto& o : objects) {
        if (o) {
            EXPECT_EQ(ObjectTable::Find(o->GetId()), o.get());
        }
    }
    EXPECT_EQ(ObjectTable::LiveCount(), liveBefore + objects.size() / 2 + newer.size());

    // A dead id given back to Unregister does not free the slot's newer object.
    ObjectTable::Unregister(dead.front());
    EXPECT_EQ(ObjectTable::LiveCount(), liveBefore + objects.size() / 2 + newer.size());
    for (const auto& o : newer) ASSERT_EQ(ObjectTable::Find(o->GetId()), o.get());
}

TEST(ObjectTable, NullAndMadeUpIdsFindNothing) {
    const Object object;
    const ObjectId id = object.GetId();
    const ObjectId cases[] = {
        {}, {0, 1}, {id.index, 0}, {id.index, id.generation + 1}, {id.index + 100000, id.generation}};
    for (const ObjectId c : cases) EXPECT_EQ(ObjectTable::Find(c), nullptr) << c.index << "/" << c.generation;
    EXPECT_EQ(ObjectTable::Find(id), &object);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/WorldDrawable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

namespace {

class Dot final : public engine::WorldDrawable {
public:
    void Collect(engine::RenderContext&) const override {}
};

class WorldDrawableTest : public testing_support::EngineTest {};

}  // namespace

// Headless, nothing walks the list to close its gaps: drawables shown and hidden, made and
// destroyed over a long session must not leave a place each behind.
TEST_F(WorldDrawableTest, TheListStaysTheSizeOfWhatIsShownWithoutARenderer) {
    std::vector<engine::GameObject*> kept;
    for (int i = 0; i < 50; ++i) {
        engine::GameObject& object = engine::GameObject::Create("kept");
        object.AddComponent<Dot>();
        kept.push_back(&object);
    }
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 20; ++i) engine::GameObject::Create("passing").AddComponent<Dot>();
        const int scene = engine::SceneManager::GetActiveScene().handle;
        for (engine::GameObject* object : engine::SceneManager::GetRootObjects(scene)) {
            if (object->GetName() == "passing") engine::Destroy(*object);
        }
        kept[static_cast<size_t>(round % 50)]->SetActive(false);
        kept[static_cast<size_t>(round % 50)]->SetActive(true);
        Frames(1);
    }
    EXPECT_LE(engine::WorldDrawable::ListedPlaces(), 2 * 50 + 2 * 256u);
    EXPECT_EQ(engine::WorldDrawable::EnabledCount(), 50u);
    // The kept ones are still listed in the order they were last enabled.
    std::vector<const engine::WorldDrawable*> order;
    engine::WorldDrawable::ForEachEnabled([&order](engine::WorldDrawable& d) { order.push_back(&d); });
    ASSERT_EQ(order.size(), 50u);
    EXPECT_EQ(order.front(), kept[0]->GetComponent<Dot>());
    EXPECT_EQ(order.back(), kept[49]->GetComponent<Dot>());
}

/*
 * Covers the small helpers under the game's core: the two kinds of singleton, the observable
 * property, the cache of wait objects and the number formatter. Director lives with its scene and
 * is looked up again after a reload, while Jukebox stays across scenes and removes later copies.
 * The singleton tests compare addresses, since the point is which instance is returned; the
 * formatter tests need no engine and use no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/core/NumberFormatter.h"
#include "game/core/ObservableProperty.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonPersistent.h"
#include "game/core/YieldInstructionCache.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

class Director : public game::Singleton<Director> {};
class Jukebox : public game::SingletonPersistent<Jukebox> {};

class CoreHelpersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene files written by the tests name their components by these strings, so the
        // types must be registered before a scene is loaded.
        engine::TypeRegistry::Add<Director>("Director");
        engine::TypeRegistry::Add<Jukebox>("Jukebox");
    }
};

TEST_F(CoreHelpersTest, SingletonIsCreatedOnDemandWhenTheSceneHasNone) {
    Director& first = Director::Instance();
    EXPECT_EQ(first.GetGameObject().GetName(), "");
    EXPECT_EQ(&Director::Instance(), &first);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Director>().size(), 1u);
}

// Instance is called twice with both copies present: the answer must stay the same and the message
// must not be repeated.
TEST_F(CoreHelpersTest, SingletonWithTwoInstancesLogsOnceAndKeepsTheFirstFound) {
    Director& a = GameObject::Create("A").AddComponent<Director>();
    GameObject::Create("B").AddComponent<Director>();
    EXPECT_EQ(&Director::Instance(), &a);
    EXPECT_EQ(&Director::Instance(), &a);
    int messages = 0;
    for (const auto& line : LogLines()) messages += line == "There is more than one Director in the scene." ? 1 : 0;
    EXPECT_EQ(messages, 1);
}

TEST_F(CoreHelpersTest, SingletonFindsTheNewSceneInstanceAfterAReload) {
    WriteContent("scenes/Stage.json", R"({"objects": [{"name": "Boss", "components": [{"type": "Director"}]}]})");
    SceneManager::LoadSceneNow("Stage");
    // The Ref turns false once its object is destroyed, which a plain pointer could not show. It
    // proves that the reload really replaced the instance, so a cached pointer to the old one
    // would be stale.
    engine::Ref<Director> before(&Director::Instance());
    SceneManager::LoadScene("Stage");
    Frames(1);
    EXPECT_FALSE(before);
    EXPECT_EQ(&Director::Instance(), SceneManager::FindByPath("/Boss")->GetComponent<Director>());
    EXPECT_EQ(SceneManager::FindObjectsOfType<Director>().size(), 1u);
}

TEST_F(CoreHelpersTest, PersistentSingletonKeepsTheFirstAndLaterCopiesDestroyThemselves) {
    // Unlike Director, a persistent singleton is not created on demand: with none in the scene the
    // result is null, so callers must check it.
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    Jukebox& first = GameObject::Create("First").AddComponent<Jukebox>();
    GameObject& second = GameObject::Create("Second");
    // Taken before the component is added, because adding a second Jukebox makes its object
    // destroy itself; the reference is then used to see it gone after a frame.
    engine::Ref<GameObject> secondRef(second);
    second.AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), &first);
    Frames(1);
    EXPECT_FALSE(secondRef);

    WriteContent("scenes/Other.json", R"({"objects": [{"name": "Copy", "components": [{"type": "Jukebox"}]}]})");
    SceneManager::LoadScene("Other");
    // Gives the requested load and the copy's removal of itself time to finish.
    Frames(2);
    EXPECT_EQ(Jukebox::Instance(), &first);
    EXPECT_EQ(SceneManager::FindByPath("/Copy"), nullptr);
    EXPECT_EQ(SceneManager::FindByPath("/First"), &first.GetGameObject());
}

TEST_F(CoreHelpersTest, ObservablePropertyRaisesOnlyOnRealChanges) {
    game::ObservableProperty<int> count(0);
    int raised = 0;
    int seen = -1;
    count.OnValueChanged.Subscribe([&] {
        ++raised;
        // Reads the property inside the callback: seen is 5 afterwards only if the new value is
        // stored before the event is raised.
        seen = count.Value();
    });
    count.SetValue(0);  // equal to the initial value
    EXPECT_EQ(raised, 0);
    count.SetValue(5);
    count.SetValue(5);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seen, 5);
}

TEST_F(CoreHelpersTest, ObservablePropertySubscriberCanUnsubscribeWhileRaised) {
    game::ObservableProperty<int> count(0);
    int firstCalls = 0;
    int secondCalls = 0;
    // Declared before the first subscription because that callback captures it by reference; the
    // real id is filled in below, before any value changes.
    int secondId = 0;
    count.OnValueChanged.Subscribe([&] {
        ++firstCalls;
        count.OnValueChanged.Unsubscribe(secondId);
    });
    secondId = count.OnValueChanged.Subscribe([&] { ++secondCalls; });
    // The first subscriber removes the second before its turn comes, so the second is not called
    // even in this round. On the next change the same id is removed again, which must do no harm.
    count.SetValue(1);
    count.SetValue(2);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(CoreHelpersTest, WaitCacheReturnsOneObjectPerDuration) {
    const auto& half = game::YieldInstructionCache::WaitForSeconds(0.5f);
    // The cache hands out references, so equal addresses mean the same stored object and not just
    // an equal duration.
    EXPECT_EQ(&game::YieldInstructionCache::WaitForSeconds(0.5f), &half);
    EXPECT_NE(&game::YieldInstructionCache::WaitForSeconds(0.25f), &half);
    EXPECT_FLOAT_EQ(half.Seconds(), 0.5f);
    // NaN never equals itself, so every request makes a new entry.
    const size_t before = game::YieldInstructionCache::CachedCount();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(&game::YieldInstructionCache::WaitForSeconds(nan), &game::YieldInstructionCache::WaitForSeconds(nan));
    EXPECT_EQ(game::YieldInstructionCache::CachedCount(), before + 2);
}

TEST(NumberFormatter, FormatsThousandsWithOneDecimalAndWholeNumbersBelow) {
    // The choice between whole numbers and K is made before rounding: 999.6 is below 1000 and
    // gives 1000, not 1.0K. A half rounds up, so 1250, which is 1.25 thousand, gives 1.3K.
    // Negative numbers stay whole, and there is no step above K: 999999 gives 1000.0K.
    const std::pair<float, const char*> cases[] = {
        {999.6f, "1000"},     {999.4f, "999"},        {12.0f, "12"},     {0.0f, "0"},
        {-5000.0f, "-5000"},  {1000.0f, "1.0K"},      {1240.0f, "1.2K"}, {1260.0f, "1.3K"},
        {1250.0f, "1.3K"},    {1050.0f, "1.1K"},      {2050.0f, "2.1K"}, {10050.0f, "10.1K"},
        {99950.0f, "100.0K"}, {999999.0f, "1000.0K"},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(game::NumberFormatter::FormatNumber(number, '.'), expected) << number;
    }
}

TEST(NumberFormatter, WritesTheGivenDecimalSeparator) {
    EXPECT_EQ(game::NumberFormatter::FormatNumber(1240.0f, ','), "1,2K");
    // Below 1000 no decimal is written, so the separator does not appear.
    EXPECT_EQ(game::NumberFormatter::FormatNumber(999.0f, ','), "999");
}

}  // namespace

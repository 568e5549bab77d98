/*
 * Covers how many coins a cluster holds, where they sit, how the cluster bobs and how a coin is
 * collected. The count is drawn through the static CoinManager::CoinCount and needs no scene,
 * while the other tests build a cluster with MakeCluster and run frames, since the cluster stays
 * empty until its first frame. The income level reaches it through the shared GameManager, whose
 * TempCoin later shows what was collected. Runner contacts are made by calling OnTriggerEnter
 * directly with a tagged body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/content/Resources.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/track/Coin.h"
#include "game/track/CoinManager.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using game::CoinManager;
using game::GameManager;

namespace {

class CoinTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // MakeCluster loads this template by name, so it has to be written before a test builds a
        // cluster.
        WriteContent("templates/TestCoin.json", R"({"name": "TestCoin",
            "components": [{"type": "Coin"}, {"type": "BoxCollider", "isTrigger": true}]})");
    }
    // Everything set here must be in place before the first frame, when the cluster reads it to
    // fill itself. The height of 0.6 is the base that the bobbing is measured from.
    CoinManager& MakeCluster(int incomeLevel, float distanceFactor = 0.5f) {
        GameManager::Instance().IncomeUpgradeCount = incomeLevel;
        GameObject& object = GameObject::Create("Cluster");
        object.GetTransform().SetPosition({0, 0.6f, 10});
        auto& cluster = object.AddComponent<CoinManager>();
        cluster.coinPrefab = &engine::Resources::LoadTemplate("TestCoin");
        cluster.DistanceFactor = distanceFactor;
        cluster.Radius = 1.0f;
        return cluster;
    }
    static engine::BoxCollider& MakeBody(const std::string& tag) {
        GameObject& body = GameObject::Create("Body");
        body.SetTag(tag);
        return body.AddComponent<engine::BoxCollider>();
    }
};

TEST(CoinCount, FollowsTheIncomeLevelAndReturnsTheLowerBoundWhenTheBoundsCross) {
    struct Case {
        int level;
        int lowest;
        int highest;
    };
    // The upper bound itself is not drawn: level 13 has bounds 39 and 51 and yields 39 to 50.
    const Case cases[] = {
        {0, 3, 3},                                                             // bounds 3 and 1: the lower one
        {1, 3, 4},    {2, 6, 8},    {12, 36, 48}, {13, 39, 50}, {17, 51, 51},  // both bounds 51
        {18, 54, 54}, {26, 78, 78},                                            // bounds 3k and 51: the lower one
    };
    // A fixed seed makes the draws repeatable. The widest range here has 13 values (36 to 48), so
    // 400 draws meet both ends.
    engine::Random::Seed(3);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int draw = 0; draw < 400; ++draw) seen.insert(CoinManager::CoinCount(c.level));
        EXPECT_EQ(*seen.begin(), c.lowest) << "level " << c.level;
        EXPECT_EQ(*seen.rbegin(), c.highest) << "level " << c.level;
    }
}

TEST_F(CoinTest, ClusterFillsOnItsFirstFrameOnTheSpiralAndBobs) {
    CoinManager& cluster = MakeCluster(1);
    EXPECT_EQ(cluster.GetTransform().GetChildCount(), 0);
    Frames(1);
    const engine::Transform& t = cluster.GetTransform();
    ASSERT_GE(t.GetChildCount(), 3);
    ASSERT_LE(t.GetChildCount(), 4);
    EXPECT_FLOAT_EQ(t.GetChild(0).GetLocalPosition().Magnitude(), 0.0f);
    const engine::Vector3 third = t.GetChild(2).GetLocalPosition();
    // Coin i lies at distance DistanceFactor * sqrt(i), at an angle of i radians. Coin 2 is
    // therefore about 0.707 out, at x -0.294 and z 0.643. Level 1 gives at least three coins, so
    // index 2 exists.
    EXPECT_NEAR(third.x, 0.5f * std::sqrt(2.0f) * std::cos(2.0f), 1e-5f);
    EXPECT_NEAR(third.z, 0.5f * std::sqrt(2.0f) * std::sin(2.0f), 1e-5f);
    EXPECT_FLOAT_EQ(third.y, 0.0f);
    Frames(60);  // one second up, then back down
    EXPECT_NEAR(t.GetLocalPosition().y, 0.7f, 0.01f);
    Frames(60);
    EXPECT_NEAR(t.GetLocalPosition().y, 0.6f, 0.01f);
}

// A factor of 0 makes the spiral's distance 0 for every index, however many coins there are.
TEST_F(CoinTest, WithoutSpacingEveryCoinSitsOnTheOrigin) {
    CoinManager& cluster = MakeCluster(13, 0.0f);
    Frames(1);
    const engine::Transform& t = cluster.GetTransform();
    EXPECT_GE(t.GetChildCount(), 39);
    for (int i = 0; i < t.GetChildCount(); ++i) EXPECT_FLOAT_EQ(t.GetChild(i).GetLocalPosition().Magnitude(), 0.0f);
}

TEST_F(CoinTest, EveryRunnerWithinHalfASecondCountsAndOnlyRunnersDo) {
    CoinManager& cluster = MakeCluster(1);
    Frames(1);
    GameObject& coinObject = cluster.GetTransform().GetChild(0).GetGameObject();
    auto& coin = *coinObject.GetComponent<game::Coin>();
    const float startY = coinObject.GetTransform().GetPosition().y;

    coin.OnTriggerEnter(MakeBody("Obstacle"));
    EXPECT_EQ(GameManager::Instance().TempCoin, 0);
    // Forty frames outlast the half second a collected coin has, so a coin wrongly started by the
    // obstacle would be gone by now.
    Frames(40);
    EXPECT_TRUE(coinObject.ActiveSelf());
    EXPECT_FLOAT_EQ(coinObject.GetTransform().GetLocalScale().x, 1.0f);

    coin.OnTriggerEnter(MakeBody("Chibi"));
    Frames(10);
    coin.OnTriggerEnter(MakeBody("Chibi"));
    Frames(10);
    coin.OnTriggerEnter(MakeBody("Chibi"));
    EXPECT_EQ(GameManager::Instance().TempCoin, 3);
    EXPECT_TRUE(coinObject.ActiveSelf());
    // The first runner was 32 frames ago but the last only 12, so the coin disappears here only if
    // later runners do not restart its time.
    Frames(12);  // half a second after the first runner
    EXPECT_FALSE(coinObject.ActiveSelf());
    EXPECT_GT(coinObject.GetTransform().GetPosition().y, startY + 1.0f);
}

}  // namespace

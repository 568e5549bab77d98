#include "game/ui/RewardAnimation.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using ui_testing::RectLayout;

class RewardAnimationTest : public ui_testing::UiTest {
protected:
    // A pile of five coin images resting at scale 0 in the middle of the screen, each turned a
    // little, a coin counter at the top and the reward component wired to them.
    void SetUp() override {
        UiTest::SetUp();
        engine::Canvas& canvas = MakeCanvas("Canvas");
        pile = &MakeRect("PileOfCoins", canvas, {});
        for (int i = 0; i < 5; ++i) {
            RectLayout item;
            item.sizeDelta = Vector2(40, 40);
            item.anchoredPosition = Vector2(-40.0f + 20.0f * static_cast<float>(i), 10.0f * static_cast<float>(i));
            engine::RectTransform& coin = MakeRect("Coin" + std::to_string(i), *pile, item);
            coin.GetGameObject().AddComponent<engine::Image>();
            coin.GetTransform().SetLocalScale(Vector3::Zero());
            coin.GetTransform().SetLocalEulerAngles(Vector3(0, 0, 15.0f * static_cast<float>(i)));
        }
        RectLayout top;
        top.anchoredPosition = Vector2(0, 400);
        counter = &MakeRect("CoinCounter", canvas, top);
        label = &counter->GetGameObject().AddComponent<engine::Text>();
        reward = &engine::GameObject::Create("Reward").AddComponent<game::RewardAnimation>();
        reward->pileOfCoins = engine::Ref<engine::GameObject>(pile->GetGameObject());
        reward->gold = engine::Ref<engine::Text>(*label);
        reward->destinationCoins = engine::Ref<engine::RectTransform>(*counter);
        Frames(1);  // the first frame records the poses
    }

    engine::RectTransform& Item(int i) const {
        return *pile->GetTransform().GetChild(i).GetGameObject().GetComponent<engine::RectTransform>();
    }
    // Runs headless frames until `seconds` have passed since the burst began.
    void RunUntil(float seconds) {
        while (elapsed_ + 0.5f / 60.0f < seconds) {
            Frames(1);
            elapsed_ += 1.0f / 60.0f;
        }
    }
    void Burst() {
        reward->CountCoins();
        elapsed_ = 0.0f;
    }
    void ExpectAllAtRest(const std::vector<Vector2>& rest) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Item(i).GetTransform().GetLocalScale(), Vector3::Zero()) << "item " << i;
            EXPECT_NEAR(Item(i).GetAnchoredPosition().x, rest[static_cast<size_t>(i)].x, 1e-3f) << "item " << i;
            EXPECT_NEAR(Item(i).GetAnchoredPosition().y, rest[static_cast<size_t>(i)].y, 1e-3f) << "item " << i;
            EXPECT_NEAR(Item(i).GetTransform().GetEulerAngles().z, 15.0f * static_cast<float>(i), 1e-2f)
                << "item " << i;
        }
    }

    engine::RectTransform* pile = nullptr;
    engine::RectTransform* counter = nullptr;
    engine::Text* label = nullptr;
    game::RewardAnimation* reward = nullptr;

private:
    float elapsed_ = 0.0f;
};

TEST_F(RewardAnimationTest, FirstFrameRecordsEveryItemOfAPileWhoseAmountIsZero) {
    EXPECT_EQ(reward->coinsAmount, 5);
    ASSERT_EQ(reward->initialPosCoins.size(), 5u);
    ASSERT_EQ(reward->initialRotationCoins.size(), 5u);
    EXPECT_EQ(reward->initialPosCoins[4], Vector2(40, 40));
    EXPECT_NEAR(reward->initialRotationCoins[2].EulerAngles().z, 30.0f, 1e-3f);
    EXPECT_TRUE(reward->initialPosJewelries.empty());  // no pile set: nothing recorded
}

TEST_F(RewardAnimationTest, PileOfFiveBurstsFliesInTurnAndIsBackAtItsPosesAfterOnePointEightSeconds) {
    const std::vector<Vector2> rest = reward->initialPosCoins;
    Burst();
    RunUntil(0.35f);  // burst apart, grown to 0.6
    EXPECT_NEAR(Item(4).GetTransform().GetLocalScale().x, 0.6f, 1e-3f);
    const Vector3 burstPlace = Item(4).GetTransform().GetPosition();
    RunUntil(0.58f);  // the fifth item waits for its turn (0.4 + 4 x 0.05 s)
    EXPECT_EQ(Item(4).GetTransform().GetPosition(), burstPlace);
    RunUntil(0.65f);
    EXPECT_NE(Item(4).GetTransform().GetPosition(), burstPlace);
    RunUntil(1.05f);  // every item has reached the counter
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Item(i).GetTransform().GetPosition().x, counter->GetTransform().GetPosition().x, 1e-2f);
        EXPECT_NEAR(Item(i).GetTransform().GetPosition().y, counter->GetTransform().GetPosition().y, 1e-2f);
    }
    RunUntil(1.25f);  // the counter pulses from 1.2 s
    EXPECT_GT(label->GetTransform().GetLocalScale().x, 1.0f);
    RunUntil(1.75f);                                            // the last item is still shrinking at the counter
    EXPECT_NE(Item(4).GetTransform().GetLocalScale().x, 0.0f);  // out-back overshoots past 0
    RunUntil(1.82f);
    ExpectAllAtRest(rest);
    RunUntil(2.25f);  // five pulses, one second, and the counter is back at its scale
    EXPECT_EQ(label->GetTransform().GetLocalScale(), Vector3::One());
}

TEST_F(RewardAnimationTest, SecondBurstStartsFromRestAndEndsThereAgain) {
    const std::vector<Vector2> rest = reward->initialPosCoins;
    Burst();
    RunUntil(2.3f);
    Burst();
    RunUntil(0.1f);
    for (int i = 0; i < 5; ++i) EXPECT_LT(Item(i).GetTransform().GetLocalScale().x, 0.6f);
    RunUntil(2.3f);
    ExpectAllAtRest(rest);
    EXPECT_EQ(label->GetTransform().GetLocalScale(), Vector3::One());
}

TEST_F(RewardAnimationTest, PayingARunsCoinsBurstsThePileAndNothingToPayDoesNot) {
    engine::GameObject& managers = engine::GameObject::Create("Managers");
    auto& game = managers.AddComponent<game::GameManager>();
    managers.AddComponent<game::UIManager>().coin = engine::Ref<engine::Text>(*label);
    Frames(1);
    game.TempCoin = 0;
    game.GetCoin();
    Frames(10);
    EXPECT_EQ(Item(0).GetTransform().GetLocalScale(), Vector3::Zero());
    game.Coin = 30;
    game.TempCoin = 12;
    game.GetCoin();
    EXPECT_EQ(label->text, "42");  // the counter the coins fly to shows the new total
    Frames(10);
    EXPECT_GT(Item(0).GetTransform().GetLocalScale().x, 0.3f);
}

TEST_F(RewardAnimationTest, AnAmountBelowTheItemCountStillRecordsEveryItem) {
    auto& second = engine::GameObject::Create("Reward2").AddComponent<game::RewardAnimation>();
    second.pileOfCoins = engine::Ref<engine::GameObject>(pile->GetGameObject());
    second.coinsAmount = 3;
    Frames(1);
    EXPECT_EQ(second.coinsAmount, 5);
    EXPECT_EQ(second.initialPosCoins.size(), 5u);
    EXPECT_TRUE(LogContains("has 5 items but only 3 slots"));

    second.CountJewelries();  // no pile of jewels: reported, nothing moves
    EXPECT_TRUE(LogContains("a burst needs its pile and destination"));
}

}  // namespace

/*
 * Checks the sound requests that runners, gates, coins, the crowd and the UI panels leave in the
 * audio queue. SetUp builds a running crowd of ten beside a pair of gates and then empties the
 * queue, so a test sees just what its own events add. Most events are raised by calling a trigger
 * handler directly with a tagged collider, while gates go through the fixture's PassGate.
 * Comparing the whole queue proves that nothing else sounded; comparing its last entry checks just
 * the latest event.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/crowd/Chibi.h"
#include "game/track/Coin.h"
#include "game/track/Gate.h"
#include "game/ui/UIManager.h"
#include "tests/game/crowd/CrowdSceneFixture.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

// Which effect the game asks for at each event of a run (no device: the requests are kept).
class CrowdSoundTest : public testing_support::CrowdSceneFixture {
protected:
    void SetUp() override {
        CrowdSceneFixture::SetUp();
        // This count is static and so outlives scenes and tests; without the reset the wall test
        // could not rely on the sixth hit being the one that breaks the wall.
        game::Chibi::finishWallHitCount = 0;
        LoadRoad(kGatePair);
        StartRun();
        Crowd().CreateChibi(10);
        Frames(10);  // past the swarm gap of anything before
        engine::Audio::ClearRequests();
    }
    engine::BoxCollider& MakeTagged(const std::string& name, const std::string& tag) {
        GameObject& object = GameObject::Create(name);
        // Placed far from the road, so the collider acts through the handler calls made by the
        // test and not by touching the crowd.
        object.GetTransform().SetPosition({100, -100, 0});
        object.SetTag(tag);
        return object.AddComponent<engine::BoxCollider>();
    }
    // The active list is read again on each call, so index 0 means whichever runner is first at
    // that moment, even after an earlier one was lost.
    game::Chibi& Runner(size_t index) { return *Crowd().ActivatedChibis()[index]->GetComponent<game::Chibi>(); }
    std::deque<std::string> Requests() const { return engine::Audio::Requests(); }
};

TEST_F(CrowdSoundTest, GatesRiseForAGainAndFallForALoss) {
    struct Case {
        int number;
        bool multiply;
        bool opposite;
        const char* sound;
    };
    // The last flag decides the sound: the same multiply by 2 is a gain when plain and a loss when
    // opposite.
    const Case cases[] = {{5, false, false, "gate_gain"},
                          {2, true, false, "gate_gain"},
                          {3, false, true, "gate_loss"},
                          {2, true, true, "gate_loss"}};
    for (const Case& c : cases) {
        // Each case gets a fresh road and crowd, so the previous gate's effect on the count does
        // not carry over.
        LoadRoad(kGatePair);
        StartRun();
        Crowd().CreateChibi(10);
        engine::Audio::ClearRequests();
        PassGate(c.number, c.multiply, c.opposite);
        EXPECT_EQ(Requests(), std::deque<std::string>{c.sound}) << c.number << (c.opposite ? " opposite" : "");
    }
}

TEST_F(CrowdSoundTest, RunnerLostFightWallAndCoinEachHaveTheirEffect) {
    Runner(0).OnTriggerEnter(MakeTagged("Saw", "Obstacle"));
    EXPECT_EQ(Requests().back(), "runner_lost");

    GameObject& enemies = GameObject::Create("Enemies");
    engine::BoxCollider& enemy = MakeTagged("Enemy", "Enemy");
    enemy.GetTransform().SetParent(&enemies.GetTransform());
    Runner(0).OnTriggerEnter(enemy);
    EXPECT_EQ(Requests().back(), "fight");

    engine::BoxCollider& wall = MakeTagged("Wall", "FinishWall");
    // Hits are counted for the whole class, so one runner hitting five times counts like five
    // runners.
    for (int i = 0; i < 5; ++i) Runner(0).OnTriggerEnter(wall);  // the sixth runner breaks it
    EXPECT_NE(Requests().back(), "wall_break");
    Runner(0).OnTriggerEnter(wall);
    EXPECT_EQ(Requests().back(), "wall_break");

    GameObject& coin = GameObject::Create("Coin");
    coin.AddComponent<game::Coin>().OnTriggerEnter(MakeTagged("Runner", "Chibi"));
    EXPECT_EQ(Requests().back(), "coin");
}

TEST_F(CrowdSoundTest, SwarmsOfRunnerLossesSoundOncePerGap) {
    engine::BoxCollider& saw = MakeTagged("Saw", "Obstacle");
    for (int i = 0; i < 4; ++i) Runner(0).OnTriggerEnter(saw);  // four runners in one frame
    EXPECT_EQ(Requests(), std::deque<std::string>{"runner_lost"});
    Frames(4);
    Runner(0).OnTriggerEnter(saw);
    // Five hits in all leave two requests: one for the first four together and one for the hit
    // after the gap.
    EXPECT_EQ(Requests(), (std::deque<std::string>{"runner_lost", "runner_lost"}));
}

TEST_F(CrowdSoundTest, SuperJumpOnceForTheCrowdAndTheEndingsWinOrLose) {
    Crowd().OnTriggerEnter(MakeTagged("Pad", "SuperJump"));
    EXPECT_EQ(Requests(), std::deque<std::string>{"super_jump"});

    game::UIManager::Instance().ShowCompletedPanel(true, nullptr);
    EXPECT_EQ(Requests().back(), "win");
    game::UIManager::Instance().ActivateDiedPanel();
    EXPECT_EQ(Requests().back(), "lose");
}

}  // namespace

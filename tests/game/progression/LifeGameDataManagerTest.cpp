#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/progression/TribeData.h"
#include "tests/support/EngineTest.h"

namespace {

class LifeGameDataManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (int t = 0; t < 2; ++t) {
            tribes_[t].tribeIcon = &tribeIcons_[t];
            tribes_[t].jobs.resize(2);
            for (int j = 0; j < 2; ++j) tribes_[t].jobs[static_cast<size_t>(j)].jobIcon = &jobIcons_[t][j];
        }
        manager_ = &engine::GameObject::Create("LifeGame").AddComponent<game::LifeGameDataManager>();
        manager_->tribeDatas = {&tribes_[0], &tribes_[1]};
    }
    game::TribeData tribes_[2];
    engine::Sprite tribeIcons_[2];
    engine::Sprite jobIcons_[2][2];
    game::LifeGameDataManager* manager_ = nullptr;
};

TEST_F(LifeGameDataManagerTest, TargetIconFollowsThePhase) {
    EXPECT_EQ(game::LifeGameDataManager::Instance(), manager_);
    EXPECT_EQ(manager_->GetJobIcon(), nullptr);  // no choice yet
    manager_->choicedTribe = 1;
    EXPECT_EQ(manager_->GetJobIcon(), &tribeIcons_[1]);
    manager_->choicedJob = 0;
    EXPECT_EQ(manager_->GetJobIcon(), &jobIcons_[1][0]);
    manager_->choicedTribe = 5;  // outside the table
    EXPECT_EQ(manager_->GetJobIcon(), nullptr);
}

TEST_F(LifeGameDataManagerTest, OpponentIconByTribeAndJob) {
    manager_->choicedTribe = 0;
    struct Case {
        int tribe, job;
        const engine::Sprite* expected;
    };
    const Case cases[] = {
        {-1, -1, nullptr},
        {-1, 1, &jobIcons_[0][1]},  // a job of the chosen tribe
        {1, -1, &tribeIcons_[1]},
        {1, 0, &jobIcons_[1][0]},
    };
    for (const Case& c : cases) {
        manager_->opponentTribe = c.tribe;
        manager_->opponentJob = c.job;
        EXPECT_EQ(manager_->GetOpponentIcon(), c.expected) << c.tribe << "," << c.job;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/progression/GameMenu.h"
#include "game/progression/RunnerCrowd.h"
#include "game/ui/UIManager.h"
#include "tests/support/EngineTest.h"

namespace {

using SceneInterfacesTest = testing_support::EngineTest;

// The modules below the menu and the crowd find them through these lookups: the scene's
// active one, and none (never a new one) when the scene has none.
TEST_F(SceneInterfacesTest, LookupsFindTheActiveMenuAndCrowdAndMakeNoneWhenAbsent) {
    EXPECT_EQ(game::GameMenu::Find(), nullptr);
    EXPECT_EQ(game::RunnerCrowd::Find(), nullptr);
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<game::UIManager>(true).empty());
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<game::ChibiManager>(true).empty());

    engine::GameObject& menuObject = engine::GameObject::Create("Menu");
    engine::GameObject& crowdObject = engine::GameObject::Create("Crowd");
    menuObject.SetActive(false);
    crowdObject.SetActive(false);
    game::UIManager& menu = menuObject.AddComponent<game::UIManager>();
    game::ChibiManager& crowd = crowdObject.AddComponent<game::ChibiManager>();
    EXPECT_EQ(game::GameMenu::Find(), nullptr);  // inactive objects are not looked at
    EXPECT_EQ(game::RunnerCrowd::Find(), nullptr);

    menuObject.SetActive(true);
    crowdObject.SetActive(true);
    EXPECT_EQ(game::GameMenu::Find(), static_cast<game::GameMenu*>(&menu));
    EXPECT_EQ(game::RunnerCrowd::Find(), static_cast<game::RunnerCrowd*>(&crowd));
}

}  // namespace

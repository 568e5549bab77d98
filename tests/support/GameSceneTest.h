#pragma once

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/ADMob.h"
#include "tests/game/services/ServicesFixture.h"

namespace testing_support {

// The shipped game scene with the shipped art, tables and an ad manager on the stand-in ad
// network (loaded before the scene, as the boot scene does), plus readers for its widgets
// by path and the two ways a rewarded ad can end.
class GameSceneTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ConsentNotRequired();
        LoadShippedArt();
        game::ADMob::OnRewardAdComplete = nullptr;
        engine::GameObject::Create("Ads").AddComponent<game::ADMob>();
        Frames(60);
    }
    void TearDown() override {
        game::ADMob::OnRewardAdComplete = nullptr;
        ServicesTest::TearDown();
    }

    // Loads "Game" afresh (as a restart or a new start of the app does) and runs its
    // first frames.
    static void StartGame() {
        engine::SceneManager::LoadSceneNow("Game");
        Frames(2);
    }
    static engine::GameObject& At(const std::string& path) {
        engine::GameObject* object = engine::SceneManager::FindByPath(path);
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    template <typename T>
    static T& Get(const std::string& path) {
        T* component = At(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no such component at " + path);
        return *component;
    }
    static const std::string& TextOf(const std::string& path) { return Get<engine::Text>(path).text; }
    static const engine::Sprite* SpriteOf(const std::string& path) { return Get<engine::Image>(path).sprite.Get(); }
    static std::string SpriteNameOf(const std::string& path) {
        const engine::Sprite* sprite = SpriteOf(path);
        return sprite ? sprite->GetName() : std::string();
    }
    static bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    // Clicks the button at `path` as the pointer would; false when it cannot be clicked.
    static bool Click(const std::string& path) { return Get<engine::Button>(path).Click(); }
    // The rewarded ad asked for is on screen now.
    static bool AdShowing() {
        Frames(1);
        return Network().Presented().has_value();
    }
    // The player watches the rewarded ad on screen to the end; the reward runs a frame later,
    // and the next ad has loaded when this returns.
    static void WatchAd() {
        Frames(1);
        Network().WatchToEnd();
        Frames(60);
    }
    // The player closes the rewarded ad on screen before the reward.
    static void CloseAd() {
        Frames(1);
        Network().CloseEarly();
        Frames(60);
    }
};

}  // namespace testing_support

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/crowd/EnemyManager.h"
#include "tests/support/EngineTest.h"

namespace {

class DeterminismTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadShippedArt();
    }

    // Plays the test road from a seed with a fixed swipe and returns a hash of every
    // object's name and world position plus the crowd's count.
    uint64_t PlaySeeded(uint32_t seed) {
        engine::Engine::Reset();
        engine::Engine::Start();
        game::RegisterGameTypes();
        // Every play starts from a fresh install: saved progress (a lost run's retry, for
        // one) changes what the scene does on its first frame.
        engine::SaveStore::Close();
        std::filesystem::remove_all(SaveDir());
        engine::SaveStore::Open(SaveDir());
        engine::Random::Seed(seed);
        engine::SceneManager::LoadSceneNow("TestRoad");
        engine::SceneManager::FindByPath("/Road/Zone/Enemies")->GetComponent<game::EnemyManager>()->Init(20);
        Frames(1);
        game::GameManager::Instance().GameStart();
        const float width = static_cast<float>(engine::Screen::Width());
        for (int frame = 0; frame < 600; ++frame) {
            // Sweep the finger left and right over two seconds.
            const float phase = static_cast<float>(frame % 120) / 120.0f;
            const float x = width * (phase < 0.5f ? 0.3f + phase : 1.3f - phase);
            engine::Input::SetPointerState(frame % 240 < 200, {x, 300.0f});
            Frames(1);
        }
        uint64_t hash = 1469598103934665603ull;
        auto mix = [&hash](const void* data, size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
        };
        for (engine::Transform* t : engine::SceneManager::FindObjectsOfType<engine::Transform>(true)) {
            mix(t->GetGameObject().GetName().data(), t->GetGameObject().GetName().size());
            const engine::Vector3 p = t->GetPosition();
            mix(&p, sizeof p);
        }
        const int count = game::ChibiManager::Instance().ChibiCountValue();
        mix(&count, sizeof count);
        return hash;
    }
};

TEST_F(DeterminismTest, SameSeedAndInputGiveTheSameScene) {
    const uint64_t first = PlaySeeded(42);
    const uint64_t second = PlaySeeded(42);
    EXPECT_EQ(first, second);
    // A different seed draws other gates: the hash must be able to tell.
    EXPECT_NE(PlaySeeded(43), first);
}

}  // namespace

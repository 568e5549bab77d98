/*
 * Checks that a hit anywhere adds a fixed number of particles to the one burst system in the
 * scene. The static At call has to find that system by itself, and does nothing when there is none
 * or when its object is inactive.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/crowd/HitBurst.h"
#include "tests/support/EngineTest.h"

namespace {

class HitBurstTest : public testing_support::EngineTest {};

TEST_F(HitBurstTest, EachHitBurstsFromTheScenesOneSystemAndNothingWithoutIt) {
    game::HitBurst::At({0, 0, 0});  // no burst in the scene: nothing happens

    engine::GameObject& object = engine::GameObject::Create("HitBurst");
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    // Keeps the system from emitting by itself, so the count comes from hits alone.
    particles.playOnAwake = false;
    auto& burst = object.AddComponent<game::HitBurst>();
    burst.effect = &particles;
    burst.particles = 6;
    Frames(1);
    particles.Stop();  // whatever its own first cycle did
    particles.Clear();

    // Two hits of 6 particles each give the 12 expected below.
    game::HitBurst::At({1, 0, 4});
    game::HitBurst::At({-1, 0, 5});
    EXPECT_EQ(particles.ParticleCount(), 12) << "bursts while the system itself is not playing";
    EXPECT_FALSE(particles.IsPlaying());

    object.SetActive(false);
    game::HitBurst::At({0, 0, 0});
    EXPECT_EQ(particles.ParticleCount(), 12) << "a hidden burst system takes no more hits";
}

}  // namespace

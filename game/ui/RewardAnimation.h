#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A reward burst: the item images of a pile (its children) pop apart, fly to a counter,
// shrink to nothing there and go back to where they were authored, while the counter label
// pulses. Each pile's resting poses are recorded on the first frame; a burst of n items
// ends 1.6 + 0.05 x (n - 1) s after the call, the counter pulse 2.2 s after it. Items rest
// at scale 0 between bursts.
class RewardAnimation : public engine::Component {
public:
    // Starts the burst of one pile (coins and jewels at scale 0.6, lightnings at 1). A pile
    // that is not set, or whose poses were not recorded yet, logs an error and does nothing.
    void CountCoins();
    void CountJewelries();
    void CountLightnings();
    // Bursts the coins of every reward animation shown in the loaded scenes (the coin counter's
    // celebration when a run's coins are paid); does nothing in a scene without one.
    static void CountCoinsInScene();

    void Start() override;
    static void Reflect(engine::TypeBuilder<RewardAnimation>& type);

    engine::Ref<engine::GameObject> pileOfCoins;
    engine::Ref<engine::GameObject> pileOfJewelries;
    engine::Ref<engine::GameObject> pileOfLightnings;
    engine::Ref<engine::Text> gold;
    // Slots to record per pile; 0 means the pile's number of children (and is set to it).
    int coinsAmount = 0;
    int jewelriesAmount = 0;
    int lightningsAmount = 0;
    engine::Ref<engine::RectTransform> destinationCoins;
    engine::Ref<engine::RectTransform> destinationJewelries;
    engine::Ref<engine::RectTransform> destinationLightnings;
    // Each item's anchored position and world rotation as recorded on the first frame.
    std::vector<engine::Vector2> initialPosCoins;
    std::vector<engine::Vector2> initialPosJewelries;
    std::vector<engine::Vector2> initialPosLightnings;
    std::vector<engine::Quaternion> initialRotationCoins;
    std::vector<engine::Quaternion> initialRotationJewelries;
    std::vector<engine::Quaternion> initialRotationLightnings;

private:
    void RecordPile(engine::GameObject* pile, const char* pileName, int& amount,
                    std::vector<engine::Vector2>& positions, std::vector<engine::Quaternion>& rotations);
    void CountRewards(engine::GameObject* pile, const std::vector<engine::Vector2>& initialPos,
                      const std::vector<engine::Quaternion>& initialRotation, engine::RectTransform* destination,
                      float scale);
    void PulseCounter();

    // The counter's scale before any pulse, so overlapping pulses always settle back on it.
    engine::Vector3 goldRestScale_ = engine::Vector3::One();
    bool recorded_ = false;
};

}  // namespace game

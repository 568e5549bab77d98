#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Teaches steering: while a run is on and the player has never steered, a finger sweeps
// from side to side under the crowd with "HOLD AND DRAG" beside it. Once the player has
// moved the crowd sideways with the pointer held, the hint goes for good ("steerTaught" in
// the save store); a player who never steers sees it again in the next run.
class SteerHint : public engine::Component {
public:
    // The group shown and hidden (the finger and its label), and the finger that sweeps.
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::RectTransform> finger;
    // The finger's sweep: reference pixels to each side of its place, and seconds a sweep.
    float sweep = 110.0f;
    float sweepSeconds = 1.4f;
    // How far the crowd must move sideways (world units) to count as steered.
    float steerDistance = 0.4f;

    static constexpr const char* kTaughtKey = "steerTaught";

    // The finger's offset from its place `seconds` into the hint.
    float SweepOffset(float seconds) const;
    bool IsShowing() const;
    // Hides the hint and remembers that the player can steer.
    void Finish();

    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<SteerHint>& type);

private:
    void Show(bool shown);
    bool taught_ = false;
    bool running_ = false;
    float crowdStartX_ = 0.0f;
    float fingerHomeX_ = 0.0f;
    float fingerHomeY_ = 0.0f;
    float elapsed_ = 0.0f;
};

}  // namespace game

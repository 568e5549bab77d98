#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Keeps what a panel offers for an ad from taking a tap in the first moment after the panel
// (or the button) appears: such a tap was meant for what stood there a moment before, the
// start button or the button that ended the run. A press that began in that moment is
// ignored until it is released, however long it is held. The ad's click handler asks
// IgnoresTapsOn first. Real (unscaled) time, as it measures the player's hand.
class TapGuard : public engine::Component {
public:
    // How long after appearing taps are ignored.
    float seconds = 0.4f;

    // True while taps are ignored.
    bool IgnoresTaps() const;
    // True when `object` carries a guard that ignores taps now.
    static bool IgnoresTapsOn(const engine::GameObject* object);

    void OnEnable() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<TapGuard>& type);

private:
    bool InFirstMoment() const;

    float shownAt_ = 0.0f;
    // A press that went down in the first moment (or was already down) is still held.
    bool earlyPressHeld_ = false;
};

}  // namespace game

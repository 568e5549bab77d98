#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

// An endless pulse: from the first frame the object's local scale grows to
// `pulsingPower` times its scale over `Duration` seconds and shrinks back, forever.
class PulsingTweener : public engine::Component {
public:
    float pulsingPower = 1.5f;
    // Seconds of game time for one grow (and again for one shrink).
    float Duration = 0.5f;

    // The running pulse (null before the first frame).
    engine::Tween Pulse() const { return pulse_; }

    void Start() override;
    static void Reflect(engine::TypeBuilder<PulsingTweener>& type);

private:
    engine::Tween pulse_;
};

}  // namespace game

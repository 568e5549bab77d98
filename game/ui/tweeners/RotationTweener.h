#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

// An endless spin about the z axis at a constant `speed`, from the first frame on.
class RotationTweener : public engine::Component {
public:
    // Degrees per second of game time; a negative speed spins the other way, 0 not at all.
    float speed = 90.0f;

    // The running spin (null before the first frame, or with a speed of 0).
    engine::Tween Spin() const { return spin_; }

    void Start() override;
    static void Reflect(engine::TypeBuilder<RotationTweener>& type);

private:
    engine::Tween spin_;
};

}  // namespace game

#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace game {

// Steers a single runner sideways from the pointer, the one-runner counterpart of the
// crowd's steering: the runner follows the finger's offset from where the press began,
// clamped to the road. It checks no run state of its own.
class RunnerController : public engine::Component {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<RunnerController>& type);

    engine::Ref<engine::Text> countText;  // authored, read by nothing
    float swipeSensitivity = 2.0f;
    engine::Vector3 initialTouchPos;
    engine::Vector3 initialPlayerPos;
    bool isTouching = false;
};

}  // namespace game

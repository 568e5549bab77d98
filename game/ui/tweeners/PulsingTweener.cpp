/*
 * Starts one looping scale tween and keeps its handle; both settings are read only at that moment.
 */
#include "game/ui/tweeners/PulsingTweener.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void PulsingTweener::Start() {
    engine::Transform& t = GetTransform();
    // The goal is relative to the current scale: 2 with a power of 1.5 swings between 2 and 3.
    pulse_ = engine::Tweens::Scale(t, t.GetLocalScale() * pulsingPower, Duration)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void PulsingTweener::Reflect(engine::TypeBuilder<PulsingTweener>& type) {
    type.Field("pulsingPower", &PulsingTweener::pulsingPower).Field("Duration", &PulsingTweener::Duration);
}

}  // namespace game

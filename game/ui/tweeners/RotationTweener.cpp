/*
 * Starts one looping z-axis tween, taking the direction from the sign of speed and the rate from
 * its size.
 */
#include "game/ui/tweeners/RotationTweener.h"

#include <cmath>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void RotationTweener::Start() {
    // A speed-based tween needs a positive speed: 0 would never end a turn.
    if (speed == 0.0f || !std::isfinite(speed)) return;
    // The tween's rate must be positive, so the sign moves into the turn: -90 becomes -360 degrees
    // at 90 per second, four seconds a turn.
    const float turn = speed > 0.0f ? 360.0f : -360.0f;
    spin_ = engine::Tweens::Rotate(GetTransform(), engine::Vector3(0.0f, 0.0f, turn), std::fabs(speed),
                                   engine::RotateMode::FastBeyond360)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
}

void RotationTweener::Reflect(engine::TypeBuilder<RotationTweener>& type) {
    type.Field("speed", &RotationTweener::speed);
}

}  // namespace game

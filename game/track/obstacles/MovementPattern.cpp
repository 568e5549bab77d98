/*
 * Sets obstacles moving with endless tweens, except for Static, which shifts its obstacle once.
 * Each pattern takes its start from where the obstacle stands at the call, so it must run once,
 * while the obstacle is still at its authored place. The saw patterns move the obstacle itself and
 * leave the turning to SpinBlade, which works on the first child, so travel and spin use separate
 * transforms.
 */
#include "game/track/obstacles/MovementPattern.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/formations/RoadMeshCreator.h"
#include "game/track/obstacles/Obstacle.h"

namespace game {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

void MovementPattern::Stomping_LeftSide(Obstacle& obstacle) { Stomping(obstacle, 30.0f); }

void MovementPattern::Stomping_RightSide(Obstacle& obstacle) { Stomping(obstacle, -30.0f); }

void MovementPattern::Stomping(Obstacle& obstacle, float tiltDegrees) {
    engine::Transform& t = obstacle.GetTransform();
    // Read before any tween moves the obstacle, since this is the height each cycle returns to.
    const float restY = t.GetPosition().y;
    const float firstWait = engine::Random::Value();
    engine::Sequence stomp = Tweens::NewSequence();
    // The wait is part of the looped sequence, so it repeats in every cycle. A cycle lasts 2.7 s
    // plus the wait, and obstacles with different waits drift in and out of step.
    stomp.AppendInterval(firstWait)
        .Append(Tweens::MoveY(t, 1.0f, 0.4f).SetEase(Ease::OutBounce))
        .Join(Tweens::Rotate(t, {0, 0, 0}, 0.4f).SetEase(Ease::OutBounce))
        .AppendInterval(0.5f)
        .Append(Tweens::MoveY(t, restY, 0.8f).SetEase(Ease::InQuad))
        .Join(Tweens::Rotate(t, {0, 0, tiltDegrees}, 0.8f).SetEase(Ease::InQuad))
        .AppendInterval(1.0f)
        .SetLoops(-1, LoopType::Restart);
}

void MovementPattern::SpinBlade(Obstacle& obstacle) {
    engine::Transform& t = obstacle.GetTransform();
    // An obstacle without a child still travels; it just has no blade to spin.
    if (t.GetChildCount() == 0) return;
    engine::Transform& blade = t.GetChild(0);
    // The target is a full set of angles, so the authored x tilt is passed back in to keep it.
    const float tiltX = blade.GetLocalEulerAngles().x;
    // FastBeyond360 makes 360 a real turn instead of the same angle as 0, and Incremental
    // continues from the angle reached. At Speed 1 a turn takes 0.75 s.
    Tweens::LocalRotate(blade, {tiltX, 0, 360}, obstacle.Speed * 0.75f, engine::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
}

void MovementPattern::MoveHorizontal(Obstacle& obstacle) {
    // The sweep runs between the authored x and roadWidth, so the authored place sets one turning
    // point. Each leg takes 1.2 s at Speed 1.
    Tweens::MoveX(obstacle.GetTransform(), RoadMeshCreator::roadWidth, obstacle.Speed * 1.2f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    SpinBlade(obstacle);
}

void MovementPattern::MoveAround(Obstacle& obstacle) {
    engine::Transform& t = obstacle.GetTransform();
    constexpr float r = RoadMeshCreator::roadWidth;
    const engine::Vector3 c = t.GetPosition();
    std::array<engine::Vector3, 36> points;
    for (size_t i = 0; i < points.size(); ++i) {
        // Points lie 10 degrees apart, from 0 to 350: point 9 is at 90 degrees, straight ahead of
        // the centre in z.
        const float angle = static_cast<float>(i) * 10.0f * std::numbers::pi_v<float> / 180.0f;
        points[i] = {c.x + r * std::cos(angle), c.y, c.z + r * std::sin(angle)};
    }
    // Starts the obstacle on the circle, so the path has no first leg out from the centre. The
    // centre was read above, before this move.
    t.SetPosition(points[0]);
    // World waypoints used as local ones: the two agree while the parent stands at the
    // origin, as the road does when the obstacles start; from then on the circle rides
    // along with the road.
    Tweens::LocalPath(t, points, obstacle.Speed * 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    SpinBlade(obstacle);
}

void MovementPattern::Static(Obstacle& obstacle) {
    engine::Transform& t = obstacle.GetTransform();
    constexpr float reach = 0.6f * RoadMeshCreator::roadWidth;
    const float d = engine::Random::Range(-reach, reach);
    t.SetPosition(t.GetPosition() + engine::Vector3{d, 0, 0});
}

}  // namespace game

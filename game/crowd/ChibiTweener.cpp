/*
 * Plays two endless loops on one transform, a breath and a bounce. The rest pose read in Awake is
 * what both loops return to, so it has to be captured before either is built. Switching kills the
 * other loop first, and that loop's kill callback puts the rest pose back before the new one takes
 * over.
 */
#include "game/crowd/ChibiTweener.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

namespace game {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

void ChibiTweener::Awake() {
    originalPos = GetTransform().GetPosition();
    originalScale = GetTransform().GetLocalScale();
}

void ChibiTweener::Start() {
    // StartIdleAnimation may have built the breath already; a second sequence would fight over the
    // same scale.
    if (!idleSequence.IsActive()) BuildIdle();
}

void ChibiTweener::BuildIdle() {
    engine::Transform& t = GetTransform();
    engine::Ref<engine::Transform> self(t);
    const engine::Vector3 scale = originalScale;
    idleSequence = Tweens::NewSequence();
    // Append adds a step and Join runs alongside it, so one pass is a stretch and then a return:
    // 1.2 seconds at the default 0.6. A pass ends at the rest scale it began from, so the reversed
    // Yoyo pass joins on without a jump.
    idleSequence.Append(Tweens::ScaleY(t, IdleScaleY, IdleDuration).SetEase(Ease::InOutQuad))
        .Join(Tweens::ScaleX(t, IdleScaleX, IdleDuration).SetEase(Ease::InOutQuad))
        .Append(Tweens::ScaleY(t, originalScale.y, IdleDuration).SetEase(Ease::InOutQuad))
        .Join(Tweens::ScaleX(t, originalScale.x, IdleDuration).SetEase(Ease::InOutQuad))
        .SetLoops(-1, LoopType::Yoyo)
        .OnKill([self, scale] {
            // The callback holds a Ref and a copied scale rather than this, so it does nothing
            // once the transform is gone.
            if (engine::Transform* target = self.Get()) target->SetLocalScale(scale);
        });
}

void ChibiTweener::BuildRunning() {
    engine::Transform& t = GetTransform();
    engine::Ref<engine::Transform> self(t);
    const engine::Vector3 scale = originalScale;
    const engine::Vector3 position = originalPos;
    runningSequence = Tweens::NewSequence();
    // Squash and rise share one step, fall and recovery the next. The height is relative to the
    // rest position, while squashScale is an absolute Y scale: 0.85 is used as it is, not
    // multiplied by originalScale.y.
    runningSequence.Append(Tweens::ScaleY(t, squashScale, animationDuration).SetEase(Ease::InOutQuad))
        .Join(Tweens::LocalMoveY(t, originalPos.y + bounceHeight, animationDuration).SetEase(Ease::InOutQuad))
        .Append(Tweens::LocalMoveY(t, originalPos.y, animationDuration).SetEase(Ease::InOutQuad))
        .Join(Tweens::ScaleY(t, originalScale.y, animationDuration).SetEase(Ease::InOutQuad))
        .SetLoops(-1, LoopType::Yoyo)
        .OnKill([self, scale, position] {
            // The bounce works on the local position, which matches the world one for a
            // crowd whose parent sits at the origin.
            if (engine::Transform* target = self.Get()) {
                target->SetLocalScale(scale);
                target->SetLocalPosition(position);
            }
        });
}

void ChibiTweener::StartRunningAnimation() {
    idleSequence.Kill();
    idleSequence = {};
    if (runningSequence.IsActive()) {
        runningSequence.Restart();
    } else {
        BuildRunning();
    }
}

void ChibiTweener::StartIdleAnimation() {
    runningSequence.Kill();
    runningSequence = {};
    if (idleSequence.IsActive()) {
        idleSequence.Restart();
    } else {
        BuildIdle();
    }
}

void ChibiTweener::StopAllTween() {
    idleSequence.Kill();
    idleSequence = {};
    runningSequence.Kill();
    runningSequence = {};
}

void ChibiTweener::Reflect(engine::TypeBuilder<ChibiTweener>& type) {
    type.Group("Idle Animation")
        .Field("IdleScaleY", &ChibiTweener::IdleScaleY)
        .Field("IdleScaleX", &ChibiTweener::IdleScaleX)
        .Field("IdleDuration", &ChibiTweener::IdleDuration)
        .Group("Running Animation")
        .Field("squashScale", &ChibiTweener::squashScale)
        .Field("animationDuration", &ChibiTweener::animationDuration)
        .Field("bounceHeight", &ChibiTweener::bounceHeight)
        .Group("")
        .Property("IsRunning", &ChibiTweener::IsRunningAnimation)
        .Operation("StartRunningAnimation", &ChibiTweener::StartRunningAnimation)
        .Operation("StartIdleAnimation", &ChibiTweener::StartIdleAnimation)
        .Operation("StopAllTween", &ChibiTweener::StopAllTween);
}

}  // namespace game

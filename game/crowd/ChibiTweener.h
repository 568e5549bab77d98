#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace game {

// The life of a crowd: a slow squash-and-stretch breath while it waits, a squash-and-hop
// bounce while it runs. One sits on the player's crowd and one on each enemy crowd. At
// most one of the two animations exists at a time; switching restarts an existing
// animation rather than building a second one.
class ChibiTweener : public engine::Component {
public:
    // Kills the idle breath; restarts the running bounce or builds it.
    void StartRunningAnimation();
    // Kills the running bounce; restarts the idle breath or builds it.
    void StartIdleAnimation();
    // Kills both; their kill callbacks put scale (and position) back.
    void StopAllTween();
    bool IsRunningAnimation() const { return runningSequence.IsActive(); }

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<ChibiTweener>& type);

    // "Idle Animation"
    float IdleScaleY = 1.05f;
    float IdleScaleX = 0.97f;
    float IdleDuration = 0.6f;
    // "Running Animation"
    float squashScale = 0.85f;
    float animationDuration = 0.18f;
    float bounceHeight = 0.25f;

    engine::Vector3 originalScale;
    engine::Vector3 originalPos;
    engine::Sequence idleSequence;
    engine::Sequence runningSequence;

private:
    void BuildIdle();
    void BuildRunning();
};

}  // namespace game

#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// One runner of the player's crowd: what happens when its trigger volume meets the road.
// Obstacles kill it, an enemy and a runner cancel each other out, jump pads make it hop,
// finish walls spend it, every sixth hit breaking the wall, and the super jump pad launches
// it onto the card at the end of the road.
class Chibi : public engine::Component {
public:
    // Finish-wall hits since the last wall broke, shared by all runners; kept across
    // scene reloads, reset only by a breaking wall.
    static inline int finishWallHitCount = 0;

    void OnTriggerEnter(engine::BoxCollider& other) override;

    // The runner's current move to its place in the crowd's layout. A new layout replaces it
    // (the newer move would win every frame anyway), so re-forming a big crowd often does
    // not pile up moves that no longer show.
    engine::Tween layoutTween;

private:
    void MeetEnemy(engine::BoxCollider& enemyCollider);
    void JumpOver();
    void HitFinishWall(engine::BoxCollider& wallCollider);
    // The final leap: the road speeds up, the runner jumps to the card, grows and then
    // shrinks out of sight; the first leap to land starts the life-game grade-up.
    void SuperJump();
    // Takes this runner out: collider off, the crowd's count one lower, off the layout
    // list, destroyed at the end of the frame.
    void killChibi();
};

}  // namespace game

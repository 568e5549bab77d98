#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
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

    // Moves the runner to `place` (local units) of the crowd's layout over `seconds` with
    // `ease`, replacing the layout move under way, so re-forming a big crowd often does not
    // pile up moves that no longer show. The move under way is turned towards the new place
    // unless a jump started after it: a new move comes after the jump in the tween order,
    // and the turned one already stands where the new one would.
    void MoveToLayoutPlace(engine::Vector3 place, float seconds, engine::Ease ease);
    // Ends the layout move under way where it is.
    void StopLayoutMove() { layoutTween_.Kill(); }
    // The layout move under way, if any (a null or dead handle otherwise).
    engine::Tween LayoutMove() const { return layoutTween_; }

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

    engine::Tween layoutTween_;
    // A jump, which writes the position too, started after layoutTween_.
    bool jumpedSinceLayoutMove_ = false;
};

}  // namespace game

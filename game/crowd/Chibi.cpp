/*
 * Answers a runner's trigger contacts, picking one outcome by the tag of what it touched. Losses
 * end in killChibi(), which lowers the count in ChibiManager and queues the runner's id for
 * removal from the layout list. Jumps leave the runner alive and report back to ChibiManager from
 * tween callbacks through weak references, since the crowd may be gone by then. Layout moves come
 * from ChibiManager::FormatChibi() and share the position with the jumps, so a flag records which
 * of the two started last.
 */
#include "game/crowd/Chibi.h"

#include "engine/assets/Material.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTweens.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/audio/GameSound.h"
#include "game/audio/GameVibration.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/crowd/EnemyManager.h"
#include "game/crowd/HitBurst.h"

namespace game {
namespace {

constexpr int kHitsPerWall = 6;
constexpr float kSuperJumpSpeed = 11.0f;
// Where every leap lands, in the world: just ahead of the crowd, below the road's surface,
// so the runners drop into the card standing there.
constexpr engine::Vector3 kLeapTarget{0.0f, -2.0f, 13.0f};
constexpr float kLeapHeight = 5.0f;
// Must stay above the 1.9 seconds that SuperJump() needs to grow the runner (1.0), wait (0.3) and
// shrink it (0.6), or it lands while still visible.
constexpr float kLeapSeconds = 2.3f;

}  // namespace

void Chibi::OnTriggerEnter(engine::BoxCollider& other) {
    if (other.CompareTag("Obstacle")) {
        PlaySound(GameSound::RunnerLost);
        Vibrate(GameVibration::RunnerLost);
        killChibi();
    } else if (other.CompareTag("Enemy")) {
        MeetEnemy(other);
    } else if (other.CompareTag("JumpPad")) {
        JumpOver();
    } else if (other.CompareTag("FinishWall")) {
        HitFinishWall(other);
    } else if (other.CompareTag("SuperJump")) {
        SuperJump();
    }
}

void Chibi::MoveToLayoutPlace(engine::Vector3 place, float seconds, engine::Ease ease) {
    // The flag is tested first, so after a jump the old move is not even turned: it is killed
    // below and a fresh one is started.
    if (!jumpedSinceLayoutMove_ && layoutTween_.ChangeEndValue(place)) return;
    layoutTween_.Kill();
    layoutTween_ = engine::Tweens::LocalMove(GetTransform(), place, seconds).SetEase(ease);
    // The new move is now the later of the two, so the next call may turn it again.
    jumpedSinceLayoutMove_ = false;
}

void Chibi::MeetEnemy(engine::BoxCollider& enemyCollider) {
    engine::GameObject& enemyObject = enemyCollider.GetGameObject();
    const engine::Transform* crowd = enemyObject.GetTransform().GetParent();
    if (!crowd || crowd->GetChildCount() < 1) return;
    // Both colliders go off first. The two objects stay in the scene until the end of the frame
    // and could otherwise meet further partners and be counted twice.
    enemyCollider.SetEnabled(false);
    if (auto* own = GetGameObject().GetComponent<engine::BoxCollider>()) own->SetEnabled(false);
    EnemyManager* enemies = enemyObject.GetComponentInParent<EnemyManager>();
    engine::Destroy(enemyObject);
    PlaySound(GameSound::Fight);
    killChibi();
    if (enemies) enemies->enemyCount.SetValue(enemies->enemyCount.Value() - 1);
}

void Chibi::JumpOver() {
    ChibiManager& crowd = ChibiManager::Instance();
    // Each JumpingStart() needs exactly one JumpingFinish(), which the OnKill callback below
    // delivers.
    crowd.JumpingStart();
    engine::Transform& t = GetTransform();
    // Jumping in place: the road moves on underneath. The landing is counted when the jump
    // ends and also when it is cut short because the runner died in the air; otherwise the
    // crowd would wait for that runner and never form again. The crowd is held weakly: after
    // a scene reload there is nobody to tell.
    engine::Ref<ChibiManager> crowdRef(crowd);
    jumpedSinceLayoutMove_ = true;
    engine::Tweens::Jump(t, t.GetPosition(), 2.0f, 1, 1.0f).SetEase(engine::Ease::Flash).OnKill([crowdRef] {
        if (ChibiManager* landedOn = crowdRef.Get()) landedOn->JumpingFinish();
    });
}

// The counter is shared, so the hits may come from different runners: five only cost their runner,
// the sixth also breaks the wall and sets the counter back to 0.
void Chibi::HitFinishWall(engine::BoxCollider& wallCollider) {
    finishWallHitCount += 1;
    if (finishWallHitCount >= kHitsPerWall) {
        // The broken wall stays around for its one-second flight, and with its collider on it
        // would go on taking hits and runners.
        wallCollider.SetEnabled(false);
        engine::GameObject& wall = wallCollider.GetGameObject();
        engine::Transform& w = wall.GetTransform();
        const int a = engine::Random::Range(5, 10);
        const float r = engine::Random::Range(-0.5f, 0.5f);
        const engine::Vector3 offset = w.GetPosition() - GetTransform().GetPosition();
        // A runner standing at the wall's very position gives no direction. The zero vector then
        // leaves the wall turning and fading on the spot instead of dividing by a length near
        // zero.
        const engine::Vector3 d = offset.Magnitude() > 1e-5f ? offset.Normalized() : engine::Vector3{};
        const float fa = static_cast<float>(a);
        // With d = (0.6, 0, 0.8), a = 5 and r = 0.5 the wall flies 1.5 sideways and 20 forwards.
        const engine::Vector3 flight{r * d.x * fa, 4.0f * d.y * fa, 5.0f * d.z * fa};
        engine::Ref<engine::GameObject> wallRef(wall);
        engine::Sequence burst = engine::Tweens::NewSequence();
        burst.Append(engine::Tweens::Move(w, w.GetPosition() + flight, 1.0f).SetEase(engine::Ease::OutQuad))
            .Join(engine::Tweens::Rotate(w, {0, 360, 360}, 1.0f, engine::RotateMode::FastBeyond360)
                      .SetEase(engine::Ease::OutQuad));
        if (auto* mesh = wall.GetComponent<engine::MeshRenderer>()) {
            engine::Material& material = mesh->GetMaterial();
            burst.Join(engine::RenderTweens::Fade(material, 0.0f, 1.0f).SetEase(engine::Ease::InQuad));
        }
        burst.SetTarget(w).OnComplete([wallRef] {
            if (engine::GameObject* broken = wallRef.Get()) engine::Destroy(*broken);
        });
        PlaySound(GameSound::WallBroken);
        GameManager::Instance().WallCount += 1;
        finishWallHitCount = 0;
    }
    // Reached on every hit, whether or not the wall broke.
    killChibi();
}

void Chibi::SuperJump() {
    GameManager::Instance().Speed = kSuperJumpSpeed;
    engine::Transform& t = GetTransform();
    engine::Ref<engine::Transform> self(t);
    engine::Ref<ChibiManager> crowdRef(ChibiManager::Instance());
    jumpedSinceLayoutMove_ = true;
    engine::Tweens::Jump(t, kLeapTarget, kLeapHeight, 1, kLeapSeconds)
        .SetEase(engine::Ease::Flash)
        .OnComplete([crowdRef] {
            // Each landing runner calls this, but the first call clears GameManager's State and
            // the later ones return at once.
            if (ChibiManager* crowd = crowdRef.Get()) crowd->LifeGameCardAnimation();
        });
    // Grows while rising, then shrinks away before it lands.
    engine::Tweens::Scale(t, t.GetLocalScale() * 2.0f, 1.0f).SetEase(engine::Ease::InOutSine).OnComplete([self] {
        if (engine::Transform* runner = self.Get()) {
            engine::Tweens::Scale(*runner, 0.0f, 0.6f).SetDelay(0.3f).SetEase(engine::Ease::InExpo);
        }
    });
}

void Chibi::killChibi() {
    if (auto* own = GetGameObject().GetComponent<engine::BoxCollider>()) own->SetEnabled(false);
    HitBurst::At(GetTransform().GetPosition());
    ChibiManager& crowd = ChibiManager::Instance();
    // The count goes down before the object is gone, and the change can end the run through
    // ChibiManager::CountUpdate().
    crowd.ChibiCount.SetValue(crowd.ChibiCount.Value() - 1);
    crowd.RemoveActivatedChibi(GetGameObject());
    engine::Destroy(GetGameObject());
}

}  // namespace game

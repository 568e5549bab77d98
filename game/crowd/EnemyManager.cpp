/*
 * Fills an enemy crowd with prefab copies up to the crowd limit, lays them out on a spiral and
 * draws them into the player's runners while a fight is on. The children of the transform are the
 * crowd itself; enemyCount is a number read off them in Init, and the label follows it through the
 * subscription made in Awake. AttackThem stores the runners' transform and raises Attack, which
 * Update checks each frame until StopAttacking lowers it.
 */
#include "game/crowd/EnemyManager.h"

#include "engine/assets/Sprite.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiTweener.h"
#include "game/crowd/CrowdLimit.h"
#include "game/formations/Spiral.h"

namespace game {
namespace {
constexpr float kEnemyHeight = 2.5f;
constexpr float kReach = 4.5f;
}  // namespace

EnemyManager::EnemyManager() : enemyCount(0) {}

void EnemyManager::Awake() {
    enemyCount.OnValueChanged.Subscribe([this] { TextUpdate(); });
}

void EnemyManager::Init(int count) {
    // Enemies already there (authored ones) count towards the limit too.
    const int present = GetTransform().GetChildCount();
    // The saturating sum keeps a huge count from wrapping to a negative total. With 19990 present
    // and 50 asked for, 20040 is cut to 20000 and ten are created.
    const int total = ClampToMaxCrowd(engine::SaturatingAdd(present, count), warnedCrowdLimit_, "An enemy crowd");
    if (engine::GameObject* prefab = enemyPrefab.Get()) {
        for (int i = present; i < total; ++i) engine::Instantiate(*prefab, &GetTransform());
    }
    // Counted from the children rather than taken from total, so the number holds when there is no
    // prefab or when more enemies than the limit were already there.
    enemyCount.SetValue(GetTransform().GetChildCount());
    FormatEnemy();
}

void EnemyManager::FormatEnemy() {
    engine::Transform& t = GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) {
        const engine::Vector2 spot = SpiralPoint(i, DistanceFactor, Radius);
        t.GetChild(i).SetLocalPosition({spot.x, kEnemyHeight, spot.y});
    }
}

void EnemyManager::TextUpdate() {
    if (engine::WorldText* label = CounterTxt.Get()) label->text = std::to_string(enemyCount.Value());
}

void EnemyManager::AttackThem(engine::Transform* enemyForce) {
    enemy = enemyForce;
    Attack = true;
    if (ChibiTweener* bounce = tweener.Get()) bounce->StartRunningAnimation();
}

void EnemyManager::StopAttacking() {
    Attack = false;
    GameManager::Instance().State = false;
}

void EnemyManager::Update() {
    engine::Transform& t = GetTransform();
    if (!Attack || t.GetChildCount() < 2) return;
    const engine::Transform* runners = enemy.Get();
    // With one runner or none left, no enemy moves towards them any more.
    if (!runners || runners->GetChildCount() < 2) return;
    const engine::Vector3 target = runners->GetChild(0).GetPosition();
    // A share of the remaining distance, not a speed: in a 0.02 s frame an enemy 4 units away
    // moves 0.08. The clamp keeps a frame longer than a second from carrying enemies past the
    // target.
    const float step = engine::Clamp01(engine::Time::DeltaTime());
    for (int i = 0; i < t.GetChildCount(); ++i) {
        engine::Transform& e = t.GetChild(i);
        const engine::Vector3 p = e.GetPosition();
        if (engine::Distance(target, p) < kReach) e.SetPosition(p + (target - p) * step);
    }
}

void EnemyManager::ChangeEnemySprite(engine::Sprite* _sprite) {
    engine::Transform& t = GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) {
        engine::Transform& enemyTransform = t.GetChild(i);
        // GetChild(0) below needs a child, so an enemy without one is passed over.
        if (enemyTransform.GetChildCount() == 0) continue;
        auto* renderer = enemyTransform.GetChild(0).GetGameObject().GetComponent<engine::SpriteRenderer>();
        if (renderer) renderer->sprite = _sprite;
    }
}

void EnemyManager::Reflect(engine::TypeBuilder<EnemyManager>& type) {
    type.Field("tweener", &EnemyManager::tweener)
        .Field("CounterTxt", &EnemyManager::CounterTxt)
        .Field("enemyPrefab", &EnemyManager::enemyPrefab)
        .Field("DistanceFactor", &EnemyManager::DistanceFactor)
        .Field("Radius", &EnemyManager::Radius)
        .Property("enemyCount", &EnemyManager::EnemyCountValue)
        .RuntimeField("Attack", &EnemyManager::Attack)
        .Operation("Init", &EnemyManager::Init)
        .Operation("StopAttacking", &EnemyManager::StopAttacking)
        .Operation("TextUpdate", &EnemyManager::TextUpdate);
}

}  // namespace game

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/ObservableProperty.h"
#include "game/track/GateCrowd.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
class WorldText;
}  // namespace engine

namespace game {

class ChibiTweener;

// One enemy crowd standing in an enemy zone. Every child of its object is one enemy. Once
// attacked, enemies within reach walk into the player's runners, and each enemy that meets
// a runner cancels out with it.
class EnemyManager : public engine::Component, public GateCrowd {
public:
    EnemyManager();

    // Creates `count` enemies (the crowd holding at most kMaxCrowd) on the spiral at height
    // 2.5 and shows their number.
    void Init(int count) override;
    // Starts the fight against the runners under `enemyForce`.
    void AttackThem(engine::Transform* enemyForce);
    // Ends the fight when the player's crowd is wiped out; the run stops.
    void StopAttacking();
    // Dresses every enemy (the sprite renderer on each enemy's first child) in `_sprite`.
    void ChangeEnemySprite(engine::Sprite* _sprite);
    // Subscriber of enemyCount: shows the number on the label.
    void TextUpdate();
    int EnemyCountValue() const { return enemyCount.Value(); }

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<EnemyManager>& type);

    engine::Ref<ChibiTweener> tweener;
    engine::Ref<engine::WorldText> CounterTxt;
    engine::Ref<engine::GameObject> enemyPrefab;
    float DistanceFactor = 0.5f;  // 0..2: spiral spacing
    float Radius = 1.7366f;       // 0..2: spiral angle step, as the player's crowd
    ObservableProperty<int> enemyCount;
    engine::Ref<engine::Transform> enemy;
    bool Attack = false;

private:
    void FormatEnemy();

    bool warnedCrowdLimit_ = false;  // the crowd-limit warning was logged
};

}  // namespace game

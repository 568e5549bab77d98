#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A cluster of coins on the road. On its first frame it fills itself with coins (more as
// the income level rises), lays every child out on a sunflower spiral and starts bobbing
// gently up and down for good.
class CoinManager : public engine::Component {
public:
    // Coins in one cluster at income level `k`: a draw between max(3, 3k) (included) and
    // min(50, 4k) + 1 (excluded). Where the lower bound is not below the upper one (k = 0,
    // and k = 17 to 26) the lower bound is returned: 3 coins at level 0, 3k from level 18.
    static int CoinCount(int k);

    void Start() override;

    static void Reflect(engine::TypeBuilder<CoinManager>& type);

    engine::Ref<engine::GameObject> coinPrefab;
    float DistanceFactor = 0.5f;  // 0..2: spiral spacing
    float Radius = 1.7366f;       // 0..2: spiral angle step, radians per coin

private:
    void CreateCoin();
    void FormatCoin();
    void Tween();
};

}  // namespace game

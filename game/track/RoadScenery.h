#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The world beside the road: on its first frame it plants copies of its prop templates
// (trees, bushes, rocks) along both sides of the road, and bank props (reeds, stones) along
// a river's near bank. Its object sits under the road, so everything it plants scrolls with
// it; the ground and the river themselves are authored children. The layout comes from
// `seed` alone, never from the shared random generator, so a seeded level is the same with
// or without scenery.
class RoadScenery : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> props;
    std::vector<engine::Ref<engine::GameObject>> bankProps;
    // The stretch of road planted, in the road's own z.
    float from = -15.0f;
    float to = 420.0f;
    // Distance along the road between two props on one side, and how far each may stray
    // from its place ahead or behind (a share of the spacing).
    float spacing = 5.0f;
    float jitter = 0.4f;
    // Lateral bands props stand in, distances from the centre line: x in [near, far].
    engine::Vector2 leftBand{6.5f, 16.0f};
    engine::Vector2 rightBand{6.5f, 11.0f};
    // The river's near bank on the right (distance from the centre line); 0 for none.
    float bankX = 12.6f;
    float bankSpacing = 4.0f;
    int seed = 7;

    // The most steps along the road a layout takes, whatever its numbers.
    static constexpr int kMostSpots = 2000;

    // Props are planted at their template's scale times a draw in [1 - sizeJitter, 1 + sizeJitter].
    float sizeJitter = 0.2f;

    // One planted prop: which template of its list, where (road-local) and how large.
    struct Spot {
        int prop = 0;
        engine::Vector3 position;
        float scale = 1.0f;
    };
    // The places for `propCount` prop templates along both sides (empty without templates).
    std::vector<Spot> PropSpots(int propCount) const;
    // The places for `propCount` bank templates along the bank (empty without a bank).
    std::vector<Spot> BankSpots(int propCount) const;

    void Start() override;
    static void Reflect(engine::TypeBuilder<RoadScenery>& type);

private:
    void Plant(const std::vector<engine::Ref<engine::GameObject>>& templates, const std::vector<Spot>& spots);
};

}  // namespace game

#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Fills the road on the scene's first frame: three runs of two randomly drawn obstacle
// pieces, separated by two gate sections whose enemy crowds hold 20 and 40. Every piece
// keeps the x and y of its template; only its z is computed, from a cursor that starts at
// the start marker. Placed pieces are named after their template and their place in the
// order ("Spine1", "GateSection3"). Each scene load draws a new level.
class TrackManager : public engine::Component {
public:
    // Gap in world units before and after each gate section.
    static constexpr float gateDst = 10.0f;
    // Gap after each placed obstacle piece, before the jitter.
    static constexpr float dst = 12.0f;
    // Half-width of the random jitter added after each placed obstacle piece.
    static constexpr float offset = 2.0f;

    // Random permutation in place (Fisher-Yates from the end); lists of 0 or 1 elements
    // draw nothing.
    template <typename T>
    static void ShuffleList(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = engine::Random::Range(0, n);
            n -= 1;
            std::swap(list[static_cast<size_t>(n)], list[static_cast<size_t>(k)]);
        }
    }

    // The placement cursor: after the level build, the z just past the last piece's gap.
    float CurrentZ() const { return currentZ; }

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<TrackManager>& type);

    // Editor references.
    engine::Ref<engine::Transform> roadMeshHolder;
    std::vector<engine::Ref<engine::GameObject>> obstaclePrefabs;
    engine::Ref<engine::GameObject> gatePrefab;
    engine::Ref<engine::Transform> startLine;

private:
    void PlaceElements();
    // One obstacle run at the cursor; false when there is nothing to draw from.
    bool PlaceObstacleAndBrambloGates();
    // A gate section at the cursor with `enemies` in its enemy crowd; false when the
    // section has no enemy crowd.
    bool PlaceGateSection(int enemies);
    // Numbers a placed piece after its template in placing order ("Hammer1", "GateSection3"),
    // so every piece of a level has a path of its own.
    void Name(engine::GameObject& placed);

    float startLineZPosition = 0.0f;
    float currentZ = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> spawnQueue;
    int placedCount = 0;
};

}  // namespace game

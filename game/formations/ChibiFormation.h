#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class FormationBase;
class RoadMeshCreator;

// Keeps one spawned unit on each point of the formation on the same object: every frame it
// evaluates the layout, spawns units for new points, removes the newest units when there are
// fewer points, and walks each unit towards its point at `_unitSpeed`.
class ChibiFormation : public engine::Component {
public:
    // The layout followed: the one set, else the one on the same object (looked up once).
    FormationBase* Formation();
    // Sets the layout to follow (null goes back to the one on the same object).
    void UseFormation(FormationBase* formation);
    // Units spawned and still alive, oldest first.
    int SpawnedCount() const { return static_cast<int>(_spawnedUnits.size()); }
    const std::vector<engine::Ref<engine::GameObject>>& SpawnedUnits() const { return _spawnedUnits; }

    // One synchronisation step (run by Update): points evaluated, units spawned or removed,
    // each unit moved at most `_unitSpeed` x frame time towards its point.
    void SetFormation();

    void Awake() override;
    void Update() override { SetFormation(); }
    static void Reflect(engine::TypeBuilder<ChibiFormation>& type);

    engine::Ref<FormationBase> _formation;
    engine::Ref<engine::GameObject> _chibiPrefab;
    // World units per second at which units walk to their points.
    float _unitSpeed = 2.0f;
    // "Running Variables"
    engine::Ref<RoadMeshCreator> roadMeshCreator;

private:
    // A copy of the template at component position + point for each point, under _parent.
    void Spawn(const std::vector<engine::Vector3>& points);
    // Removes and destroys the `num` most recently spawned units.
    void Kill(int num);

    std::vector<engine::Ref<engine::GameObject>> _spawnedUnits;
    std::vector<engine::Vector3> _points;
    engine::Ref<engine::Transform> _parent;
};

}  // namespace game

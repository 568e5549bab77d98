/*
 * Matches a list of spawned units to the points of a layout, index by index. SetFormation drops
 * dead units, reads the layout into _points, spawns or destroys the difference, then walks each
 * unit a bounded step towards its point. When a unit is lost from the middle of the list, the
 * later ones move down one index and walk over to close the gap. Awake has to run before the first
 * spawn, because it sets the parent that new units are placed under.
 */
#include "game/formations/ChibiFormation.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/formations/FormationBase.h"
#include "game/formations/RoadMeshCreator.h"

namespace game {

void ChibiFormation::Awake() { _parent = engine::Ref<engine::Transform>(GetTransform()); }

// The result of the lookup is kept in _formation, but a miss is not, so the search is repeated on
// each call until a layout is found.
FormationBase* ChibiFormation::Formation() {
    if (_formation.Get() == nullptr) {
        FormationBase* found = GetGameObject().GetComponent<FormationBase>();
        if (found != nullptr) _formation = engine::Ref<FormationBase>(*found);
    }
    return _formation.Get();
}

void ChibiFormation::UseFormation(FormationBase* formation) { _formation = engine::Ref<FormationBase>(formation); }

void ChibiFormation::SetFormation() {
    // Units destroyed by someone else leave the list, so the count stays true.
    std::erase_if(_spawnedUnits, [](const engine::Ref<engine::GameObject>& unit) {
        return unit.Get() == nullptr || unit->IsDestroyPending();
    });
    FormationBase* formation = Formation();
    if (formation == nullptr) return;
    _points.clear();
    for (engine::Vector3 point : formation->EvaluatePoints()) _points.push_back(point);

    const size_t spawned = _spawnedUnits.size();
    if (_points.size() > spawned) {
        // Existing units keep the first points and only the tail is spawned: with 5 units and 8
        // points, points 5 to 7 get new units.
        Spawn(std::vector<engine::Vector3>(_points.begin() + static_cast<std::ptrdiff_t>(spawned), _points.end()));
    } else if (_points.size() < spawned) {
        Kill(static_cast<int>(spawned - _points.size()));
    }

    const engine::Vector3 origin = GetTransform().GetPosition();
    const float step = _unitSpeed * engine::Time::DeltaTime();
    // Both bounds are needed: without a template Spawn adds nothing, and the list is then shorter
    // than _points.
    for (size_t i = 0; i < _spawnedUnits.size() && i < _points.size(); ++i) {
        engine::Transform& unit = _spawnedUnits[i]->GetTransform();
        unit.SetPosition(engine::MoveTowards(unit.GetPosition(), origin + _points[i], step));
    }
}

void ChibiFormation::Spawn(const std::vector<engine::Vector3>& points) {
    engine::GameObject* prefab = _chibiPrefab.Get();
    if (prefab == nullptr) {
        engine::Log::Error("ChibiFormation: no unit template to spawn from.");
        return;
    }
    const engine::Vector3 origin = GetTransform().GetPosition();
    for (const engine::Vector3& point : points) {
        engine::GameObject& unit =
            engine::Instantiate(*prefab, origin + point, engine::Quaternion::Identity(), _parent.Get());
        _spawnedUnits.emplace_back(unit);
    }
}

void ChibiFormation::Kill(int num) {
    for (int i = 0; i < num && !_spawnedUnits.empty(); ++i) {
        // The reference is popped along with the destroy request, so the count is right at once
        // and the walk in SetFormation no longer reaches this unit.
        if (engine::GameObject* unit = _spawnedUnits.back().Get()) engine::Destroy(*unit);
        _spawnedUnits.pop_back();
    }
}

void ChibiFormation::Reflect(engine::TypeBuilder<ChibiFormation>& type) {
    type.Field("_formation", &ChibiFormation::_formation)
        .Field("_chibiPrefab", &ChibiFormation::_chibiPrefab)
        .Field("_unitSpeed", &ChibiFormation::_unitSpeed)
        .Group("Running Variables")
        .Field("roadMeshCreator", &ChibiFormation::roadMeshCreator)
        .Group("")
        .Property("SpawnedCount", &ChibiFormation::SpawnedCount)
        .Operation("SetFormation", &ChibiFormation::SetFormation);
}

}  // namespace game

/*
 * Builds the level by moving one cursor, currentZ, along z and creating each piece where it
 * stands, under roadMeshHolder. Awake reads the start marker before Start places anything, and
 * every step leaves the cursor where the next one begins. The draws come from the shared random
 * generator in a fixed order, so adding, removing or reordering one changes all that follow.
 */
#include "game/track/TrackManager.h"

#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/track/GateCrowd.h"
#include "game/track/obstacles/Obstacle.h"

namespace game {
namespace {

constexpr int kFirstEnemyCrowd = 20;
constexpr int kSecondEnemyCrowd = 40;

}  // namespace

void TrackManager::Awake() {
    // Without a start marker the value stays 0 and the first cursor position is 10.
    if (const engine::Transform* start = startLine.Get()) startLineZPosition = start->GetPosition().z;
}

void TrackManager::Start() { PlaceElements(); }

void TrackManager::PlaceElements() {
    currentZ = startLineZPosition + gateDst;
    // Only the cursor and the counter start over. Pieces from an earlier call would stay on the
    // road.
    placedCount = 0;
    // A configuration fault ends the build at the step that meets it; what was placed stays.
    if (!PlaceObstacleAndBrambloGates()) return;
    if (!PlaceGateSection(kFirstEnemyCrowd)) return;
    if (!PlaceObstacleAndBrambloGates()) return;
    if (!PlaceGateSection(kSecondEnemyCrowd)) return;
    PlaceObstacleAndBrambloGates();
}

bool TrackManager::PlaceObstacleAndBrambloGates() {
    spawnQueue.clear();
    const int count = static_cast<int>(obstaclePrefabs.size());
    if (count == 0) {
        engine::Log::Error("The track of {0} has no obstacle templates; the level stops here.",
                           GetGameObject().GetName());
        return false;
    }
    // Each draw is independent, so a run may hold the same template twice.
    for (int i = 0; i < 2; ++i)
        spawnQueue.push_back(obstaclePrefabs[static_cast<size_t>(engine::Random::Range(0, count))]);
    // With two entries this takes one more random draw, which either swaps them or leaves them.
    ShuffleList(spawnQueue);
    for (const auto& templateRef : spawnQueue) {
        const engine::GameObject* piece = templateRef.Get();
        const Obstacle* obstacle = piece ? piece->GetComponentInChildren<Obstacle>(true) : nullptr;
        if (!obstacle) continue;  // not a usable piece: skipped, the cursor stays
        // The whole width is added before placing, so the piece's origin sits at the far end of
        // its stretch. With the cursor at 10 and Width 4 it stands at 14, and the cursor then
        // moves on to between 24 and 28.
        currentZ += obstacle->Width;
        const engine::Transform& t = piece->GetTransform();
        const engine::Vector3 authored = t.GetLocalPosition();
        Name(engine::Instantiate(*piece, {authored.x, authored.y, currentZ}, t.GetLocalRotation(),
                                 roadMeshHolder.Get()));
        currentZ += dst;
        currentZ += engine::Random::Range(-offset, offset);
    }
    return true;
}

bool TrackManager::PlaceGateSection(int enemies) {
    // This comes on top of the gap after the last obstacle, so the section stands 20 to 24 beyond
    // that piece.
    currentZ += gateDst;
    const engine::GameObject* section = gatePrefab.Get();
    if (!section) {
        engine::Log::Error("The track of {0} has no gate section template; the level stops here.",
                           GetGameObject().GetName());
        return false;
    }
    // Unlike an obstacle, a section ignores its template's own position and rotation: x and y are
    // 0 and it is not turned.
    engine::GameObject& placed =
        engine::Instantiate(*section, {0, 0, currentZ}, engine::Quaternion::Identity(), roadMeshHolder.Get());
    Name(placed);
    GateCrowd* crowd = placed.GetComponentInChildren<GateCrowd>(true);
    // The section is already placed and named by now, so it stays on the road even though the
    // build ends.
    if (!crowd) {
        engine::Log::Error("The gate section {0} holds no enemy crowd; the level stops here.", section->GetName());
        return false;
    }
    crowd->Init(enemies);
    currentZ += gateDst;
    return true;
}

void TrackManager::Name(engine::GameObject& placed) {
    // Counted after a piece is created, so skipped templates leave no hole in the numbering, which
    // obstacles and sections share.
    placedCount += 1;
    placed.SetName(placed.GetName() + std::to_string(placedCount));
}

void TrackManager::Reflect(engine::TypeBuilder<TrackManager>& type) {
    type.Field("roadMeshHolder", &TrackManager::roadMeshHolder)
        .Field("obstaclePrefabs", &TrackManager::obstaclePrefabs)
        .Field("gatePrefab", &TrackManager::gatePrefab)
        .Field("startLine", &TrackManager::startLine)
        .RuntimeField("startLineZPosition", &TrackManager::startLineZPosition)
        .RuntimeField("currentZ", &TrackManager::currentZ);
}

}  // namespace game

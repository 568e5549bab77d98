/*
 * Turns the loaded scene into a flat snapshot for steering: x stays in world units, while
 * distances along the road are measured from the crowd's z. Read takes the crowd's span and limits
 * first, then gates, then the remaining box colliders. The centres kept in lastX_ are the only
 * state carried between calls, and speeds come from dividing their change by one frame's time, so
 * Read should run once per frame and Reset must come before an unrelated scene.
 */
#include "app/BotRoadReader.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/track/Gate.h"
#include "game/track/RoadMeshCreator.h"

namespace app {
namespace {

constexpr float kRunnerRadius = 0.3f;  // a runner's half-width on the road, world units

// The world-axis box of a collider: its eight corners through the object's transform.
struct WorldBox {
    // The limits start inside out so that the first corner sets all four.
    float xMin = std::numeric_limits<float>::max();
    float xMax = std::numeric_limits<float>::lowest();
    float zMin = std::numeric_limits<float>::max();
    float zMax = std::numeric_limits<float>::lowest();
};

WorldBox BoxOf(const engine::BoxCollider& collider) {
    const engine::Transform& transform = collider.GetGameObject().GetTransform();
    WorldBox box;
    // Each bit of the index picks a side: corner 5 (binary 101) is +x, -y, +z. All eight are
    // needed because rotation can make any of them the outermost; a 2 by 2 box turned 45 degrees
    // about y spans about 2.83 in x.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 local{collider.center.x + ((corner & 1) ? 0.5f : -0.5f) * collider.size.x,
                                    collider.center.y + ((corner & 2) ? 0.5f : -0.5f) * collider.size.y,
                                    collider.center.z + ((corner & 4) ? 0.5f : -0.5f) * collider.size.z};
        const engine::Vector3 world = transform.TransformPoint(local);
        box.xMin = std::min(box.xMin, world.x);
        box.xMax = std::max(box.xMax, world.x);
        box.zMin = std::min(box.zMin, world.z);
        box.zMax = std::max(box.zMax, world.z);
    }
    return box;
}

bool Usable(const engine::BoxCollider& collider) {
    return collider.IsActiveAndEnabled() && !collider.GetGameObject().IsDestroyPending();
}

// The runners' reach left and right of the crowd object.
void ReadCrowdSpan(const game::ChibiManager& crowd, float crowdX, BotRoadView& view) {
    // Starting from zero keeps the crowd's own position inside the span. Runners at offsets 0.5
    // and 1.2 give -0.3 to 1.5, and an empty crowd gives -0.3 to 0.3.
    float left = 0.0f;
    float right = 0.0f;
    if (const engine::Transform* runners = crowd.chibiParent.Get()) {
        for (int i = 0; i < runners->GetChildCount(); ++i) {
            const engine::Transform& runner = runners->GetChild(i);
            if (!runner.GetGameObject().ActiveInHierarchy()) continue;
            const float x = runner.GetPosition().x - crowdX;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    view.spanLeft = left - kRunnerRadius;
    view.spanRight = right + kRunnerRadius;
}

}  // namespace

BotRoadView BotRoadReader::Read(const game::ChibiManager& crowd, const game::GameManager& game) {
    BotRoadView view;
    const engine::Vector3 crowdPosition = crowd.GetGameObject().GetTransform().GetPosition();
    view.crowdX = crowdPosition.x;
    ReadCrowdSpan(crowd, view.crowdX, view);
    // The same bounds the crowd's steering clamps to.
    const float road = game::RoadMeshCreator::roadWidth;
    // roadWidth serves as the distance from the centre line to either limit. With 5, minChibiX -1
    // and maxChibiX 2, the crowd may stand from -4 to 3. If the crowd is wider than the road, the
    // max below collapses the range to one point instead of reversing it.
    view.lowestX = -road - crowd.minChibiX;
    view.highestX = std::max(view.lowestX, road - crowd.maxChibiX);

    const int runners = crowd.ChibiCountValue();
    for (const game::Gate* gate : engine::SceneManager::FindObjectsOfType<game::Gate>()) {
        const auto* collider = gate->GetGameObject().GetComponent<engine::BoxCollider>();
        if (collider == nullptr || !Usable(*collider)) continue;  // a passed row is switched off
        const WorldBox box = BoxOf(*collider);
        // The distance is to the gate's near face, so it turns negative once the crowd's centre is
        // past that face. The last value is the runner count ChooseGate compares.
        view.gates.push_back({box.zMin - crowdPosition.z, box.xMin, box.xMax, gate->Apply(runners)});
    }

    const float dt = engine::Time::DeltaTime();
    seenX_.clear();
    for (const engine::BoxCollider* collider : engine::SceneManager::FindObjectsOfType<engine::BoxCollider>()) {
        const engine::GameObject& object = collider->GetGameObject();
        if (!Usable(*collider)) continue;
        if (object.CompareTag("SuperJump") && game.Finish) {
            const WorldBox box = BoxOf(*collider);
            if (box.zMax > crowdPosition.z) view.goalX = 0.5f * (box.xMin + box.xMax);
            continue;
        }
        if (!object.CompareTag("Obstacle")) continue;
        WorldBox box = BoxOf(*collider);
        const float centre = 0.5f * (box.xMin + box.xMax);
        // The measured centre is stored before the box is widened below; storing the widened one
        // would distort the next speed estimate.
        seenX_[object.GetId()] = centre;
        // Where a moving blade will be when the crowd gets there, on a straight guess.
        const auto last = lastX_.find(object.GetId());
        // A first sighting has no earlier centre to compare, and a zero frame time or crowd speed
        // would divide by zero; the box then stays as measured.
        if (last != lastX_.end() && dt > 0.0f && game.Speed > 0.0f) {
            const float arrival = std::max(0.0f, box.zMin - crowdPosition.z) / game.Speed;
            // A blade that moved 0.02 in 0.02 s does 1 unit/s; 10 units ahead at crowd speed 5 it
            // has 2 s, so the shift is 2 and a box from 1 to 2 becomes 1 to 4. The box grows
            // rather than moves, because the blade may also stay or turn back. Both the shift and
            // the result are limited by the road.
            const float shift = std::clamp((centre - last->second) / dt * arrival, -2.0f * road, 2.0f * road);
            box.xMin = std::max(-road, std::min(box.xMin, box.xMin + shift));
            box.xMax = std::min(road, std::max(box.xMax, box.xMax + shift));
        }
        view.obstacles.push_back({box.zMin - crowdPosition.z, box.zMax - crowdPosition.z, box.xMin, box.xMax});
    }
    // Swapping makes this reading the reference for the next one and drops obstacles that were not
    // seen this time.
    lastX_.swap(seenX_);
    return view;
}

}  // namespace app

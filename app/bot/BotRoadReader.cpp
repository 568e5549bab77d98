#include "app/bot/BotRoadReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "app/bot/BotFinger.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SiblingMatrices.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/formations/RoadMeshCreator.h"
#include "game/track/Coin.h"
#include "game/track/CoinManager.h"
#include "game/track/Gate.h"

namespace app {
namespace {

constexpr float kRunnerRadius = 0.3f;   // the least half-width the crowd is taken to have, world units
constexpr float kJumpPadSight = 20.0f;  // world units ahead from which the crowd makes for the jump pad

// The world-axis box of a collider: the least and greatest world x and z of its eight corners.
struct WorldBox {
    float xMin = std::numeric_limits<float>::max();
    float xMax = std::numeric_limits<float>::lowest();
    float zMin = std::numeric_limits<float>::max();
    float zMax = std::numeric_limits<float>::lowest();
};

// The least and greatest of row `r` of `world` applied to the corners (a, b, c per axis):
// each corner's coordinate is the sum of three products and the translation, and rounded
// addition never decreases when a term grows, so the smallest sum is the one of the
// smallest products and the greatest the one of the greatest. These are the numbers a walk
// over the eight corners finds, for a third of the products.
void RowExtremes(const engine::Matrix4x4& world, int r, const engine::Vector3& low, const engine::Vector3& high,
                 float& least, float& greatest) {
    const float x0 = world.m[r][0] * low.x, x1 = world.m[r][0] * high.x;
    const float y0 = world.m[r][1] * low.y, y1 = world.m[r][1] * high.y;
    const float z0 = world.m[r][2] * low.z, z1 = world.m[r][2] * high.z;
    least = std::min(x0, x1) + std::min(y0, y1) + std::min(z0, z1) + world.m[r][3];
    greatest = std::max(x0, x1) + std::max(y0, y1) + std::max(z0, z1) + world.m[r][3];
}

// `world` is the collider's world matrix.
WorldBox BoxOf(const engine::BoxCollider& collider, const engine::Matrix4x4& world) {
    const engine::Vector3 low{collider.center.x + -0.5f * collider.size.x, collider.center.y + -0.5f * collider.size.y,
                              collider.center.z + -0.5f * collider.size.z};
    const engine::Vector3 high{collider.center.x + 0.5f * collider.size.x, collider.center.y + 0.5f * collider.size.y,
                               collider.center.z + 0.5f * collider.size.z};
    WorldBox box;
    RowExtremes(world, 0, low, high, box.xMin, box.xMax);
    RowExtremes(world, 2, low, high, box.zMin, box.zMax);
    return box;
}

WorldBox BoxOf(const engine::BoxCollider& collider) {
    // One world matrix for the box: a leaf works its own out from its parent's each time
    // it is asked.
    return BoxOf(collider, collider.GetTransform().LocalToWorldMatrix());
}

bool Usable(const engine::BoxCollider& collider) {
    return collider.IsActiveAndEnabled() && !collider.GetGameObject().IsDestroyPending();
}

// How far the runners stand in front of and behind the crowd object along the road.
struct CrowdDepth {
    float front = 0.0f;
    float back = 0.0f;
};

// The runners' reach left and right of the crowd object (into the view) and along the
// road. Each runner counts with its own collider, which is what an obstacle meets: the
// first collider of each object under the crowd's runner parent, found among the shown
// colliders (`colliders`) rather than through a lookup on every runner.
CrowdDepth ReadCrowdSpan(const game::ChibiManager& crowd, engine::Vector3 centre,
                         const std::vector<engine::BoxCollider*>& colliders, BotRoadView& view) {
    WorldBox all{centre.x - kRunnerRadius, centre.x + kRunnerRadius, centre.z - kRunnerRadius,
                 centre.z + kRunnerRadius};
    if (const engine::Transform* runners = crowd.chibiParent.Get()) {
        engine::SiblingMatrices matrices;  // runners share their turn and scale
        for (const engine::BoxCollider* collider : colliders) {
            if (collider->GetTransform().GetParent() != runners || !collider->IsEnabled()) continue;
            if (collider->GetGameObject().GetComponent<engine::BoxCollider>() != collider) continue;
            const WorldBox box = BoxOf(*collider, matrices.WorldOf(collider->GetTransform()));
            all.xMin = std::min(all.xMin, box.xMin);
            all.xMax = std::max(all.xMax, box.xMax);
            all.zMin = std::min(all.zMin, box.zMin);
            all.zMax = std::max(all.zMax, box.zMax);
        }
    }
    view.spanLeft = all.xMin - centre.x;
    view.spanRight = all.xMax - centre.x;
    return {all.zMax - centre.z, all.zMin - centre.z};
}

// Folds a lateral position into the road the way a blade sweeping edge to edge turns back.
float FoldIntoRoad(float x, float road) {
    const float period = 4.0f * road;
    float t = std::fmod(x + road, period);
    if (t < 0.0f) t += period;
    return t <= 2.0f * road ? t - road : 3.0f * road - t;
}

// The stretch across the road a kill volume of half-width `half` centred at `centre` and
// moving at `speed` (world units a second sideways) covers from `from` to `to` seconds from
// now, on a straight guess that turns back at the road's edges.
void SweepAcross(float centre, float half, float speed, float from, float to, float road, float& xMin, float& xMax) {
    constexpr int kSamples = 8;
    for (int i = 0; i <= kSamples; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / kSamples;
        const float x = FoldIntoRoad(centre + speed * t, road);
        xMin = std::min(xMin, x - half);
        xMax = std::max(xMax, x + half);
    }
}

}  // namespace

BotRoadView BotRoadReader::Read(const game::ChibiManager& crowd, const game::GameManager& game) {
    BotRoadView view;
    const engine::Vector3 crowdPosition = crowd.GetGameObject().GetTransform().GetPosition();
    view.crowdX = crowdPosition.x;
    // Shown, staying colliders (FindObjectsOfType leaves out the hidden and the destroyed),
    // read once for the runners and the obstacles.
    const std::vector<engine::BoxCollider*> colliders = engine::SceneManager::FindObjectsOfType<engine::BoxCollider>();
    const CrowdDepth depth = ReadCrowdSpan(crowd, crowdPosition, colliders, view);
    // The crowd's own clamp keeps its laid-out runners on the road; before any are laid out
    // it has no bounds, and the road's edges serve.
    const float road = game::RoadMeshCreator::roadWidth;
    view.lowestX = std::clamp(-road - crowd.minChibiX, -road, road);
    view.highestX = std::clamp(road - crowd.maxChibiX, view.lowestX, road);

    // The autopilot's finger slides at most a set share of the screen a frame, which moves
    // the crowd a set distance a frame, while the road comes Speed x dt nearer.
    const float dt = engine::Time::DeltaTime();
    if (dt > 0.0f && game.Speed > 0.0f) {
        view.sideReach = BotFinger::kSlidePerFrame * crowd.swipeSensitivity * road / (game.Speed * dt);
    }
    view.runnersAirborne = crowd.JumpingChibi > 0;
    if (const auto* trigger = crowd.GetGameObject().GetComponent<engine::BoxCollider>()) {
        const WorldBox box = BoxOf(*trigger);
        view.triggerHalf = 0.5f * (box.xMax - box.xMin);
    }
    ReadGates(crowd, crowdPosition, view);
    ReadCoins(crowdPosition, view);
    ReadObstacles(game, colliders, crowdPosition, depth.front, depth.back, view);
    return view;
}

void BotRoadReader::ReadGates(const game::ChibiManager& crowd, engine::Vector3 crowdPosition, BotRoadView& view) const {
    const int runners = crowd.ChibiCountValue();
    for (const game::Gate* gate : engine::SceneManager::FindObjectsOfType<game::Gate>()) {
        const auto* collider = gate->GetGameObject().GetComponent<engine::BoxCollider>();
        if (collider == nullptr || !Usable(*collider)) continue;  // a passed row is switched off
        const WorldBox box = BoxOf(*collider);
        view.gates.push_back({box.zMin - crowdPosition.z, box.xMin, box.xMax, gate->Apply(runners)});
    }
}

void BotRoadReader::ReadCoins(engine::Vector3 crowdPosition, BotRoadView& view) const {
    // Each shown coin counts for every shown cluster above it. The coins come from the
    // engine's list of them rather than from a walk of each cluster's objects; a cluster's
    // coins are its children in the order they were made, which both give.
    struct Cluster {
        float nearest = std::numeric_limits<float>::max();
        float sumX = 0.0f;
        int count = 0;
    };
    const std::vector<game::CoinManager*> managers = engine::SceneManager::FindObjectsOfType<game::CoinManager>();
    std::vector<Cluster> clusters(managers.size());
    std::unordered_map<const engine::GameObject*, size_t> clusterOf;
    for (size_t i = 0; i < managers.size(); ++i) clusterOf.emplace(&managers[i]->GetGameObject(), i);
    // A cluster's coins are siblings: what lies above them (the clusters and the parent's
    // world matrix) is looked up once for the run of coins under one parent.
    const engine::Transform* parent = nullptr;
    engine::Matrix4x4 parentToWorld;
    std::vector<size_t> above;
    bool first = true;
    for (const game::Coin* coin : engine::SceneManager::FindObjectsOfType<game::Coin>()) {
        const engine::Transform& transform = coin->GetTransform();
        if (first || transform.GetParent() != parent) {
            first = false;
            parent = transform.GetParent();
            parentToWorld = parent != nullptr ? parent->LocalToWorldMatrix() : engine::Matrix4x4{};
            above.clear();
            for (const engine::Transform* t = parent; t != nullptr; t = t->GetParent()) {
                if (const auto found = clusterOf.find(&t->GetGameObject()); found != clusterOf.end()) {
                    above.push_back(found->second);
                }
            }
        }
        // The world position as the transform gives it: the parent's matrix applied to the
        // local position (a root's is its own).
        const engine::Vector3 local = transform.GetLocalPosition();
        const engine::Vector3 at = parent != nullptr ? parentToWorld.MultiplyPoint3x4(local) : local;
        if (at.z < crowdPosition.z) continue;  // passed
        const auto count = [&clusters, at, crowdPosition](size_t index) {
            Cluster& cluster = clusters[index];
            cluster.nearest = std::min(cluster.nearest, at.z - crowdPosition.z);
            cluster.sumX += at.x;
            ++cluster.count;
        };
        if (const auto own = clusterOf.find(&coin->GetGameObject()); own != clusterOf.end()) count(own->second);
        for (const size_t index : above) count(index);
    }
    for (const Cluster& cluster : clusters) {
        if (cluster.count == 0) continue;
        view.coins.push_back({cluster.nearest, cluster.sumX / static_cast<float>(cluster.count)});
    }
}

void BotRoadReader::ReadObstacles(const game::GameManager& game, const std::vector<engine::BoxCollider*>& colliders,
                                  engine::Vector3 crowdPosition, float front, float back, BotRoadView& view) {
    constexpr float kTimeMargin = 0.2f;  // seconds before and after the crossing still watched
    const float road = game::RoadMeshCreator::roadWidth;
    const float dt = engine::Time::DeltaTime();
    seenX_.clear();
    view.endAhead = false;
    // Objects of one tag share its one text, so the tag is read by its text's address once
    // the address has been seen (hundreds of coins and runners, a handful of tags).
    enum class Kind { Other, End, SuperJump, Obstacle };
    const std::string* lastTag = nullptr;
    Kind lastKind = Kind::Other;
    const auto kindOf = [&lastTag, &lastKind](const std::string& tag) {
        if (&tag != lastTag) {
            lastTag = &tag;
            lastKind = tag == "SuperJump"    ? Kind::SuperJump
                       : tag == "FinishWall" ? Kind::End
                       : tag == "Obstacle"   ? Kind::Obstacle
                                             : Kind::Other;
        }
        return lastKind;
    };
    for (const engine::BoxCollider* collider : colliders) {
        const engine::GameObject& object = collider->GetGameObject();
        if (!collider->IsEnabled()) continue;
        const Kind kind = kindOf(object.GetTag());
        const bool superJump = kind == Kind::SuperJump;
        if (superJump || kind == Kind::End) {
            const WorldBox box = BoxOf(*collider);
            const bool ahead = box.zMax > crowdPosition.z + back;
            view.endAhead = view.endAhead || ahead;
            // The pad lies just past the finish line, where the road runs fast: the crowd
            // heads for it from well before, or it cannot get across in time.
            if (ahead && superJump && box.zMin - crowdPosition.z < kJumpPadSight) {
                view.goalX = 0.5f * (box.xMin + box.xMax);
            }
            continue;
        }
        if (kind != Kind::Obstacle) continue;
        WorldBox box = BoxOf(*collider);
        const float centre = 0.5f * (box.xMin + box.xMax);
        seenX_[object.GetId()] = centre;
        // A blade moving sideways is judged by where it will be while it crosses the crowd.
        const auto last = lastX_.find(object.GetId());
        if (last != lastX_.end() && dt > 0.0f && game.Speed > 0.0f && centre != last->second) {
            const float speed = (centre - last->second) / dt;
            const float from = std::max(0.0f, (box.zMin - crowdPosition.z - front) / game.Speed - kTimeMargin);
            const float to = std::max(from, (box.zMax - crowdPosition.z - back) / game.Speed + kTimeMargin);
            const float half = 0.5f * (box.xMax - box.xMin);
            box.xMin = std::numeric_limits<float>::max();
            box.xMax = std::numeric_limits<float>::lowest();
            SweepAcross(centre, half, speed, from, to, road, box.xMin, box.xMax);
        }
        view.obstacles.push_back({box.zMin - crowdPosition.z, box.zMax - crowdPosition.z, box.xMin, box.xMax});
    }
    lastX_.swap(seenX_);
}

}  // namespace app

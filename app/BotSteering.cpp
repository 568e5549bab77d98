#include "app/BotSteering.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kRowDepth = 1.0f;      // gates this close along the road form one row
constexpr float kBehindCrowd = 2.5f;   // obstacles still beside the runners behind the centre
constexpr float kSampleStep = 0.05f;   // candidate places across the road
constexpr float kOverlapCost = 100.0f; // one unit of runners on a kill volume outweighs any detour
constexpr float kNearFactor = 3.0f;    // an obstacle about to arrive weighs this much more
constexpr float kRoomCost = 0.3f;      // the room round the runners is worth less than the runners

float Overlap(float aMin, float aMax, float bMin, float bMax) {
    return std::max(0.0f, std::min(aMax, bMax) - std::max(aMin, bMin));
}

// How badly the runners would stand on the obstacles in sight with the crowd at x.
float ObstacleCost(const BotRoadView& view, float x) {
    float cost = 0.0f;
    for (const BotObstacle& obstacle : view.obstacles) {
        if (obstacle.aheadFar < -kBehindCrowd || obstacle.aheadNear > BotSteering::kObstacleSight) continue;
        // A place the crowd cannot reach before the obstacle arrives means passing it on the
        // way there, and so does any place once it is beside the runners: then the whole
        // stretch swept counts.
        const bool inTransit = std::abs(x - view.crowdX) > view.sideReach * std::max(0.0f, obstacle.aheadNear);
        const float from = inTransit ? std::min(x, view.crowdX) : x;
        const float to = inTransit ? std::max(x, view.crowdX) : x;
        const float onRunners = Overlap(from + view.spanLeft, to + view.spanRight, obstacle.xMin, obstacle.xMax);
        // The room kept round the runners counts only while they themselves are clear, so an
        // obstacle no place escapes does not push the crowd anywhere; it ends at the road's
        // edges, since nothing comes from beyond them.
        const float left = std::max(from + view.spanLeft - BotSteering::kClearance, view.lowestX + view.spanLeft);
        const float right = std::min(to + view.spanRight + BotSteering::kClearance, view.highestX + view.spanRight);
        const float room = kRoomCost * Overlap(left, right, obstacle.xMin, obstacle.xMax);
        // Runners on it always cost more than any lack of room.
        const float overlap = onRunners > 0.0f ? onRunners + 2.0f * kRoomCost * BotSteering::kClearance : room;
        if (overlap <= 0.0f) continue;
        // Nearer obstacles matter more: a far one may still move out of the way.
        const float nearness = 1.0f + kNearFactor * (1.0f - std::clamp(obstacle.aheadNear / BotSteering::kObstacleSight, 0.0f, 1.0f));
        cost += kOverlapCost * overlap * nearness;
    }
    return cost;
}

}  // namespace

const BotGate* BotSteering::ChooseGate(const BotRoadView& view) {
    const BotGate* nearest = nullptr;
    for (const BotGate& gate : view.gates) {
        if (gate.ahead < 0.0f || gate.ahead > kGateSight) continue;
        if (nearest == nullptr || gate.ahead < nearest->ahead) nearest = &gate;
    }
    if (nearest == nullptr) return nullptr;
    const BotGate* best = nullptr;
    for (const BotGate& gate : view.gates) {
        if (gate.ahead < 0.0f || gate.ahead > nearest->ahead + kRowDepth) continue;
        const float centre = 0.5f * (gate.xMin + gate.xMax);
        const bool better = best == nullptr || gate.runnersAfter > best->runnersAfter ||
                            (gate.runnersAfter == best->runnersAfter &&
                             std::abs(centre - view.crowdX) < std::abs(0.5f * (best->xMin + best->xMax) - view.crowdX));
        if (better) best = &gate;
    }
    return best;
}

const BotCoins* BotSteering::ChooseCoins(const BotRoadView& view) {
    if (view.runnersAirborne) return nullptr;
    // What comes after the coins: the goal's place (reached in time, wherever it is) or the
    // chosen gate, which the crowd must still be able to make.
    const BotGate* gate = view.goalX ? nullptr : ChooseGate(view);
    const BotCoins* best = nullptr;
    for (const BotCoins& coins : view.coins) {
        if (coins.ahead <= 0.0f || coins.ahead > kCoinSight) continue;
        if (best != nullptr && coins.ahead >= best->ahead) continue;
        if (std::abs(coins.x - view.crowdX) > view.sideReach * coins.ahead) continue;
        if (gate != nullptr) {
            if (coins.ahead >= gate->ahead) continue;
            const float gateX = 0.5f * (gate->xMin + gate->xMax);
            if (std::abs(gateX - coins.x) > view.sideReach * (gate->ahead - coins.ahead)) continue;
        }
        best = &coins;
    }
    return best;
}

float BotSteering::ChooseX(const BotRoadView& view) {
    const float lowest = std::min(view.lowestX, view.highestX);
    const float highest = std::max(view.lowestX, view.highestX);
    float wanted = view.crowdX;
    if (view.runnersAirborne) {
        // stay: the landing runners catch up with the crowd only where they come down
    } else if (const BotCoins* coins = ChooseCoins(view)) {
        wanted = coins->x;
    } else if (view.goalX) {
        wanted = *view.goalX;
    } else if (const BotGate* gate = ChooseGate(view)) {
        wanted = 0.5f * (gate->xMin + gate->xMax);
    }
    wanted = std::clamp(wanted, lowest, highest);
    if (ObstacleCost(view, wanted) <= 0.0f) return wanted;

    // Some runners would be hit: try every place across the road and take the one with the
    // least harm, then the shortest detour from what was wanted.
    float bestX = wanted;
    float bestCost = ObstacleCost(view, wanted);
    const int samples = static_cast<int>(std::ceil((highest - lowest) / kSampleStep));
    for (int i = 0; i <= samples; ++i) {
        const float x = std::min(highest, lowest + static_cast<float>(i) * kSampleStep);
        const float cost = ObstacleCost(view, x) + std::abs(x - wanted);
        if (cost < bestCost) {
            bestCost = cost;
            bestX = x;
        }
    }
    return bestX;
}

}  // namespace app

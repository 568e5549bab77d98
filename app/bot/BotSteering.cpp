#include "app/bot/BotSteering.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kRowDepth = 1.0f;       // gates this close along the road form one row
constexpr float kBehindCrowd = 2.5f;    // obstacles still beside the runners behind the centre
constexpr float kSampleStep = 0.05f;    // candidate places across the road
constexpr float kOverlapCost = 100.0f;  // one unit of runners on a kill volume outweighs any detour
constexpr float kNearFactor = 3.0f;     // an obstacle about to arrive weighs this much more
constexpr float kRoomCost = 0.3f;       // the room round the runners is worth less than the runners

float Overlap(float aMin, float aMax, float bMin, float bMax) {
    return std::max(0.0f, std::min(aMax, bMax) - std::max(aMin, bMin));
}

// How much more a loss `ahead` world units away weighs than a far one: it is surer to
// happen, where a far obstacle may still move out of the way.
float Nearness(float ahead) {
    return 1.0f + kNearFactor * (1.0f - std::clamp(ahead / BotSteering::kObstacleSight, 0.0f, 1.0f));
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
        cost += kOverlapCost * overlap * Nearness(obstacle.aheadNear);
    }
    return cost;
}

// What the nearest row costs with the crowd making for x, against its best gate `best`: the
// crowd's own trigger meets the gate it is over when the row arrives (as far towards x as it
// gets by then), and the worse of two when it straddles their edge. Runners lost there weigh
// like the same share of the crowd on a kill volume.
float GateCost(const BotRoadView& view, const BotGate& best, float x) {
    if (best.runnersAfter <= 0) return 0.0f;  // every gate of the row empties the crowd anyway
    const float reach = view.sideReach * std::max(0.0f, best.ahead);
    const float at = view.crowdX + std::clamp(x - view.crowdX, -reach, reach);
    int worst = best.runnersAfter;
    for (const BotGate& gate : view.gates) {
        if (gate.ahead < 0.0f || std::abs(gate.ahead - best.ahead) > kRowDepth) continue;
        if (Overlap(at - view.triggerHalf, at + view.triggerHalf, gate.xMin, gate.xMax) > 0.0f) {
            worst = std::min(worst, gate.runnersAfter);
        }
    }
    const float lost = static_cast<float>(best.runnersAfter - worst) / static_cast<float>(best.runnersAfter);
    return kOverlapCost * (view.spanRight - view.spanLeft) * lost * Nearness(best.ahead);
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
    // The gate the crowd is making for weighs in wherever it goes, unless coins on the way
    // (chosen so the gate can still be made after them) or the goal come first.
    const BotGate* gate = nullptr;
    const BotCoins* coins = ChooseCoins(view);
    if (coins != nullptr) {
        wanted = coins->x;
    } else if (view.goalX) {
        if (!view.runnersAirborne) wanted = *view.goalX;
    } else if ((gate = ChooseGate(view)) != nullptr && !view.runnersAirborne) {
        wanted = 0.5f * (gate->xMin + gate->xMax);
    }
    // While runners are airborne the crowd stays: they catch up only where they come down.
    wanted = std::clamp(wanted, lowest, highest);
    const auto harm = [&view, gate](float x) {
        return ObstacleCost(view, x) + (gate ? GateCost(view, *gate, x) : 0.0f);
    };
    if (harm(wanted) <= 0.0f) return wanted;

    // Some runners would be lost: try every place across the road and take the one with the
    // least harm, then the shortest detour from what was wanted.
    float bestX = wanted;
    float bestCost = harm(wanted);
    const int samples = static_cast<int>(std::ceil((highest - lowest) / kSampleStep));
    for (int i = 0; i <= samples; ++i) {
        const float x = std::min(highest, lowest + static_cast<float>(i) * kSampleStep);
        const float cost = harm(x) + std::abs(x - wanted);
        if (cost < bestCost) {
            bestCost = cost;
            bestX = x;
        }
    }
    return bestX;
}

}  // namespace app

#pragma once

#include <optional>
#include <vector>

namespace app {

// A gate the crowd has not passed yet, as the autopilot sees it.
struct BotGate {
    float ahead = 0.0f;  // world units from the crowd's centre to the gate, along the road
    float xMin = 0.0f;   // the gate's opening across the road, world x
    float xMax = 0.0f;
    int runnersAfter = 0;  // the crowd's size once through this gate
};

// A kill volume ahead of (or beside) the crowd: where it is along the road and the part of
// the road's width it covers, already widened for where it is moving to.
struct BotObstacle {
    float aheadNear = 0.0f;  // world units from the crowd's centre to its near and far edge
    float aheadFar = 0.0f;
    float xMin = 0.0f;
    float xMax = 0.0f;
};

// A cluster of coins still on the road.
struct BotCoins {
    float ahead = 0.0f;  // world units from the crowd's centre to the cluster's nearest coin
    float x = 0.0f;      // the cluster's middle across the road, world x
};

// What the autopilot reads from the road on one frame. All x values are world x.
struct BotRoadView {
    float crowdX = 0.0f;    // the crowd object's x
    float spanLeft = 0.0f;  // the runners' reach left and right of crowdX (spanLeft <= 0)
    float spanRight = 0.0f;
    float lowestX = -4.0f;  // where steering can put the crowd object (the road edges)
    float highestX = 4.0f;
    std::vector<BotGate> gates;
    std::vector<BotObstacle> obstacles;
    std::vector<BotCoins> coins;
    std::optional<float> goalX;  // a place to head for that outranks the gates (the jump pad)
    // How far sideways the crowd can be steered while the road brings it one unit nearer
    // to what lies ahead: a place farther than that from an obstacle's arrival means
    // sweeping past the obstacle on the way.
    float sideReach = 1.5f;
    // Something that can still end the run lies ahead: a finish wall or the super jump pad.
    bool endAhead = true;
    // Half the width of the crowd's own trigger, which is what meets the gates.
    float triggerHalf = 0.75f;
    // Runners are in the air off a jump pad and keep their place on the road until they
    // land: steering now would leave them behind, so the crowd stays unless it must dodge.
    bool runnersAirborne = false;
};

// Where the autopilot wants the crowd: through the gate of the nearest row that leaves
// the most runners, around the obstacles in its way. Pure arithmetic on a BotRoadView, so
// its choices can be tested without a scene.
class BotSteering {
public:
    // Gates farther ahead than this are not looked at yet (world units).
    static constexpr float kGateSight = 30.0f;
    // Obstacles farther ahead than this are not avoided yet (world units).
    static constexpr float kObstacleSight = 14.0f;
    // Room kept between the runners and a kill volume (world units).
    static constexpr float kClearance = 0.35f;

    // The gate to go through: of the nearest row within sight, the one that leaves the most
    // runners (the nearer to the crowd on a tie); nullptr when no gate is in sight.
    static const BotGate* ChooseGate(const BotRoadView& view);
    // Coins farther ahead than this are not gone for yet (world units).
    static constexpr float kCoinSight = 16.0f;

    // The coins to pick up on the way: the nearest cluster within sight that the crowd can
    // reach in time and still make the chosen gate (or goal) after it; nullptr for none.
    static const BotCoins* ChooseCoins(const BotRoadView& view);
    // The x to steer the crowd object to, within [lowestX, highestX]: the coins on the way,
    // else the goal, else the chosen gate's centre, else (or while runners are airborne)
    // where it is; moved as little as it takes to lose the fewest runners to the obstacles in
    // sight and to a worse gate of the row it is making for, and never past an obstacle too
    // near to get by before it arrives.
    static float ChooseX(const BotRoadView& view);
};

}  // namespace app

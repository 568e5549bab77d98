#include <gtest/gtest.h>

#include <cmath>

#include "app/bot/BotSteering.h"

using app::BotCoins;
using app::BotGate;
using app::BotObstacle;
using app::BotRoadView;
using app::BotSteering;

namespace {

// A crowd of about a runner at x, free to go anywhere on the road.
BotRoadView Crowd(float x = 0.0f) {
    BotRoadView view;
    view.crowdX = x;
    view.spanLeft = -0.5f;
    view.spanRight = 0.5f;
    view.lowestX = -3.5f;
    view.highestX = 3.5f;
    return view;
}

BotGate Left(float ahead, int runnersAfter) { return {ahead, -4.0f, 0.0f, runnersAfter}; }
BotGate Right(float ahead, int runnersAfter) { return {ahead, 0.0f, 4.0f, runnersAfter}; }

}  // namespace

TEST(BotSteering, PicksTheGateOfTheNearestRowThatLeavesTheMostRunners) {
    struct Case {
        const char* what;
        std::vector<BotGate> gates;
        float crowdX;
        int expected;  // index into gates, -1 for none
    };
    const Case cases[] = {
        {"x3 beats +20 for 15 runners", {Left(6, 35), Right(6, 45)}, 0.0f, 1},
        {"+20 beats x2 for 10 runners", {Left(6, 30), Right(6, 20)}, 0.0f, 0},
        {"of two losses, the smaller", {Left(6, 25), Right(6, 20)}, 0.0f, 0},
        {"the nearer row first, however good the next",
         {Left(5, 25), Right(5, 0), Left(13, 400), Right(13, 10)},
         0.0f,
         0},
        {"a row already behind is skipped", {Left(-1, 25), Right(-1, 0), Left(7, 5), Right(7, 60)}, 0.0f, 3},
        {"a tie goes to the nearer gate", {Left(6, 30), Right(6, 30)}, 1.0f, 1},
        {"nothing within sight", {Left(BotSteering::kGateSight + 1, 30)}, 0.0f, -1},
    };
    for (const Case& c : cases) {
        BotRoadView view = Crowd(c.crowdX);
        view.gates = c.gates;
        const BotGate* chosen = BotSteering::ChooseGate(view);
        if (c.expected < 0) {
            EXPECT_EQ(chosen, nullptr) << c.what;
        } else {
            EXPECT_EQ(chosen, &view.gates[static_cast<size_t>(c.expected)]) << c.what;
        }
    }
}

TEST(BotSteering, HeadsForTheChosenGateOrTheGoalWithinTheRoad) {
    BotRoadView view = Crowd(0.0f);
    EXPECT_FLOAT_EQ(BotSteering::ChooseX(view), 0.0f) << "nothing ahead: stays";
    view.gates = {Left(6, 30), Right(6, 45)};
    EXPECT_FLOAT_EQ(BotSteering::ChooseX(view), 2.0f) << "the right gate's centre";
    view.highestX = 1.5f;  // a wide crowd cannot go as far right
    EXPECT_FLOAT_EQ(BotSteering::ChooseX(view), 1.5f);
    view.goalX = -2.75f;
    EXPECT_FLOAT_EQ(BotSteering::ChooseX(view), -2.75f) << "the goal outranks the gates";
    view.runnersAirborne = true;
    EXPECT_FLOAT_EQ(BotSteering::ChooseX(view), 0.0f) << "runners in the air: no move that would leave them";
    view.obstacles = {{2, 3, -1, 1}};
    EXPECT_GT(std::abs(BotSteering::ChooseX(view)), 1.8f) << "but a dodge still";
}

TEST(BotSteering, SteersRoundObstaclesByTheShortestWay) {
    const float clear = 1.0f + 0.5f + BotSteering::kClearance;  // obstacle edge + runner reach + room
    struct Case {
        const char* what;
        float crowdX;
        std::vector<BotGate> gates;
        BotObstacle obstacle;
        float expectedMin, expectedMax;
    };
    const Case cases[] = {
        {"a post just ahead: to the nearer side", 0.2f, {}, {3, 4, -1, 1}, clear - 0.06f, clear + 0.06f},
        {"the same from the left", -0.2f, {}, {3, 4, -1, 1}, -clear - 0.06f, -clear + 0.06f},
        {"never across one beside the runners", 2.0f, {Left(12, 40)}, {-1, 0.5f, -1, 1}, clear - 0.01f, 2.0f},
        {"one already behind the crowd is ignored", 0.0f, {}, {-6, -4, -1, 1}, 0.0f, 0.0f},
        {"one beyond sight is ignored", 0.0f, {}, {BotSteering::kObstacleSight + 1, 20, -1, 1}, 0.0f, 0.0f},
        {"a clear gate is taken at its centre", 0.0f, {Right(12, 40)}, {3, 4, -4, 0}, 2.0f, 2.0f},
        {"as near the gate as the obstacle allows", 0.0f, {Left(12, 40)}, {3, 4, -4, -0.5f}, 0.3f, 0.41f},
        {"no clear place: stays with the gate", 0.0f, {Left(12, 40)}, {3, 4, -4, 4}, -2.0f, -2.0f},
        // The gate is right, the crowd left of a post: too near to cross, it waits left of it;
        // with time to spare it goes round the side nearer the gate.
        {"never through a near post to the gate's side",
         -0.2f,
         {Right(12, 40)},
         {1.1f, 1.7f, 0.5f, 2.7f},
         -0.6f,
         -0.14f},
        {"round a far post on the gate's side", -0.2f, {Right(12, 40)}, {8, 9, 0.5f, 2.5f}, 3.3f, 3.41f},
    };
    for (const Case& c : cases) {
        BotRoadView view = Crowd(c.crowdX);
        view.gates = c.gates;
        view.obstacles = {c.obstacle};
        const float x = BotSteering::ChooseX(view);
        EXPECT_GE(x, c.expectedMin) << c.what;
        EXPECT_LE(x, c.expectedMax) << c.what;
    }
}

TEST(BotSteering, PicksUpCoinsOnTheWayWhenTheGateCanStillBeMade) {
    // sideReach 1.5: the crowd gets 1.5 units across for every unit the road brings it on.
    struct Case {
        const char* what;
        std::vector<BotCoins> coins;
        std::vector<BotGate> gates;
        bool airborne;
        float expectedX;
    };
    const Case cases[] = {
        {"coins before the gate, in reach", {{5, -2}}, {Right(12, 40)}, false, -2.0f},
        {"the nearer of two clusters", {{9, 2}, {4, -1}}, {}, false, -1.0f},
        {"coins past the gate wait", {{14, -2}}, {Right(12, 40)}, false, 2.0f},
        {"too far across to reach in time", {{1, -3}}, {}, false, 0.0f},
        {"reachable, but the gate would be missed after", {{10, -3}}, {Right(12, 40)}, false, 2.0f},
        {"beyond sight", {{BotSteering::kCoinSight + 1, 1}}, {}, false, 0.0f},
        {"none while runners are airborne", {{5, -2}}, {}, true, 0.0f},
    };
    for (const Case& c : cases) {
        BotRoadView view = Crowd(0.0f);
        view.coins = c.coins;
        view.gates = c.gates;
        view.runnersAirborne = c.airborne;
        EXPECT_FLOAT_EQ(BotSteering::ChooseX(view), c.expectedX) << c.what;
    }
}

TEST(BotSteering, KeepsOffTheWorseGateEvenAtTheCostOfSomeRunners) {
    // Left of a thin post, with the row just behind it: the better gate (right) is only
    // reached across the post, the worse one (left) empties the crowd.
    BotRoadView view = Crowd(-2.0f);
    view.gates = {Left(2.5f, 0), Right(2.5f, 50)};
    view.obstacles = {{1.0f, 1.3f, -1.2f, -0.8f}};
    EXPECT_GE(BotSteering::ChooseX(view), 0.75f)
        << "far enough right for the crowd's trigger to meet only the right gate";
    // With both gates alike, the post is simply kept clear of.
    view.gates = {Left(2.5f, 50), Right(2.5f, 50)};
    EXPECT_LE(BotSteering::ChooseX(view), -1.2f - 0.5f - BotSteering::kClearance + 0.06f);
    // A row too near to get clear of its worse gate costs nothing to choose between.
    view.gates = {Left(0.5f, 0), Right(0.5f, 50)};
    view.obstacles = {};
    EXPECT_FLOAT_EQ(BotSteering::ChooseX(view), 2.0f) << "it still heads for the better one";
}

// Counts every allocation of this test program, to prove that waiting frame after frame
// allocates nothing once the routines are running.

#include "RoutineFixture.h"
#include "tests/support/AllocationCounter.h"

namespace engine::testing {
namespace {

Routine EveryWaitInTurn(const WaitForSeconds& shared, int& laps) {
    for (;;) {
        co_await NextFrame{};
        co_await EndOfFrame{};
        co_await WaitForFixedUpdate{};
        co_await shared;
        co_await WaitForSeconds(0.05f);
        co_await WaitForSecondsRealtime(0.05f);
        ++laps;
    }
}

Routine WaitingChild(const WaitForSeconds& shared, int& laps) { co_await EveryWaitInTurn(shared, laps); }

TEST_F(RoutineTest, WaitingAcrossFramesAllocatesNothing) {
    const WaitForSeconds shared(0.1f);
    int laps[3] = {0, 0, 0};
    StartRoutine(owner, EveryWaitInTurn(shared, laps[0]));
    StartRoutine(owner, EveryWaitInTurn(shared, laps[1]));
    StartRoutine(owner, WaitingChild(shared, laps[2]));
    Frames(60);  // the scheduler's tables have reached their size

    const long before = chibi_testing::AllocationCount();
    Frames(600);
    const long allocations = chibi_testing::AllocationCount() - before;

    EXPECT_EQ(allocations, 0);
    EXPECT_GT(laps[0], 20);
    EXPECT_EQ(laps[1], laps[0]);
    EXPECT_EQ(laps[2], laps[0]);
    RoutineScheduler::Clear();
}

}  // namespace
}  // namespace engine::testing

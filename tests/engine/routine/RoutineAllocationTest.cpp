// Counts every allocation of this test program, to prove that waiting frame after frame
// allocates nothing once the routines are running.
#include <cstdlib>
#include <new>

#include "RoutineFixture.h"

namespace {
long allocationCount = 0;
}

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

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

    const long before = allocationCount;
    Frames(600);
    const long allocations = allocationCount - before;

    EXPECT_EQ(allocations, 0);
    EXPECT_GT(laps[0], 20);
    EXPECT_EQ(laps[1], laps[0]);
    EXPECT_EQ(laps[2], laps[0]);
    RoutineScheduler::Clear();
}

}  // namespace
}  // namespace engine::testing

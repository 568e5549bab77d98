/*
 * Exercises the queue that carries work from any thread to the one calling RunQueued. Enqueue only
 * stores an action; RunQueued runs those waiting, on its caller's thread. The dispatcher is a
 * single shared instance made on first use, so the fixture forgets it before and after each test.
 */
#include "services/dispatch/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

using services::MainThreadDispatcher;

namespace {

class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadDispatcher::Forget(); }
    void TearDown() override { MainThreadDispatcher::Forget(); }
};

TEST_F(MainThreadDispatcherTest, IsCreatedOnFirstUseAndStaysTheSame) {
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    MainThreadDispatcher::RunIfCreated();  // harmless with none
    MainThreadDispatcher& first = MainThreadDispatcher::Instance();
    EXPECT_TRUE(MainThreadDispatcher::Exists());
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &first);
}

TEST_F(MainThreadDispatcherTest, RunsActionsFromOtherThreadsOnTheCallerInQueueOrder) {
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    std::vector<int> ran;
    std::vector<std::thread::id> ranOn;
    constexpr int kThreads = 4;
    constexpr int kEach = 250;
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&dispatcher, &ran, &ranOn, t] {
            for (int i = 0; i < kEach; ++i) {
                // The value encodes both thread and position: action 7 of thread 2 is 2 * 250 + 7
                // = 507, and 507 / 250 gives back 2.
                dispatcher.Enqueue([&ran, &ranOn, value = t * kEach + i] {
                    ran.push_back(value);
                    ranOn.push_back(std::this_thread::get_id());
                });
            }
        });
    }
    // All threads must be done before the count is taken. The two vectors need no lock, since they
    // are touched only by the actions, which run later on this thread.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(dispatcher.PendingCount(), size_t{kThreads} * kEach);
    EXPECT_TRUE(ran.empty());  // nothing runs before the main thread's step
    dispatcher.RunQueued();
    ASSERT_EQ(ran.size(), size_t{kThreads} * kEach);
    for (const auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    // Each thread's actions keep the order that thread queued them in.
    std::vector<int> last(kThreads, -1);
    // Threads may interleave in any way, so only the order within one thread is checked. Starting
    // at -1 lets value 0 pass.
    for (int value : ran) {
        EXPECT_GT(value, last[value / kEach]);
        last[value / kEach] = value;
    }
}

TEST_F(MainThreadDispatcherTest, ActionsQueuedWhileRunningWaitForTheNextStepAndAFailureStopsNoOther) {
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    std::vector<std::string> ran;
    dispatcher.Enqueue([&] {
        ran.push_back("first");
        // Queued from inside RunQueued, so Enqueue must be callable while actions are running. An
        // action that queues itself again therefore cannot keep one step going for ever.
        dispatcher.Enqueue([&] { ran.push_back("queued by first"); });
    });
    dispatcher.Enqueue([] { throw std::runtime_error("broken"); });
    dispatcher.Enqueue([&] { ran.push_back("third"); });
    // Not wrapped in a try block: an exception that escaped from the second action would fail the
    // test here.
    dispatcher.RunQueued();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    dispatcher.RunQueued();
    EXPECT_EQ(ran.back(), "queued by first");
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

}  // namespace

#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace services {

// Carries work from any thread (an SDK's callback thread) to the main thread: actions are
// queued under a lock and run on the main thread in queue order, in the frame's dispatcher
// step. There is one dispatcher, created on first use.
class MainThreadDispatcher {
public:
    // The one dispatcher; creates it when missing. Safe from any thread.
    static MainThreadDispatcher& Instance();
    // True once Instance() was called (and until Forget()).
    static bool Exists();
    // Frame step (main thread): runs the queued actions of the dispatcher if there is one.
    static void RunIfCreated();
    // Drops the dispatcher and its queued actions (tests, shutdown); main thread only.
    static void Forget();

    // Queues `action` to run on the main thread at the next dispatcher step. Any thread.
    void Enqueue(std::function<void()> action);
    // Main thread: runs, in queue order, the actions queued before this call; actions they
    // queue themselves wait for the next step. An action that throws is logged as an error
    // and the rest still run.
    void RunQueued();
    // Actions waiting to run. Any thread.
    size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace services

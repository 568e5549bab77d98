/*
 * Hands work from other threads to the main thread through one queue object made on demand. Two
 * locks are kept apart: one guards the dispatcher's creation and removal, the other its queue.
 * Actions run with neither held, so an action may itself call Instance() or Enqueue().
 */
#include "services/dispatch/MainThreadDispatcher.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"

namespace services {
namespace {

std::mutex& CreationMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<MainThreadDispatcher>& Slot() {
    static std::unique_ptr<MainThreadDispatcher> dispatcher;
    return dispatcher;
}

}  // namespace

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    std::lock_guard lock(CreationMutex());
    if (!Slot()) Slot() = std::make_unique<MainThreadDispatcher>();
    return *Slot();
}

bool MainThreadDispatcher::Exists() {
    std::lock_guard lock(CreationMutex());
    return Slot() != nullptr;
}

void MainThreadDispatcher::RunIfCreated() {
    MainThreadDispatcher* dispatcher = nullptr;
    {
        std::lock_guard lock(CreationMutex());
        dispatcher = Slot().get();
    }
    if (dispatcher != nullptr) dispatcher->RunQueued();
}

void MainThreadDispatcher::Forget() {
    std::lock_guard lock(CreationMutex());
    Slot().reset();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    // An empty function is dropped here, since calling it later would throw
    // std::bad_function_call.
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void MainThreadDispatcher::RunQueued() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        // The swap fixes what this step runs: if A and B are queued and A enqueues C, C stays for
        // the next call.
        ready.swap(queue_);
    }
    for (auto& action : ready) {
        try {
            action();
        } catch (const std::exception& error) {
            engine::Log::Error("A main-thread action failed: {0}", error.what());
        }
    }
}

size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace services

/*
 * Hands batches of callbacks to one worker thread and blocks the caller until the batch has run.
 * busy_ marks a batch as handed over and unfinished: RunAndWait sets it, Loop clears it, and both
 * do so under mutex_.
 */
#include "services/standin/CallbackThread.h"

namespace services {

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that Loop cannot test its wait condition, miss the change and then
        // sleep through the notification.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CallbackThread::RunBatch(std::vector<std::function<void()>>& jobs) {
    for (auto& job : jobs) {
        try {
            job();
        } catch (...) {
            // A failing callback ends only itself, as it would inside an SDK.
        }
    }
}

void CallbackThread::RunAndWait(std::vector<std::function<void()>> jobs) {
    if (jobs.empty()) return;
#if CHIBI_CALLBACK_THREAD
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    // batch_ has room for one batch, so another caller's must finish first.
    done_.wait(lock, [this] { return !busy_; });
    batch_ = std::move(jobs);
    busy_ = true;
    wake_.notify_all();
    done_.wait(lock, [this] { return !busy_; });
#else
    RunBatch(jobs);
#endif
}

void CallbackThread::Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return busy_ || stopping_; });
        // Tested before stopping_, so a batch already handed over still runs during destruction.
        if (busy_) {
            std::vector<std::function<void()>> jobs = std::move(batch_);
            batch_.clear();
            lock.unlock();
            RunBatch(jobs);
            lock.lock();
            busy_ = false;
            done_.notify_all();
        } else if (stopping_) {
            return;
        }
    }
}

}  // namespace services

#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

// The stand-in SDKs' own thread: their callbacks run here, never on the caller's thread,
// as a real SDK's do. Batches are handed over from the main thread and run to the end
// before the hand-over returns, so when a callback lands is decided by the frame it was
// due in, not by how the two threads happen to be scheduled.
class CallbackThread {
public:
    CallbackThread() = default;
    // Finishes the batch in progress, then joins the thread.
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Runs `jobs` in order on the thread (started on first use) and returns when all have
    // run. A job that throws ends only itself. Not to be called from the thread itself.
    void RunAndWait(std::vector<std::function<void()>> jobs);

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::function<void()>> batch_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace services

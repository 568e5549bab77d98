#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A WebAssembly build without threads (they need cross-origin isolation headers, which
// many hosts cannot send) has no second thread to run the callbacks on: there each batch
// runs inline on the calling (main) thread, still whole and in order before RunAndWait
// returns, so a callback still lands in the frame it was due in.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define CHIBI_CALLBACK_THREAD 0
#else
#define CHIBI_CALLBACK_THREAD 1
#endif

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
    static void RunBatch(std::vector<std::function<void()>>& jobs);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::function<void()>> batch_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace services

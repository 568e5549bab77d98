#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app {

// Runs worker processes of this executable, a number of them at once. Each worker is a
// process of its own (fork and exec), since the engine's scene, save store and random
// generator are one per process. A worker tells each run it finished as a line "run N" on
// its standard output; its standard error is kept (the last few kilobytes) to explain a
// failure. A worker dies with the pool's process (it is sent SIGTERM when its parent goes).
class WorkerPool {
public:
    struct Task {
        int player = 0;                      // the player it plays, for the events
        std::vector<std::string> arguments;  // after the program's name
    };
    struct Outcome {
        int player = 0;
        int exitCode = 0;     // the worker's exit status; -1 when a signal ended it
        std::string failure;  // "" when it exited 0, else how it ended and its last error line
    };
    struct Events {
        std::function<void(int player)> runEnded;         // a worker reported a finished run
        std::function<void(const Outcome&)> workerEnded;  // a worker exited
        std::function<void()> tick;                       // a few times a second, for a progress bar
    };

    WorkerPool(std::filesystem::path executable, int jobs);

    // Runs the tasks in order, at most `jobs` at once, until every one ended; returns their
    // outcomes in the order they ended. After an interrupt (SIGINT or SIGTERM, see
    // StopOnInterrupt) or StopStarting, no new task is started; an interrupt also sends
    // SIGTERM to the running workers, and their outcomes are still returned.
    std::vector<Outcome> RunAll(const std::vector<Task>& tasks, const Events& events);
    // No task is started after this one (the running ones go on), e.g. once a worker found
    // the content broken, which every other would find too.
    void StopStarting() { stopStarting_ = true; }

    // Makes SIGINT and SIGTERM stop the pool's workers instead of ending the process at once.
    static void StopOnInterrupt();
    // Whether an interrupt arrived since StopOnInterrupt.
    static bool Interrupted();

    // This process's own executable (/proc/self/exe).
    static std::filesystem::path OwnExecutable();
    // The cores this process may run on (its affinity mask), at least one.
    static int UsableCores();

private:
    struct Running;

    bool Start(const Task& task, std::vector<Running>& running, std::string& failure);
    void StartWhatFits(const std::vector<Task>& tasks, size_t& next, std::vector<Running>& running,
                       std::vector<Outcome>& outcomes, const Events& events);
    // Waits a moment for output from the running workers and takes what came.
    void ReadWhatArrived(std::vector<Running>& running, const Events& events);
    void ReapEnded(std::vector<Running>& running, std::vector<Outcome>& outcomes, const Events& events);
    void ReadFrom(Running& worker, int fd, bool output, const Events& events);
    Outcome Reap(Running& worker);

    std::filesystem::path executable_;
    int jobs_;
    bool stopStarting_ = false;
};

}  // namespace app

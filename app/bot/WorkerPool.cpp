/*
 * Starts tasks as child processes and collects how each one ended, all on the calling thread.
 * RunAll loops: it fills free slots through fork and exec, polls the workers' pipes, passes on an
 * interrupt, then reaps workers whose two pipes have closed. The list of running workers links
 * these steps, since its pipe ends and pids say what is still open. Signals reach the loop only
 * through one flag, so StopOnInterrupt has to be called before RunAll for them to be noticed.
 */
#include "app/bot/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace app {
namespace {

// The tail of a worker's standard error kept to explain its failure.
constexpr size_t kKeptErrorBytes = 4096;
// How long the pool waits for a worker's output before it looks at interrupts again.
constexpr int kPollMilliseconds = 200;

// Written by the signal handler, hence the type the standard allows there. Nothing resets it, so
// once set, Interrupted stays true for the life of the process.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// The last non-empty line of `text`.
std::string LastLine(const std::string& text) {
    size_t end = text.find_last_not_of("\n\r ");
    if (end == std::string::npos) return {};
    const size_t start = text.rfind('\n', end);
    // For "a\nbc\n", end is 3 and start is 1, so this takes two characters from index 2, "bc".
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Runs in the child after fork and never returns: either exec replaces the process or it leaves
// with 127. It uses _exit so that the parent's exit handlers and unflushed streams, copied by
// fork, are not run or written twice.
[[noreturn]] void ExecWorker(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                             pid_t parent, int output, int errors) {
#if !defined(__EMSCRIPTEN__)
    // A worker outlives no parent: killed with it rather than playing on unseen. (A browser
    // starts no processes: there fork fails and the pool says it cannot start a worker.)
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    // The parent may have died between fork and prctl, in which case no death signal would come; a
    // changed parent id shows that.
    if (::getppid() != parent) ::_exit(127);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(errors, STDERR_FILENO);
    // argv holds bare pointers into program and copies, so neither may change until execv has run.
    std::vector<char*> argv;
    std::string program = executable.string();
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    // execv returns only on failure. The message goes into the stderr pipe, so the pool reports
    // "exit 127: cannot start ...".
    const std::string message = "cannot start " + program + ": " + std::strerror(errno) + "\n";
    (void)!::write(STDERR_FILENO, message.data(), message.size());
    ::_exit(127);
}

}  // namespace

// Owns its descriptors without a destructor: ReadFrom closes them, and copies of the struct share
// them.
struct WorkerPool::Running {
    int player = 0;
    pid_t pid = -1;
    int output = -1;  // read ends of the worker's stdout and stderr; -1 once closed
    int errors = -1;
    std::string outputLine;  // an unfinished line of its stdout
    std::string errorText;   // the tail of its stderr
};

// At least one job, because with none StartWhatFits would start nothing and RunAll would loop
// forever on the tasks left.
WorkerPool::WorkerPool(std::filesystem::path executable, int jobs)
    : executable_(std::move(executable)), jobs_(std::max(1, jobs)) {}

void WorkerPool::StopOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: poll wakes up at once
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool WorkerPool::Interrupted() { return interrupted != 0; }

std::filesystem::path WorkerPool::OwnExecutable() {
    std::error_code error;
    // With an error code, a failed read gives an empty path instead of an exception.
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

int WorkerPool::UsableCores() {
#if defined(__EMSCRIPTEN__)
    return 1;  // a page has one thread of its own and no affinity to ask
#else
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
    return std::max(1, CPU_COUNT(&cores));
#endif
}

bool WorkerPool::Start(const Task& task, std::vector<Running>& running, std::string& failure) {
    int output[2];
    int errors[2];
    // Close-on-exec drops the original pipe ends in the worker; only the copies made by dup2
    // remain there as stdout and stderr.
    if (::pipe2(output, O_CLOEXEC) != 0) {
        failure = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        failure = std::string("cannot make a pipe: ") + std::strerror(errno);
        ::close(output[0]);
        ::close(output[1]);
        return false;
    }
    // Taken before fork, so the child can compare it with its parent id.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    // Everything below runs in the pool alone. It has to close its own write ends, since a pipe
    // reports end of file only when no writer is left, and ReapEnded waits for that.
    if (pid == 0) ExecWorker(executable_, task.arguments, parent, output[1], errors[1]);
    ::close(output[1]);
    ::close(errors[1]);
    if (pid < 0) {
        failure = std::string("cannot start a worker: ") + std::strerror(errno);
        ::close(output[0]);
        ::close(errors[0]);
        return false;
    }
    Running worker;
    worker.player = task.player;
    worker.pid = pid;
    worker.output = output[0];
    worker.errors = errors[0];
    running.push_back(worker);
    return true;
}

void WorkerPool::ReadFrom(Running& worker, int fd, bool output, const Events& events) {
    char buffer[4096];
    // One read per call: poll reported this descriptor, so it does not wait, and bytes beyond the
    // buffer come in the next round.
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return;
    if (got <= 0) {
        ::close(fd);
        (output ? worker.output : worker.errors) = -1;
        return;
    }
    if (!output) {
        worker.errorText.append(buffer, static_cast<size_t>(got));
        // With 5000 bytes gathered, the first 904 are dropped and the newest 4096 stay.
        if (worker.errorText.size() > kKeptErrorBytes) {
            worker.errorText.erase(0, worker.errorText.size() - kKeptErrorBytes);
        }
        return;
    }
    worker.outputLine.append(buffer, static_cast<size_t>(got));
    // A read may end in the middle of a line. "run 1\nrun 2\nru" raises two events and leaves "ru"
    // for the next read to complete.
    for (size_t end = worker.outputLine.find('\n'); end != std::string::npos; end = worker.outputLine.find('\n')) {
        if (worker.outputLine.compare(0, 4, "run ") == 0 && events.runEnded) events.runEnded(worker.player);
        worker.outputLine.erase(0, end + 1);
    }
}

WorkerPool::Outcome WorkerPool::Reap(Running& worker) {
    int status = 0;
    // The interrupt handler is installed without SA_RESTART, so a signal can break off the wait,
    // which then has to be repeated.
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    Outcome outcome;
    outcome.player = worker.player;
    const std::string said = LastLine(worker.errorText);
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
        if (outcome.exitCode != 0) outcome.failure = "exit " + std::to_string(outcome.exitCode);
    } else {
        outcome.exitCode = -1;
        const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        outcome.failure = std::string("killed by signal ") + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
    }
    // Error output alone is no failure: a worker that exits 0 keeps an empty text whatever it
    // wrote.
    if (!outcome.failure.empty() && !said.empty()) outcome.failure += ": " + said;
    return outcome;
}

void WorkerPool::StartWhatFits(const std::vector<Task>& tasks, size_t& next, std::vector<Running>& running,
                               std::vector<Outcome>& outcomes, const Events& events) {
    // A task that cannot start takes no slot, so the loop goes straight on to the next. The stop
    // flag is read each time round, so a workerEnded callback that calls StopStarting takes effect
    // at once.
    while (!stopStarting_ && running.size() < static_cast<size_t>(jobs_) && next < tasks.size()) {
        std::string failure;
        if (!Start(tasks[next], running, failure)) {
            outcomes.push_back({tasks[next].player, -1, failure});
            if (events.workerEnded) events.workerEnded(outcomes.back());
        }
        ++next;
    }
}

void WorkerPool::ReadWhatArrived(std::vector<Running>& running, const Events& events) {
    std::vector<pollfd> watched;
    for (const Running& worker : running) {
        if (worker.output >= 0) watched.push_back({worker.output, POLLIN, 0});
        if (worker.errors >= 0) watched.push_back({worker.errors, POLLIN, 0});
    }
    // Zero is a timeout and a negative result may be an interrupt; either way RunAll gets to check
    // its flag.
    if (watched.empty() || ::poll(watched.data(), watched.size(), kPollMilliseconds) <= 0) return;
    for (Running& worker : running) {
        for (const pollfd& entry : watched) {
            // poll also sets revents for a hang-up, so a pipe closed without further output still
            // reaches ReadFrom, which then sees its end.
            if (entry.revents == 0) continue;
            if (entry.fd == worker.output) ReadFrom(worker, entry.fd, true, events);
            if (entry.fd == worker.errors) ReadFrom(worker, entry.fd, false, events);
        }
    }
}

void WorkerPool::ReapEnded(std::vector<Running>& running, std::vector<Outcome>& outcomes, const Events& events) {
    for (auto worker = running.begin(); worker != running.end();) {
        if (worker->output >= 0 || worker->errors >= 0) {
            ++worker;  // a worker has ended once both its pipes are closed
            continue;
        }
        outcomes.push_back(Reap(*worker));
        if (events.workerEnded) events.workerEnded(outcomes.back());
        worker = running.erase(worker);
    }
}

std::vector<WorkerPool::Outcome> WorkerPool::RunAll(const std::vector<Task>& tasks, const Events& events) {
    std::vector<Outcome> outcomes;
    std::vector<Running> running;
    size_t next = 0;
    bool terminated = false;
    while (!running.empty() || (next < tasks.size() && !stopStarting_)) {
        StartWhatFits(tasks, next, running, outcomes, events);
        ReadWhatArrived(running, events);
        // Done once, and before ReapEnded: each pid in the list is still unreaped here, so it
        // cannot have passed to another process.
        if (Interrupted() && !terminated) {
            stopStarting_ = true;
            terminated = true;
            for (const Running& worker : running) ::kill(worker.pid, SIGTERM);
        }
        ReapEnded(running, outcomes, events);
        if (events.tick) events.tick();
    }
    return outcomes;
}

}  // namespace app

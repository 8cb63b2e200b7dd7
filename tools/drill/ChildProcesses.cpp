/*
 * Keeps a fixed table of child PIDs that normal code and a signal handler both read. Starting a
 * process claims a free slot, and finding it ended, or killing it, reaps it and frees the slot
 * again. The constructor publishes the table through a global pointer, which is how the handler
 * reaches it without an object. The slots are atomics because a signal can arrive in the middle of
 * any update.
 */
#include "drill/ChildProcesses.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace drill {

namespace {

constexpr auto graceTime = std::chrono::milliseconds(2000);
constexpr auto pollInterval = std::chrono::milliseconds(10);

// The PIDs of the object whose processes a signal stops; set while one lives.
std::atomic<std::array<std::atomic<pid_t>, ChildProcesses::capacity>*> livePids{nullptr};
volatile std::sig_atomic_t signalExitStatus = 1;

// Uses write directly, since streams and stdio are not async-signal-safe and the handler calls
// this.
void writeError(const char* text) {
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

// Only async-signal-safe calls here.
extern "C" void onSignal(int signal) {
    if (auto* pids = livePids.load(); pids != nullptr) {
        for (std::atomic<pid_t>& pid : *pids) {
            const pid_t p = pid.load();
            if (p > 0)
                ::kill(p, SIGKILL);
        }
    }
    writeError(signal == SIGALRM ? "drill: time bound exceeded; started processes killed\n"
                                 : "drill: interrupted; started processes killed\n");
    ::_exit(signalExitStatus);
}

}  // namespace

ChildProcesses::ChildProcesses() { livePids.store(&pids); }

// Stops the processes while the handler can still find them, then withdraws the table. The
// compare-exchange clears the pointer only if it still names this table, so a newer object's
// registration survives.
ChildProcesses::~ChildProcesses() {
    stopAll();
    auto* mine = &pids;
    livePids.compare_exchange_strong(mine, nullptr);
}

void ChildProcesses::stopOnSignals(int exitStatus) {
    // Stored before the handlers are installed, so that none of them can exit with the initial 1.
    signalExitStatus = exitStatus;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGALRM})
        ::sigaction(signal, &action, nullptr);
}

pid_t ChildProcesses::start(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& directory, const std::string& logPath) {
    std::size_t slot = 0;
    while (slot < capacity && pids[slot].load() != 0)
        ++slot;
    if (slot == capacity)
        return -1;
    std::vector<char*> argv;
    // execv wants mutable char pointers, hence the copy; words must not change after this, as argv
    // points into its strings.
    std::vector<std::string> words = arguments;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // only async-signal-safe calls between fork and exec
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
            ::dup2(out, STDERR_FILENO) < 0 || ::chdir(directory.c_str()) != 0)
            ::_exit(127);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    pids[slot].store(pid);
    used.fetch_add(1);
    return pid;
}

bool ChildProcesses::running(pid_t pid) {
    for (std::atomic<pid_t>& slot : pids) {
        // The check on pid keeps a 0 from matching a free slot; stopAll passes such zeros in.
        if (pid <= 0 || slot.load() != pid)
            continue;
        // Only 0 means still running. The PID (just reaped) and -1 (nothing to wait for) both free
        // the slot.
        if (::waitpid(pid, nullptr, WNOHANG) == 0)
            return true;
        slot.store(0);
        used.fetch_sub(1);
        return false;
    }
    return false;
}

void ChildProcesses::stopAll() {
    for (std::atomic<pid_t>& slot : pids) {
        if (slot.load() > 0)
            ::kill(slot.load(), SIGTERM);
    }
    const auto deadline = std::chrono::steady_clock::now() + graceTime;
    // Ends early once used reaches 0; otherwise it polls every 10 ms for up to 2 s.
    while (used.load() > 0 && std::chrono::steady_clock::now() < deadline) {
        for (std::atomic<pid_t>& slot : pids)
            running(slot.load());
        std::this_thread::sleep_for(pollInterval);
    }
    for (std::atomic<pid_t>& slot : pids) {
        const pid_t pid = slot.load();
        if (pid <= 0)
            continue;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        slot.store(0);
        used.fetch_sub(1);
    }
}

}  // namespace drill

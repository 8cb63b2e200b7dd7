#pragma once

#include <array>
#include <atomic>
#include <string>
#include <sys/types.h>
#include <vector>

namespace drill {

// The processes a drill starts, such as the shipped agent: each is stopped by its PID when the
// drill stops them, when this object goes, and when the drill is interrupted (SIGINT, SIGTERM)
// or runs out of time (SIGALRM). One object per process: the latest one built is the one the
// signals stop.
class ChildProcesses {
public:
    static constexpr std::size_t capacity = 32;

    ChildProcesses();
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    // Starts program with the arguments (argv[0] is the program) in directory, standard output
    // and error into logPath. The PID, or -1 when it could not be started.
    pid_t start(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& directory, const std::string& logPath);
    // Whether the process still runs (reaping it when it has ended).
    bool running(pid_t pid);
    // SIGTERM to every process still running, SIGKILL to those left after the grace time;
    // each is reaped.
    void stopAll();
    std::size_t count() const { return used.load(); }

    // From now on SIGINT, SIGTERM and SIGALRM kill every started process of the latest object
    // and end the drill with the given status, after writing the signal's name on standard
    // error.
    static void stopOnSignals(int exitStatus);

private:
    std::array<std::atomic<pid_t>, capacity> pids{};  // 0 for a free slot
    std::atomic<std::size_t> used{0};
};

}  // namespace drill

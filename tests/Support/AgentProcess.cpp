/*
 * Runs the agent as a child process in a temporary folder and reports how it ended. The
 * constructor fills the folder, configure() and usePort() add settings for the agent to read,
 * start() forks and wait() collects the child. They share pid: above 0 it names a child not yet
 * reaped, and -1 means there is none to signal, wait for or kill.
 */
#include "Support/AgentProcess.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The time-out is tested first: wait() then returns exited false and signal 0, which would
// otherwise print as "signal 0".
std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
    if (status.timedOut)
        return out << "timed out";
    if (status.exited)
        return out << "exit status " << status.code;
    return out << "signal " << status.signal;
}

AgentProcess::AgentProcess() {
    std::filesystem::copy(std::filesystem::path(SOURCE_DIR) / "Configs", workDir.path() / "Configs",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(workDir.path() / "Logs");
}

AgentProcess::~AgentProcess() {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

void AgentProcess::configure(const std::string& file, const std::string& text) {
    std::ofstream out(workDir.path() / "Configs" / (file + ".conf"), std::ios::app);
    out << "\n" << text << "\n";
}

void AgentProcess::usePort(int port) { configure("Agent", "[Server]\nPlayerPort = " + std::to_string(port)); }

void AgentProcess::start(const std::vector<std::string>& arguments, int outDescriptor, int errDescriptor) {
    std::vector<std::string> words = {"agent"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // execv needs the closing null. The pointers refer to the strings in words, and everything is
    // built before the fork because allocating in the child is not async-signal-safe.
    argv.push_back(nullptr);
    const std::string outPath = (workDir.path() / "stdout.txt").string();
    const std::string errPath = (workDir.path() / "stderr.txt").string();
    const std::string directory = workDir.path().string();

    pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot start the agent");
    if (pid == 0) {
        // only async-signal-safe calls between fork and exec
        const int in = ::open("/dev/null", O_RDONLY);
        const int out =
            outDescriptor >= 0 ? outDescriptor : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err =
            errDescriptor >= 0 ? errDescriptor : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // dup2 leaves 0, 1 and 2 without close-on-exec, so they survive execv. A failure here or
        // in execv makes wait() report exit status 127.
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            ::chdir(directory.c_str()) != 0)
            ::_exit(127);
        ::execv(AGENT_EXECUTABLE, argv.data());
        ::_exit(127);
    }
}

void AgentProcess::signal(int number) const {
    if (pid <= 0)
        throw std::logic_error("the agent is not running");
    ::kill(pid, number);
}

ExitStatus AgentProcess::wait(std::chrono::milliseconds timeout) {
    if (pid <= 0)
        throw std::logic_error("the agent was not started");
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (true) {
        // Polling before the deadline test means an agent that has already ended is reported as
        // such even with a zero time-out.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
            return {false, -1, 0, true};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Once reaped, the number may go to another process, so it is forgotten before signal() or the
    // destructor can use it.
    pid = -1;
    if (WIFEXITED(status))
        return ExitStatus::exitedWith(WEXITSTATUS(status));
    return ExitStatus::killedBy(WTERMSIG(status));
}

#pragma once

// The real agent executable, run in a fresh working directory that holds a copy of the shipped
// Configs/ and an empty Logs/. Its standard output and error go to files read by out() and err().
//
//     AgentProcess agent;
//     agent.usePort(server.port());                     // Configs/Agent.conf points at the server
//     agent.configure("Formation", "[Beam]\np1 = -3 1 0\n"); // later lines replace earlier values
//     agent.start({"--number", "7"});
//     ...
//     ExitStatus status = agent.wait();                 // kills the agent after the time-out

#include "Support/TempDir.h"

#include <chrono>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

struct ExitStatus {
    bool exited = false;  // ended through exit with code
    int code = -1;
    int signal = 0;  // the signal that ended it, or 0
    bool timedOut = false;

    static ExitStatus exitedWith(int code) { return {true, code, 0, false}; }
    static ExitStatus killedBy(int signal) { return {false, -1, signal, false}; }
    bool operator==(const ExitStatus&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

class AgentProcess {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{30000};

    AgentProcess();
    ~AgentProcess();  // kills the agent if it still runs
    AgentProcess(const AgentProcess&) = delete;
    AgentProcess& operator=(const AgentProcess&) = delete;

    const TempDir& dir() const { return workDir; }
    // Appends text to Configs/<file>.conf of the copy; a key given again replaces its value.
    void configure(const std::string& file, const std::string& text);
    void usePort(int port);
    // Starts the agent; its argument vector is "agent" followed by the arguments. Its standard
    // output and error go to the files, or to the descriptors given (-1 keeps the file; the
    // caller keeps its own copies, opened close-on-exec so that the agent holds no other end).
    void start(const std::vector<std::string>& arguments = {}, int outDescriptor = -1,
               int errDescriptor = -1);
    // Sends the signal to the running agent.
    void signal(int number) const;
    // Waits for the agent to end; after the time-out it is killed and the status says so.
    ExitStatus wait(std::chrono::milliseconds timeout = defaultTimeout);

    std::string out() const { return workDir.read("stdout.txt"); }
    std::string err() const { return workDir.read("stderr.txt"); }

private:
    TempDir workDir;
    pid_t pid = -1;
};

#pragma once

// A fake server link for an agent run inside the test: on its own thread it answers every
// message the agent sends with exactly one message, and sends nothing unasked but the first one
// (the message the agent's first cycle starts on). So the n-th message the agent reads is always
// the answer to its (n-1)-th message: an agent that waits for a message it has not earned by a
// send gets none (the server gives up after a quiet spell and closes the link, and the agent's
// receive reports the close), and one that sends twice without reading falls behind, which the
// numbers in the messages it reads show.
//
//     LockstepServer server([](int index) { return message(index); });  // index 0 is the first
//     agent.connection = std::make_unique<Connection>("127.0.0.1", server.port());
//     ... cycles ...
//     agent.connection.reset();                       // the server's receive sees the close
//     std::vector<std::string> sent = server.finish();

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Support/TestServer.h"

class LockstepServer {
public:
    // How long the server waits for the agent's next message before it closes the link.
    static constexpr std::chrono::milliseconds quietSpell{2000};

    // reply(i) is the i-th message the server sends, called on the server's thread. With a
    // message count the server closes the link once the answer to the last of them has come.
    explicit LockstepServer(std::function<std::string(int)> reply, int messageCount = -1);
    // The same with the agent's answer to message i - 1 at hand (empty for message 0).
    using AnsweringReply = std::function<std::string(int, const std::string&)>;
    LockstepServer(AnsweringReply reply, int messageCount);
    ~LockstepServer();
    LockstepServer(const LockstepServer&) = delete;
    LockstepServer& operator=(const LockstepServer&) = delete;

    int port() const { return server.port(); }
    // Waits until the server has stopped (the agent closed its end, or fell quiet) and returns
    // every message the agent sent, in order.
    std::vector<std::string> finish();

private:
    void serve();

    TestServer server;
    AnsweringReply reply;
    int messageCount;
    std::thread thread;
};

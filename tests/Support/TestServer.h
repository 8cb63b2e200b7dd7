#pragma once

// A scripted simulation server for end-to-end tests.
//
// It listens on 127.0.0.1 on a free port and speaks the agent's framing (a 4-byte big-endian
// length, then the text). Typical use, with an AgentProcess told to connect to port():
//
//     TestServer server;
//     agent.start();
//     ASSERT_TRUE(server.accept());
//     ASSERT_TRUE(server.answer(replies));   // handshake: answers each agent message in turn
//     ASSERT_TRUE(server.drive(messages));   // main loop: each message, then the agent's answer
//     server.close();                        // the agent then ends its main loop
//     EXPECT_EQ(agent.wait(), ExitStatus::exitedWith(0));
//
// Every wait has a time-out, so a silent or hung agent fails the test instead of hanging it.
// Every message received from the agent is kept in transcript().

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TestServer {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{15000};

    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return listenPort; }

    // Waits for the agent to connect; false on time-out.
    bool accept(std::chrono::milliseconds timeout = defaultTimeout);

    // One whole message from the agent, added to the transcript; nothing when the agent closed
    // the connection, fell silent for the time-out, or broke the framing.
    std::optional<std::string> receive(std::chrono::milliseconds timeout = defaultTimeout);
    // For each reply: receives one agent message, then sends the reply (the agent's scene, init
    // and beam messages each wait for one server message). False as soon as a message does not
    // arrive.
    bool answer(const std::vector<std::string>& replies, std::chrono::milliseconds timeout = defaultTimeout);
    // For each message: sends it, then receives the agent's answer (its main loop answers every
    // server message). False as soon as an answer does not arrive.
    bool drive(const std::vector<std::string>& serverMessages,
               std::chrono::milliseconds timeout = defaultTimeout);
    const std::vector<std::string>& transcript() const { return messages; }

    // One framed message.
    void send(std::string_view text) { sendRaw(frame(text)); }
    // Bytes as they are: broken framing, or a message in pieces.
    void sendRaw(std::string_view bytes);
    static std::string header(std::int32_t length);
    static std::string frame(std::string_view text);

    // Closes the connection normally (the agent's receive then sees the end of the stream).
    void close();
    // Closes the connection with a reset instead.
    void reset();
    // Waits until the agent has closed its end; false on time-out.
    bool waitForClose(std::chrono::milliseconds timeout = defaultTimeout);

private:
    // Reads exactly size bytes before the deadline; false on close, failure or time-out.
    bool readExactly(char* buffer, std::size_t size, std::chrono::steady_clock::time_point deadline);

    int listener = -1;
    int peer = -1;
    int listenPort = 0;
    std::vector<std::string> messages;
};

/*
 * Plays the server's side of one TCP connection over the loopback interface. The constructor opens
 * the listening socket, accept() fills in the peer, and receive() and send() then exchange
 * length-prefixed messages on it, with answer() and drive() pairing them in opposite orders. Waits
 * are measured against a fixed deadline, so neither interruptions nor data trickling in can
 * stretch them.
 */
#include "Support/TestServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Milliseconds left before the deadline, at least 0.
int remaining(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A signal may interrupt poll, so the time left is worked out afresh on each round. A closed or
// broken connection also counts as readable; the recv that follows tells it apart from data.
bool waitReadable(int fd, std::chrono::steady_clock::time_point deadline) {
    while (true) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, remaining(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

}  // namespace

TestServer::TestServer() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back after the bind.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("the test server cannot listen");
    listenPort = ntohs(address.sin_port);
}

TestServer::~TestServer() {
    close();
    if (listener >= 0)
        ::close(listener);
}

bool TestServer::accept(std::chrono::milliseconds timeout) {
    if (!waitReadable(listener, std::chrono::steady_clock::now() + timeout))
        return false;
    peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    return peer >= 0;
}

// TCP may deliver a message in pieces, so this keeps reading until size bytes are there. The one
// deadline covers all the pieces together.
bool TestServer::readExactly(char* buffer, std::size_t size, std::chrono::steady_clock::time_point deadline) {
    std::size_t got = 0;
    while (got < size) {
        if (!waitReadable(peer, deadline))
            return false;
        const ssize_t count = ::recv(peer, buffer + got, size - got, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        got += static_cast<std::size_t>(count);
    }
    return true;
}

std::optional<std::string> TestServer::receive(std::chrono::milliseconds timeout) {
    if (peer < 0)
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    unsigned char head[4];
    if (!readExactly(reinterpret_cast<char*>(head), sizeof head, deadline))
        return std::nullopt;
    // The bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258. They are unsigned so that a byte above 127 is
    // not sign-extended into the higher ones.
    const std::uint32_t length = std::uint32_t{head[0]} << 24 | std::uint32_t{head[1]} << 16 |
                                 std::uint32_t{head[2]} << 8 | std::uint32_t{head[3]};
    constexpr std::uint32_t longestMessage = 1 << 20;  // bytes; the agent sends far less
    // Checked before the buffer is allocated; a negative length, read as unsigned, is at least
    // 2^31 and is refused here too.
    if (length > longestMessage)
        return std::nullopt;
    std::string text(length, '\0');
    if (!readExactly(text.data(), length, deadline))
        return std::nullopt;
    messages.push_back(text);
    return text;
}

bool TestServer::answer(const std::vector<std::string>& replies, std::chrono::milliseconds timeout) {
    for (const std::string& reply : replies) {
        if (!receive(timeout))
            return false;
        send(reply);
    }
    return true;
}

bool TestServer::drive(const std::vector<std::string>& serverMessages, std::chrono::milliseconds timeout) {
    for (const std::string& message : serverMessages) {
        send(message);
        if (!receive(timeout))
            return false;
    }
    return true;
}

// send may take only part of the bytes, so the rest is offered again. MSG_NOSIGNAL turns writing
// to a closed connection into an error instead of a SIGPIPE that would end the test program. A
// failure is not reported here.
void TestServer::sendRaw(std::string_view bytes) {
    while (peer >= 0 && !bytes.empty()) {
        const ssize_t sent = ::send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// The length is signed so that a test can also announce a negative one: -1 becomes four 0xFF
// bytes, while 258 becomes 0, 0, 1, 2.
std::string TestServer::header(std::int32_t length) {
    const auto bits = static_cast<std::uint32_t>(length);
    return {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16 & 0xFF),
            static_cast<char>(bits >> 8 & 0xFF), static_cast<char>(bits & 0xFF)};
}

std::string TestServer::frame(std::string_view text) {
    return header(static_cast<std::int32_t>(text.size())) + std::string(text);
}

void TestServer::close() {
    if (peer >= 0)
        ::close(peer);
    // The value -1 marks that there is no connection, so closing again does nothing and a
    // descriptor number reused by the system is not closed by mistake.
    peer = -1;
}

void TestServer::reset() {
    if (peer < 0)
        return;
    // Lingering switched on with a time of 0 makes the close drop unsent data and send a reset, so
    // this has to be set before close().
    const linger abort{1, 0};
    ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close();
}

// Data still arriving is read and thrown away, without entering the transcript, until the end of
// the stream shows up. A receive error such as a reset counts as closed too; without a connection
// the result is false at once.
bool TestServer::waitForClose(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char sink[4096];
    while (peer >= 0 && waitReadable(peer, deadline)) {
        const ssize_t count = ::recv(peer, sink, sizeof sink, 0);
        if (count == 0 || (count < 0 && errno != EINTR))
            return true;
    }
    return false;
}

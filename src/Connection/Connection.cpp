#include "Connection/Connection.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <utility>

Connection::Connection(std::string host, int port) : host(std::move(host)), port(port) {}

bool Connection::init() {
    std::cout << "connecting to TCP " << host << ":" << port << "\n" << std::flush;
    std::string error;
    if (!socket.bindAny(error)) {
        std::cerr << "failed to bind socket with '" << error << "'\n" << std::flush;
        socket.close();
        return false;
    }
    if (!socket.connectTo(host, port, error)) {
        std::cerr << "connection failed with: '" << error << "'\n" << std::flush;
        socket.close();
        return false;
    }
    return true;
}

bool Connection::selectInput() {
    pollfd readable{socket.descriptor(), POLLIN, 0};
    constexpr int waitMilliseconds = waitSeconds * 1000;
    while (true) {
        const int ready = ::poll(&readable, 1, waitMilliseconds);
        if (ready > 0)
            return true;
        if (ready < 0 && errno == EINTR)
            continue;
        std::cerr << "(selectInput) select failed " << std::strerror(errno) << "\n" << std::flush;
        std::abort();
    }
}

bool Connection::receiveExactly(char* buffer, std::size_t size) {
    std::size_t received = 0;
    while (received < size) {
        selectInput();
        const ssize_t count = socket.receive(buffer + received, size - received);
        // A failed receive is not retried: on a reset or unusable socket it would fail again at
        // once, for ever. Both a close and a failure end the link.
        if (count <= 0)
            return false;
        received += static_cast<std::size_t>(count);
    }
    return true;
}

bool Connection::getMessage(std::string& msg) {
    // One buffer for every receive of the process.
    static std::array<char, bufferSize> buffer;
    if (!receiveExactly(buffer.data(), headerSize))
        return false;
    const auto byte = [](char c) { return static_cast<std::uint32_t>(static_cast<unsigned char>(c)); };
    const auto length = static_cast<std::int32_t>(byte(buffer[0]) << 24 | byte(buffer[1]) << 16 |
                                                  byte(buffer[2]) << 8 | byte(buffer[3]));
    if (length > maxMessageLength || length < -static_cast<int>(headerSize)) {
        std::cerr << "message too long; aborting\n" << std::flush;
        std::abort();
    }
    if (length <= 0) {
        msg.clear();
        return true;
    }
    char* text = buffer.data() + headerSize;
    const auto size = static_cast<std::size_t>(length);
    if (!receiveExactly(text, size))
        return false;
    // The text ends at its first zero byte.
    msg.assign(text, ::strnlen(text, size));
    return true;
}

void Connection::sendMessage(std::string_view text) {
    if (text.empty())
        return;
    const auto length = static_cast<std::uint32_t>(text.size());
    sendBuffer.clear();
    sendBuffer.push_back(static_cast<char>(length >> 24 & 0xFF));
    sendBuffer.push_back(static_cast<char>(length >> 16 & 0xFF));
    sendBuffer.push_back(static_cast<char>(length >> 8 & 0xFF));
    sendBuffer.push_back(static_cast<char>(length & 0xFF));
    sendBuffer.append(text);
    // A lost message is not reported: after a close the next receive ends the loop.
    socket.sendAll(sendBuffer.data(), sendBuffer.size());
}

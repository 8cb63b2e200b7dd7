/*
 * Cuts the monitor's byte stream into messages over one buffer, in which the bytes from start to
 * end are received but not yet handed out. next() hands out a message once those bytes hold all of
 * it, and otherwise calls receive() for more until a wait brings nothing or the link breaks. A set
 * closed flag makes next() and send() refuse at once.
 */
#include "drill/MonitorLink.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>

namespace drill {

namespace {

constexpr std::size_t minimumFreeSpace = 64 * 1024;  // bytes free for each receive

}  // namespace

bool MonitorLink::connect(const std::string& host, int port, std::string& error) {
    closed = !socket.connectTo(host, port, error);
    return !closed;
}

bool MonitorLink::receive(int timeoutMs) {
    if (start > 0) {
        std::memmove(buffer.data(), buffer.data() + start, end - start);
        end -= start;
        start = 0;
    }
    // With 10000 unread bytes in a buffer of 65536, 55536 are free, too few, so it doubles to
    // 131072.
    if (buffer.size() - end < minimumFreeSpace)
        buffer.resize(std::max(buffer.size() * 2, end + minimumFreeSpace));
    pollfd readable{socket.descriptor(), POLLIN, 0};
    int ready = 0;
    // A signal that interrupts the wait is no failure of the link, so the wait starts again.
    do {
        ready = ::poll(&readable, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        closed = true;
        return false;
    }
    if (ready == 0)
        return false;
    const ssize_t count = socket.receive(buffer.data() + end, buffer.size() - end);
    if (count <= 0) {
        closed = true;
        return false;
    }
    end += static_cast<std::size_t>(count);
    return true;
}

bool MonitorLink::next(std::string_view& message, int timeoutMs) {
    while (!closed) {
        if (end - start >= headerSize) {
            // Goes through unsigned char because a signed char of 0x80 would widen to 0xFFFFFF80
            // and spoil the higher bytes of the length.
            const auto byte = [&](std::size_t i) {
                return static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[start + i]));
            };
            const std::size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
            if (length > maxMessageSize) {
                closed = true;
                return false;
            }
            if (end - start >= headerSize + length) {
                message = std::string_view(buffer.data() + start + headerSize, length);
                // Only start moves: the message's bytes stay in place under the view until a later
                // receive().
                start += headerSize + length;
                return true;
            }
        }
        if (!receive(timeoutMs))
            return false;
    }
    return false;
}

bool MonitorLink::send(std::string_view command) {
    if (closed)
        return false;
    const auto length = static_cast<std::uint32_t>(command.size());
    sendBuffer.clear();
    sendBuffer.push_back(static_cast<char>(length >> 24 & 0xFF));
    sendBuffer.push_back(static_cast<char>(length >> 16 & 0xFF));
    sendBuffer.push_back(static_cast<char>(length >> 8 & 0xFF));
    sendBuffer.push_back(static_cast<char>(length & 0xFF));
    sendBuffer.append(command);
    closed = !socket.sendAll(sendBuffer.data(), sendBuffer.size());
    return !closed;
}

}  // namespace drill

#pragma once

#include "Connection/TcpSocket.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

// The link to the server's monitor port, which streams the scene and takes trainer commands.
// Both ways a message is a 4-byte big-endian length and the text, as on the player's port, but a
// full scene of a field of robots runs to hundreds of kilobytes: received bytes collect in a
// buffer that grows to the largest message seen and is then reused.
class MonitorLink {
public:
    static constexpr std::size_t headerSize = 4;             // bytes
    static constexpr std::size_t maxMessageSize = 64 << 20;  // bytes; beyond it the link breaks

    // False with the reason when the connection cannot be made.
    bool connect(const std::string& host, int port, std::string& error);
    // The next whole message, waiting up to timeoutMs for it (0: only what has arrived). The
    // view lasts until the next call. False when none is complete yet, or the link is broken.
    bool next(std::string_view& message, int timeoutMs);
    // Sends one framed command; false when the link is broken.
    bool send(std::string_view command);
    // The server closed the link, or sent a length no message can have.
    bool broken() const { return closed; }

private:
    // Moves the unread bytes to the front, then one receive of what the socket holds.
    bool receive(int timeoutMs);

    TcpSocket socket;
    std::vector<char> buffer;
    std::size_t start = 0;  // first unread byte
    std::size_t end = 0;    // one past the last received byte
    std::string sendBuffer;
    bool closed = false;
};

}  // namespace drill

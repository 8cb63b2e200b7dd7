#pragma once

#include "Connection/TcpSocket.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

// The link to the simulation server. Every message, both ways, is a 4-byte big-endian length
// followed by that many bytes of text.
//
// A receive takes whatever the socket holds into one buffer, and the messages are then handed
// out from there one by one, so that a cycle costs one receive and one send; the receive waits
// for data itself (a time-out on the socket), with no separate readiness call.
class Connection {
public:
    // The receive buffer always has room for one whole message: the header, the text and one
    // byte more.
    static constexpr std::size_t bufferSize = 16384;                      // bytes
    static constexpr std::size_t headerSize = 4;                          // bytes
    static constexpr int maxMessageLength = bufferSize - headerSize - 1;  // 16379 bytes of text
    static constexpr int waitSeconds = 60;  // a server silent for this long ends the agent

    // waitLimit replaces the 60 s of silence after which the agent ends (at least 1 ms).
    Connection(std::string host, int port,
               std::chrono::milliseconds waitLimit = std::chrono::seconds(waitSeconds));
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Binds and connects; false after the failure has been reported on standard error.
    bool init();
    // Delivers the next message into msg, receiving when the buffer holds no whole one; false
    // (msg unchanged) when the server has closed the connection, when a stop has been asked for
    // (SIGTERM, SIGINT), or once the server has broken the framing: an announced length above
    // 16379 or below -4 is reported on standard error and ends the link. No data for the wait
    // limit aborts the process.
    bool getMessage(std::string& msg);
    // The same, the text read in place: msg views the receive buffer and stays valid until the
    // next call.
    bool getMessage(std::string_view& msg);
    // The server sent a malformed frame; the link delivers nothing more.
    bool frameBroken() const { return broken; }
    // Sends one framed message; an empty text sends nothing.
    void sendMessage(std::string_view text);

private:
    // Moves the bytes not yet handed out to the front of the buffer and receives behind them;
    // false when the connection has closed or failed.
    bool receiveMore();

    std::string host;
    int port;
    std::chrono::milliseconds waitLimit;
    TcpSocket socket;
    std::array<char, bufferSize> buffer{};
    std::size_t begin = 0;   // first byte not yet handed out
    std::size_t end = 0;     // one past the last byte received
    std::string sendBuffer;  // header and text of the message being sent, reused
    bool broken = false;     // a malformed frame arrived
};

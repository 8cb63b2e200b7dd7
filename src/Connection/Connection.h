#pragma once

#include "Connection/TcpSocket.h"

#include <cstddef>
#include <string>
#include <string_view>

// The link to the simulation server. Every message, both ways, is a 4-byte big-endian length
// followed by that many bytes of text.
class Connection {
public:
    // The receive buffer holds the header, the text and a terminating zero byte.
    static constexpr std::size_t bufferSize = 16384;                      // bytes
    static constexpr std::size_t headerSize = 4;                          // bytes
    static constexpr int maxMessageLength = bufferSize - headerSize - 1;  // 16379 bytes of text
    static constexpr int waitSeconds = 60;  // a server silent for this long ends the agent

    Connection(std::string host, int port);
    ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Binds and connects; false after the failure has been reported on standard error.
    bool init();
    // Waits until the socket is readable; true, or the process aborts after the time-out.
    bool selectInput();
    // Receives one message into msg; false (msg unchanged) when the server has closed the
    // connection. An announced length above 16379 or below -4 aborts the process.
    bool getMessage(std::string& msg);
    // Sends one framed message; an empty text sends nothing.
    void sendMessage(std::string_view text);

private:
    // Receives exactly size bytes into the buffer; false when the connection has closed.
    bool receiveExactly(char* buffer, std::size_t size);

    std::string host;
    int port;
    TcpSocket socket;
    std::string sendBuffer;  // header and text of the message being sent, reused
};

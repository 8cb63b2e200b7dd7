/*
 * Opens a blocking IPv4 stream socket and moves raw bytes over it. The descriptor is made once, in
 * the constructor, and used by every call, so binding has to come before connecting, and a closed
 * object cannot be opened again. Set-up calls return an error text, while sending and receiving
 * leave the cause in errno.
 */
#include "Connection/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

// A failed open leaves -1 here without a report; bindAny then fails and delivers the error text.
TcpSocket::TcpSocket() : fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}

TcpSocket::~TcpSocket() { close(); }

void TcpSocket::close() {
    if (fd >= 0)
        ::close(fd);
    // Makes a second close, such as the destructor's after an explicit one, do nothing.
    fd = -1;
}

bool TcpSocket::bindAny(std::string& error) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = 0;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool TcpSocket::connectTo(const std::string& host, int port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (lookup != 0 || found == nullptr) {
        error = "unknown host " + host + ": " + ::gai_strerror(lookup);
        return false;
    }
    sockaddr_in remote{};
    // The hints admit IPv4 only, so the result has this layout; it is copied before the list is
    // freed.
    std::memcpy(&remote, found->ai_addr, sizeof remote);
    ::freeaddrinfo(found);
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    // Not repeated here after an interruption: the connection then goes on in the background and
    // a second connect fails with "already in progress". The agent's stop handler asks the system
    // to restart interrupted calls, which it does for a connect still waiting.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool TcpSocket::setReceiveTimeout(std::chrono::milliseconds wait, std::string& error) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    // The remainder below one second: 1500 ms gives 1 s and 500000 microseconds. A wait of zero
    // would mean no limit.
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(wait - seconds);
    const timeval limit{static_cast<time_t>(seconds.count()), static_cast<suseconds_t>(micro.count())};
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool TcpSocket::sendAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return false;
        }
        // After 60 of 100 bytes, the next pass sends the remaining 40.
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// A time-out is not repeated, so the caller finds EAGAIN in errno.
ssize_t TcpSocket::receive(char* buffer, std::size_t size) {
    ssize_t received;
    do
        received = ::recv(fd, buffer, size, 0);
    while (received < 0 && errno == EINTR);
    return received;
}

#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <sys/types.h>

// A small TCP client socket over POSIX: an IPv4 stream socket, opened close-on-exec when built,
// closed when destroyed.
class TcpSocket {
public:
    TcpSocket();
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Binds to any local address with a port the system picks; false with the system's error text.
    bool bindAny(std::string& error);
    // Connects to the first IPv4 address of host (a name or a numeric address); false with the
    // error text of the look-up or of the connect.
    bool connectTo(const std::string& host, int port, std::string& error);
    // Makes every later receive give up after waiting that long for data (it then fails with
    // EAGAIN); false with the system's error text.
    bool setReceiveTimeout(std::chrono::milliseconds wait, std::string& error);
    // Sends every byte, repeating partial sends and interrupted ones; false on any other failure.
    // A peer that has gone away yields false, never the broken-pipe signal.
    bool sendAll(const char* data, std::size_t size);
    // One receive of at most size bytes, repeated after an interruption by a signal: the count,
    // 0 when the peer has closed the connection, -1 on a failure.
    ssize_t receive(char* buffer, std::size_t size);

    int descriptor() const { return fd; }  // -1 when closed
    void close();

private:
    int fd = -1;
};

#include "Connection/Connection.h"

#include "Utilities/Logger.h"
#include "Utilities/StopSignal.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <utility>

Connection::Connection(std::string host, int port, std::chrono::milliseconds waitLimit)
    : host(std::move(host)), port(port), waitLimit(waitLimit) {}

Connection::~Connection() {
    if (socket.descriptor() >= 0)
        setStopWakes(-1);
}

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
    if (!socket.setReceiveTimeout(waitLimit, error)) {
        std::cerr << "failed to set the receive time-out with '" << error << "'\n" << std::flush;
        socket.close();
        return false;
    }
    setStopWakes(socket.descriptor());
    return true;
}

namespace {

// Writes out the log streams and standard output before the process ends without unwinding.
[[noreturn]] void abortWith(const char* text, const char* detail = "") {
    std::cout.flush();
    std::cerr << text << detail << "\n" << std::flush;
    logger.flush();
    std::abort();
}

void reportBrokenFrame(const char* header, std::int32_t length) {
    std::cerr << "the server sent a malformed frame: its header (" << std::hex << std::setfill('0');
    for (int i = 0; i < 4; ++i)
        std::cerr << (i > 0 ? " " : "") << std::setw(2)
                  << static_cast<unsigned>(static_cast<unsigned char>(header[i]));
    std::cerr << std::dec << std::setfill(' ') << ") announces " << length << " bytes, outside -4 to "
              << Connection::maxMessageLength << "; the link is ended\n";
}

}  // namespace

bool Connection::receiveMore() {
    // An incomplete message stays in the buffer, moved to its front, so a whole one always fits
    // and there is room behind it.
    if (begin > 0) {
        std::memmove(buffer.data(), buffer.data() + begin, end - begin);
        end -= begin;
        begin = 0;
    }
    const ssize_t count = socket.receive(buffer.data() + end, buffer.size() - end);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        abortWith("(selectInput) select failed ", std::strerror(errno));
    // A failed receive is not retried: on a reset or unusable socket it would fail again at
    // once, for ever. Both a close and a failure end the link.
    if (count <= 0)
        return false;
    end += static_cast<std::size_t>(count);
    return true;
}

bool Connection::getMessage(std::string& msg) {
    std::string_view text;
    if (!getMessage(text))
        return false;
    msg.assign(text);
    return true;
}

bool Connection::getMessage(std::string_view& msg) {
    const auto byte = [](char c) { return static_cast<std::uint32_t>(static_cast<unsigned char>(c)); };
    if (broken || stopRequested())
        return false;
    while (true) {
        const std::size_t held = end - begin;
        if (held >= headerSize) {
            const char* header = buffer.data() + begin;
            const auto length = static_cast<std::int32_t>(byte(header[0]) << 24 | byte(header[1]) << 16 |
                                                          byte(header[2]) << 8 | byte(header[3]));
            if (length > maxMessageLength || length < -static_cast<int>(headerSize)) {
                reportBrokenFrame(header, length);
                broken = true;
                return false;
            }
            // A length from -4 to 0 is an empty text.
            const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 0;
            if (held >= headerSize + size) {
                const char* text = header + headerSize;
                // The text ends at its first zero byte.
                msg = std::string_view(text, ::strnlen(text, size));
                begin += headerSize + size;
                if (begin == end)
                    begin = end = 0;
                return true;
            }
        }
        if (!receiveMore())
            return false;
    }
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

#include "Utilities/ConsoleBuffer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

long lineEnds(const char* begin, const char* end) { return static_cast<long>(std::count(begin, end, '\n')); }

}  // namespace

ConsoleBuffer::ConsoleBuffer(int descriptor, bool lineByLine, bool pollFirst)
    : descriptor(descriptor), lineByLine(lineByLine), pollFirst(pollFirst) {}

std::streamsize ConsoleBuffer::xsputn(const char* text, std::streamsize count) {
    const char* end = text + count;
    while (text < end) {
        const auto* newline =
            static_cast<const char*>(std::memchr(text, '\n', static_cast<std::size_t>(end - text)));
        const char* pieceEnd = newline != nullptr ? newline : end;
        append(text, static_cast<std::size_t>(pieceEnd - text));
        if (newline == nullptr)
            break;
        endLine();
        text = newline + 1;
    }
    return count;
}

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char character = traits_type::to_char_type(c);
    xsputn(&character, 1);
    return c;
}

int ConsoleBuffer::sync() {
    write(lineStart);
    return 0;
}

void ConsoleBuffer::append(const char* text, std::size_t count) {
    offeredSinceBusy += count;
    if (droppingLine)
        return;
    // Full: a line is dropped only when the output has just refused to take what is held.
    if (held + count > capacity)
        write(lineStart);
    if (held + count > capacity) {
        held = lineStart;
        droppingLine = true;
        return;
    }
    std::memcpy(data.data() + held, text, count);
    held += count;
}

void ConsoleBuffer::endLine() {
    const char newline = '\n';
    append(&newline, 1);
    if (droppingLine) {
        droppingLine = false;
        ++dropped;
        return;
    }
    lineStart = held;
    if ((lineByLine || lineStart >= writeMark) && mayTry())
        write(lineStart);
}

void ConsoleBuffer::write(std::size_t upTo) {
    std::size_t done = 0;
    bool full = false;
    while (done < upTo) {
        std::size_t chunk = upTo - done;
        if (pollFirst) {
            pollfd ready{descriptor, POLLOUT, 0};
            if (::poll(&ready, 1, 0) == 0) {
                full = true;
                break;
            }
            // One pipe buffer's atomic size fits whenever the pipe is not full.
            chunk = std::min<std::size_t>(chunk, PIPE_BUF);
        }
        const ssize_t written = ::write(descriptor, data.data() + done, chunk);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            full = true;
            break;
        } else {
            // The output is gone (a pipe nobody holds any more, a closed descriptor): what was held
            // for it is lost.
            dropped += lineEnds(data.data() + done, data.data() + upTo) + (upTo > lineStart ? 1 : 0);
            done = upTo;
        }
    }
    std::memmove(data.data(), data.data() + done, held - done);
    held -= done;
    lineStart -= std::min(lineStart, done);
    busy = full;
    if (full)
        offeredSinceBusy = 0;
}

void ConsoleBuffer::finish() {
    write(held);
    dropped += lineEnds(data.data(), data.data() + held);
    if (held > lineStart || droppingLine)
        ++dropped;  // an unfinished last line
    held = 0;
    lineStart = 0;
    droppingLine = false;
}

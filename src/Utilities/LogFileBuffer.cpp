/*
 * Collects a log's bytes in memory and passes them to a file descriptor, up to a byte limit. A
 * full buffer, a flush and destruction all end in writeOut, which decides between writing, closing
 * and dropping. A descriptor of -1 means nothing more is written, whether opening failed or the
 * limit was reached.
 */
#include "Utilities/LogFileBuffer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

LogFileBuffer::LogFileBuffer(const std::string& path, std::uint64_t limit)
    : file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)), limit(limit) {
    setp(buffer.data(), buffer.data() + buffer.size());
}

LogFileBuffer::~LogFileBuffer() {
    writeOut();
    closeFile();
}

std::string LogFileBuffer::closingLine(std::uint64_t limit) {
    return "log closed: it reached its limit of " + std::to_string(limit) +
           " bytes, and nothing more is written to it\n";
}

LogFileBuffer::int_type LogFileBuffer::overflow(int_type c) {
    // Emptying first leaves room, so the sputc below stores the character instead of coming back
    // here.
    writeOut();
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

int LogFileBuffer::sync() {
    writeOut();
    return 0;
}

void LogFileBuffer::writeOut() {
    const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // Resetting the pointers leaves the bytes in place, so held can still be read; with no open
    // file this drops them.
    setp(buffer.data(), buffer.data() + buffer.size());
    if (file < 0 || held.empty())
        return;
    if (written + held.size() <= limit) {
        writeAll(held);
        return;
    }
    // Past the limit: the whole lines that fit, then the closing line on a line of its own.
    const std::string_view fits = held.substr(0, static_cast<std::size_t>(limit - written));
    // With a limit of 10, 4 bytes written and "abc\ndefgh" held, six bytes fit and only "abc\n" is
    // written.
    const std::size_t lineEnd = fits.rfind('\n');
    if (lineEnd != std::string_view::npos)
        writeAll(fits.substr(0, lineEnd + 1));
    // lastWritten starts as a line end, so a file that is still empty gets no blank line first.
    if (lastWritten != '\n')
        writeAll("\n");
    writeAll(closingLine(limit));
    closeFile();
}

void LogFileBuffer::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(file, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // the rest of these bytes is lost, as the stream's writes are when it fails
        written += static_cast<std::uint64_t>(n);
        lastWritten = bytes[static_cast<std::size_t>(n) - 1];
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void LogFileBuffer::closeFile() {
    if (file >= 0)
        ::close(file);
    file = -1;
}

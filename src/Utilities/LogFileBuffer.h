#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

// The output of a log file: a buffer that is written to the file when it fills, on a flush and
// when it is destroyed, and a size limit, so that a long run cannot fill the disk. A log that would
// grow past the limit gets the whole lines that fit within it, then a line that says it is closed,
// and everything written after that is dropped. The file is created, or emptied, when the buffer
// is made; when it cannot be opened every write is dropped.
class LogFileBuffer : public std::streambuf {
public:
    static constexpr std::size_t bufferSize = 8192;             // bytes
    static constexpr std::uint64_t defaultLimit = 64ull << 20;  // bytes (64 MiB)

    explicit LogFileBuffer(const std::string& path, std::uint64_t limit = defaultLimit);
    ~LogFileBuffer() override;
    LogFileBuffer(const LogFileBuffer&) = delete;
    LogFileBuffer& operator=(const LogFileBuffer&) = delete;

    bool isOpen() const { return file >= 0; }
    // The line that ends a log at its limit, line end included.
    static std::string closingLine(std::uint64_t limit);

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes the buffer to the file as far as the limit allows and empties it.
    void writeOut();
    void writeAll(std::string_view bytes);
    void closeFile();

    int file = -1;
    std::uint64_t limit;
    std::uint64_t written = 0;  // bytes written to the file
    char lastWritten = '\n';    // the last byte written to the file
    std::array<char, bufferSize> buffer{};
};

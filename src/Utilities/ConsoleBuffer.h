#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

// An output buffer for standard output or standard error that never holds the program up. Lines
// are gathered here and written only as far as the descriptor takes them at once; while nobody
// reads it (a full pipe), lines wait here, and a line that finds no room left is dropped whole and
// counted. A line is never cut: it is written completely, or not at all. Only a line longer than
// the whole buffer cannot be kept; it is dropped too.
class ConsoleBuffer : public std::streambuf {
public:
    static constexpr std::size_t capacity = 64 * 1024;  // bytes held while the output is busy
    static constexpr std::size_t writeMark = 4096;      // bytes gathered before a write (block mode)

    // lineByLine: write at every line end (a terminal, standard error); otherwise once writeMark
    // bytes of whole lines are held. pollFirst: the descriptor may block, so every write is asked
    // for first and is at most one pipe's atomic size; otherwise the descriptor never blocks (a
    // regular file, or one opened non-blocking).
    ConsoleBuffer(int descriptor, bool lineByLine, bool pollFirst);
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;
    ~ConsoleBuffer() override = default;

    // Writes what the descriptor takes at once of everything held, an unfinished last line too; the
    // rest is dropped. The buffer can be used again afterwards.
    void finish();
    // Lines dropped so far: found no room, were held when the output failed, or were left at finish.
    long droppedLines() const { return dropped; }

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Appends text holding no line end to the current line, or drops the line when it does not fit.
    void append(const char* text, std::size_t count);
    void endLine();
    // Writes the first upTo bytes held as far as the descriptor takes them without waiting.
    void write(std::size_t upTo);
    bool mayTry() const { return !busy || offeredSinceBusy >= writeMark; }

    int descriptor;
    bool lineByLine;
    bool pollFirst;
    std::array<char, capacity> data{};
    std::size_t held = 0;       // bytes held
    std::size_t lineStart = 0;  // start of the unfinished line; bytes before it are whole lines
    bool droppingLine = false;  // the unfinished line is being dropped
    // The last write found the output full; until writeMark more bytes have come, only a full
    // buffer tries again.
    bool busy = false;
    std::size_t offeredSinceBusy = 0;  // bytes offered since then
    long dropped = 0;
};

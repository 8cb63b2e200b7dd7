/*
 * Checks a stream buffer that would rather lose console lines than wait for a slow reader. Each
 * test puts an std::ostream over a ConsoleBuffer on the writing end of a pipe, and decides itself
 * when the other end is read. What arrives has to be whole lines in their order, and
 * droppedLines() has to account for the rest. Most tests run in the four combinations of Mode.
 * finish() comes before the final count, because it also hands over the unfinished last line.
 */
#include "Utilities/ConsoleBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A pipe whose reading end the test holds and reads only when it says so.
struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
    // The reading end never blocks, so drain() can stop at an empty pipe. The writing end blocks
    // unless asked otherwise, which is the case where the buffer has to poll.
    explicit Pipe(bool nonBlockingWrites) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        readEnd = ends[0];
        writeEnd = ends[1];
        ::fcntl(readEnd, F_SETFL, O_NONBLOCK);
        if (nonBlockingWrites)
            ::fcntl(writeEnd, F_SETFL, O_NONBLOCK);
    }
    ~Pipe() {
        closeReader();
        ::close(writeEnd);
    }
    void closeReader() {
        if (readEnd >= 0)
            ::close(readEnd);
        // Marks the end as closed, so that the destructor does not close the descriptor a second
        // time.
        readEnd = -1;
    }
    // Everything the pipe holds now.
    std::string drain() const {
        std::string text;
        char chunk[4096];
        ssize_t count;
        // Ends at -1 when the pipe is empty for now, and at 0 when the writing end is closed.
        while ((count = ::read(readEnd, chunk, sizeof chunk)) > 0)
            text.append(chunk, static_cast<std::size_t>(count));
        return text;
    }
};

std::string numbered(int i) { return "line " + std::to_string(i) + " of the console"; }

// The numbers of the lines read, in order; fails the test on a line that is not one written whole.
std::vector<int> lineNumbers(const std::string& text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        EXPECT_NE(end, std::string::npos) << "an unfinished line: " << text.substr(start);
        if (end == std::string::npos)
            break;
        const std::string line = text.substr(start, end - start);
        // "line " takes 5 characters, so the number starts at offset 5. Building the line again
        // from it and comparing the whole finds a cut or mixed line that still begins with a
        // number.
        const int number = std::atoi(line.c_str() + 5);
        EXPECT_EQ(line, numbered(number)) << "a cut or mixed line";
        numbers.push_back(number);
        start = end + 1;
    }
    return numbers;
}

struct Mode {
    bool lineByLine;
    bool pollFirst;  // the pipe blocks: the buffer has to ask before each write
};

const std::vector<Mode> modes = {{false, false}, {true, false}, {false, true}, {true, true}};

}  // namespace

// The first batch is written with nobody reading, so the pipe and then the buffer fill up and
// lines get lost. In the second batch the pipe is emptied every 100 lines, about 2600 bytes, and
// nothing more may be lost.
TEST(ConsoleBuffer, AnUnreadPipeDropsWholeLinesAndKeepsTheOrder) {
    constexpr int firstBatch = 20000;  // far more than the pipe and the buffer hold
    constexpr int secondBatch = 5000;  // while the reader keeps up
    for (const Mode& mode : modes) {
        SCOPED_TRACE(testing::Message() << "line by line " << mode.lineByLine << ", poll " << mode.pollFirst);
        // Declared before the buffer, so the descriptor is still open when the buffer is
        // destroyed.
        Pipe pipe(!mode.pollFirst);
        ConsoleBuffer buffer(pipe.writeEnd, mode.lineByLine, mode.pollFirst);
        std::ostream out(&buffer);
        int i = 0;
        for (; i < firstBatch; ++i)
            out << "line " << i << " of the console" << '\n';
        const std::string first = pipe.drain();
        std::string second;
        for (; i < firstBatch + secondBatch; ++i) {
            out << "line " << i << " of the console" << '\n';
            if (i % 100 == 0)
                second += pipe.drain();
        }
        buffer.finish();
        second += pipe.drain();

        // a line may be cut between the two reads, but not in what the pipe carried
        const std::vector<int> numbers = lineNumbers(first + second);
        // Every line is either read or counted as dropped, never both and never neither.
        EXPECT_EQ(static_cast<long>(numbers.size()) + buffer.droppedLines(), firstBatch + secondBatch);
        EXPECT_GT(buffer.droppedLines(), 0);
        for (std::size_t k = 1; k < numbers.size(); ++k)
            ASSERT_LT(numbers[k - 1], numbers[k]) << "out of order at " << k;
        // the lines held while the pipe was full come out once it is read again, then every newer one
        const std::size_t seenEarly = static_cast<std::size_t>(std::count(first.begin(), first.end(), '\n'));
        ASSERT_LT(seenEarly, numbers.size());
        // Index seenEarly is the first line completed after the early read. A number below
        // firstBatch shows that the buffer had kept older lines.
        EXPECT_LT(numbers[seenEarly], firstBatch);
        EXPECT_EQ(std::count_if(numbers.begin(), numbers.end(), [](int n) { return n >= firstBatch; }),
                  secondBatch);
    }
}

TEST(ConsoleBuffer, WritesLineByLineOrInBlocksAndEverythingAtFinish) {
    for (const Mode& mode : modes) {
        SCOPED_TRACE(testing::Message() << "line by line " << mode.lineByLine << ", poll " << mode.pollFirst);
        Pipe pipe(!mode.pollFirst);
        ConsoleBuffer buffer(pipe.writeEnd, mode.lineByLine, mode.pollFirst);
        std::ostream out(&buffer);
        out << "dist : " << 1.5f << '\n' << " angle : ";
        EXPECT_EQ(pipe.drain(), mode.lineByLine ? "dist : 1.5\n" : "");
        out << -12.25f << '\n';
        out.flush();  // whole lines only
        EXPECT_EQ(pipe.drain(), mode.lineByLine ? " angle : -12.25\n" : "dist : 1.5\n angle : -12.25\n");
        // With its line end the block is exactly writeMark characters, enough to be written
        // without a flush when not going line by line.
        const std::string block(ConsoleBuffer::writeMark - 1, 'x');
        out << block << '\n' << "unfinished";
        EXPECT_EQ(pipe.drain(), block + "\n");
        buffer.finish();
        EXPECT_EQ(pipe.drain(), "unfinished");
        EXPECT_EQ(buffer.droppedLines(), 0);
    }
}

TEST(ConsoleBuffer, AReaderThatWentAwayLosesTheLinesWithoutEndingTheProgram) {
    // By default SIGPIPE ends the process at a write without a reader. Ignored, it leaves the
    // write to fail with an error the buffer can handle.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    for (const Mode& mode : modes) {
        SCOPED_TRACE(testing::Message() << "line by line " << mode.lineByLine << ", poll " << mode.pollFirst);
        Pipe pipe(!mode.pollFirst);
        pipe.closeReader();
        ConsoleBuffer buffer(pipe.writeEnd, mode.lineByLine, mode.pollFirst);
        std::ostream out(&buffer);
        for (int i = 0; i < 5000; ++i)
            out << numbered(i) << '\n';
        out << "unfinished";
        buffer.finish();
        // 5000 full lines and the unfinished one, which counts as a line too.
        EXPECT_EQ(buffer.droppedLines(), 5001);
    }
    std::signal(SIGPIPE, previous);
}

TEST(ConsoleBuffer, ALineLongerThanTheBufferIsDroppedWhole) {
    Pipe pipe(true);
    ConsoleBuffer buffer(pipe.writeEnd, false, false);
    std::ostream out(&buffer);
    // One character more than the buffer holds, even before the line end. Its neighbours have to
    // survive.
    out << "before\n" << std::string(ConsoleBuffer::capacity + 1, 'y') << "\nafter\n";
    buffer.finish();
    EXPECT_EQ(buffer.droppedLines(), 1);
    EXPECT_EQ(pipe.drain(), "before\nafter\n");
}

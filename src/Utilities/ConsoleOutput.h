#pragma once

#include "Utilities/ConsoleBuffer.h"

#include <streambuf>

// While it lives, std::cout and std::cerr write through ConsoleBuffers, so that nothing the
// player prints can hold up a cycle: standard output is written in blocks (line by line on a
// terminal), standard error line by line, and a pipe that nobody reads drops lines instead of
// blocking. A reader that has gone away makes writes fail instead of ending the process. When it
// goes away it writes out what it can and says once, on standard error, how many lines of each
// stream were dropped.
class ConsoleOutput {
public:
    ConsoleOutput();
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

private:
    ConsoleBuffer out;
    ConsoleBuffer err;
    std::streambuf* previousOut;
    std::streambuf* previousErr;
};

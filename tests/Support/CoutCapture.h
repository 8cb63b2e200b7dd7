#pragma once

#include <iostream>
#include <sstream>
#include <string>

// While it lives, what the program writes to std::cout is kept here instead of printed (the test
// framework's own output is not affected).
class CoutCapture {
public:
    CoutCapture() : previous(std::cout.rdbuf(kept.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(previous); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string text() const { return kept.str(); }

private:
    std::ostringstream kept;
    std::streambuf* previous;
};

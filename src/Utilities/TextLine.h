#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Text assembled on the stack for one write: texts and characters as they are, numbers as an
// output stream in its default format writes them (printf's %g: six significant digits, no
// trailing zeros), formatted with std::to_chars instead of the stream's locale machinery. Text
// beyond the buffer is cut.
class TextLine {
public:
    static constexpr std::size_t capacity = 256;  // characters

    TextLine& operator<<(std::string_view text);
    TextLine& operator<<(char c) { return *this << std::string_view(&c, 1); }
    TextLine& operator<<(double value);

    std::string_view text() const { return {buffer.data(), size}; }

private:
    std::array<char, capacity> buffer;
    std::size_t size = 0;
};

#include "Utilities/TextLine.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int significantDigits = 6;  // the default precision of an output stream

}  // namespace

TextLine& TextLine::operator<<(std::string_view text) {
    const std::size_t n = std::min(text.size(), capacity - size);
    std::copy_n(text.data(), n, buffer.data() + size);
    size += n;
    return *this;
}

TextLine& TextLine::operator<<(double value) {
    // %g never needs more than 13 characters for a double at this precision ("-1.23457e+308").
    std::array<char, 32> number;
    const auto written = std::to_chars(number.data(), number.data() + number.size(), value,
                                       std::chars_format::general, significantDigits);
    return *this << std::string_view(number.data(), static_cast<std::size_t>(written.ptr - number.data()));
}

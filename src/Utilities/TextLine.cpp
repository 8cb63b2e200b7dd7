/*
 * Appends texts and numbers to a fixed buffer and silently cuts what does not fit.
 */
#include "Utilities/TextLine.h"

#include "Utilities/GeneralNumber.h"

#include <algorithm>

TextLine& TextLine::operator<<(std::string_view text) {
    // size never exceeds capacity, so the subtraction cannot wrap: with 250 characters held, a
    // text of 10 adds 6.
    const std::size_t n = std::min(text.size(), capacity - size);
    std::copy_n(text.data(), n, buffer.data() + size);
    size += n;
    return *this;
}

TextLine& TextLine::operator<<(double value) {
    std::array<char, general_number::maxLength> number;
    const char* const end = general_number::write(number.data(), value);
    return *this << std::string_view(number.data(), static_cast<std::size_t>(end - number.data()));
}

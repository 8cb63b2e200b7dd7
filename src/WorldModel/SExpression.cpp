#include "WorldModel/SExpression.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace sexpr {

namespace {

enum CharClass : std::uint8_t { plain, blank, open, close };

constexpr std::array<std::uint8_t, 256> makeClasses() {
    std::array<std::uint8_t, 256> classes{};
    classes[static_cast<unsigned char>(' ')] = blank;
    classes[static_cast<unsigned char>('\t')] = blank;
    classes[static_cast<unsigned char>('\n')] = blank;
    classes[static_cast<unsigned char>('\r')] = blank;
    classes[static_cast<unsigned char>('(')] = open;
    classes[static_cast<unsigned char>(')')] = close;
    return classes;
}

constexpr std::array<std::uint8_t, 256> classes = makeClasses();

std::uint8_t classOf(char c) { return classes[static_cast<unsigned char>(c)]; }

}  // namespace

std::size_t findClose(std::string_view text, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const std::uint8_t c = classOf(text[i]);
        if (c == CharClass::open) {
            ++depth;
        } else if (c == CharClass::close) {
            if (depth <= 1)
                return i;
            --depth;
        }
    }
    return std::string_view::npos;
}

void Cursor::skipBlanks() {
    while (pos < text.size() && classOf(text[pos]) == blank)
        ++pos;
}

bool Cursor::enterList() {
    skipBlanks();
    if (pos >= text.size() || classOf(text[pos]) != open)
        return false;
    ++pos;
    return true;
}

void Cursor::leaveList() {
    std::size_t depth = 1;
    for (; pos < text.size(); ++pos) {
        const std::uint8_t c = classOf(text[pos]);
        if (c == open) {
            ++depth;
        } else if (c == close && --depth == 0) {
            ++pos;
            return;
        }
    }
}

std::string_view Cursor::atom() {
    skipBlanks();
    const std::size_t start = pos;
    while (pos < text.size() && classOf(text[pos]) == plain)
        ++pos;
    return text.substr(start, pos - start);
}

void Cursor::skipItem() {
    if (enterList())
        leaveList();
    else
        atom();
}

bool Cursor::atEnd() {
    skipBlanks();
    return pos >= text.size() || classOf(text[pos]) == close;
}

namespace {

// The server writes its numbers as plain decimals such as "-12.43". For up to 15 digits with at
// most 8 after the point, the integer of the digits divided by the power of ten in double and then
// narrowed to float is the correctly rounded float (the quotient cannot lie close enough to a
// midpoint between two floats for the double rounding to matter), so this is exact and much faster
// than the general conversion, which takes every other form.
constexpr std::array<double, 9> powersOfTen = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
constexpr int maxFastDigits = 15;
constexpr int maxFastDecimals = 8;

bool readPlainDecimal(std::string_view atom, float& value) {
    std::size_t i = 0;
    const bool negative = i < atom.size() && atom[i] == '-';
    if (negative)
        ++i;
    std::int64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < atom.size(); ++i) {
        const char c = atom[i];
        if (c >= '0' && c <= '9') {
            if (++digits > maxFastDigits)
                return false;
            mantissa = mantissa * 10 + (c - '0');
            anyDigit = true;
            if (point)
                ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!anyDigit || decimals > maxFastDecimals)
        return false;
    const double magnitude = static_cast<double>(mantissa) / powersOfTen[static_cast<std::size_t>(decimals)];
    value = static_cast<float>(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace

bool readFloat(std::string_view atom, float& value) {
    if (readPlainDecimal(atom, value))
        return true;
    float v = 0.0f;
    const char* end = atom.data() + atom.size();
    const auto [ptr, ec] = std::from_chars(atom.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool readInt(std::string_view atom, int& value) {
    int v = 0;
    const char* end = atom.data() + atom.size();
    const auto [ptr, ec] = std::from_chars(atom.data(), end, v);
    if (ec != std::errc() || ptr != end)
        return false;
    value = v;
    return true;
}

}  // namespace sexpr

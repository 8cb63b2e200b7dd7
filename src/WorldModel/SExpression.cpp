#include "WorldModel/SExpression.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace sexpr {

using detail::classOf;

std::size_t findClose(std::string_view text, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const std::uint8_t c = classOf(text[i]);
        if (c == detail::open) {
            ++depth;
        } else if (c == detail::close) {
            if (depth <= 1)
                return i;
            --depth;
        }
    }
    return std::string_view::npos;
}

long openLists(std::string_view text) {
    // Sixteen bytes at a time (the compiler's vector types, SSE2 on x86-64): each lane counts
    // +1 for a '(' and -1 for a ')' of its column, and is summed up before it could overflow.
    using Lanes = signed char __attribute__((vector_size(16)));
    constexpr std::size_t width = sizeof(Lanes);
    constexpr std::size_t blocksPerSum = 127;  // a lane moves by at most 1 per block
    long balance = 0;
    std::size_t i = 0;
    while (text.size() - i >= width) {
        Lanes sum{};
        for (std::size_t block = 0; block < blocksPerSum && text.size() - i >= width; ++block, i += width) {
            Lanes bytes;
            std::memcpy(&bytes, text.data() + i, width);
            // A comparison gives -1 in each lane where it holds.
            sum -= bytes == '(';
            sum += bytes == ')';
        }
        for (std::size_t lane = 0; lane < width; ++lane)
            balance += sum[lane];
    }
    for (; i < text.size(); ++i)
        balance += (text[i] == '(' ? 1 : 0) - (text[i] == ')' ? 1 : 0);
    return balance;
}

void Cursor::leaveList() {
    std::size_t depth = 1;
    for (; pos < text.size(); ++pos) {
        const std::uint8_t c = classOf(text[pos]);
        if (c == detail::open) {
            ++depth;
        } else if (c == detail::close && --depth == 0) {
            ++pos;
            return;
        }
    }
}

void Cursor::skipItem() {
    if (enterList())
        leaveList();
    else
        atom();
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

// The digits of a plain decimal as they are read: "-12.43" is 1243 with 2 decimals.
struct PlainDecimal {
    bool negative = false;
    std::int64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;

    // Takes the next character; false when it cannot continue a plain decimal the fast way.
    bool take(char c) {
        const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
        if (digit <= 9) {
            if (++digits > maxFastDigits)
                return false;
            mantissa = mantissa * 10 + static_cast<std::int64_t>(digit);
            if (point)
                ++decimals;
            return true;
        }
        if (c == '.' && !point) {
            point = true;
            return true;
        }
        return false;
    }
    bool complete() const { return digits > 0 && decimals <= maxFastDecimals; }
    float value() const {
        const double magnitude =
            static_cast<double>(mantissa) / powersOfTen[static_cast<std::size_t>(decimals)];
        return static_cast<float>(negative ? -magnitude : magnitude);
    }
};

bool readPlainDecimal(std::string_view atom, float& value) {
    PlainDecimal number;
    std::size_t i = 0;
    number.negative = i < atom.size() && atom[i] == '-';
    if (number.negative)
        ++i;
    for (; i < atom.size(); ++i) {
        if (!number.take(atom[i]))
            return false;
    }
    if (!number.complete())
        return false;
    value = number.value();
    return true;
}

}  // namespace

bool Cursor::number(float& value) {
    skipBlanks();
    const std::size_t start = pos;
    // The plain decimal is read as the atom is scanned; anything else goes to readFloat whole.
    PlainDecimal plainNumber;
    std::size_t i = pos;
    plainNumber.negative = i < text.size() && text[i] == '-';
    if (plainNumber.negative)
        ++i;
    while (i < text.size() && plainNumber.take(text[i]))
        ++i;
    if ((i == text.size() || classOf(text[i]) != detail::plain) && plainNumber.complete()) {
        pos = i;
        value = plainNumber.value();
        return true;
    }
    pos = i;
    while (pos < text.size() && classOf(text[pos]) == detail::plain)
        ++pos;
    return readFloat(text.substr(start, pos - start), value);
}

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

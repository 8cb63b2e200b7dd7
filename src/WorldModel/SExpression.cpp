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
    const std::string_view t = text;
    std::size_t depth = 1;
    for (std::size_t i = pos; i < t.size(); ++i) {
        const std::uint8_t c = classOf(t[i]);
        if (c == detail::open) {
            ++depth;
        } else if (c == detail::close && --depth == 0) {
            pos = i + 1;
            return;
        }
    }
    pos = t.size();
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
constexpr std::size_t maxFastDigits = 15;
constexpr std::size_t maxFastDecimals = 8;

// What a plain decimal ("-", digits, at most one point) read from some place of a text gave.
struct PlainDecimal {
    std::size_t end;  // the first character that does not continue it
    bool readable;    // 1 to 15 digits, at most 8 after the point
    float value;      // when readable
};

[[gnu::always_inline]] inline PlainDecimal scanPlainDecimal(std::string_view text, std::size_t i) {
    const std::size_t size = text.size();
    const bool negative = i < size && text[i] == '-';
    if (negative)
        ++i;
    std::uint64_t mantissa = 0;  // wraps only for more digits than maxFastDigits, which are not used
    const auto digits = [&] {
        const std::size_t first = i;
        for (; i < size; ++i) {
            const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
            if (digit > 9)
                break;
            mantissa = mantissa * 10 + digit;
        }
        return i - first;
    };
    std::size_t count = digits();
    std::size_t decimals = 0;
    if (i < size && text[i] == '.') {
        ++i;
        decimals = digits();
        count += decimals;
    }
    if (count == 0 || count > maxFastDigits || decimals > maxFastDecimals)
        return {i, false, 0.0f};
    const double magnitude = static_cast<double>(mantissa) / powersOfTen[decimals];
    return {i, true, static_cast<float>(negative ? -magnitude : magnitude)};
}

bool readPlainDecimal(std::string_view atom, float& value) {
    const PlainDecimal number = scanPlainDecimal(atom, 0);
    if (!number.readable || number.end != atom.size())
        return false;
    value = number.value;
    return true;
}

}  // namespace

bool Cursor::number(float& value) {
    const std::string_view t = text;
    const std::size_t start = blanksFrom(pos);
    // The plain decimal is read as the atom is scanned; anything else goes to readFloat whole.
    const PlainDecimal number = scanPlainDecimal(t, start);
    std::size_t i = number.end;
    if (number.readable && (i == t.size() || classOf(t[i]) != detail::plain)) {
        pos = i;
        value = number.value;
        return true;
    }
    while (i < t.size() && classOf(t[i]) == detail::plain)
        ++i;
    pos = i;
    return readFloat(t.substr(start, i - start), value);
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

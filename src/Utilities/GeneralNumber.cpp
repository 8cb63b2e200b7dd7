#include "Utilities/GeneralNumber.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

namespace general_number {

namespace {

using Wide = unsigned __int128;

constexpr int significantDigits = 6;
constexpr std::uint64_t lowestSix = 100000;   // the smallest six-digit number
constexpr std::uint64_t beyondSix = 1000000;  // the smallest seven-digit number
constexpr double exactFrom = 0x1p-20;         // the exact way takes magnitudes from here ...
constexpr double exactBelow = 0x1p20;         // ... to below here
constexpr int mantissaBits = 52;
constexpr int exponentBias = 1023;
constexpr std::uint64_t mantissaMask = (std::uint64_t{1} << mantissaBits) - 1;
constexpr int plainFromExponent = -4;  // %g writes exponents from -4 to 5 in plain notation

constexpr std::array<std::uint64_t, 14> powersOfTen = {
    1,        10,        100,        1000,        10000,        100000,        1000000,
    10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000};

char* library(char* at, double value) {
    return std::to_chars(at, at + maxLength, value, std::chars_format::general, significantDigits).ptr;
}

}  // namespace

char* write(char* at, double value) {
    const double magnitude = value < 0 ? -value : value;
    if (!(magnitude >= exactFrom && magnitude < exactBelow))
        return library(at, value);
    // magnitude = mantissa / 2^shift exactly, shift from 33 to 72.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t mantissa = (bits & mantissaMask) | (std::uint64_t{1} << mantissaBits);
    const int shift = exponentBias + mantissaBits - static_cast<int>(bits >> mantissaBits);
    // The decimal exponent: 10^exponent <= magnitude < 10^(exponent + 1), from -7 to 6. The guess
    // from the binary exponent is at most one too high and is lowered until it holds.
    int exponent = ((mantissaBits - shift) * 30103 + (mantissaBits - shift < 0 ? -99999 : 0)) / 100000 + 1;
    Wide scaled = 0;  // magnitude * 10^(5 - exponent) * 2^shift, a whole number
    while (true) {
        const int power = significantDigits - 1 - exponent;
        if (power < 0)
            return library(at, value);  // a million or more
        scaled = static_cast<Wide>(mantissa) * powersOfTen[static_cast<std::size_t>(power)];
        if (scaled >= static_cast<Wide>(lowestSix) << shift)
            break;
        --exponent;
    }
    // Rounded to six digits, a tie to the even one.
    std::uint64_t digits = static_cast<std::uint64_t>(scaled >> shift);
    const Wide rest = scaled - (static_cast<Wide>(digits) << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    if (rest > half || (rest == half && (digits & 1) != 0))
        ++digits;
    if (digits == beyondSix) {
        digits = lowestSix;
        ++exponent;
    }
    if (exponent >= significantDigits)
        return library(at, value);
    if (value < 0)
        *at++ = '-';
    std::array<char, significantDigits> figures;
    for (int i = significantDigits - 1; i >= 0; --i) {
        figures[static_cast<std::size_t>(i)] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    int kept = significantDigits;  // the figures left once trailing zeros are dropped
    while (kept > 1 && figures[static_cast<std::size_t>(kept - 1)] == '0')
        --kept;
    if (exponent >= plainFromExponent) {
        if (exponent < 0) {
            *at++ = '0';
            *at++ = '.';
            for (int i = -1; i > exponent; --i)
                *at++ = '0';
            for (int i = 0; i < kept; ++i)
                *at++ = figures[static_cast<std::size_t>(i)];
            return at;
        }
        for (int i = 0; i <= exponent; ++i)
            *at++ = figures[static_cast<std::size_t>(i)];
        if (kept > exponent + 1) {
            *at++ = '.';
            for (int i = exponent + 1; i < kept; ++i)
                *at++ = figures[static_cast<std::size_t>(i)];
        }
        return at;
    }
    *at++ = figures[0];
    if (kept > 1) {
        *at++ = '.';
        for (int i = 1; i < kept; ++i)
            *at++ = figures[static_cast<std::size_t>(i)];
    }
    *at++ = 'e';
    *at++ = '-';
    *at++ = '0';
    *at++ = static_cast<char>('0' - exponent);
    return at;
}

}  // namespace general_number

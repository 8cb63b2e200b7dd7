#pragma once

#include <cstddef>

// printf's %g with six significant digits, as std::to_chars writes it in the general format at
// that precision: the shortest of plain and exponent notation, trailing zeros removed. Numbers
// from 2^-20 to 2^20, what a cycle writes, are worked out exactly with integers, without the
// large tables of the library's conversion; every other number goes to that conversion.
namespace general_number {

// Room enough for any double ("-1.23457e+308").
constexpr std::size_t maxLength = 16;  // characters

// Writes the text at `at`, which has room for maxLength characters; returns its end.
char* write(char* at, double value);

}  // namespace general_number

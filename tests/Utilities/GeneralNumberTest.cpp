#include "Utilities/GeneralNumber.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string library(double v) {
    std::array<char, 32> text;
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::general, 6);
    return std::string(text.data(), written.ptr);
}

std::string written(double v) {
    std::array<char, general_number::maxLength> text;
    return std::string(text.data(), general_number::write(text.data(), v));
}

}  // namespace

TEST(GeneralNumber, WritesWhatTheLibraryWritesAtItsEdges) {
    std::vector<double> values = {
        0.0, -0.0, 1.0, -6.0, 0.1, 0.0001, 0.00001, 999999.0, 999999.5, 1e6, 1e15, 5e-324,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
        // six figures and a tie behind them, to the even one
        100000.5, 100001.5, 12345.25, 12345.75, 1234.125, 1234.375, 0.001953125};
    // Powers of two: 2^-9 and others end in a tie at the seventh figure.
    for (int e = -24; e <= 24; ++e)
        values.push_back(std::ldexp(1.0, e));
    // Around each power of ten and each place where rounding carries into a seventh figure.
    for (int e = -9; e <= 7; ++e) {
        for (const double base :
             {std::pow(10.0, e), 9.999995 * std::pow(10.0, e), 9.999994 * std::pow(10.0, e),
              1.000005 * std::pow(10.0, e), 5.000005 * std::pow(10.0, e)}) {
            double v = base;
            for (int step = 0; step < 8; ++step)
                v = std::nextafter(v, 0.0);
            for (int step = 0; step < 16; ++step, v = std::nextafter(v, 1e300)) {
                values.push_back(v);
                values.push_back(static_cast<float>(v));
            }
        }
    }
    for (const double v : values) {
        EXPECT_EQ(written(v), library(v)) << std::hexfloat << v;
        EXPECT_EQ(written(-v), library(-v)) << std::hexfloat << -v;
    }
}

// Floats are what the joint speeds are: a stride through every float of the exact range (and a
// little beyond) and random doubles over it.
TEST(GeneralNumber, WritesWhatTheLibraryWritesForFloatsAndDoubles) {
    const std::uint32_t from = std::bit_cast<std::uint32_t>(0x1p-22f);
    const std::uint32_t to = std::bit_cast<std::uint32_t>(0x1p22f);
    for (std::uint32_t bits = from; bits < to; bits += 97) {
        const double v = std::bit_cast<float>(bits);
        ASSERT_EQ(written(v), library(v)) << std::hexfloat << v;
        ASSERT_EQ(written(-v), library(-v)) << std::hexfloat << -v;
    }
    std::mt19937_64 random(2027);
    std::uniform_real_distribution<double> exponent(-22.0, 22.0);
    std::uniform_real_distribution<double> fraction(1.0, 2.0);
    for (int i = 0; i < 1000000; ++i) {
        const double v = std::ldexp(fraction(random), static_cast<int>(std::floor(exponent(random))));
        ASSERT_EQ(written(v), library(v)) << std::hexfloat << v;
    }
}

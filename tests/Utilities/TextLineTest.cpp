/*
 * Holds TextLine to the text a default-format std::ostringstream gives for the same double, over
 * chosen edge values and random ones, and checks that overlong input is cut at the capacity.
 */
#include "Utilities/TextLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

// What an output stream in its default format writes.
std::string streamed(double value) {
    std::ostringstream out;
    out << "dist : " << value << '\n';
    return out.str();
}

std::string lined(double value) { return std::string((TextLine() << "dist : " << value << '\n').text()); }

}  // namespace

TEST(TextLine, WritesNumbersAsTheOutputStreamsDefaultFormat) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Six significant digits decide the form: 123456 stays plain, 1234567 becomes 1.23457e+06, and
    // 999999.5 rounds up into 1e+06.
    for (const double d : {0.0, -0.0, 14.2686, 4.74955, 0.1, 123456.0, 1234567.0, 1e-5, 0.0001, -2.5e-300,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), nan,
                           -nan, inf, -inf, 999999.5, 0.00012345649})
        EXPECT_EQ(lined(d), streamed(d)) << d;
    std::mt19937_64 random(25);
    std::uniform_real_distribution<double> distance(0.0, 40.0);
    for (int i = 0; i < 5000; ++i) {
        // Random bit patterns reach subnormals, huge exponents and NaNs, which the 0 to 40 range
        // below cannot; a failure prints the bits because a NaN's value would not identify it.
        const std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        ASSERT_EQ(lined(any), streamed(any)) << bits;
        const double d = distance(random);
        ASSERT_EQ(lined(d), streamed(d)) << d;
    }
}

TEST(TextLine, CutsWhatDoesNotFit) {
    TextLine line;
    // Each round offers six characters, 600 in all, so the size check holds only while the
    // capacity is at most 600.
    for (int i = 0; i < 100; ++i)
        line << "abc" << 1.5;
    EXPECT_EQ(line.text().size(), TextLine::capacity);
    EXPECT_EQ(line.text().substr(0, 12), "abc1.5abc1.5");
}

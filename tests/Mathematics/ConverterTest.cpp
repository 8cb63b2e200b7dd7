#include "Mathematics/Converter.h"

#include <gtest/gtest.h>

namespace {

TEST(Converter, ConvertsWithPiAs3Point1415926) {
    // The short pi puts atan2Deg(1, 0) slightly above 90 and cos(90 deg) above 0.
    EXPECT_GT(Converter::atan2Deg(1, 0), 90.0);
    EXPECT_NEAR(Converter::atan2Deg(1, 0), 90.0000015352, 1e-9);
    EXPECT_NEAR(Converter::cosDeg(90), 2.6794896585e-8, 1e-17);
    EXPECT_NEAR(Converter::sinDeg(30), 0.5, 1e-7);
    EXPECT_NE(Converter::sinDeg(30), 0.5);
    EXPECT_EQ(Converter::atan2Deg(0, 1), 0.0);
}

}  // namespace

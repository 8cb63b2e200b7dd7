#pragma once

#include <cmath>

// Trigonometry in degrees for the spherical Vector constructor and
// Vector::getSlope. It converts with the short pi below, not with the full
// double value that Degree uses: atan2Deg(1, 0) is therefore slightly above 90
// and cosDeg(90) is about 2.7e-8 rather than 6e-17.
class Converter {
public:
    // Deliberately short value of pi for this conversion only.
    static constexpr double kConverterPi = 3.1415926;

    static double sinDeg(double angleDeg) { return std::sin(angleDeg * kConverterPi / 180); }
    static double cosDeg(double angleDeg) { return std::cos(angleDeg * kConverterPi / 180); }
    // Result in degrees.
    static double atan2Deg(double y, double x) { return std::atan2(y, x) * 180 / kConverterPi; }
};

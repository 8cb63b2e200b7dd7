#pragma once

// acos and asin that forgive rounding at the ends of their domain. A leg or arm
// stretched to its full length gives a cosine argument of -1 or 1 "up to the
// last bit"; without this, such a pose would solve or fail depending on that
// bit. An argument farther out than kUnitSlack is a genuinely unreachable pose
// and still gives NaN.

#include <cmath>

namespace kinematics {

inline constexpr double kUnitSlack = 1e-12;

inline double clampUnit(double v) {
    if (v > 1.0 && v <= 1.0 + kUnitSlack) {
        return 1.0;
    }
    if (v < -1.0 && v >= -1.0 - kUnitSlack) {
        return -1.0;
    }
    return v;
}

inline double safeAcos(double v) { return std::acos(clampUnit(v)); }
inline double safeAsin(double v) { return std::asin(clampUnit(v)); }

// Inclusive range test that a NaN never passes.
inline bool inRange(double v, double lo, double hi) { return v >= lo && v <= hi; }

}  // namespace kinematics
